/*
 * Turns the touches of one finger at a time into highlight changes and call-back phases. The
 * listener made in init forwards each touch to the handlers below; once a touch is accepted,
 * tracking_ and touchId_ decide which later events count. Each handler offers the event to the
 * nearest scroll view before telling the call-back, because the view may take the touch over
 * through cancelTouch. From then on touchTaken_ keeps the call-back silent while the scroll view
 * still receives the rest of the touch.
 */
#include "engine/Widget.h"

#include "engine/Events.h"
#include "engine/SceneManager.h"
#include "engine/ScrollView.h"

namespace engine {

Widget::~Widget() {
    if (!listener_) return;
    // The listener's call-backs point at this widget; nothing may call them once it is gone.
    listener_->onTouchBegan = nullptr;
    listener_->onTouchMoved = nullptr;
    listener_->onTouchEnded = nullptr;
    listener_->onTouchCancelled = nullptr;
    // A widget may outlive the scene manager, in which case there is no dispatcher left to leave.
    if (SceneManager* manager = SceneManager::instanceIfAlive()) {
        if (listener_->isRegistered()) manager->getInputDispatcher()->removeListener(listener_.get());
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    listener_ = TouchListener::create();
    listener_->setKeepsTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

void Widget::onEnter() {
    // Registered on entering rather than once: cleanup drops listeners, and a cleaned-up widget may come
    // back.
    if (listener_ && !listener_->isRegistered()) {
        SceneManager::instance()->getInputDispatcher()->addListener(listener_.get(), this);
    }
    Node::onEnter();
}

void Widget::onExit() {
    abandonTouch(false);
    Node::onExit();
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // enabled_ is already false here, so a call-back that disables the widget again returns at
    // once.
    if (!enabled) abandonTouch(true);
    onEnabledChanged();
}

void Widget::setKeepsTouches(bool keeps) {
    if (listener_) listener_->setKeepsTouches(keeps);
}

bool Widget::keepsTouches() const {
    return listener_ && listener_->keepsTouches();
}

bool Widget::isHiddenInHierarchy() const {
    // A parent of scale 0 has no inverse transform: every point would map onto its origin and hit.
    for (const Node* n = this; n; n = n->getParent()) {
        // The walk starts at the widget itself, so its own visibility and scale count too.
        if (!n->isVisible() || n->getScaleX() == 0.f || n->getScaleY() == 0.f) return true;
    }
    return false;
}

// The point is mapped into the local space of the widget and of each clipping scroll view in turn,
// so a button scrolled out of its view cannot be hit although its own rectangle contains the
// point. Scroll views that do not clip are passed over.
bool Widget::isInsideReach(const Vec2& designPoint) const {
    const Size& size = this->size();
    if (!Rect(0.f, 0.f, size.width, size.height).containsPoint(toLocal(designPoint))) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(n);
        if (!view || !view->isClippingEnabled()) continue;
        const Size& viewSize = view->size();
        if (!Rect(0.f, 0.f, viewSize.width, viewSize.height).containsPoint(view->toLocal(designPoint))) {
            return false;
        }
    }
    return true;
}

bool Widget::hitTest(const Vec2& designPoint) const {
    return !isHiddenInHierarchy() && isInsideReach(designPoint);
}

void Widget::setHighlighted(bool highlighted) {
    // The hook runs on real changes only, so the repeated calls during a drag cost nothing.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged(highlighted);
}

void Widget::abandonTouch(bool tell) {
    if (!tracking_) return;
    // Read before the flags are cleared: cancelTouch has already sent Cancelled for a taken touch,
    // and it must not be heard twice. Clearing the flags before the hook and the call-back run
    // makes a nested call return at the first test.
    const bool alreadyTold = touchTaken_;
    tracking_ = false;
    touchTaken_ = false;
    setHighlighted(false);
    if (tell && !alreadyTold) notify(TapPhase::Cancelled);
}

void Widget::cancelTouch() {
    if (!tracking_ || touchTaken_) return;
    // Still tracking: the rest of the touch is handed to the scroll view, the call-back hears no more.
    touchTaken_ = true;
    setHighlighted(false);
    notify(TapPhase::Cancelled);
}

void Widget::notify(TapPhase type) {
    if (!callback_) return;
    // A copy, so that a call-back replacing the call-back does not destroy itself while it runs.
    const TapCallback callback = callback_;
    callback(this, type);
}

void Widget::propagateToScrollParent(TapPhase type, Touch* touch) {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(n);
        if (!view) continue;
        if (view->isTouchEnabled() && view->isEnabled()) {
            // Holds the view until the call returns, even if handling the touch drops the last
            // other reference to it.
            RefPtr<ScrollView> keep(view);
            view->interceptTouchEvent(type, this, touch);
        }
        // The search ends at the nearest scroll view even when that one is disabled; views further
        // out are not asked.
        return;
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled_ || !enabled_ || !hitTest(touch->getLocation())) return false;
    // The hooks and call-backs below may release the widget; this reference keeps its members
    // valid until the method returns.
    RefPtr<Widget> keep(this);
    // The latest finger drives the widget, so a touch whose end was lost can never leave it stuck.
    abandonTouch(true);
    // Set before the scroll view is asked, since cancelTouch does nothing on a widget that is not
    // tracking.
    tracking_ = true;
    touchTaken_ = false;
    touchId_ = touch->getID();
    touchBegan_ = touchMoved_ = touch->getLocation();
    setHighlighted(true);
    propagateToScrollParent(TapPhase::Began, touch);
    if (tracking_) notify(TapPhase::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<Widget> keep(this);
    touchMoved_ = touch->getLocation();
    propagateToScrollParent(TapPhase::Moved, touch);
    // Tested again because the scroll view may just have taken the touch, or the press may have
    // been dropped.
    if (!tracking_ || touchTaken_) return;
    // Sliding off the widget removes the highlight without ending the press; sliding back on
    // restores it.
    setHighlighted(hitTest(touchMoved_));
    notify(TapPhase::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    propagateToScrollParent(TapPhase::Ended, touch);
    if (!tracking_) return;
    // Saved before the reset. A taken touch has already lost its highlight and been reported as
    // cancelled, so nothing more is sent for it.
    const bool taken = touchTaken_;
    tracking_ = false;
    touchTaken_ = false;
    if (taken) return;
    // Only the release point matters: a finger that strayed and came back still gives Ended, one
    // let go outside gives Cancelled.
    const bool inside = hitTest(touchEnded_);
    setHighlighted(false);
    notify(inside ? TapPhase::Ended : TapPhase::Cancelled);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    propagateToScrollParent(TapPhase::Cancelled, touch);
    // Sends Cancelled unless the scroll view had taken the touch, when the call-back has already
    // heard it.
    abandonTouch(true);
}

}  // namespace engine
