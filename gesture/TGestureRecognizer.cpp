/*
 * Sets the defaults of a gesture recognizer and delivers finished gestures to its handler. A
 * subclass detects a gesture, numbers it from the last id of its kind and passes it to the
 * matching fire method. Without a handler the id still advances.
 */
#include "gesture/TGestureRecognizer.h"

#include <utility>

TGestureRecognizer::TGestureRecognizer() : clock_(GestureClock::system()) {}

TGestureRecognizer::~TGestureRecognizer() = default;

bool TGestureRecognizer::init() {
    tapEnabled_ = true;
    doubleTapEnabled_ = true;
    longPressEnabled_ = true;
    panEnabled_ = true;
    pinchEnabled_ = true;
    rotationEnabled_ = true;
    swipeEnabled_ = true;
    tapFingerMoveTolerance_ = engine::Vec2(10.f, 10.f);
    tapThreshold_ = 1.f;
    doubleTapInterval_ = 0.3f;
    longPressThreshold_ = 1.f;
    tapRequiresDoubleTapRecognitionToFail_ = true;
    rotationFingersDistanceChangeTolerance_ = 0.5f;
    pinchFingersDistanceChangeTolerance_ = 0.1f;
    swipeThreshold_ = 0.3f;

    lastTapID_ = -1;
    lastLongPressID_ = -1;
    lastPanID_ = -1;
    lastPinchID_ = -1;
    lastRotationID_ = -1;
    lastSwipeID_ = -1;

    // A handler registered before init() is lost, so register it afterwards.
    handler_ = nullptr;
    return true;
}

void TGestureRecognizer::setClock(std::shared_ptr<GestureClock> clock) {
    // The fallback keeps clock_ non-null, which now() relies on.
    clock_ = clock ? std::move(clock) : GestureClock::system();
}

void TGestureRecognizer::fireTapEvent(TGestureTap* gesture) {
    // Recorded before the call, so a handler that reads the last id or sets off another tap
    // already sees this one counted. The other fire methods keep the same order.
    lastTapID_ = gesture->getID();
    if (handler_) handler_->onGestureTap(gesture);
}

void TGestureRecognizer::fireLongPressEvent(TGestureLongPress* gesture) {
    lastLongPressID_ = gesture->getID();
    if (handler_) handler_->onGestureLongPress(gesture);
}

void TGestureRecognizer::firePanEvent(TGesturePan* gesture) {
    lastPanID_ = gesture->getID();
    if (handler_) handler_->onGesturePan(gesture);
}

void TGestureRecognizer::firePinchEvent(TGesturePinch* gesture) {
    lastPinchID_ = gesture->getID();
    if (handler_) handler_->onGesturePinch(gesture);
}

void TGestureRecognizer::fireRotationEvent(TGestureRotation* gesture) {
    lastRotationID_ = gesture->getID();
    if (handler_) handler_->onGestureRotation(gesture);
}

void TGestureRecognizer::fireSwipeEvent(TGestureSwipe* gesture) {
    lastSwipeID_ = gesture->getID();
    if (handler_) handler_->onGestureSwipe(gesture);
}
