#pragma once
// Touch and key events, their listeners and the dispatcher.
//
// Touch listeners are one-touch-at-a-time: each touch is offered to the listeners in priority order; a
// listener claims it by returning true from began, and only claimers see its moved, ended and cancelled. A
// claimer that keeps its touches stops them from reaching the listeners behind it. Scene-graph listeners are
// asked front to back in draw order; hidden nodes, nodes under hidden parents, and nodes not running get
// nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

class Node;

class Touch : public RefCounted {
public:
    static Touch* create(int id, const Vec2& viewPoint, const Vec2& designPoint);
    bool init(int id, const Vec2& viewPoint, const Vec2& designPoint);
    int getID() const { return id_; }
    // GL (design) coordinates: origin bottom left, design units.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // View coordinates: pixels of the window, origin top left, y down.
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }
    Vec2 getStartLocationInView() const { return startInView_; }
    void moveTo(const Vec2& viewPoint, const Vec2& designPoint);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
    Vec2 locationInView_, previousInView_, startInView_;
};

class Event {
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // A listener may stop the event from reaching the listeners after it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the scene-graph listener being called, or null for fixed-priority listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class TouchEvent : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    explicit TouchEvent(Phase code) : Event(Type::TOUCH), code_(code) {}
    Phase getPhase() const { return code_; }

private:
    Phase code_;
};

class KeyEvent : public Event {
public:
    // Only the codes the game and hosts use; the values are the engine's own key codes.
    enum class KeyCode : int {
        None = 0,
        Escape = 6,
        Back = 6,
        Backspace = 7,
        Enter = 35,
        Space = 59,
    };
    KeyEvent(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

class InputListener : public RefCounted {
public:
    enum class Type { TOUCH, KEYBOARD };
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Set by the dispatcher.
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

protected:
    explicit InputListener(Type type) : type_(type) {}

private:
    friend class InputDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned order_ = 0;
};

class TouchListener : public InputListener {
public:
    static TouchListener* create();
    bool init() { return true; }
    void setKeepsTouches(bool keeps) { keeps_ = keeps; }
    bool keepsTouches() const { return keeps_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    bool hasClaimed(const Touch* touch) const;

    TouchListener() : InputListener(Type::TOUCH) {}

private:
    friend class InputDispatcher;
    bool keeps_ = false;
    std::vector<int> claimed_;  // ids of the touches this listener claimed
};

class KeyListener : public InputListener {
public:
    static KeyListener* create();
    bool init() { return true; }
    std::function<void(KeyEvent::KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyEvent::KeyCode, Event*)> onKeyReleased;

    KeyListener() : InputListener(Type::KEYBOARD) {}
};

class InputDispatcher {
public:
    InputDispatcher();
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // The listener follows the node: asked in draw order, silent while the node is hidden or not running,
    // removed when the node is cleaned up.
    void addListener(InputListener* listener, Node* node);
    // Lower priorities are asked first: negative ones before all scene-graph listeners, positive ones after.
    // Priority 0 is reserved for scene-graph listeners.
    void addListener(InputListener* listener, int priority);
    // Safe during dispatch: a removed listener is never called again.
    void removeListener(InputListener* listener);
    void removeListenersFor(Node* node);
    void removeAllListeners();
    void pauseListenersFor(Node* node);
    void resumeListenersFor(Node* node);
    bool hasListenersFor(const Node* node) const;
    size_t getListenerCount() const;

    // The global input switch: while off, no touch and no key reaches any listener.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouch(TouchEvent::Phase code, Touch* touch);
    void dispatchKey(KeyEvent::KeyCode code, bool pressed);

private:
    std::vector<RefPtr<InputListener>> ordered(InputListener::Type type) const;
    bool isListenerActive(const InputListener* listener) const;

    std::vector<RefPtr<InputListener>> listeners_;
    unsigned nextOrder_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
