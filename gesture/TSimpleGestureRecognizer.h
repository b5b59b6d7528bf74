#pragma once
// Turns the touches of up to two fingers into taps, double taps, long presses, pans, pinches, rotations and
// swipes. Make it with engine::make<TSimpleGestureRecognizer>() (or construct it and call
// init()), keep a reference, set the handler and forward every touch callback of the owner.
#include "engine/RefCounted.h"
#include "gesture/TGestureRecognizer.h"

class TSimpleGestureRecognizer : public TGestureRecognizer {
public:
    TSimpleGestureRecognizer();
    // Cancels a pending long-press or deferred-tap activation.
    ~TSimpleGestureRecognizer() override;

    // Also drops the held touches, the pending tap and the running pan, pinch and rotation.
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Scheduler keys of the two one-shot activations (target: the recognizer).
    static constexpr const char* kLongPressKey = "TSimpleGestureRecognizer.longPress";
    static constexpr const char* kDeferredTapKey = "TSimpleGestureRecognizer.deferredTap";

private:
    struct Finger {
        engine::RefPtr<engine::Touch> touch;
        engine::Vec2 start, previous, current;
        bool moved = false;
        bool holds(const engine::Touch* other) const;
    };

    void beginFinger(Finger& finger, engine::Touch* touch);
    void moveFinger(Finger& finger, engine::Touch* touch);
    void updateFirstFingerMove();
    void updateTwoFingerGestures();
    void updatePinch(float startSquared, float currentSquared);
    void updateRotation();
    void endFirstFinger(engine::Touch* touch);
    void runTapPath();
    void runSwipePath();
    void cleanUpSequence();
    void activateLongPress();
    void activateDeferredTap();

    Finger first_;
    Finger second_;
    double startTime_ = 0.0;
    double endTime_ = 0.0;
    engine::RefPtr<TGestureTap> pendingTap_;
    double pendingTime_ = 0.0;  // release time of the pending tap
    bool tapPossible_ = false;
    bool deferredTapArmed_ = false;
    bool longPressArmed_ = false;
    engine::RefPtr<TGesturePan> pan_;
    engine::RefPtr<TGesturePinch> pinch_;
    engine::RefPtr<TGestureRotation> rotation_;
};
