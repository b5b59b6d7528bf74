#pragma once
// Timed actions run on nodes by the action manager.
//
// Timing contract: every finite action keeps its own elapsed time (double) and step(dt) returns the part of
// dt it did not need. A sequence hands that left-over time to its next step in the same frame, so long chains
// do not drift, and an instant action (call-back, place, show) at a step boundary runs in the frame in which
// the boundary is reached.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefCounted.h"

namespace engine {

class Texture;

class Action : public RefCounted {
public:
    static constexpr int INVALID_TAG = -1;
    ~Action() override;

    // Captures the start state from the target; called when the action starts (again, for repeats).
    virtual void start(Node* target);
    // Called once when the action finishes or is removed.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds and returns the left-over time (dt minus what was used before finishing).
    virtual float step(float dt) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a duration. Tweens keep their state as a function of t = elapsed / duration; the composites
// (sequence, spawn, repeat) step their parts instead and never see update().
class TimedAction : public Action {
public:
    float getDuration() const { return duration_; }
    void start(Node* target) override;
    bool isDone() const override;
    float step(float dt) override;
    // t is 0 at the start and 1 at the end; eased actions may pass values outside [0, 1].
    virtual void update(float) {}
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float d);
    float duration_ = 0.f;
    double elapsed_ = 0.0;
    bool firstStep_ = true;
};

// Zero-duration action: update(1) once, on its first step.
class InstantAction : public TimedAction {
public:
    bool init() { return initWithDuration(0.f); }
};

class Wait : public TimedAction {
public:
    static Wait* create(float d);
    bool init(float d) { return initWithDuration(d); }
    void update(float) override {}
};

class Glide : public TimedAction {
public:
    static Glide* create(float d, const Vec2& position);
    bool init(float d, const Vec2& position);
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_, end_;
};

class Shift : public TimedAction {
public:
    static Shift* create(float d, const Vec2& delta);
    bool init(float d, const Vec2& delta);
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_, previous_;
};

// Hops in place or along delta: height is the top of each hop above the straight path.
class Hop : public TimedAction {
public:
    static Hop* create(float d, const Vec2& delta, float height, int jumps);
    bool init(float d, const Vec2& delta, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0.f;
    int jumps_ = 1;
};

class HopTo : public Hop {
public:
    static HopTo* create(float d, const Vec2& position, float height, int jumps);
    void start(Node* target) override;

protected:
    Vec2 end_;
};

// Turns linearly from the current angle to the given one (no wrapping: 0 to 360 is a full turn).
class Turn : public TimedAction {
public:
    static Turn* create(float d, float degrees);
    bool init(float d, float degrees);
    void start(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0.f, end_ = 0.f;
};

class TurnBy : public TimedAction {
public:
    static TurnBy* create(float d, float degrees);
    bool init(float d, float degrees);
    void start(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0.f, start_ = 0.f;
};

class Grow : public TimedAction {
public:
    static Grow* create(float d, float s);
    static Grow* create(float d, float sx, float sy);
    bool init(float d, float sx, float sy);
    void start(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f;
};

class GrowBy : public Grow {
public:
    static GrowBy* create(float d, float s);
    static GrowBy* create(float d, float sx, float sy);
    void start(Node* target) override;

protected:
    float byX_ = 1.f, byY_ = 1.f;
};

class Fade : public TimedAction {
public:
    static Fade* create(float d, uint8_t opacity);
    bool init(float d, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

// Toggles visibility `times` times over the duration and restores the original visibility at the end.
class Flicker : public TimedAction {
public:
    static Flicker* create(float d, int times);
    bool init(float d, int times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

// Percentage of a ProgressTimer target.
class Fill : public TimedAction {
public:
    static Fill* create(float d, float fromPercent, float toPercent);
    bool init(float d, float fromPercent, float toPercent);
    void update(float t) override;

protected:
    float from_ = 0.f, to_ = 100.f;
};

class FillTo : public Fill {
public:
    static FillTo* create(float d, float toPercent);
    void start(Node* target) override;
};

// Frames are pictures loaded by file name; each frame shows for secondsPerFrame seconds.
class Frames : public RefCounted {
public:
    static Frames* create();
    static Frames* fromFiles(const std::vector<std::string>& files, float secondsPerFrame,
                             unsigned loops = 1);
    bool init() { return true; }
    void addFrame(const std::string& file);
    void setSecondsPerFrame(float d) { secondsPerFrame_ = d; }
    float secondsPerFrame() const { return secondsPerFrame_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoresPicture(bool restore) { restoreOriginalFrame_ = restore; }
    bool restoresPicture() const { return restoreOriginalFrame_; }
    const std::vector<std::string>& getFrames() const { return frames_; }
    float getDuration() const { return secondsPerFrame_ * static_cast<float>(frames_.size()) * loops_; }

private:
    std::vector<std::string> frames_;
    float secondsPerFrame_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Runs Frames on a Sprite target by swapping its picture.
class FrameAnimation : public TimedAction {
public:
    static FrameAnimation* create(Frames* animation);
    bool init(Frames* animation);
    ~FrameAnimation() override;
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Frames* getAnimation() const { return animation_.get(); }

protected:
    RefPtr<Frames> animation_;
    RefPtr<Texture> originalTexture_;
    std::string originalFile_;
    int currentFrame_ = -1;
};

class Chain : public TimedAction {
public:
    static Chain* create(const std::vector<TimedAction*>& actions);
    template <class... A>
    static Chain* create(A*... actions) {
        return create(std::vector<TimedAction*>{actions...});
    }
    bool init(const std::vector<TimedAction*>& actions);
    void start(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;

protected:
    std::vector<RefPtr<TimedAction>> actions_;
    size_t current_ = 0;
    bool done_ = false;
};

class Together : public TimedAction {
public:
    static Together* create(const std::vector<TimedAction*>& actions);
    template <class... A>
    static Together* create(A*... actions) {
        return create(std::vector<TimedAction*>{actions...});
    }
    bool init(const std::vector<TimedAction*>& actions);
    void start(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;

protected:
    std::vector<RefPtr<TimedAction>> actions_;
    std::vector<bool> finished_;
    bool done_ = false;
};

class Repeated : public TimedAction {
public:
    static Repeated* create(TimedAction* action, unsigned times);
    bool init(TimedAction* action, unsigned times);
    void start(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;
    unsigned getTimesDone() const { return done_; }

protected:
    RefPtr<TimedAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;
    bool stopped_ = false;  // set by stop(), which a call-back inside the inner action may trigger mid-step
};

class Forever : public Action {
public:
    static Forever* create(TimedAction* action);
    bool init(TimedAction* action);
    void start(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    float step(float dt) override;

protected:
    RefPtr<TimedAction> inner_;
    bool stopped_ = false;
};

// Eases an interval action through a curve of t.
class Eased : public TimedAction {
public:
    bool init(TimedAction* inner);
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    RefPtr<TimedAction> inner_;
};

class Overshoot : public Eased {
public:
    static Overshoot* create(TimedAction* inner);
    float ease(float t) const override;
};

class Bounce : public Eased {
public:
    static Bounce* create(TimedAction* inner);
    float ease(float t) const override;
};

class CallBack : public InstantAction {
public:
    static CallBack* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    void update(float t) override;

protected:
    std::function<void()> callback_;
};

class PlaceAt : public InstantAction {
public:
    static PlaceAt* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;

protected:
    Vec2 position_;
};

class Reveal : public InstantAction {
public:
    static Reveal* create();
    void update(float t) override;
};

class Conceal : public InstantAction {
public:
    static Conceal* create();
    void update(float t) override;
};

class RemoveNode : public InstantAction {
public:
    static RemoveNode* create();
    void update(float t) override;
};

// The actions a scene runs, made by small functions: durations in seconds, points in the parent's space.
// Each returns a new auto-released action (null, logged, for a composite given nothing).
namespace act {

inline Wait* wait(float seconds) {
    return Wait::create(seconds);
}
inline Glide* moveTo(float seconds, const Vec2& point) {
    return Glide::create(seconds, point);
}
inline Shift* moveBy(float seconds, const Vec2& delta) {
    return Shift::create(seconds, delta);
}
// `count` hops along `by`, each `height` above the straight path.
inline Hop* hop(float seconds, const Vec2& by, float height, int count) {
    return Hop::create(seconds, by, height, count);
}
inline HopTo* hopTo(float seconds, const Vec2& point, float height, int count) {
    return HopTo::create(seconds, point, height, count);
}
inline Grow* scaleTo(float seconds, float scale) {
    return Grow::create(seconds, scale);
}
inline Grow* scaleTo(float seconds, float sx, float sy) {
    return Grow::create(seconds, sx, sy);
}
inline GrowBy* scaleBy(float seconds, float factor) {
    return GrowBy::create(seconds, factor);
}
inline GrowBy* scaleBy(float seconds, float fx, float fy) {
    return GrowBy::create(seconds, fx, fy);
}
inline Turn* turnTo(float seconds, float degrees) {
    return Turn::create(seconds, degrees);
}
inline TurnBy* turnBy(float seconds, float degrees) {
    return TurnBy::create(seconds, degrees);
}
inline Fade* fadeTo(float seconds, uint8_t opacity) {
    return Fade::create(seconds, opacity);
}
inline Fade* fadeIn(float seconds) {
    return Fade::create(seconds, 255);
}
inline Fade* fadeOut(float seconds) {
    return Fade::create(seconds, 0);
}
inline Flicker* blink(float seconds, int times) {
    return Flicker::create(seconds, times);
}
// A progress timer's percentage.
inline Fill* fill(float seconds, float fromPercent, float toPercent) {
    return Fill::create(seconds, fromPercent, toPercent);
}
inline FillTo* fillTo(float seconds, float toPercent) {
    return FillTo::create(seconds, toPercent);
}
inline FrameAnimation* animate(Frames* frames) {
    return FrameAnimation::create(frames);
}

inline CallBack* call(std::function<void()> fn) {
    return CallBack::create(std::move(fn));
}
inline PlaceAt* place(const Vec2& point) {
    return PlaceAt::create(point);
}
inline Reveal* show() {
    return Reveal::create();
}
inline Conceal* hide() {
    return Conceal::create();
}
// Removes the node from its parent, with cleanup.
inline RemoveNode* remove() {
    return RemoveNode::create();
}

inline Chain* sequence(const std::vector<TimedAction*>& steps) {
    return Chain::create(steps);
}
template <class... A>
Chain* sequence(A*... steps) {
    return Chain::create(std::vector<TimedAction*>{steps...});
}
inline Together* together(const std::vector<TimedAction*>& parts) {
    return Together::create(parts);
}
template <class... A>
Together* together(A*... parts) {
    return Together::create(std::vector<TimedAction*>{parts...});
}
inline Repeated* repeat(TimedAction* action, unsigned times) {
    return Repeated::create(action, times);
}
inline Forever* forever(TimedAction* action) {
    return Forever::create(action);
}

// Easing, named for the motion it gives.
inline Overshoot* overshoot(TimedAction* action) {
    return Overshoot::create(action);
}
inline Bounce* bounce(TimedAction* action) {
    return Bounce::create(action);
}

}  // namespace act

}  // namespace engine
