#pragma once
// Timed touch scripts for the gesture tests: a clock the test drives, frames of 1/60 s stepped through the
// manager (so the recognizer's one-shot timers run), and a handler that writes down what it receives.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/RefCounted.h"
#include "engine/SceneManager.h"
#include "gesture/GestureClock.h"
#include "gesture/TGestureHandler.h"
#include "gesture/TGestureRecognizer.h"

namespace gesturetest {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrame = 1.f / kFramesPerSecond;

class FakeClock : public GestureClock {
public:
    double now() const override { return now_; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

enum class Phase { Down, Move, Up, Cancel };

// One touch event; times are whole frames so that they fall exactly on the stepped clock.
struct TouchStep {
    double time;
    Phase phase;
    int id;
    float x, y;
};

struct Received {
    double time;
    std::string text;
};

// No negative zero in the printed numbers.
inline float tidy(float v) {
    return std::fabs(v) < 0.005f ? 0.f : v;
}

inline std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string format(const char* fmt, ...) {
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

inline std::string at(const TGesture* g) {
    return format(" at (%g,%g)", tidy(g->getLocation().x), tidy(g->getLocation().y));
}

inline std::string describe(TGestureTap* g) {
    return format("tap id=%d clicks=%d", g->getID(), g->getNumClicks()) + at(g);
}
inline std::string describe(TGestureLongPress* g) {
    return format("longpress id=%d threshold=%.2f", g->getID(), g->getThreshold()) + at(g);
}
inline std::string describe(TGesturePan* g) {
    return format("pan id=%d by (%g,%g)", g->getID(), tidy(g->getTranslation().x),
                  tidy(g->getTranslation().y)) +
           at(g);
}
inline std::string describe(TGesturePinch* g) {
    return format("pinch id=%d scale=%.2f", g->getID(), g->getScale()) + at(g);
}
inline std::string describe(TGestureRotation* g) {
    return format("rotation id=%d deg=%.2f", g->getID(), tidy(g->getRotation())) + at(g);
}
inline std::string describe(TGestureSwipe* g) {
    return format("swipe id=%d to (%g,%g) in %.2f", g->getID(), g->getEndLocation().x, g->getEndLocation().y,
                  g->getDuration()) +
           at(g);
}

class RecordingHandler : public TGestureHandler {
public:
    explicit RecordingHandler(const FakeClock& clock) : clock_(clock) {}
    bool onGestureTap(TGestureTap* g) override { return note(g); }
    bool onGestureLongPress(TGestureLongPress* g) override { return note(g); }
    bool onGesturePan(TGesturePan* g) override { return note(g); }
    bool onGesturePinch(TGesturePinch* g) override { return note(g); }
    bool onGestureRotation(TGestureRotation* g) override { return note(g); }
    bool onGestureSwipe(TGestureSwipe* g) override { return note(g); }

    std::vector<Received> received;
    // Every gesture object seen, retained so tests can check who else still holds it.
    std::vector<engine::RefPtr<TGesture>> kept;

private:
    template <class G>
    bool note(G* g) {
        received.push_back({clock_.now(), describe(g)});
        kept.emplace_back(g);
        return true;
    }
    const FakeClock& clock_;
};

// Plays a script into one recognizer frame by frame: at frame k the clock reads k/60 while that frame's
// touches are delivered, then it reads (k+1)/60 while the scene manager steps, so timers fire at frame ends.
class ScriptPlayer {
public:
    explicit ScriptPlayer(FakeClock& clock) : clock_(clock) {}

    // Deliver one touch event to whatever forwards touches (a recognizer or a dispatcher).
    using Deliver = std::function<void(Phase, engine::Touch*)>;

    void play(const std::vector<TouchStep>& script, double until, const Deliver& deliver) {
        const long lastFrame = frameOf(until);
        size_t next = 0;
        for (long frame = frame_; frame <= lastFrame; ++frame) {
            clock_.set(static_cast<double>(frame) / kFramesPerSecond);
            while (next < script.size() && frameOf(script[next].time) <= frame) send(script[next++], deliver);
            clock_.set(static_cast<double>(frame + 1) / kFramesPerSecond);
            engine::SceneManager::instance()->step(kFrame);
        }
        frame_ = lastFrame + 1;
    }

    static long frameOf(double seconds) { return std::lround(seconds * kFramesPerSecond); }

private:
    void send(const TouchStep& step, const Deliver& deliver) {
        const engine::Vec2 point(step.x, step.y);
        engine::RefPtr<engine::Touch>& touch = touches_[step.id];
        if (step.phase == Phase::Down) {
            touch = engine::Touch::create(step.id, point, point);
        } else if (touch) {
            touch->moveTo(point, point);
        }
        if (!touch) return;
        const engine::RefPtr<engine::Touch> held = touch;
        if (step.phase == Phase::Up || step.phase == Phase::Cancel) touches_.erase(step.id);
        deliver(step.phase, held.get());
    }

    FakeClock& clock_;
    std::map<int, engine::RefPtr<engine::Touch>> touches_;
    long frame_ = 0;
};

// Forwards a script event to a recognizer as its owner would.
inline void forward(TGestureRecognizer& recognizer, Phase phase, engine::Touch* touch) {
    switch (phase) {
        case Phase::Down: {
            engine::TouchEvent event(engine::TouchEvent::Phase::Began);
            recognizer.onTouchBegan(touch, &event);
            break;
        }
        case Phase::Move: {
            engine::TouchEvent event(engine::TouchEvent::Phase::Moved);
            recognizer.onTouchMoved(touch, &event);
            break;
        }
        case Phase::Up: {
            engine::TouchEvent event(engine::TouchEvent::Phase::Ended);
            recognizer.onTouchEnded(touch, &event);
            break;
        }
        case Phase::Cancel: {
            engine::TouchEvent event(engine::TouchEvent::Phase::Cancelled);
            recognizer.onTouchCancelled(touch, &event);
            break;
        }
    }
}

}  // namespace gesturetest
