/*
 * Steps a live scene frame by frame and checks when actions start, in what order they run, how
 * they are stopped or paused, and what keeps nodes and actions alive. The fixture supplies the
 * scene, step() and the frame counter; at 1/60 s a frame, 0.1 s is six frames. A test adds nodes,
 * runs actions on them, steps, then compares counters or positions with frame numbers worked out
 * by hand. Later tests remove nodes, actions or the whole scene from inside a call-back, and a
 * ProbeNode reports through a flag when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

using namespace engine;
using enginetest::ProbeNode;

namespace {

class ActionManagerTest : public enginetest::ActionTest {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // The log is captured by reference and the word by copy, so the log must outlive the action.
    CallBack* say(std::vector<std::string>& log, const std::string& word) {
        return act::call([&log, word] { log.push_back(word); });
    }
};

TEST_F(ActionManagerTest, ActionsRunInTheOrderTheyWereAddedWithinAndAcrossTargets) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> said;
    b->run(say(said, "b1"));
    a->run(say(said, "a1"));
    b->run(say(said, "b2"));
    a->run(say(said, "a2"));
    // Targets take their turn in the order of their first action, not of the single run calls: b
    // goes before a, and b2 is said before a1 although a1 was run earlier.
    step(1);
    EXPECT_EQ(said, (std::vector<std::string>{"b1", "b2", "a1", "a2"}));
}

TEST_F(ActionManagerTest, AnActionRunFromACallBackStartsSteppingInTheNextFrame) {
    Node* trigger = addNode();
    Node* mover = addNode();
    int startedIn = 0;
    // The wait ends in frame 6. The call-back then adds one action to another node and one to the
    // very node whose actions are being stepped.
    trigger->run(act::sequence(act::wait(0.1f), act::call([&] {
                                   startedIn = frameNo;
                                   mover->run(act::moveBy(1.f, {60, 0}));
                                   trigger->run(act::moveBy(1.f, {60, 0}));
                               })));
    step(6);
    EXPECT_EQ(startedIn, 6);
    // Neither move has advanced in the frame that added it. Frame 7 gives each its first 1/60 of
    // 60, which is 1.
    EXPECT_FLOAT_EQ(mover->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(trigger->getPositionX(), 0.f);
    EXPECT_EQ(mover->runningActionCount(), 1u);
    step(1);
    EXPECT_NEAR(mover->getPositionX(), 1.f, 1e-4f);
    EXPECT_NEAR(trigger->getPositionX(), 1.f, 1e-4f);
}

TEST_F(ActionManagerTest, StopOneStopAllAndStopByTag) {
    Node* node = addNode();
    auto tagged = [](int tag) {
        Action* action = act::wait(10.f);
        action->setTag(tag);
        return action;
    };
    Action* first7 = node->run(tagged(7));
    Action* second7 = node->run(tagged(7));
    Action* untagged = node->run(act::wait(10.f));
    node->run(tagged(7));
    node->run(tagged(9));
    EXPECT_EQ(node->runningActionCount(), 5u);
    EXPECT_EQ(node->taggedAction(7), first7);

    node->stopTagged(7);  // only the first with that tag
    EXPECT_EQ(node->runningActionCount(), 4u);
    // With first7 gone the lookup finds the next oldest 7. The third one was run without keeping
    // its pointer and is reached through stopAllTagged.
    EXPECT_EQ(node->taggedAction(7), second7);

    node->stopAction(untagged);
    EXPECT_EQ(node->runningActionCount(), 3u);

    // Takes out both remaining 7s at once, so the count drops from 3 to 1 and the 9 stays.
    node->stopAllTagged(7);
    EXPECT_EQ(node->runningActionCount(), 1u);
    EXPECT_EQ(node->taggedAction(7), nullptr);
    ASSERT_NE(node->taggedAction(9), nullptr);

    node->stopTagged(Action::INVALID_TAG);  // refused: it would pick an arbitrary untagged action
    node->run(act::wait(1.f));
    node->stopActions();
    EXPECT_EQ(node->runningActionCount(), 0u);
    // One more frame, to step the manager right after the node's last action was taken away.
    step(1);
}

TEST_F(ActionManagerTest, StoppedActionsNoLongerChangeTheNode) {
    Node* node = addNode();
    Action* move = node->run(act::moveBy(1.f, {60, 0}));
    node->run(act::turnBy(1.f, 90));
    step(30);
    node->stopAction(move);
    step(30);
    // The move stays at the 30 it had reached after half a second, while the turn beside it runs
    // on to its full 90.
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 90.f, 1e-3f);
}

TEST_F(ActionManagerTest, PausedTargetsAndNodesOutsideTheSceneDoNotStep) {
    Node* node = addNode();
    node->run(act::moveBy(1.f, {60, 0}));
    step(30);
    node->pause();
    // Paused frames are not made up later: the move holds at 30 and needs another 30 frames after
    // resume() to reach 60.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    node->resume();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);

    // An action run before the node enters the scene waits for it.
    Node* later = Node::create();
    later->run(act::moveBy(0.5f, {0, 30}));
    // These ten frames use up none of the move's 0.5 s, so it still needs 30 frames once the node
    // is in the scene.
    step(10);
    EXPECT_FLOAT_EQ(later->getPositionY(), 0.f);
    scene->addChild(later);
    step(30);
    EXPECT_NEAR(later->getPositionY(), 30.f, 1e-3f);

    // A paused scene manager freezes everything.
    Node* frozen = addNode();
    frozen->run(act::moveBy(0.5f, {30, 0}));
    SceneManager::instance()->pause();
    step(10);
    EXPECT_FLOAT_EQ(frozen->getPositionX(), 0.f);
    SceneManager::instance()->resume();
    step(30);
    EXPECT_NEAR(frozen->getPositionX(), 30.f, 1e-3f);
}

TEST_F(ActionManagerTest, FinishedActionIsReleasedInTheFrameItFinishes) {
    Node* node = addNode();
    // Our own reference keeps the action readable after the manager lets go of it; the checks at
    // the end depend on that.
    RefPtr<Action> held(act::wait(0.1f));
    node->run(held.get());
    step(5);
    EXPECT_EQ(held->referenceCount(), 2u);  // ours and the manager's
    step(1);
    EXPECT_EQ(held->referenceCount(), 1u);
    EXPECT_EQ(held->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, AnActionCannotRunTwiceAtOnce) {
    Node* a = addNode();
    Node* b = addNode();
    RefPtr<Action> kept(act::moveBy(1.f, {60, 0}));  // outlives its first run
    Action* move = kept.get();
    a->run(move);
    // Both further runs are refused while the action is busy: b gets nothing, and a does not list
    // it twice. An action has one target, so it cannot serve two nodes at once.
    b->run(move);
    a->run(move);
    EXPECT_EQ(a->runningActionCount(), 1u);
    EXPECT_EQ(b->runningActionCount(), 0u);
    step(60);
    EXPECT_NEAR(a->getPositionX(), 60.f, 1e-3f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0.f);
    // Finished, it may run again.
    b->run(move);
    step(60);
    EXPECT_NEAR(b->getPositionX(), 60.f, 1e-3f);
}

// The call-back cases below are the ones AddressSanitizer watches: each frees something mid-update.

struct RemovalCase {
    const char* name;
    // Builds the removing step for a given node, because the call-back has to capture that node.
    std::function<TimedAction*(Node* self)> removal;
};

TEST_F(ActionManagerTest, NodeRemovedFromInsideItsOwnActionGoesAwaySafely) {
    const RemovalCase cases[] = {
        {"call-back removes its node",
         [](Node* self) { return act::call([self] { self->removeFromParent(); }); }},
        {"remove-self action", [](Node*) { return act::remove(); }},
        {"call-back stops all actions, then removes",
         [](Node* self) {
             return act::call([self] {
                 self->stopActions();
                 self->removeFromParent();
             });
         }},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        int after = 0, sibling = 0;
        {
            ProbeNode* node = ProbeNode::create(&destroyed);
            scene->addChild(node);
            // count(after) stands behind the removal and must stay at 0: a sequence may not go on
            // to its next step once its node has been removed.
            node->run(act::sequence(act::wait(0.1f), c.removal(node), count(after)));
            node->run(act::forever(count(sibling)));  // stepped after the removal in that frame
        }
        step(5);
        EXPECT_EQ(sibling, 5);
        // Frame 6 ends the 0.1 s wait and removes the node before the forever action has its turn,
        // so sibling stays at 5 instead of reaching 6.
        step(1);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(sibling, 5);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // Two more frames would step anything still kept for the destroyed node.
        step(2);
    }
}

TEST_F(ActionManagerTest, CallBackStoppingItsOwnSequenceEndsItThere) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    int after = 0;
    const auto stopAll = [](Node* n) { return act::call([n] { n->stopActions(); }); };
    // The stop is nested in three ways: first in a sequence, in a repeat that reaches it in frame
    // 3, and beside another action under together. count(after) comes after the stop in all three,
    // so one run of it would show that the outer action went on.
    a->run(act::sequence(stopAll(a), count(after), act::wait(1.f)));
    b->run(act::repeat(act::sequence(act::wait(0.05f), stopAll(b), count(after)), 3));
    c->run(act::forever(act::together(stopAll(c), count(after))));
    step(5);
    EXPECT_EQ(after, 0);
    for (Node* n : {a, b, c}) EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ActionManagerTest, CallBackRemovingAnotherNodeWithActions) {
    bool destroyed = false;
    int victimRan = 0;
    ProbeNode* victim = ProbeNode::create(&destroyed);
    Node* killer = addNode();
    scene->addChild(victim);
    // 0.05 s is three frames. The killer got its action first, so in frame 3 the victim is removed
    // before its own turn and its count stays at 2.
    killer->run(act::sequence(act::wait(0.05f), act::call([victim] { victim->removeFromParent(); })));
    victim->run(act::forever(count(victimRan)));  // stepped after the killer
    step(2);
    EXPECT_EQ(victimRan, 2);
    step(1);
    EXPECT_EQ(victimRan, 2);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, SceneReplacedFromInsideAnActionCallBack) {
    bool oldDestroyed = false;
    int oldRan = 0, newRan = 0;
    RefPtr<Scene> nextHolder(
        Scene::create());  // built ahead, so it must outlive the frames before the change
    Scene* next = nextHolder.get();
    ProbeNode* old = ProbeNode::create(&oldDestroyed);
    scene->addChild(old);
    old->run(act::forever(count(oldRan)));
    // The replacement is asked for in frame 6, after the counting action has already run in that
    // frame. Hence oldRan ends at 6, and the new scene's action counts from frame 7 on, reaching 3
    // by frame 9.
    old->run(
        act::sequence(act::wait(0.1f), act::call([next] { SceneManager::instance()->replaceScene(next); })));
    Node* inNext = Node::create();
    next->addChild(inNext);
    inNext->run(act::forever(count(newRan)));
    scene = nullptr;  // the fixture's scene is about to die
    step(6);
    EXPECT_EQ(SceneManager::instance()->runningScene(), next);
    EXPECT_EQ(oldRan, 6);
    EXPECT_EQ(newRan, 0);
    step(3);
    EXPECT_TRUE(oldDestroyed);
    EXPECT_EQ(oldRan, 6);
    EXPECT_EQ(newRan, 3);
}

TEST_F(ActionManagerTest, NodeHeldOnlyByItsActionsLivesUntilTheyStopAndTheFrameEnds) {
    bool destroyed = false;
    int ran = 0;
    ProbeNode* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    // The action's hold on its target keeps the node alive once the scene has let go. The node is
    // paused by then, so the wait does not advance and ran stays 0.
    node->run(act::sequence(act::wait(0.1f), count(ran)));
    scene->removeChild(node, false);  // paused, but still holding its action
    step(1);
    EXPECT_FALSE(destroyed);
    node->cleanup();  // drops the last reference, which must not free the node inside its own cleanup
    EXPECT_FALSE(destroyed);
    // The release is put off until a frame ends, so one more step is needed before the probe
    // reports its destruction.
    step(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(ran, 0);
}

}  // namespace
