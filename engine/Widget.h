#pragma once
// Touchable widgets: a widget claims the touches that hit it (keeps them from the listeners behind), and
// tells its call-back about each phase. Hidden widgets, widgets under a hidden parent or under a parent of
// scale 0 never react.
#include <functional>

#include "engine/Events.h"
#include "engine/Node.h"

namespace engine {

// Where a touch on a widget is: pressed, dragged, let go over the widget, or given up (let go elsewhere,
// taken over by a scroll view, the widget disabled).
enum class TapPhase { Began, Moved, Ended, Cancelled };
using TapCallback = std::function<void(RefCounted* sender, TapPhase phase)>;

class Widget : public Node {
public:
    ~Widget() override;
    bool init() override;

    // Told about every phase of a touch that the widget claims.
    void onTap(TapCallback callback) { callback_ = std::move(callback); }
    // A disabled widget lets touches through; one disabled while pressed hears "cancelled".
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeepsTouches(bool keeps);
    bool keepsTouches() const;
    bool isHighlighted() const { return highlighted_; }

    // Whether a touch at this GL point would hit the widget (inside its content, visible, reachable).
    virtual bool hitTest(const Vec2& designPoint) const;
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
    bool isInsideReach(const Vec2& designPoint) const;
    // Hidden, under a hidden parent or under a parent (or itself) of scale 0.
    bool isHiddenInHierarchy() const;
    void setHighlighted(bool highlighted);
    // Drops the press: look restored, the call-back told when `tell`.
    void abandonTouch(bool tell);
    void notify(TapPhase type);
    // Asks the nearest scroll view above whether it takes the touch over.
    void propagateToScrollParent(TapPhase type, Touch* touch);

    TapCallback callback_;
    RefPtr<TouchListener> listener_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchTaken_ = false;  // a scroll view took the tracked touch over
    int touchId_ = -1;         // only the latest touch drives the widget
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace engine
