/*
 * Checks the order in which touch listeners are asked and which of them hear the rest of a touch,
 * along with key dispatch and touch coordinates. Touches enter through the screen view with raw
 * view positions and come back out as listener callbacks; the key events go straight to the input
 * dispatcher. Most touch tests register named listeners that append to one shared log, then
 * compare that log with the exact sequence expected, so both a missing call and an extra one fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ScreenView.h"

using namespace engine;

namespace {

class EventsTest : public enginetest::EngineTest {
protected:
    // A listener on `node` that records "<name>:<phase>" and claims when `claims` is true.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallow) {
        auto* l = TouchListener::create();
        l->setKeepsTouches(swallow);
        // Name and claims are captured by value because the callback runs after this method has
        // returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        // Passing a node ties the listener to that node's place in the scene; the overload that
        // takes an int gives a fixed priority instead.
        SceneManager::instance()->getInputDispatcher()->addListener(l, node);
        return l;
    }
    // One whole touch under id 1. A listener that claims it logs three entries: began, moved,
    // ended.
    void tap(float x = 100, float y = 100) {
        ScreenView* view = SceneManager::instance()->getView();
        view->handleTouchBegin(1, x, y);
        view->handleTouchMove(1, x + 5, y);
        view->handleTouchEnd(1, x + 5, y);
    }
    Node* add(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // Starts empty in every test, since gtest builds a new fixture for each one.
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventsTest, FrontNodeIsAskedFirstAndASwallowingClaimStopsTheTouch) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    listen(back, "back", true, false);
    listen(front, "front", true, true);
    tap();
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(log, (Log{"front:began", "front:moved", "front:ended"}));
}

// The front listener is set to swallow but does not claim, so the touch still reaches the one
// behind it.
TEST_F(EventsTest, OnlyClaimersSeeTheRestOfTheTouch) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 0);  // same z: the later arrival is in front
    listen(back, "back", true, false);
    listen(front, "front", false, true);
    tap();
    EXPECT_EQ(log, (Log{"front:began", "back:began", "back:moved", "back:ended"}));
}

TEST_F(EventsTest, NonSwallowingClaimersAllReceive) {
    Node* a = add(scene, 0);
    Node* b = add(scene, 2);
    listen(a, "a", true, false);
    listen(b, "b", true, false);
    tap();
    EXPECT_EQ(log, (Log{"b:began", "a:began", "b:moved", "a:moved", "b:ended", "a:ended"}));
}

TEST_F(EventsTest, HiddenNodesAndNodesUnderHiddenParentsGetNothing) {
    Node* hidden = add(scene, 0);
    hidden->setVisible(false);
    Node* parent = add(scene, 0);
    Node* child = add(parent, 0);
    parent->setVisible(false);
    // Lowest z, so it is asked last: had either hidden listener been asked, its swallowing claim
    // would have kept the touch from this one.
    Node* shown = add(scene, -1);
    listen(hidden, "hidden", true, true);
    listen(child, "child", true, true);
    listen(shown, "shown", true, true);
    tap();
    EXPECT_EQ(log, (Log{"shown:began", "shown:moved", "shown:ended"}));
}

TEST_F(EventsTest, GlobalSwitchAndPerListenerEnable) {
    Node* n = add(scene, 0);
    auto* l = listen(n, "n", true, true);
    auto* dispatcher = SceneManager::instance()->getInputDispatcher();
    dispatcher->setEnabled(false);
    tap();
    dispatcher->dispatchKey(KeyEvent::KeyCode::Back, false);
    EXPECT_TRUE(log.empty());
    dispatcher->setEnabled(true);
    l->setEnabled(false);
    tap();
    EXPECT_TRUE(log.empty());
    l->setEnabled(true);
    tap();
    // Began, moved and ended from the last tap alone; the two taps before it left nothing.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventsTest, FixedPrioritiesBracketTheSceneGraph) {
    Node* n = add(scene, 0);
    listen(n, "graph", false, false);
    auto* dispatcher = SceneManager::instance()->getInputDispatcher();
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = TouchListener::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            // Declining lets the touch go on to the next listener, so one touch shows the whole
            // order.
            return false;
        };
        dispatcher->addListener(l, priority);
    };
    // Registered out of order on purpose: the expected log follows the priority, negative ones
    // ascending before the graph and positive ones after it.
    fixed("late", 5);
    fixed("early", -5);
    fixed("earliest", -10);
    ScreenView* view = SceneManager::instance()->getView();
    view->handleTouchBegin(1, 10, 10);
    EXPECT_EQ(log, (Log{"earliest", "early", "graph:began", "late"}));
}

TEST_F(EventsTest, ListenerRemovedInsideItsOwnCallbackIsNeverCalledAgain) {
    Node* n = add(scene, 0);
    auto* dispatcher = SceneManager::instance()->getInputDispatcher();
    auto* l = TouchListener::create();
    int began = 0;
    l->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        dispatcher->removeListener(l);
        // The touch is claimed after the removal, so the move and end that follow would have a
        // claimer to go to; the second tap then checks that no new touch reaches it either.
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { ADD_FAILURE() << "removed listener called"; };
    dispatcher->addListener(l, n);
    tap();
    tap();
    EXPECT_EQ(began, 1);
}

TEST_F(EventsTest, NodeRemovedAndSceneReplacedFromATouchHandler) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        layer->removeFromParent();  // drops the last reference of the layer and its listener
        SceneManager::instance()->replaceScene(Scene::create());
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { ADD_FAILURE() << "listener of a removed node called"; };
    SceneManager::instance()->getInputDispatcher()->addListener(l, layer);
    // Kept only to compare addresses after the switch; it is not dereferenced.
    Scene* old = scene;
    tap();
    frames(1);
    EXPECT_NE(SceneManager::instance()->runningScene(), old);
    EXPECT_EQ(SceneManager::instance()->getInputDispatcher()->getListenerCount(), 0u);
}

TEST_F(EventsTest, KeyReleaseCarriesTheBackKeyCode) {
    Node* n = add(scene, 0);
    auto* k = KeyListener::create();
    // No key code is expected to be -1, so a callback that did not run fails the check.
    int released = -1;
    k->onKeyReleased = [&](KeyEvent::KeyCode code, Event*) { released = static_cast<int>(code); };
    SceneManager::instance()->getInputDispatcher()->addListener(k, n);
    SceneManager::instance()->getInputDispatcher()->dispatchKey(KeyEvent::KeyCode::Back, false);
    // Pins the numeric value of the Back code, not just its name.
    EXPECT_EQ(released, 6);
}

TEST_F(EventsTest, TouchesCarryViewAndDesignLocations) {
    // Has to come before the local Vec2 named start, which hides this function from there on.
    start(1080.f, 1920.f);
    Node* n = add(scene, 0);
    Vec2 start, previous, now, startView;
    auto* l = TouchListener::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Each move overwrites these, so the checks below see the second move.
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
        startView = t->getStartLocationInView();
    };
    SceneManager::instance()->getInputDispatcher()->addListener(l, n);
    ScreenView* view = SceneManager::instance()->getView();
    view->handleTouchBegin(7, 540, 960);
    view->handleTouchMove(7, 550, 960);
    view->handleTouchMove(7, 560, 900);
    // View x 540 of 1080 is half the width, so 320 of 640 design units.
    EXPECT_NEAR(start.x, 320.f, 1e-3f);
    EXPECT_NEAR(start.y, 568.f, 1e-3f);
    // The previous location is that of the first move, x 550, not the start at 540.
    EXPECT_NEAR(previous.x, 550.f * 640.f / 1080.f, 1e-3f);
    // View y grows downward and design y upward, so y is flipped before scaling: 1920 - 900 =
    // 1020, which gives 603.5.
    EXPECT_NEAR(now.y, (1920.f - 900.f) * 1136.f / 1920.f, 1e-3f);
    EXPECT_EQ(startView, Vec2(540, 960));
}

}  // namespace
