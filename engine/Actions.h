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
    virtual void startWithTarget(Node* target);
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
    void startWithTarget(Node* target) override;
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

class Delay : public TimedAction {
public:
    static Delay* create(float d);
    bool init(float d) { return initWithDuration(d); }
    void update(float) override {}
};

class MoveTo : public TimedAction {
public:
    static MoveTo* create(float d, const Vec2& position);
    bool init(float d, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_, end_;
};

class MoveBy : public TimedAction {
public:
    static MoveBy* create(float d, const Vec2& delta);
    bool init(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_, previous_;
};

// Hops in place or along delta: height is the top of each hop above the straight path.
class JumpBy : public TimedAction {
public:
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    bool init(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0.f;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float d, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

protected:
    Vec2 end_;
};

// Turns linearly from the current angle to the given one (no wrapping: 0 to 360 is a full turn).
class RotateTo : public TimedAction {
public:
    static RotateTo* create(float d, float degrees);
    bool init(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0.f, end_ = 0.f;
};

class RotateBy : public TimedAction {
public:
    static RotateBy* create(float d, float degrees);
    bool init(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0.f, start_ = 0.f;
};

class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    bool init(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;

protected:
    float byX_ = 1.f, byY_ = 1.f;
};

class FadeTo : public TimedAction {
public:
    static FadeTo* create(float d, uint8_t opacity);
    bool init(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
};

// Toggles visibility `times` times over the duration and restores the original visibility at the end.
class Blink : public TimedAction {
public:
    static Blink* create(float d, int times);
    bool init(float d, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

// Percentage of a ProgressTimer target.
class ProgressFromTo : public TimedAction {
public:
    static ProgressFromTo* create(float d, float fromPercent, float toPercent);
    bool init(float d, float fromPercent, float toPercent);
    void update(float t) override;

protected:
    float from_ = 0.f, to_ = 100.f;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float d, float toPercent);
    void startWithTarget(Node* target) override;
};

// Frames are pictures loaded by file name; each frame shows for delayPerUnit seconds.
class Frames : public RefCounted {
public:
    static Frames* create();
    static Frames* createWithFiles(const std::vector<std::string>& files, float delayPerUnit,
                                   unsigned loops = 1);
    bool init() { return true; }
    void addSpriteFrameWithFile(const std::string& file);
    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    const std::vector<std::string>& getFrames() const { return frames_; }
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()) * loops_; }

private:
    std::vector<std::string> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Runs an Frames on a Sprite target by swapping its picture.
class FrameAnimation : public TimedAction {
public:
    static FrameAnimation* create(Frames* animation);
    bool init(Frames* animation);
    ~FrameAnimation() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Frames* getAnimation() const { return animation_.get(); }

protected:
    RefPtr<Frames> animation_;
    RefPtr<Texture> originalTexture_;
    std::string originalFile_;
    int currentFrame_ = -1;
};

class Sequence : public TimedAction {
public:
    static Sequence* create(const std::vector<TimedAction*>& actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<TimedAction*>{actions...});
    }
    bool init(const std::vector<TimedAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;

protected:
    std::vector<RefPtr<TimedAction>> actions_;
    size_t current_ = 0;
    bool done_ = false;
};

class Spawn : public TimedAction {
public:
    static Spawn* create(const std::vector<TimedAction*>& actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<TimedAction*>{actions...});
    }
    bool init(const std::vector<TimedAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;

protected:
    std::vector<RefPtr<TimedAction>> actions_;
    std::vector<bool> finished_;
    bool done_ = false;
};

class Repeat : public TimedAction {
public:
    static Repeat* create(TimedAction* action, unsigned times);
    bool init(TimedAction* action, unsigned times);
    void startWithTarget(Node* target) override;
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

class RepeatForever : public Action {
public:
    static RepeatForever* create(TimedAction* action);
    bool init(TimedAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    float step(float dt) override;

protected:
    RefPtr<TimedAction> inner_;
    bool stopped_ = false;
};

// Eases an interval action through a curve of t.
class EasedAction : public TimedAction {
public:
    bool init(TimedAction* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    RefPtr<TimedAction> inner_;
};

class EaseBackOut : public EasedAction {
public:
    static EaseBackOut* create(TimedAction* inner);
    float ease(float t) const override;
};

class EaseBounceOut : public EasedAction {
public:
    static EaseBounceOut* create(TimedAction* inner);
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

class Show : public InstantAction {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float t) override;
};

class RemoveNode : public InstantAction {
public:
    static RemoveNode* create();
    void update(float t) override;
};

}  // namespace engine
