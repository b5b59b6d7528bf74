#pragma once
// Receives the recognizer's gestures. The gesture is only borrowed: retain it to keep it past the call.
#include "gesture/TGesture.h"

class TGestureHandler {
public:
    virtual bool onGestureTap(TGestureTap*) { return false; }
    virtual bool onGestureLongPress(TGestureLongPress*) { return false; }
    virtual bool onGesturePan(TGesturePan*) { return false; }
    virtual bool onGesturePinch(TGesturePinch*) { return false; }
    virtual bool onGestureRotation(TGestureRotation*) { return false; }
    virtual bool onGestureSwipe(TGestureSwipe*) { return false; }

protected:
    // Handlers are never deleted through this interface, which keeps its six slots the only ones.
    ~TGestureHandler() = default;
};
