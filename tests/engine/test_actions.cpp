/*
 * Runs single and combined actions on nodes at a fixed frame time and compares the node's state,
 * or the frame in which a call-back ran, with values worked out from the durations. Most checks
 * are tables: a row builds its action through a function, a loop runs it on a fresh node, steps
 * the given number of frames and removes the node again. Other tests cover what tables show badly,
 * such as drift over many cycles, several moves on one node, restoring state when stopped, and
 * null parts. markFrame stores the fixture's frame number when it is reached, so results in frames
 * depend on where that counter started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

class ActionsTest : public enginetest::ActionTest {
protected:
    // Gives a sprite rather than a plain node because animations change a sprite's picture and do
    // nothing on other nodes.
    Sprite* addSprite() {
        Sprite* sprite = Sprite::create();
        scene->addChild(sprite);
        return sprite;
    }
};

// The loading screen's title: wait, four turns, two hops in place; 3.5 s a cycle.
Chain* titleCycle() {
    return act::sequence(act::wait(1.3f), act::turnTo(0.3f, -10.f), act::turnTo(0.3f, 0.f),
                         act::turnTo(0.3f, 10.f), act::turnTo(0.3f, 0.f),
                         act::hop(1.0f, Vec2::Zero, 30.f, 2));
}

struct CallBackCase {
    const char* name;
    std::function<TimedAction*()> before;  // runs first; the call-back follows it
    float dt;
    // Counted from 1: the duration divided by dt, rounded up, and at least 1. For example, 0.7 s
    // at 1/60 s gives 42, and 0.6 s at 0.25 s is 2.4 frames and gives 3.
    int callBackFrame;
};

TEST_F(ActionsTest, CallBackAfterAStepRunsInTheFrameTheStepEndsAndTheActionIsGoneThen) {
    // The rows with whole frame counts also guard against rounding: three 0.3 s delays are 54
    // frames, and small errors in the summed time must not push the call-back into frame 55.
    const CallBackCase cases[] = {
        {"nothing before it", [] { return act::wait(0.f); }, kFrame, 1},
        {"0.5 s delay", [] { return act::wait(0.5f); }, kFrame, 30},
        {"three 0.3 s delays",
         [] { return act::sequence(act::wait(0.3f), act::wait(0.3f), act::wait(0.3f)); }, kFrame, 54},
        {"0.1 s move",
         [] {
             return act::moveBy(0.1f, {10, 0});
         },
         kFrame, 6},
        {"spawn of 0.2 s and 0.5 s",
         [] {
             return act::together(act::wait(0.2f), act::moveBy(0.5f, {5, 5}));
         },
         kFrame, 30},
        {"0.1 s delay repeated 3 times", [] { return act::repeat(act::wait(0.1f), 3); }, kFrame, 18},
        {"1.0 s eased move",
         [] {
             return act::overshoot(act::moveBy(1.0f, {100, 0}));
         },
         kFrame, 60},
        {"1.0 s bounce-eased scale", [] { return act::bounce(act::scaleTo(1.0f, 2.f)); }, kFrame, 60},
        {"two-frame animation, 0.1 s a frame, 3 loops",
         [] {
             return act::animate(Frames::fromFiles({"a.png", "b.png"}, 0.1f, 3));
         },
         kFrame, 36},
        {"0.7 s blink", [] { return act::blink(0.7f, 1); }, kFrame, 42},
        {"the title's 3.5 s cycle", [] { return titleCycle(); }, kFrame, 210},
        // Left-over time carries on: 0.6 s ends within the third 0.25 s frame, not the fourth.
        {"two 0.3 s delays at 0.25 s frames", [] { return act::sequence(act::wait(0.3f), act::wait(0.3f)); },
         0.25f, 3},
        {"spawn at 0.25 s frames", [] { return act::together(act::wait(0.3f), act::wait(0.6f)); }, 0.25f, 3},
    };
    for (const CallBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = addSprite();
        int ran = 0;
        // markFrame reports the shared counter, so it has to restart at 0 for the result to equal
        // the row's own frame number.
        frameNo = 0;
        sprite->run(act::sequence(c.before(), markFrame(ran)));
        // Stops one frame short, so a call-back that comes too early shows up as well as one that
        // comes too late.
        step(c.callBackFrame - 1, c.dt);
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(sprite->runningActionCount(), 1u);
        step(1, c.dt);
        EXPECT_EQ(ran, c.callBackFrame);
        EXPECT_EQ(sprite->runningActionCount(), 0u);
        sprite->removeFromParent();
    }
}

TEST_F(ActionsTest, CallBackInTheMiddleOfASequenceRunsInTheFrameItsStepIsReached) {
    Node* node = Node::create();
    scene->addChild(node);
    int first = 0, second = 0, end = 0;
    // Expected times: first has nothing before it and runs in frame 1, second follows 0.5 s and
    // runs in frame 30, end follows 1.5 s and runs in frame 90. The zero-length call-backs in
    // between must not cost a frame of their own.
    node->run(act::sequence(markFrame(first), act::wait(0.5f), markFrame(second), act::moveBy(1.0f, {60, 0}),
                            markFrame(end)));
    step(1);
    EXPECT_EQ(first, 1);
    step(29);
    EXPECT_EQ(second, 30);
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-4f);  // the move started with what the delay left over
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    step(30);
    EXPECT_EQ(end, 90);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
}

struct StateCase {
    const char* name;
    std::function<void(Node*)> setup;
    // A function rather than a finished action, so that the action is created when its row is run
    // and not while the table is built.
    std::function<Action*()> action;
    int frames;
    // Turns whatever the row looks at into a float, so positions, opacity and visibility share one
    // comparison.
    std::function<float(Node*)> probe;
    float expected;
};

float posX(Node* n) {
    return n->getPositionX();
}
float posY(Node* n) {
    return n->getPositionY();
}
float rotation(Node* n) {
    return n->getRotation();
}
float scaleX(Node* n) {
    return n->getScaleX();
}
float scaleY(Node* n) {
    return n->getScaleY();
}
float opacity(Node* n) {
    return n->getOpacity();
}
float visible(Node* n) {
    return n->isVisible() ? 1.f : 0.f;
}

TEST_F(ActionsTest, IntervalActionsReachTheirStateAtChosenFrames) {
    const auto none = [](Node*) {};
    const auto at = [](float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; };
    // The expected overshoot is taken from the curve itself, about 1.088 at the midpoint, so the
    // row tests that the move applies the curve. The curve's own values are checked in
    // EaseCurvesAtSamplePoints.
    const float backOutHalf = act::overshoot(act::wait(1))->ease(0.5f);
    // Some rows need working out. Turning from 350 to 0 passes 175 halfway, so the turn does not
    // take the short way round. Fading out for 20 of 60 frames leaves 255 * 2/3 = 170. blink(1.f,
    // 2) has two slices of 0.5 s, each hidden for its first 0.25 s: frame 10 is hidden, 20 shown,
    // 40 hidden again, and 60 is back to the state before the blink.
    const StateCase cases[] = {
        {"move to, halfway", at(0, 0),
         [] {
             return act::moveTo(0.5f, {100, 40});
         },
         15, posX, 50},
        {"move to, end", at(0, 0),
         [] {
             return act::moveTo(0.5f, {100, 40});
         },
         30, posY, 40},
        {"move by from an offset", at(10, 10),
         [] {
             // Relative to the start: 10 plus half of 60 is 40.
             return act::moveBy(1.f, {60, 0});
         },
         30, posX, 40},
        {"jump by, top of the first hop", at(0, 0),
         [] {
             // Two hops in 1 s take 0.5 s each, so frame 15, at 0.25 s, is the top of the first
             // one.
             return act::hop(1.f, {100, 0}, 30, 2);
         },
         15, posY, 30},
        {"jump by, between the hops", at(0, 0),
         [] {
             // Frame 30 is the moment between the hops, when the node touches the ground again.
             return act::hop(1.f, {100, 0}, 30, 2);
         },
         30, posY, 0},
        {"jump by, along the path", at(0, 0),
         [] {
             // The path along x is even and does not follow the hops: a quarter of the time gives
             // a quarter of 100.
             return act::hop(1.f, {100, 0}, 30, 2);
         },
         15, posX, 25},
        {"jump to, end", at(5, 5),
         [] {
             // The target is absolute: y ends at 20, not at the starting 5 plus 20.
             return act::hopTo(0.5f, {50, 20}, 40, 1);
         },
         30, posY, 20},
        {"rotate to -10, halfway", none, [] { return act::turnTo(0.3f, -10); }, 9, rotation, -5},
        {"rotate to 360 turns fully", none, [] { return act::turnTo(1.f, 360); }, 30, rotation, 180},
        {"rotate to from 350 goes back", [](Node* n) { n->setRotation(350); },
         [] { return act::turnTo(1.f, 0); }, 30, rotation, 175},
        {"rotate by from 45", [](Node* n) { n->setRotation(45); }, [] { return act::turnBy(1.f, 90); }, 60,
         rotation, 135},
        {"scale to, x", none, [] { return act::scaleTo(1.f, 2.f, 3.f); }, 30, scaleX, 1.5f},
        {"scale to, y", none, [] { return act::scaleTo(1.f, 2.f, 3.f); }, 30, scaleY, 2.f},
        {"scale to 0.85 pulse", none, [] { return act::scaleTo(0.3f, 0.85f); }, 18, scaleY, 0.85f},
        {"scale by from 2", [](Node* n) { n->setScale(2); }, [] { return act::scaleBy(1.f, 2.f); }, 60,
         scaleX, 4},
        {"fade out, a third", none, [] { return act::fadeOut(1.f); }, 20, opacity, 170},
        {"fade to from 200", [](Node* n) { n->setOpacity(200); }, [] { return act::fadeTo(0.5f, 100); }, 15,
         opacity, 150},
        {"fade in, end", [](Node* n) { n->setOpacity(0); }, [] { return act::fadeIn(1.f); }, 60, opacity,
         255},
        {"fade to a marker value", none, [] { return act::fadeTo(0.2f, 253); }, 12, opacity, 253},
        {"place", none,
         [] {
             return act::place({7, 8});
         },
         1, posY, 8},
        {"hide", none, [] { return act::hide(); }, 1, visible, 0},
        {"show", [](Node* n) { n->setVisible(false); }, [] { return act::show(); }, 1, visible, 1},
        {"ease back out overshoots", at(0, 0),
         [] {
             return act::overshoot(act::moveTo(1.f, {100, 0}));
         },
         30, posX, 100 * backOutHalf},
        {"ease back out ends on the target", at(0, 0),
         [] {
             return act::overshoot(act::moveTo(1.f, {100, 0}));
         },
         60, posX, 100},
        {"ease bounce out at t = 0.5", at(0, 0),
         [] {
             // The curve gives 0.765625 at t = 0.5, the same value as in the table of ease
             // samples.
             return act::bounce(act::moveTo(1.f, {100, 0}));
         },
         30, posX, 76.5625f},
        {"blink 2 times, first half-slice hidden", none, [] { return act::blink(1.f, 2); }, 10, visible, 0},
        {"blink 2 times, second half-slice shown", none, [] { return act::blink(1.f, 2); }, 20, visible, 1},
        {"blink 2 times, second slice hidden", none, [] { return act::blink(1.f, 2); }, 40, visible, 0},
        {"blink restores visibility", none, [] { return act::blink(1.f, 2); }, 60, visible, 1},
        {"blink restores hidden", [](Node* n) { n->setVisible(false); }, [] { return act::blink(0.7f, 1); },
         42, visible, 0},
        {"one blink shows in its second half", [](Node* n) { n->setVisible(false); },
         [] { return act::blink(0.7f, 1); }, 30, visible, 1},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        c.setup(node);
        node->run(c.action());
        step(c.frames);
        // The tolerance grows with the expected value: 0.001 up to 1, and 0.1 for an expected 100,
        // because float errors grow with the numbers.
        EXPECT_NEAR(c.probe(node), c.expected, 1e-3f * std::max(1.f, std::fabs(c.expected)));
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, ActionsDoNothingInTheFrameTheyAreRun) {
    Node* node = Node::create();
    scene->addChild(node);
    node->run(act::moveBy(1.f, {60, 0}));
    // run() itself applies nothing; the node moves when the next frame steps it.
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    step(1);
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-4f);  // the first step gets a whole frame
}

// Rotation and height of the title at a time into its cycle, from the durations alone.
struct Pose {
    double rotation, height;
};
// Expects a time within one cycle and takes off each finished phase in turn, so p is always the
// time into the current phase. A time of 1.45 s leaves 0.15 s after the wait, half of the first
// turn, which gives a rotation of -5.
Pose titlePose(double p) {
    // The float literals are kept on purpose although the variables are double: the actions take
    // float durations, and 1.3 as a double differs slightly from 1.3f.
    const double wait = 1.3f, turn = 0.3f, hops = 1.0f;
    if (p < wait) return {0, 0};
    p -= wait;
    double from = 0;
    for (const double to : {-10.0, 0.0, 10.0, 0.0}) {
        if (p < turn) return {from + (to - from) * p / turn, 0};
        p -= turn;
        from = to;
    }
    // Time into the hops becomes a fraction f of the current hop. At 0.25 s, f is 0.5 and the
    // height 30 * 4 * 0.25 = 30. The min holds a time just past the end at 1.0, where f wraps to 0
    // and the height is 0.
    const double f = std::fmod(std::min(p / hops, 1.0) * 2, 1.0);
    return {0, 30 * 4 * f * (1 - f)};
}

TEST_F(ActionsTest, TitleLoopShowsNoDriftAfterAHundredCycles) {
    Sprite* title = addSprite();
    title->setPosition(318, 530);
    title->run(act::forever(titleCycle()));
    // Summed in double from the same float durations as the actions, since even a tiny error in
    // the cycle length would be multiplied by a hundred cycles.
    const double cycle = 1.3f + 4 * static_cast<double>(0.3f) + 1.0f;
    const int framesPerCycle = 210;
    double time = 0;
    double worst = 0;
    std::vector<Pose> firstCycle;
    for (int f = 1; f <= 100 * framesPerCycle; ++f) {
        step(1);
        time += kFrame;
        const Pose expected = titlePose(std::fmod(time, cycle));
        // Over 21000 frames the largest deviation is collected and checked once at the end, so a
        // drift gives one failure instead of thousands.
        worst = std::max(worst, std::fabs(title->getRotation() - expected.rotation));
        worst = std::max(worst, std::fabs(title->getPositionY() - 530 - expected.height));
        EXPECT_FLOAT_EQ(title->getPositionX(), 318.f);
        const int inCycle = (f - 1) % framesPerCycle;
        // In these samples the height field holds the sprite's absolute y, 530 at rest, and not
        // the height above rest that titlePose returns. The comparison for the last cycle uses
        // absolute y too.
        if (f <= framesPerCycle) firstCycle.push_back({title->getRotation(), title->getPositionY()});
        // The start of cycle 100 looks like the start of cycle 1: back at rest, nothing accumulated.
        if (f > 99 * framesPerCycle && inCycle < 77) {
            // inCycle from 0 to 76 means frames 1 to 77 of the cycle, up to about 1.283 s, which
            // all lie within the 1.3 s wait.
            EXPECT_NEAR(title->getRotation(), firstCycle[inCycle].rotation, 1e-3);
            EXPECT_NEAR(title->getPositionY(), firstCycle[inCycle].height, 1e-3);
        }
    }
    EXPECT_LT(worst, 1e-3);
    // A forever action does not finish, so it is still listed.
    EXPECT_EQ(title->runningActionCount(), 1u);
}

struct EaseCase {
    float t, backOut, bounceOut;
};

TEST_F(ActionsTest, EaseCurvesAtSamplePoints) {
    // Neither curve simply rises. backOut passes 1 and comes back to it, with 1.0877 at t = 0.5.
    // bounceOut falls between its arcs, from 0.9727 at 0.75 to 0.94 at 0.8. Both must start at
    // exactly 0 and end at exactly 1, or an eased move would miss its target.
    constexpr EaseCase cases[] = {
        {0.f, 0.f, 0.f},
        {0.2f, 0.7058022f, 0.3025f},
        {0.25f, 0.8174097f, 0.47265625f},
        {0.5f, 1.0876975f, 0.765625f},
        {0.75f, 1.0641366f, 0.97265625f},
        {0.8f, 1.0464506f, 0.94f},
        {0.95f, 1.0039163f, 0.98453125f},
        {1.f, 1.f, 1.f},
    };
    // The wait is there because the wrapper refuses a null inner action; ease() is called directly
    // and nothing is run.
    Overshoot* back = act::overshoot(act::wait(1.f));
    Bounce* bounce = act::bounce(act::wait(1.f));
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(back->ease(c.t), c.backOut, 1e-5f);
        EXPECT_NEAR(bounce->ease(c.t), c.bounceOut, 1e-5f);
    }
    // The bounce's arcs meet: each piece starts where the previous one ends.
    for (const double edge : {1 / 2.75, 2 / 2.75, 2.5 / 2.75}) {
        // Looks a millionth to either side of the edge, where a continuous curve can hardly
        // change, so a larger difference means a jump.
        EXPECT_NEAR(bounce->ease(static_cast<float>(edge) - 1e-6f),
                    bounce->ease(static_cast<float>(edge) + 1e-6f), 1e-4f);
    }
}

struct RepeatCase {
    const char* name;
    // Takes the counter by reference, as the count action goes on writing to it while the frames
    // are stepped.
    std::function<Action*(int&)> action;
    float dt;
    // The running total after each frame, not the runs within that frame. Its length also sets how
    // many frames are stepped.
    std::vector<int> countAfterEachFrame;
    bool finishes;  // the action is gone after the last frame
};

TEST_F(ActionsTest, RepeatsRunTheirInnerActionTheRightNumberOfTimes) {
    // With 0.13 s cycles at 0.25 s frames, cycles end at 0.13, 0.26, 0.39, 0.52 and 0.65 s. One
    // falls in the first frame and two in each of the next two, hence 1, 3, 5. Dropping the
    // left-over time at each restart would lose runs. A bare call-back takes no time, so it is
    // held to one cycle a frame; without that limit a forever around it would never leave the
    // frame.
    const RepeatCase cases[] = {
        {"Repeat of a timed call-back, 3 times",
         [this](int& n) { return act::repeat(act::sequence(act::wait(0.1f), count(n)), 3); },
         kFrame,
         {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3},
         true},
        {"Repeat of a bare call-back runs one cycle per frame",
         [this](int& n) { return act::repeat(count(n), 3); },
         kFrame,
         {1, 2, 3, 3},
         true},
        {"RepeatForever of a bare call-back",
         [this](int& n) { return act::forever(count(n)); },
         kFrame,
         {1, 2, 3, 4, 5},
         false},
        {"RepeatForever restarts with the left-over time",
         [this](int& n) { return act::forever(act::sequence(act::wait(0.13f), count(n))); },
         0.25f,
         {1, 3, 5, 7},
         false},
        {"Repeat catches up within a long frame",
         [this](int& n) { return act::repeat(act::sequence(act::wait(0.13f), count(n)), 5); },
         0.25f,
         {1, 3, 5, 5},
         true},
        {"Repeat 0 times does nothing",
         [this](int& n) { return act::repeat(count(n), 0); },
         kFrame,
         {0, 0},
         true},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        int n = 0;
        node->run(c.action(n));
        std::vector<int> counts;
        for (size_t i = 0; i < c.countAfterEachFrame.size(); ++i) {
            step(1, c.dt);
            counts.push_back(n);
        }
        EXPECT_EQ(counts, c.countAfterEachFrame);
        EXPECT_EQ(node->runningActionCount(), c.finishes ? 0u : 1u);
        // The endless rows still count into n, so the node has to go before n leaves its scope.
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, DurationsOfCompositeActions) {
    // Parallel parts last as long as the longest, here 0.5 s. A sequence adds its parts up, a
    // repeat multiplies, an ease keeps the inner duration, and an animation takes pictures * time
    // * loops = 2 * 0.1 * 3 = 0.6 s.
    EXPECT_FLOAT_EQ(act::together(act::wait(0.2f), act::moveBy(0.5f, {1, 1}), act::hide())->getDuration(),
                    0.5f);
    EXPECT_FLOAT_EQ(titleCycle()->getDuration(), 3.5f);
    EXPECT_FLOAT_EQ(act::repeat(act::wait(0.3f), 4)->getDuration(), 1.2f);
    EXPECT_FLOAT_EQ(act::overshoot(act::moveBy(1.5f, {}))->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(act::animate(Frames::fromFiles({"a.png", "b.png"}, 0.1f, 3))->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(act::call([] {})->getDuration(), 0.f);
}

TEST_F(ActionsTest, MovesOnOneNodeAddUp) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(100, 100);
    // Three actions change the same position in the same frames. Each has to add its own change to
    // where the node stands; one that wrote a position computed from its own start would wipe out
    // the others. After half a second the moves have given 50 and 50, and the hop is at its top of
    // 20.
    node->run(act::moveBy(1.f, {100, 0}));
    node->run(act::moveBy(0.5f, {0, 50}));
    node->run(act::hop(1.f, {0, 0}, 20, 1));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 150.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.f + 50.f + 20.f, 1e-3f);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 200.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 150.f, 1e-3f);
}

TEST_F(ActionsTest, BlinkStoppedHalfwayRestoresTheVisibility) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setVisible(false);
    Action* blink = node->run(act::blink(0.7f, 1));
    // Frame 30 is at 0.5 s, past the middle of the 0.7 s blink, so the hidden node is being shown.
    step(30);
    EXPECT_TRUE(node->isVisible());
    node->stopAction(blink);
    // Checked without another step: stopping must put the visibility back at once, since the blink
    // gets no later frame to do it in.
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsTimeAndRestoresOnlyWhenAsked) {
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        Sprite* sprite = Sprite::create("original.png");
        scene->addChild(sprite);
        Frames* animation = Frames::fromFiles({"frame1.png", "frame2.png"}, 0.1f, 3);
        animation->setRestoresPicture(restore);
        sprite->run(act::animate(animation));
        std::vector<std::string> shown;
        for (int f = 0; f < 36; ++f) {
            step(1);
            // Notes a picture only when it differs from the last one, which turns 36 frames into
            // the order of changes. No two neighbouring pictures in the loops are equal, so
            // nothing is lost.
            if (shown.empty() || shown.back() != sprite->getFileName())
                shown.push_back(sprite->getFileName());
        }
        std::vector<std::string> expected;
        for (int loop = 0; loop < 3; ++loop) {
            expected.push_back("frame1.png");
            expected.push_back("frame2.png");
        }
        // The three loops end in frame 36, and the old picture returns in that same frame, just in
        // time to be noted as the last entry.
        if (restore) expected.push_back("original.png");
        EXPECT_EQ(shown, expected);
        sprite->removeFromParent();
    }
}

TEST_F(ActionsTest, AnimateChangesFrameAtTheFrameBoundary) {
    Sprite* sprite = addSprite();
    sprite->run(act::animate(Frames::fromFiles({"a.png", "b.png"}, 0.1f, 1)));
    step(5);
    EXPECT_EQ(sprite->getFileName(), "a.png");
    // Frame 6 reaches 0.1 s exactly, and that moment already belongs to the second picture.
    step(1);
    EXPECT_EQ(sprite->getFileName(), "b.png");
}

TEST_F(ActionsTest, AnimateOnANodeThatIsNoSpriteDoesNothing) {
    Node* node = Node::create();
    scene->addChild(node);
    int done = 0;
    // The animation changes nothing here but still takes its time, 2 * 0.1 s or 12 frames, so the
    // steps behind it keep their timing.
    node->run(act::sequence(act::animate(Frames::fromFiles({"a.png"}, 0.1f, 2)), markFrame(done)));
    step(12);
    EXPECT_EQ(done, 12);
}

TEST_F(ActionsTest, ProgressActionsDriveAProgressTimerAndIgnoreOtherNodes) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->run(act::fill(4.f, 0.f, 100.f));
    // 120 frames are 2 s, half of the 4 s fill.
    step(120);
    EXPECT_NEAR(bar->getPercentage(), 50.f, 1e-3f);
    step(120);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);

    bar->setPercentage(20.f);
    // Starts from the percentage the bar has now: halfway from 20 to 80 is 50.
    bar->run(act::fillTo(1.f, 80.f));
    step(30);
    EXPECT_NEAR(bar->getPercentage(), 50.f, 1e-3f);

    Node* plain = Node::create();
    scene->addChild(plain);
    int done = 0;
    plain->run(act::sequence(act::fillTo(0.5f, 100.f), markFrame(done)));
    step(30);
    // The counter has kept running since the start of the test, so the result is compared with the
    // current frame instead of a fixed 30.
    EXPECT_EQ(done, frameNo);
}

TEST_F(ActionsTest, MissingPartsAreRefusedWithoutACrash) {
    EXPECT_EQ(act::repeat(nullptr, 3), nullptr);
    EXPECT_EQ(act::forever(nullptr), nullptr);
    EXPECT_EQ(act::overshoot(nullptr), nullptr);
    EXPECT_EQ(act::animate(nullptr), nullptr);
    Node* node = Node::create();
    scene->addChild(node);
    int done = 0;
    // The null part is left out and the rest runs as usual, so the call-back still comes after 0.1
    // s, in frame 6. The refusals must also leave something in the log.
    node->run(act::sequence(static_cast<TimedAction*>(nullptr), act::wait(0.1f), markFrame(done)));
    step(6);
    EXPECT_EQ(done, 6);
    EXPECT_FALSE(logLines.empty());
}

}  // namespace
