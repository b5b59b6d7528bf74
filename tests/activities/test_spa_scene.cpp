// The Spa's scene: its frame buttons, the jewel step, the tray stages, the take-up rules of the tool
// protocol, the blinking eyes and the diagnostic line.
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "screens/LevelScreen.h"
#include "tests/activities/SpaTestSupport.h"

namespace spatest {
namespace {

using SpaScene = SpaWorld;

TEST_F(SpaScene, HomePressedTwiceStartsOneTransition) {
    const Vec2 home = spa->getHomeSprite()->getPosition();
    tap(home);
    tap(home);
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_EQ(spa->getHomeSprite()->getOpacity(), kSpent);
    EXPECT_TRUE(inTransition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.2);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

TEST_F(SpaScene, NextSpriteIsHiddenAndDeadUntilTheFinale) {
    zumbara::registerLevelScene(2, [] { return engine::Scene::create(); });
    engine::Sprite* next = spa->getNextSprite();
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(next->getPosition(), Vec2(587 + mrXGap, 973));
    tap(next->getPosition());
    EXPECT_EQ(tapSounds(), 0u);
    EXPECT_EQ(next->getOpacity(), kActive);
    EXPECT_FALSE(inTransition());
}

// The jewels start the level; a drop off the bowl's centre square sends the jewel home, and the third one in
// the bowl brings the first tool into the tray.
TEST_F(SpaScene, JewelsGoIntoTheBowlThenTheHairTowelArrives) {
    seconds(1.3);
    expectAt(spa->getJewelBowlBack(), kJewelBowlHome);
    EXPECT_EQ(played("sfx_panel entry.mp3"), 1u);

    dragTool(kJewelHome[0], {100, 900}, 3);
    EXPECT_FALSE(spa->isHeld(SpaView::kJewelSlot));
    seconds(0.6);
    expectAt(spa->getJewel(1), kJewelHome[0]);
    EXPECT_EQ(spa->getHint(1)->getHand()->getRotation(), 225.f) << "the hint glides from a jewel to the bowl";

    const Vec2 bowlDrop{336, 114};  // the jewel hangs 50 units above the finger
    for (int jewel = 1; jewel <= kJewelCount; ++jewel) {
        dragTool(kJewelHome[jewel - 1], bowlDrop);
        EXPECT_EQ(spa->getJewel(jewel)->getOpacity(), 0);
        EXPECT_TRUE(spa->getBowlItem(jewel)->isVisible());
    }
    EXPECT_EQ(spa->getStepCounter(), 0);
    seconds(4.0);
    expectAt(spa->getTrayTool(1), tray(1));
    EXPECT_GT(spa->getTrayTool(1)->runningActionCount(), 0u) << "T1 pulses once it is in";
    EXPECT_LT(spa->getJewelBowlBack()->getPositionX(), -700.f);
}

TEST_F(SpaScene, StagesBringTheirToolsInAndTakeTheFinishedOnesOut) {
    struct Case {
        int stage;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {2, {2, 3, 4}, {1}}, {5, {9, 10, 11}, {7, 8}}, {7, {15}, {12, 14}}, {13, {23}, {22}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        spa->ToolEnter(c.stage);
        seconds(4.0);
        for (int tool : c.in) expectAt(spa->getTrayTool(tool), tray(tool));
        for (int tool : c.out) expectAt(spa->getTrayTool(tool), tray(tool) + Vec2(-900, 0));
    }
    // Out-of-range stages do nothing.
    const Vec2 t23 = spa->getTrayTool(23)->getPosition();
    spa->ToolEnter(0);
    spa->ToolEnter(14);
    seconds(3.0);
    EXPECT_EQ(spa->getTrayTool(23)->getPosition(), t23);
}

// A touch that starts on a spent tool, on an empty place or on a tool still flying back takes nothing up, and
// the moves and the release after it do nothing either.
TEST_F(SpaScene, TouchesThatTakeNothingUp) {
    struct Case {
        const char* name;
        int stage;
        std::function<void()> prepare;
        Vec2 point;
        int tool;  // whose hand image must not follow
        bool parked;
    };
    const Case cases[] = {
        {"spent nose strip", 2, [] {}, tray(4), 4, true},
        {"empty place", 3, [] {}, {600, 400}, 5, true},
        {"dabber flying back", 3,
         [this] {
             dragTool(tray(5), {400, 600}, 2);
         },
         tray(5), 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterStage(c.stage);
        c.prepare();
        const size_t taps = tapSounds();
        engine::Sprite* hand = spa->getHandImageOfTool(c.tool);
        const Vec2 handBefore = hand->getPosition();
        touchDown(c.point);
        rub({500, 700}, 3);
        EXPECT_FALSE(anyHeld());
        EXPECT_EQ(tapSounds(), taps);
        EXPECT_NE(hand->getPosition(), Vec2(550, 750));
        if (c.parked) {
            EXPECT_EQ(hand->getPosition(), handBefore);
        }
        touchUp({500, 700});
        seconds(0.5);
    }
    // Once home, the dabber can be taken up again.
    touchDown(tray(5));
    EXPECT_TRUE(spa->isHeld(SpaView::kSlotT5));
    touchUp(tray(5));
}

TEST_F(SpaScene, EveryTouchUpWritesTheDropLine) {
    std::vector<std::string> lines;
    const engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    tap({600, 400});
    tap({123.4f, 200.6f});
    engine::setLogSink(previous);
    std::vector<std::string> drops;
    for (const std::string& line : lines) {
        if (line.rfind("WaterDrop[", 0) == 0) drops.push_back(line);
    }
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], "WaterDrop[1]->setPosition(Vec2(600,400));");
    EXPECT_EQ(drops[1], "WaterDrop[2]->setPosition(Vec2(123,201));");
}

TEST_F(SpaScene, EyesBlinkUntilAToolHoldsThemShut) {
    // Created with a blink: closed for 0.1 s, then open again.
    EXPECT_EQ(spa->getEye()->getFileName(), "SpaView_CharecterEB.png");
    seconds(0.2);
    EXPECT_EQ(spa->getEye()->getFileName(), "SpaView_EyeLash.png");
    EXPECT_EQ(spa->getEye()->getPosition(), Vec2(321, 683));
    bool closed = false;
    for (int i = 0; i < 5 * 60 + 10 && !closed; ++i) {
        frames(1);
        closed = spa->getEye()->getFileName() == "SpaView_CharecterEB.png";
    }
    EXPECT_TRUE(closed) << "the next blink comes within 2 to 5 s";

    enterStage(3);
    touchDown(tray(5));
    seconds(6.0);
    EXPECT_EQ(spa->getEye()->getFileName(), "SpaView_CharecterEB.png") << "shut while the dabber is held";
    touchUp(tray(5));
    seconds(0.2);
    EXPECT_EQ(spa->getEye()->getFileName(), "SpaView_EyeLash.png");
}

}  // namespace
}  // namespace spatest
