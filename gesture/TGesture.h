#pragma once
// The gesture objects handed to a TGestureHandler. Every field starts at zero.
#include <cstdint>

#include "engine/Math.h"
#include "engine/RefCounted.h"

class TGesture : public engine::RefCounted {
public:
    ~TGesture() override;
    virtual int32_t getID() const { return id_; }
    virtual void setID(int32_t id) { id_ = id; }
    virtual engine::Vec2 getLocation() const { return location_; }
    virtual void setLocation(const engine::Vec2& location) { location_ = location; }

private:
    int32_t id_ = 0;
    engine::Vec2 location_;
};

class TGestureTap : public TGesture {
public:
    virtual int32_t getNumClicks() const { return numClicks_; }
    virtual void setNumClicks(int32_t clicks) { numClicks_ = clicks; }

private:
    int32_t numClicks_ = 0;
};

class TGestureLongPress : public TGesture {
public:
    // Seconds the finger was held before the press fired.
    virtual float getThreshold() const { return threshold_; }
    virtual void setThreshold(float seconds) { threshold_ = seconds; }

private:
    float threshold_ = 0.f;
};

class TGesturePan : public TGesture {
public:
    // The step of the last move event.
    virtual engine::Vec2 getTranslation() const { return translation_; }
    virtual void setTranslation(const engine::Vec2& translation) { translation_ = translation; }

private:
    engine::Vec2 translation_;
};

class TGesturePinch : public TGesture {
public:
    // Current finger distance over the distance when both fingers came down.
    virtual float getScale() const { return scale_; }
    virtual void setScale(float scale) { scale_ = scale; }

private:
    float scale_ = 0.f;
};

class TGestureRotation : public TGesture {
public:
    // Degrees, clockwise-positive like node rotations.
    virtual float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees) { rotation_ = degrees; }

private:
    float rotation_ = 0.f;
};

class TGestureSwipe : public TGesture {
public:
    virtual engine::Vec2 getEndLocation() const { return endLocation_; }
    virtual void setEndLocation(const engine::Vec2& location) { endLocation_ = location; }
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float seconds) { duration_ = seconds; }

private:
    engine::Vec2 endLocation_;
    float duration_ = 0.f;
};
