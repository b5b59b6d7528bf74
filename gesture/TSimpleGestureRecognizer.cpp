#include "gesture/TSimpleGestureRecognizer.h"

#include <cmath>
#include <utility>

#include "engine/Events.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"

namespace {

// Made with the single reference the recognizer drops after firing; never auto-released, so a handler that
// keeps a gesture past its call must retain it.
template <class T>
engine::RefPtr<T> newGesture() {
    T* raw = new T();
    engine::RefPtr<T> gesture(raw);
    raw->release();
    return gesture;
}

// Two starts closer than 20 units can make a double tap.
constexpr float kDoubleTapMaxDistanceSquared = 400.f;
constexpr float kRadiansToDegrees = 57.29578f;

engine::Scheduler* scheduler() {
    return engine::SceneManager::instance()->scheduler();
}

// Signed angle from (current - centre) to (start - centre), counter-clockwise positive, in radians.
float fingerAngle(const engine::Vec2& start, const engine::Vec2& current, const engine::Vec2& centre) {
    const engine::Vec2 now = (current - centre).getNormalized();
    const engine::Vec2 then = (start - centre).getNormalized();
    return std::atan2(now.cross(then), now.dot(then));
}

}  // namespace

bool TSimpleGestureRecognizer::Finger::holds(const engine::Touch* other) const {
    return touch && other && touch->getID() == other->getID();
}

TSimpleGestureRecognizer::TSimpleGestureRecognizer() = default;

TSimpleGestureRecognizer::~TSimpleGestureRecognizer() {
    // Never brings a torn-down scene manager back to life just to cancel timers that died with it.
    if (engine::SceneManager* manager = engine::SceneManager::instanceIfAlive()) {
        manager->scheduler()->cancelAllOf(this);
    }
}

bool TSimpleGestureRecognizer::init() {
    if (!TGestureRecognizer::init()) return false;
    first_ = Finger{};
    second_ = Finger{};
    startTime_ = endTime_ = pendingTime_ = 0.0;
    pendingTap_.reset();
    tapPossible_ = deferredTapArmed_ = longPressArmed_ = false;
    pan_.reset();
    pinch_.reset();
    rotation_.reset();
    return true;
}

void TSimpleGestureRecognizer::beginFinger(Finger& finger, engine::Touch* touch) {
    finger.touch = touch;
    finger.start = finger.previous = finger.current = touch->getLocation();
    finger.moved = false;
}

void TSimpleGestureRecognizer::moveFinger(Finger& finger, engine::Touch* touch) {
    finger.moved = true;
    finger.previous = finger.current;
    finger.current = touch->getLocation();
}

bool TSimpleGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A finger already held (same id) is not a new one.
    if (!touch || first_.holds(touch) || second_.holds(touch)) return false;
    if (!first_.touch) {
        beginFinger(first_, touch);
        longPressArmed_ = false;
        tapPossible_ = true;
        startTime_ = endTime_ = now();
        if (getLongPressEnabled() && !second_.touch) {
            scheduler()->unschedule(kLongPressKey, this);
            scheduler()->after(
                getLongPressThreshold(), [this](float) { activateLongPress(); }, this, kLongPressKey);
            longPressArmed_ = true;
        }
    } else if (!second_.touch) {
        beginFinger(second_, touch);
    }
    return false;
}

void TSimpleGestureRecognizer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // The handler may drop the last reference to us (by removing our owner) in the middle of a move.
    const engine::RefPtr<TSimpleGestureRecognizer> keepAlive(this);
    if (first_.holds(touch)) {
        moveFinger(first_, touch);
        updateFirstFingerMove();
    } else if (second_.holds(touch)) {
        moveFinger(second_, touch);
    } else {
        return;
    }
    updateTwoFingerGestures();
}

void TSimpleGestureRecognizer::updateFirstFingerMove() {
    if ((getTapEnabled() || getDoubleTapEnabled()) && tapPossible_) {
        // Only the size of each single step counts, so a slow wobble still taps.
        const engine::Vec2 step = first_.current - first_.previous;
        const engine::Vec2 tolerance = getTapFingerMoveTolerance();
        if (std::fabs(step.x) > tolerance.x || std::fabs(step.y) > tolerance.y) tapPossible_ = false;
    }
    if (getPanEnabled() && !second_.touch) {
        if (!pan_) {
            pan_ = newGesture<TGesturePan>();
            pan_->setID(nextID(getLastPanID()));
        }
        const engine::RefPtr<TGesturePan> pan = pan_;
        pan->setLocation(first_.current);
        pan->setTranslation(first_.current - first_.previous);
        firePanEvent(pan.get());
    }
}

void TSimpleGestureRecognizer::updateTwoFingerGestures() {
    if (!first_.touch || !second_.touch || !first_.moved || !second_.moved) return;
    const float startSquared = first_.start.distanceSquared(second_.start);
    const float currentSquared = first_.current.distanceSquared(second_.current);
    // Fingers on the same point have no finite scale or distance change: skip this move.
    if (startSquared <= 0.f || currentSquared <= 0.f) return;
    const float change = std::fabs(std::sqrt(startSquared / currentSquared) - 1.f);
    if (getPinchEnabled() && change > getPinchFingersDistanceChangeTolerance()) {
        updatePinch(startSquared, currentSquared);
        // The handler may have ended the sequence.
        if (!first_.touch || !second_.touch) return;
    }
    if (getRotationEnabled() && change < getRotationFingersDistanceChangeTolerance()) updateRotation();
}

void TSimpleGestureRecognizer::updatePinch(float startSquared, float currentSquared) {
    if (!pinch_) {
        pinch_ = newGesture<TGesturePinch>();
        pinch_->setID(nextID(getLastPinchID()));
        pinch_->setLocation(first_.start.getMidpoint(second_.start));
    }
    const engine::RefPtr<TGesturePinch> pinch = pinch_;
    pinch->setScale(std::sqrt(currentSquared / startSquared));
    firePinchEvent(pinch.get());
}

