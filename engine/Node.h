#pragma once
// The scene-graph node: geometry, children in draw order, actions, schedules and lifecycle.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

class Node : public RefCounted {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchor(const Vec2& anchor);
    const Vec2& anchor() const { return anchor_; }
    Vec2 anchorInUnits() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setSize(const Size& size);
    const Size& size() const { return size_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale; callers that set different scales read them with getScaleX and getScaleY.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise-positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // When true the position places the node's bottom-left corner; scale and rotation still pivot on the
    // anchor.
    void setPlacedByCorner(bool byCorner);
    bool isPlacedByCorner() const { return placedByCorner_; }

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor.
    bool isVisibleInHierarchy() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parent's shown opacity when the parent fades its children with it.
    uint8_t shownOpacity() const;
    // Drawn on screen: visible through every ancestor, a shown opacity above 0, and no scale of 0 on itself
    // or any ancestor (a popup scaled to nothing before it opens is not there to touch).
    bool isDrawn() const;
    void setFadesChildren(bool on) { fadesChildren_ = on; }
    bool fadesChildren() const { return fadesChildren_; }
    virtual void setColor(const Rgb& color) { color_ = color; }
    const Rgb& getColor() const { return color_; }

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Hierarchy. A parent retains its children; removing with cleanup stops actions, schedules and listeners.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in draw order (local z-order, then arrival order).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    virtual void setDepth(int z);
    int depth() const { return depth_; }
    unsigned arrivalOrder() const { return orderOfArrival_; }
    void sortChildren() const;
    Scene* getScene() const;

    // Transforms. Node space has its origin at the bottom-left of the content rect.
    AffineTransform toParentTransform() const;
    AffineTransform fromParentTransform() const { return toParentTransform().inverse(); }
    AffineTransform toWorldTransform() const;
    AffineTransform fromWorldTransform() const { return toWorldTransform().inverse(); }
    Vec2 toLocal(const Vec2& worldPoint) const;
    Vec2 toWorld(const Vec2& nodePoint) const;
    Vec2 toLocalFromAnchor(const Vec2& worldPoint) const;
    Vec2 toWorldFromAnchor(const Vec2& nodePoint) const;
    // Touch location (design/GL coordinates) into this node's space.
    Vec2 touchToLocal(const Touch* touch) const;
    // View coordinates (pixels, origin top left) into this node's space.
    Vec2 viewToLocal(const Vec2& viewPoint) const;
    // The content rect through the node-to-parent transform, as an axis-aligned box in the parent's space.
    virtual Rect bounds() const;

    // Actions.
    Action* run(Action* action);
    void stopActions();
    void stopAction(Action* action);
    void stopTagged(int tag);
    void stopAllTagged(int tag);
    Action* taggedAction(int tag) const;
    size_t runningActionCount() const;

    // Schedules, keyed per node.
    void startUpdates();
    void stopUpdates();
    virtual void update(float dt);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Calls `callback` once, `delay` seconds from now; the key names it for unschedule.
    void after(float delay, const std::function<void(float)>& callback, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's actions, schedules and event listeners (not its children's).
    virtual void pause();
    virtual void resume();

    // Lifecycle, called by the scene graph and transitions.
    virtual void onEnter();
    // Once the scene is fully shown (a fade into it has ended), and when it starts to go (a fade out begins).
    virtual void onShown();
    virtual void onLeaving();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing: visit sorts the children and draws those below z 0, this node, then the rest.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    // Draws this node into the scene manager's renderer's current target with only its own node-to-parent
    // transform (how a render texture takes a snapshot of part of a tree).
    void visit();
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);

    Node();

protected:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool placedByCorner_ = false;
    bool visible_ = true;
    bool fadesChildren_ = false;
    uint8_t opacity_ = 255;
    Rgb color_;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    int depth_ = 0;
    unsigned orderOfArrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
};

}  // namespace engine
