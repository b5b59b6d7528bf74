/*
 * Holds what a gesture recognizer needs apart from the detection itself: tunable limits, a
 * per-kind id counter, the handler and the clock. A subclass implements the four touch methods,
 * reads the limits through the getters and reports through the fire methods. Call init() first,
 * then change settings and register the handler, since init() resets both. The examples below
 * follow TSimpleGestureRecognizer.
 */
#pragma once
// The settings, last ids and fire operations shared by gesture recognizers. The owner forwards its touches.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/RefCounted.h"
#include "gesture/GestureClock.h"
#include "gesture/TGesture.h"
#include "gesture/TGestureHandler.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class TGestureRecognizer : public engine::RefCounted {
public:
    ~TGestureRecognizer() override;

    virtual bool getTapEnabled() const { return tapEnabled_; }
    virtual void setTapEnabled(bool enabled) { tapEnabled_ = enabled; }
    virtual bool getDoubleTapEnabled() const { return doubleTapEnabled_; }
    // When off, a single tap fires as soon as the finger lifts, as there is no second tap to wait
    // for.
    virtual void setDoubleTapEnabled(bool enabled) { doubleTapEnabled_ = enabled; }
    virtual bool getLongPressEnabled() const { return longPressEnabled_; }
    // Read when the first finger lands; a press already armed by then is not stopped by switching
    // this off.
    virtual void setLongPressEnabled(bool enabled) { longPressEnabled_ = enabled; }
    virtual bool getPanEnabled() const { return panEnabled_; }
    virtual void setPanEnabled(bool enabled) { panEnabled_ = enabled; }
    virtual bool getPinchEnabled() const { return pinchEnabled_; }
    virtual void setPinchEnabled(bool enabled) { pinchEnabled_ = enabled; }
    virtual bool getRotationEnabled() const { return rotationEnabled_; }
    virtual void setRotationEnabled(bool enabled) { rotationEnabled_ = enabled; }
    virtual bool getSwipeEnabled() const { return swipeEnabled_; }
    virtual void setSwipeEnabled(bool enabled) { swipeEnabled_ = enabled; }
    virtual engine::Vec2 getTapFingerMoveTolerance() const { return tapFingerMoveTolerance_; }
    // Compared per axis with each single step: at (10,10) a step of (9,9) keeps the tap possible
    // and one of (11,0) rules it out.
    virtual void setTapFingerMoveTolerance(const engine::Vec2& tolerance) {
        tapFingerMoveTolerance_ = tolerance;
    }
    virtual float getTapThreshold() const { return tapThreshold_; }
    // The touch must be shorter than this; one lasting exactly the threshold is no tap.
    virtual void setTapThreshold(float seconds) { tapThreshold_ = seconds; }
    virtual float getDoubleTapInterval() const { return doubleTapInterval_; }
    // Measured from the end of the first tap to the start of the second. It is also how long a
    // single tap is held back when it has to wait for a double.
    virtual void setDoubleTapInterval(float seconds) { doubleTapInterval_ = seconds; }
    virtual float getLongPressThreshold() const { return longPressThreshold_; }
    // Becomes the timer's delay when the first finger lands, so a change during a hold applies
    // from the next touch.
    virtual void setLongPressThreshold(float seconds) { longPressThreshold_ = seconds; }
    virtual bool getTapRequiresDoubleTapRecognitionToFail() const {
        return tapRequiresDoubleTapRecognitionToFail_;
    }
    // When true, a double tap reports just the double. When false, each tap fires at once and the
    // double follows: starting at id 0, that gives singles 0 and 1, then double 2.
    virtual void setTapRequiresDoubleTapRecognitionToFail(bool required) {
        tapRequiresDoubleTapRecognitionToFail_ = required;
    }
    virtual float getRotationFingersDistanceChangeTolerance() const {
        return rotationFingersDistanceChangeTolerance_;
    }
    // Rotation is reported while |start distance / current distance - 1| stays below this. From
    // 200 units apart to 150 gives 0.33, which passes 0.5; to 130 gives 0.54, which does not.
    virtual void setRotationFingersDistanceChangeTolerance(float tolerance) {
        rotationFingersDistanceChangeTolerance_ = tolerance;
    }
    virtual float getPinchFingersDistanceChangeTolerance() const {
        return pinchFingersDistanceChangeTolerance_;
    }
    // The same ratio must exceed this before a pinch is reported. At 0.1, spreading from 200 to
    // 220 gives 0.09 and is ignored, while 225 gives 0.11 and counts.
    virtual void setPinchFingersDistanceChangeTolerance(float tolerance) {
        pinchFingersDistanceChangeTolerance_ = tolerance;
    }
    virtual float getSwipeThreshold() const { return swipeThreshold_; }
    // The touch must be shorter than this. It is tried only when a tap is ruled out, by a large
    // step or by both tap settings being off.
    virtual void setSwipeThreshold(float seconds) { swipeThreshold_ = seconds; }

    // The last ids read -1 until a gesture of their kind has fired.
    virtual int32_t getLastTapID() const { return lastTapID_; }
    virtual int32_t getLastLongPressID() const { return lastLongPressID_; }
    virtual int32_t getLastPanID() const { return lastPanID_; }
    virtual int32_t getLastPinchID() const { return lastPinchID_; }
    virtual int32_t getLastRotationID() const { return lastRotationID_; }
    virtual int32_t getLastSwipeID() const { return lastSwipeID_; }

    // Not owned: the handler must outlive its registration (or clear it).
    virtual TGestureHandler* getGestureHandler() const { return handler_; }
    virtual void setGestureHandler(TGestureHandler* handler) { handler_ = handler; }

    // Settings to their defaults, last ids to -1, no handler. Call before use.
    virtual bool init();

    // Always false: the owner decides whether it claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) = 0;

    // Not part of the settings: init() keeps the clock. Null restores the wall clock.
    void setClock(std::shared_ptr<GestureClock> clock);
    const std::shared_ptr<GestureClock>& getClock() const { return clock_; }