void TSimpleGestureRecognizer::updateRotation() {
    const engine::Vec2 centre =
        rotation_ ? rotation_->getLocation() : first_.start.getMidpoint(second_.start);
    const float firstAngle = fingerAngle(first_.start, first_.current, centre);
    const float secondAngle = fingerAngle(second_.start, second_.current, centre);
    const float angle = std::fabs(firstAngle) > std::fabs(secondAngle) ? firstAngle : secondAngle;
    if (!rotation_) {
        rotation_ = newGesture<TGestureRotation>();
        rotation_->setID(nextID(getLastRotationID()));
    }
    const engine::RefPtr<TGestureRotation> rotation = rotation_;
    rotation->setLocation(centre);
    rotation->setRotation(angle * kRadiansToDegrees);
    fireRotationEvent(rotation.get());
}

void TSimpleGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::RefPtr<TSimpleGestureRecognizer> keepAlive(this);
    if (first_.holds(touch)) {
        endFirstFinger(touch);
    } else if (second_.holds(touch)) {
        // The first finger and its pan go on.
        second_ = Finger{};
        pinch_.reset();
        rotation_.reset();
    }
}

void TSimpleGestureRecognizer::endFirstFinger(engine::Touch* touch) {
    // Lifting the first finger of a pair ends the sequence without a gesture.
    if (!second_.touch) {
        longPressArmed_ = false;
        first_.current = touch->getLocation();
        endTime_ = now();
        if ((getTapEnabled() || getDoubleTapEnabled()) && tapPossible_) {
            runTapPath();
        } else {
            runSwipePath();
        }
    }
    cleanUpSequence();
}

void TSimpleGestureRecognizer::runTapPath() {
    // Copies: the handler may re-enter the recognizer while we fire.
    // Taken out of its slot: from here on there is no pending tap unless this one becomes it.
    const engine::RefPtr<TGestureTap> previous = std::move(pendingTap_);
    const double startTime = startTime_;
    const double endTime = endTime_;
    if (endTime - startTime >= getTapThreshold()) return;

    const engine::RefPtr<TGestureTap> single = newGesture<TGestureTap>();
    single->setID(nextID(getLastTapID()));
    single->setLocation(first_.start);
    single->setNumClicks(1);

    const bool isDouble =
        previous && getDoubleTapEnabled() &&
        previous->getLocation().distanceSquared(single->getLocation()) < kDoubleTapMaxDistanceSquared &&
        startTime - pendingTime_ < getDoubleTapInterval();
    const bool waitForDouble = getTapRequiresDoubleTapRecognitionToFail();

    if (getTapEnabled() && !isDouble) {
        if (getDoubleTapEnabled() && waitForDouble) {
            scheduler()->unschedule(kDeferredTapKey, this);
            scheduler()->after(
                getDoubleTapInterval(), [this](float) { activateDeferredTap(); }, this, kDeferredTapKey);
            deferredTapArmed_ = true;
        } else {
            deferredTapArmed_ = false;
            fireTapEvent(single.get());
        }
    }
    if (getTapEnabled() && isDouble && !waitForDouble) {
        deferredTapArmed_ = false;
        fireTapEvent(single.get());
    }
    if (isDouble) {
        deferredTapArmed_ = false;
        const engine::RefPtr<TGestureTap> doubleTap = newGesture<TGestureTap>();
        doubleTap->setID(nextID(getLastTapID()));
        doubleTap->setLocation(single->getLocation());
        doubleTap->setNumClicks(2);
        fireTapEvent(doubleTap.get());
    } else if (getDoubleTapEnabled()) {
        // Kept as the possible first half of a double tap.
        pendingTap_ = single;
        pendingTime_ = endTime;
    }
}

void TSimpleGestureRecognizer::runSwipePath() {
    const double duration = endTime_ - startTime_;
    if (!getSwipeEnabled() || !(duration < getSwipeThreshold())) return;
    const engine::RefPtr<TGestureSwipe> swipe = newGesture<TGestureSwipe>();
    swipe->setID(nextID(getLastSwipeID()));
    swipe->setLocation(first_.start);
    swipe->setEndLocation(first_.current);
    swipe->setDuration(static_cast<float>(duration));
    fireSwipeEvent(swipe.get());
}

void TSimpleGestureRecognizer::cleanUpSequence() {
    first_ = Finger{};
    pan_.reset();
    pinch_.reset();
    rotation_.reset();
}

void TSimpleGestureRecognizer::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    // No gesture and no clean-up: a running pan carries on with the next first finger.
    if (first_.holds(touch)) {
        first_ = Finger{};
    } else if (second_.holds(touch)) {
        second_ = Finger{};
    }
}

void TSimpleGestureRecognizer::activateLongPress() {
    const engine::RefPtr<TSimpleGestureRecognizer> keepAlive(this);
    if (!longPressArmed_ || !first_.touch || first_.moved) return;
    const engine::RefPtr<TGestureLongPress> press = newGesture<TGestureLongPress>();
    press->setID(nextID(getLastLongPressID()));
    press->setLocation(first_.start);
    press->setThreshold(getLongPressThreshold());
    fireLongPressEvent(press.get());
}

void TSimpleGestureRecognizer::activateDeferredTap() {
    const engine::RefPtr<TSimpleGestureRecognizer> keepAlive(this);
    if (!pendingTap_ || !deferredTapArmed_) return;
    // The tap stays pending: a late second tap can still pair with it.
    const engine::RefPtr<TGestureTap> tap = pendingTap_;
    fireTapEvent(tap.get());
}
