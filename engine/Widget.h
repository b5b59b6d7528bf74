#pragma once
// Touchable widgets: a widget claims the touches that hit it (and swallows them), and tells its call-back
// about each phase. Hidden widgets, widgets under a hidden parent or under a parent of scale 0 never react.
#include <functional>

#include "engine/Events.h"
#include "engine/Node.h"

namespace engine {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    ~Widget() override;
    bool init() override;

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    // A disabled widget lets touches through; one disabled while pressed hears "cancelled".
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    bool isHighlighted() const { return highlighted_; }

    // Whether a touch at this GL point would hit the widget (inside its content, visible, reachable).
    virtual bool hitTest(const Vec2& glPoint) const;
    // A scroll view above the widget takes over the touch: the widget hears "cancelled" and lets go.
    void cancelTouch();
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    void onEnter() override;
    // Leaving the scene ends a press silently.
    void onExit() override;

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Hooks for subclasses: pressed look on and off.
    virtual void onPressStateChanged(bool pressed) { (void)pressed; }
    virtual void onEnabledChanged() {}
    // Inside the content rect and inside the view of every clipping scroll view above.
    bool isInsideReach(const Vec2& glPoint) const;
    // Hidden, under a hidden parent or under a parent (or itself) of scale 0.
    bool isHiddenInHierarchy() const;
    void setHighlighted(bool highlighted);
    // Drops the press: look restored, the call-back told when `tell`.
    void abandonTouch(bool tell);
    void notify(TouchEventType type);
    // Asks the nearest scroll view above whether it takes the touch over.
    void propagateToScrollParent(TouchEventType type, Touch* touch);

    TouchCallback callback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchTaken_ = false;  // a scroll view took the tracked touch over
    int touchId_ = -1;         // only the latest touch drives the widget
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

class Sprite;

// A picture button: normal image, optional pressed and disabled images, zoom on press on or off.
class Button : public Widget {
public:
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disabledImage = "");
    using Widget::init;
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disabledImage);
    void loadTextureNormal(const std::string& file);
    // Off: pressing leaves the scale alone.
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    // How much bigger the pressed button draws (0.1 = 10 %); 0 turns the zoom off as well.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    Sprite* getRendererNormal() const { return normal_; }

protected:
    void onPressStateChanged(bool pressed) override;
    void onEnabledChanged() override;
    // Which picture shows for the current state; a pressed or disabled picture that failed to load is
    // skipped.
    void updateLook();
    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool zoomOnPress_ = true;
    float zoomScale_ = 0.1f;
    float restScaleX_ = 1.f, restScaleY_ = 1.f;
    bool zoomed_ = false;
};

}  // namespace engine