protected:
    // The clock is set here and not in init(), so now() works from construction on.
    TGestureRecognizer();

    // Each records the gesture's id as the last of its kind, then tells the handler.
    virtual void fireTapEvent(TGestureTap* gesture);
    virtual void fireLongPressEvent(TGestureLongPress* gesture);
    virtual void firePanEvent(TGesturePan* gesture);
    virtual void firePinchEvent(TGesturePinch* gesture);
    virtual void fireRotationEvent(TGestureRotation* gesture);
    virtual void fireSwipeEvent(TGestureSwipe* gesture);

    // One more than the last id fired, or 0 while none was.
    static int32_t nextID(int32_t lastID) { return lastID < 0 ? 0 : lastID + 1; }
    double now() const { return clock_->now(); }

private:
    // These initial values repeat the ones in init(), which overwrites them; change a default in
    // both places.
    bool tapEnabled_ = true;
    bool doubleTapEnabled_ = true;
    bool longPressEnabled_ = true;
    bool panEnabled_ = true;
    bool pinchEnabled_ = true;
    bool rotationEnabled_ = true;
    bool swipeEnabled_ = true;
    engine::Vec2 tapFingerMoveTolerance_{10.f, 10.f};
    float tapThreshold_ = 1.f;
    float doubleTapInterval_ = 0.3f;
    float longPressThreshold_ = 1.f;
    bool tapRequiresDoubleTapRecognitionToFail_ = true;
    float rotationFingersDistanceChangeTolerance_ = 0.5f;
    float pinchFingersDistanceChangeTolerance_ = 0.1f;
    float swipeThreshold_ = 0.3f;

    // Each kind counts separately, so a tap and a pan can both have id 0.
    int32_t lastTapID_ = -1;
    int32_t lastLongPressID_ = -1;
    int32_t lastPanID_ = -1;
    int32_t lastPinchID_ = -1;
    int32_t lastRotationID_ = -1;
    int32_t lastSwipeID_ = -1;

    TGestureHandler* handler_ = nullptr;
    std::shared_ptr<GestureClock> clock_;
};
