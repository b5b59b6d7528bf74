/*
 * Steps the engine by hand with `frames(n)` and checks when callbacks scheduled on a node, or
 * queued for the main thread, run. Time comes from the frame count at 1/60 s each, so the expected
 * firings follow from counting frames, not from waiting. The lambdas capture the tests' locals by
 * reference, so those locals must outlive the frames stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

class SchedulerTest : public enginetest::EngineTest {
protected:
    Node* node() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(SchedulerTest, OnceFiresInTheFrameItsDelayIsReachedAndOnlyOnce) {
    Node* n = node();
    std::vector<unsigned> firedAt;
    n->after(
        0.5f, [&](float) { firedAt.push_back(SceneManager::instance()->getTotalFrames()); }, "once");
    frames(60);
    // 0.5 s at 1/60 s: reached in the 30th frame (float sums may land a hair short: allow the 31st).
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_GE(firedAt[0], 30u);
    EXPECT_LE(firedAt[0], 31u);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, IntervalFiresEveryPeriodAndRepeatCountsFiringsAfterTheFirst) {
    Node* n = node();
    int every = 0, limited = 0;
    n->schedule([&](float) { ++every; }, 0.2f, "every");
    n->schedule([&](float) { ++limited; }, 0.1f, 2, 0.f, "limited");
    // 61 frames make about 1.017 s, the extra one covering a float sum that falls just short.
    // `every` is due at 0.2, 0.4, 0.6, 0.8 and 1.0 s; `limited` fires once and then repeats twice,
    // at 0.1, 0.2 and 0.3 s.
    frames(61);  // a little over 1 s
    EXPECT_EQ(every, 5);
    EXPECT_EQ(limited, 3);
}

TEST_F(SchedulerTest, CancelOneKeyLeavesTheOthers) {
    Node* n = node();
    int a = 0, b = 0;
    n->schedule([&](float) { ++a; }, "a");
    n->schedule([&](float) { ++b; }, "b");
    frames(2);
    n->unschedule("a");
    frames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
}

TEST_F(SchedulerTest, UnscheduleAndRescheduleFromInsideTheCallbackAreSafe) {
    Node* n = node();
    int selfCancelled = 0, chained = 0;
    n->schedule(
        [&](float) {
            ++selfCancelled;
            n->unschedule("self");
        },
        "self");
    // A one-shot that schedules its next run under the same key (as a blink does).
    std::function<void(float)> blink = [&](float) {
        ++chained;
        // The key is reused while its own callback still runs, so clearing the finished one-shot
        // must not drop the new entry.
        if (chained < 3) n->after(0.1f, blink, "blink");
    };
    n->after(0.1f, blink, "blink");
    frames(60);
    EXPECT_EQ(selfCancelled, 1);
    EXPECT_EQ(chained, 3);
}

TEST_F(SchedulerTest, PausingTheTargetOrTheDirectorFreezesTime) {
    Node* n = node();
    int fired = 0;
    n->after(
        0.5f, [&](float) { ++fired; }, "once");
    frames(20);
    n->pause();
    frames(60);
    EXPECT_EQ(fired, 0);
    n->resume();
    SceneManager::instance()->pause();
    frames(60);
    EXPECT_EQ(fired, 0);
    SceneManager::instance()->resume();
    // 20 frames ran before the pause, so 11 more make 31: the 30 that 0.5 s needs and one spare.
    // The 120 paused frames add nothing.
    frames(11);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, MainThreadQueueRunsAtTheNextFrameEvenWhilePaused) {
    int ran = 0;
    SceneManager::instance()->pause();
    SceneManager::instance()->scheduler()->runOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, NodeScheduledBeforeEnteringWaitsUntilItRuns) {
    RefPtr<Node> n(Node::create());  // outlives the frames it spends outside the tree
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "tick");
    frames(3);
    EXPECT_EQ(fired, 0);
    scene->addChild(n.get());
    frames(3);
    EXPECT_EQ(fired, 3);
}

}  // namespace
