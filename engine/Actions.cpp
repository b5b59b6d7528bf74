/*
 * Moves, turns, scales, fades and animates nodes over time, and combines such actions in sequence,
 * side by side, repeated or eased. start() binds the node and notes its present state, step()
 * turns elapsed time into a progress from 0 to 1 for update(), and stop() unbinds the node. step()
 * returns the part of the frame it did not need, and Chain and the repeats pass that on so that no
 * time is lost between children. These containers start and stop their own children, and after
 * stepping one they check whether a call-back has stopped them meanwhile.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

// Action.

Action::~Action() = default;

// target_ is a plain pointer that holds no reference; the node stays alive during the run because
// the action manager retains it.
void Action::start(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

// TimedAction.

bool TimedAction::initWithDuration(float d) {
    // A negative or NaN duration becomes zero, which makes the action finish in its first step.
    duration_ = d > 0.f ? d : 0.f;
    elapsed_ = 0.0;
    firstStep_ = true;
    return true;
}

// Resetting the clock here lets one instance run again, which the repeats rely on.
void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    firstStep_ = true;
}

// Without the first-step flag an action of zero duration would count as done before its update()
// had run.
bool TimedAction::isDone() const {
    return !firstStep_ && elapsed_ >= duration_;
}

// With a duration of 1.0 and 0.9 elapsed, a step of 0.25 calls update(1) and returns 0.15. An
// action that was already done hands the whole dt back.
float TimedAction::step(float dt) {
    if (isDone()) return dt;
    if (!(dt > 0.f)) dt = 0.f;  // also catches NaN
    firstStep_ = false;
    if (duration_ <= 0.f) {
        update(1.f);
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ < duration_) {
        update(static_cast<float>(elapsed_ / duration_));
        return 0.f;
    }
    // The last update gets exactly 1 however far the frame overshoots, so the node lands on its
    // end value.
    const auto left = static_cast<float>(elapsed_ - duration_);
    update(1.f);
    return left;
}

// Intervals.

Wait* Wait::create(float d) {
    return make<Wait>(d);
}

Glide* Glide::create(float d, const Vec2& position) {
    return make<Glide>(d, position);
}

bool Glide::init(float d, const Vec2& position) {
    end_ = position;
    return initWithDuration(d);
}

// The starting point is read when the action starts and not when it is created, so inside a Chain
// the glide sets out from where the step before it left the node.
void Glide::start(Node* target) {
    TimedAction::start(target);
    if (target) start_ = target->getPosition();
}

// Computed from the fixed start and end: from 10 to 30, progress 0.25 gives 15. Any other move
// made meanwhile is overwritten by the next update, unlike in Shift.
void Glide::update(float t) {
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

Shift* Shift::create(float d, const Vec2& delta) {
    return make<Shift>(d, delta);
}

bool Shift::init(float d, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(d);
}

void Shift::start(Node* target) {
    TimedAction::start(target);
    if (target) start_ = previous_ = target->getPosition();
}

// Say the node starts at 0 with a delta of 100 and was put at 20 for progress 0.2. If a drag then
// takes it to 25, start_ becomes 5, and progress 0.3 puts it at 35.
void Shift::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last step (another move, a drag) carries the path along with it.
    start_ += target_->getPosition() - previous_;
    // previous_ must be exactly the position set here, or the next update would take the
    // difference for a move by someone else.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

Hop* Hop::create(float d, const Vec2& delta, float height, int jumps) {
    return make<Hop>(d, delta, height, jumps);
}

bool Hop::init(float d, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // At least one jump is made, so zero or a negative count gives a single hop.
    jumps_ = std::max(1, jumps);
    return initWithDuration(d);
}

void Hop::start(Node* target) {
    TimedAction::start(target);
    if (target) start_ = previous_ = target->getPosition();
}

// The height follows the parabola 4f(1 - f), where f is the progress within the current jump: 0 at
// both ends and 1 in the middle. With 2 jumps of height 80, progress 0.125 gives f = 0.25 and a
// lift of 60. At progress 1 f is 0, so the node comes down exactly at the end of its path.
void Hop::update(float t) {
    if (!target_) return;
    double f = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    // fmod keeps the sign of its argument; a negative progress would otherwise give a negative
    // lift.
    if (f < 0.0) f += 1.0;
    const auto hop = static_cast<float>(height_ * 4.0 * f * (1.0 - f));
    // Moves made by others are carried along in the same way as in Shift.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + delta_ * t + Vec2(0.f, hop);
    target_->setPosition(previous_);
}

HopTo* HopTo::create(float d, const Vec2& position, float height, int jumps) {
    // The distance is not known until the node's position is, so a zero delta stands in until
    // start().
    HopTo* action = make<HopTo>(d, Vec2::Zero, height, jumps);
    if (action) action->end_ = position;
    return action;
}

void HopTo::start(Node* target) {
    Hop::start(target);
    // Needs start_, so it follows Hop::start(). When repeated, the second round begins at the end
    // point, the delta is then zero and the node hops on the spot.
    delta_ = end_ - start_;
}

Turn* Turn::create(float d, float degrees) {
    return make<Turn>(d, degrees);
}

bool Turn::init(float d, float degrees) {
    end_ = degrees;
    return initWithDuration(d);
}

void Turn::start(Node* target) {
    TimedAction::start(target);
    if (target) start_ = target->getRotation();
}

// Plain interpolation that does not look for the shorter way round: from 350 to 10 degrees the
// node turns back through 340.
void Turn::update(float t) {
    if (target_) target_->setRotation(start_ + (end_ - start_) * t);
}

TurnBy* TurnBy::create(float d, float degrees) {
    return make<TurnBy>(d, degrees);
}

bool TurnBy::init(float d, float degrees) {
    delta_ = degrees;
    return initWithDuration(d);
}

// The angle is taken afresh at each start, so repeated turns add up.
void TurnBy::start(Node* target) {
    TimedAction::start(target);
    if (target) start_ = target->getRotation();
}

void TurnBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

Grow* Grow::create(float d, float s) {
    return make<Grow>(d, s, s);
}

Grow* Grow::create(float d, float sx, float sy) {
    return make<Grow>(d, sx, sy);
}

bool Grow::init(float d, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(d);
}

void Grow::start(Node* target) {
    TimedAction::start(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void Grow::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

GrowBy* GrowBy::create(float d, float s) {
    return create(d, s, s);
}

// The factors passed to init() only fill the end values for now; start() replaces them once the
// node's scale is known, which is why they are kept separately.
GrowBy* GrowBy::create(float d, float sx, float sy) {
    GrowBy* action = make<GrowBy>(d, sx, sy);
    if (action) {
        action->byX_ = sx;
        action->byY_ = sy;
    }
    return action;
}

// The end scale is the product with the scale at this start: 0.5 grown by 2 ends at 1.0, and a
// second run takes it to 2.0.
void GrowBy::start(Node* target) {
    Grow::start(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

Fade* Fade::create(float d, uint8_t opacity) {
    return make<Fade>(d, opacity);
}

bool Fade::init(float d, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(d);
}

void Fade::start(Node* target) {
    TimedAction::start(target);
    if (target) from_ = target->getOpacity();
}

void Fade::update(float t) {
    if (!target_) return;
    // Worked out in float because the difference may be negative, as in fading from 200 to 50,
    // where progress 0.5 gives 125.
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // An ease may push the progress past 1. From 0 to 255 at 1.1 the value is 280.5; without the
    // clamp its rounded 281 would wrap to an opacity of 25.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f))));
}

Flicker* Flicker::create(float d, int times) {
    return make<Flicker>(d, times);
}

bool Flicker::init(float d, int times) {
    times_ = std::max(1, times);
    return initWithDuration(d);
}

void Flicker::start(Node* target) {
    TimedAction::start(target);
    if (target) originalVisible_ = target->isVisible();
}

// Each flicker is one slice of the progress, hidden in its first half and shown in its second.
// With 2 flickers a slice is 0.5, so the node is hidden up to 0.25 and shown until just before
// 0.5. Progress 1 falls on the start of a slice and hides the node, so stop() has to put the
// visibility back.
void Flicker::update(float t) {
    if (!target_) return;
    const double slice = 1.0 / times_;
    target_->setVisible(std::fmod(static_cast<double>(t), slice) > slice / 2.0);
}

// Must run before the base class clears target_. A node that was hidden before the flicker ends up
// hidden again.
void Flicker::stop() {
    if (target_) target_->setVisible(originalVisible_);
    TimedAction::stop();
}

Fill* Fill::create(float d, float fromPercent, float toPercent) {
    return make<Fill>(d, fromPercent, toPercent);
}

bool Fill::init(float d, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(d);
}

// On a target that is not a ProgressTimer nothing is changed, but the time still runs.
void Fill::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

FillTo* FillTo::create(float d, float toPercent) {
    return make<FillTo>(d, 0.f, toPercent);
}

// The 0 given at creation is replaced by the timer's present percentage, so the fill continues
// from where it stands.
void FillTo::start(Node* target) {
    Fill::start(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

// Frame animation.

Frames* Frames::create() {
    return make<Frames>();
}

Frames* Frames::fromFiles(const std::vector<std::string>& files, float secondsPerFrame, unsigned loops) {
    Frames* animation = create();
    if (!animation) return nullptr;
    for (const std::string& file : files) animation->addFrame(file);
    animation->setSecondsPerFrame(secondsPerFrame);
    animation->setLoops(loops);
    return animation;
}

void Frames::addFrame(const std::string& file) {
    frames_.push_back(file);
}

FrameAnimation* FrameAnimation::create(Frames* animation) {
    return make<FrameAnimation>(animation);
}

bool FrameAnimation::init(Frames* animation) {
    if (!animation) {
        log("act::animate: no frames given");
        return false;
    }
    animation_ = animation;
    // The duration is read once, while update() reads the frame list each time; frames added later
    // would share the same time.
    return initWithDuration(animation->getDuration());
}

FrameAnimation::~FrameAnimation() = default;

void FrameAnimation::start(Node* target) {
    TimedAction::start(target);
    // -1 matches no frame, so the first update sets a picture even when it is frame 0.
    currentFrame_ = -1;
    originalTexture_.reset();
    originalFile_.clear();
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        originalTexture_ = sprite->getTexture();
        originalFile_ = sprite->getFileName();
    }
}

void FrameAnimation::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const std::vector<std::string>& frames = animation_->getFrames();
    // One unit is one frame of one loop. With 4 frames and 2 loops there are 8 units: progress 0.6
    // gives 4.8, so unit 4, which is frame 0 of the second loop. At progress 1 the clamp holds
    // unit 7, the last frame.
    const auto units = static_cast<long>(frames.size() * animation_->getLoops());
    // With no frames or no loops there is nothing to show, and the modulo below would divide by
    // zero.
    if (!sprite || units == 0) return;
    // A frame boundary that falls on a frame boundary of the clock must not flicker with float rounding.
    const long unit =
        std::clamp(static_cast<long>(std::floor(static_cast<double>(t) * units + 1e-4)), 0L, units - 1);
    const int frame = static_cast<int>(unit % static_cast<long>(frames.size()));
    // The texture is set only when the frame changes, not on every step.
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    sprite->setTexture(frames[static_cast<size_t>(frame)]);
}

void FrameAnimation::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // The picture is put back only if a frame was actually shown and the animation asks for it.
    if (sprite && currentFrame_ >= 0 && animation_->restoresPicture()) {
        if (!originalFile_.empty()) {
            sprite->setTexture(originalFile_);
        } else {
            // A sprite with no file name gets back the texture object kept at the start.
            sprite->setTexture(originalTexture_.get());
        }
    }
    originalTexture_.reset();
    TimedAction::stop();
}

// Chain. Invariant while not done: actions_[current_] has been started and not stopped.

Chain* Chain::create(const std::vector<TimedAction*>& actions) {
    return make<Chain>(actions);
}

// The chain lasts as long as its steps together; missing ones add nothing.
bool Chain::init(const std::vector<TimedAction*>& actions) {
    for (TimedAction* action : actions) {
        if (!action) {
            log("act::sequence: a missing step is skipped");
            continue;
        }
        actions_.emplace_back(action);
        duration_ += action->getDuration();
    }
    return true;
}

void Chain::start(Node* target) {
    Action::start(target);
    current_ = 0;
    done_ = false;
    // Only the first step starts now. The others start when their turn comes, so they read the
    // node's state as the steps before them left it.
    if (!actions_.empty()) actions_[0]->start(target);
}

void Chain::stop() {
    if (!done_ && current_ < actions_.size()) actions_[current_]->stop();
    // Also tells a step() still running further up the stack that the chain is over.
    done_ = true;
    Action::stop();
}

bool Chain::isDone() const {
    return done_;
}

// If the current child needs 0.1 more and the frame brings 0.3, the child returns 0.2 and the next
// one starts and uses that in the same frame. An empty chain is done at its first step and returns
// all of dt.
float Chain::step(float dt) {
    if (done_) return dt;
    float left = dt;
    while (current_ < actions_.size()) {
        TimedAction* action = actions_[current_].get();
        left = action->step(left);
        if (done_) return 0.f;  // a call-back in this step stopped the sequence
        if (!action->isDone()) return 0.f;
        // The finished child is stopped before the next one starts, so whatever its stop()
        // restores is in place when the next one reads the node.
        action->stop();
        if (++current_ < actions_.size()) actions_[current_]->start(target_);
    }
    done_ = true;
    return left;
}

// Together: every child starts at once; it ends with its longest child.

Together* Together::create(const std::vector<TimedAction*>& actions) {
    return make<Together>(actions);
}

bool Together::init(const std::vector<TimedAction*>& actions) {
    for (TimedAction* action : actions) {
        if (!action) {
            log("act::together: a missing action is skipped");
            continue;
        }
        actions_.emplace_back(action);
        duration_ = std::max(duration_, action->getDuration());
    }
    return true;
}

void Together::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    done_ = false;
    // Marks children already stopped, so that neither step() nor stop() deals with them again.
    finished_.assign(actions_.size(), false);
    for (const RefPtr<TimedAction>& action : actions_) action->start(target);
}

void Together::stop() {
    if (!done_) {
        for (size_t i = 0; i < actions_.size(); ++i) {
            if (!finished_[i]) actions_[i]->stop();
        }
    }
    done_ = true;
    Action::stop();
}

bool Together::isDone() const {
    return done_;
}

// For children of 0.2 and 0.5, a first step of 0.6 leaves them 0.4 and 0.1. The smaller one is
// returned, since the longer child used the rest.
float Together::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    float left = dt;  // the least left-over of the children that finish now
    bool allFinished = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const float childLeft = actions_[i]->step(dt);
        // A call-back stopped the whole group, and stop() has already stopped the unfinished
        // children, so the loop must not go on to step them.
        if (done_) return 0.f;
        if (actions_[i]->isDone()) {
            actions_[i]->stop();
            finished_[i] = true;
            left = std::min(left, childLeft);
        } else {
            allFinished = false;
        }
    }
    if (!allFinished) return 0.f;
    done_ = true;
    return left;
}

// Repeats. An inner action that takes no time runs at most one cycle per frame, or it would never yield.

Repeated* Repeated::create(TimedAction* action, unsigned times) {
    return make<Repeated>(action, times);
}

bool Repeated::init(TimedAction* action, unsigned times) {
    if (!action) {
        log("act::repeat: no action given");
        return false;
    }
    inner_ = action;
    times_ = times;
    duration_ = action->getDuration() * static_cast<float>(times);
    return true;
}

void Repeated::start(Node* target) {
    Action::start(target);
    done_ = 0;
    stopped_ = false;
    // With zero repeats the inner action is neither started nor stopped, and isDone() is true from
    // the outset.
    if (times_ > 0) inner_->start(target);
}

void Repeated::stop() {
    // The inner action is running only while cycles remain; after the last one step() has already
    // stopped it.
    if (!stopped_ && done_ < times_) inner_->stop();
    stopped_ = true;
    Action::stop();
}

bool Repeated::isDone() const {
    return done_ >= times_;
}

// With an inner duration of 0.5 and 3 repeats, a step of 1.2 finishes two cycles, with 0.7 and
// then 0.2 left, and spends the 0.2 in the third.
float Repeated::step(float dt) {
    if (stopped_ || done_ >= times_) return dt;
    float left = dt;
    for (;;) {
        left = inner_->step(left);
        if (stopped_) return 0.f;
        if (!inner_->isDone()) return 0.f;
        inner_->stop();
        if (++done_ >= times_) return left;
        inner_->start(target_);
        // The cycle just started waits for the next step, and what is left of this frame is
        // dropped.
        if (inner_->getDuration() <= 0.f) return 0.f;
    }
}

Forever* Forever::create(TimedAction* action) {
    return make<Forever>(action);
}

bool Forever::init(TimedAction* action) {
    if (!action) {
        log("act::forever: no action given");
        return false;
    }
    inner_ = action;
    return true;
}

void Forever::start(Node* target) {
    Action::start(target);
    stopped_ = false;
    inner_->start(target);
}

void Forever::stop() {
    if (!stopped_) inner_->stop();
    stopped_ = true;
    Action::stop();
}

// Returns 0 on every path, so a container gets no left-over time from it. A long frame may hold
// several cycles: with an inner duration of 0.25, a step of 1.0 runs through four and starts the
// fifth.
float Forever::step(float dt) {
    if (stopped_) return 0.f;
    float left = dt;
    for (;;) {
        left = inner_->step(left);
        if (stopped_) return 0.f;
        if (!inner_->isDone()) return 0.f;
        inner_->stop();
        inner_->start(target_);
        if (inner_->getDuration() <= 0.f) return 0.f;
    }
}

// Eases.

bool Eased::init(TimedAction* inner) {
    if (!inner) {
        log("act easing: no action given");
        return false;
    }
    inner_ = inner;
    // The wrapper keeps the clock, so it takes over the inner action's duration.
    return initWithDuration(inner->getDuration());
}

void Eased::start(Node* target) {
    TimedAction::start(target);
    inner_->start(target);
}

// The inner action is stopped too, so that one which restores something at its end, such as
// Flicker, still does so.
void Eased::stop() {
    inner_->stop();
    TimedAction::stop();
}

// Calls the inner update() directly and not its step(), so the inner action's own elapsed time
// plays no part.
void Eased::update(float t) {
    inner_->update(ease(t));
}

Overshoot* Overshoot::create(TimedAction* inner) {
    return make<Overshoot>(inner);
}

// Starts at 0, runs past 1 and comes back to end at 1: progress 0.5 gives about 1.088. The inner
// action must therefore cope with a progress above 1.
float Overshoot::ease(float t) const {
    constexpr double overshoot = 1.70158;
    const double u = static_cast<double>(t) - 1.0;
    return static_cast<float>(u * u * ((overshoot + 1.0) * u + overshoot) + 1.0);
}

Bounce* Bounce::create(TimedAction* inner) {
    return make<Bounce>(inner);
}

// Four parabolas that meet at height 1, with each later one dipping less far below it. Progress
// 0.5 lies in the second: u becomes about -0.045 and the result is about 0.766. Progress 1 gives 1
// again.
float Bounce::ease(float t) const {
    double u = t;
    double base = 0.0;
    if (u < 1.0 / 2.75) {
        // first arc, from the start up to the full height
    } else if (u < 2.0 / 2.75) {
        u -= 1.5 / 2.75;
        base = 0.75;
    } else if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        base = 0.9375;
    } else {
        u -= 2.625 / 2.75;
        base = 0.984375;
    }
    return static_cast<float>(7.5625 * u * u + base);
}

// Instants.

CallBack* CallBack::create(std::function<void()> callback) {
    return make<CallBack>(std::move(callback));
}

bool CallBack::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return InstantAction::init();
}

void CallBack::update(float) {
    // Calling an empty std::function would throw, so a missing call-back does nothing. The call
    // may stop this action or the container stepping it, which is why the containers test their
    // flags after each child step.
    if (callback_) callback_();
}

PlaceAt* PlaceAt::create(const Vec2& position) {
    return make<PlaceAt>(position);
}

bool PlaceAt::init(const Vec2& position) {
    position_ = position;
    return InstantAction::init();
}

void PlaceAt::update(float) {
    if (target_) target_->setPosition(position_);
}

Reveal* Reveal::create() {
    return make<Reveal>();
}

void Reveal::update(float) {
    if (target_) target_->setVisible(true);
}

Conceal* Conceal::create() {
    return make<Conceal>();
}

// Hiding the node does not make the action manager skip it; only the paused flag does that.
void Conceal::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveNode* RemoveNode::create() {
    return make<RemoveNode>();
}

void RemoveNode::update(float) {
    // The action manager keeps the target alive until the frame ends, so the removal is safe mid-step.
    if (target_) target_->removeFromParent(true);
}

}  // namespace engine
