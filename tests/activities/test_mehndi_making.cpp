// The paste making: the order of the steps with their markers and slides, the pours, the stirrings counted
// from moves only, the oil, the scoops and the cone, the skip at every step, the home button, and the two
// choices of this scene: the cone spoon's hint and dropping a stroke still on its way when a stirring ends.
#include <functional>

#include "engine/Log.h"
#include "screens/LevelScreen.h"
#include "tests/activities/MehndiTestSupport.h"

namespace mehnditest {
namespace {

using Making = MakingWorld;

TEST_F(Making, StartsWithTheKnobHintAndAPulsingSkip) {
    EXPECT_EQ(scene->getKnob()->getRotation(), 90.f);
    EXPECT_FALSE(scene->getFire()->isVisible());
    EXPECT_FLOAT_EQ(scene->getWaterLayer()->getScale(), 0.f);
    EXPECT_EQ(scene->getCone()->getOpacity(), kUsed);
    EXPECT_EQ(scene->getHint()->getHand()->getPosition(), kKnobAt);
    EXPECT_EQ(scene->getSkip()->getPosition(), Vec2(587 + mrXGap, 973));
    EXPECT_GT(scene->getSkip()->runningActionCount(), 0u);
    EXPECT_FALSE(scene->isMixingPhase());
}

// The water jug is still sliding in: a tap does nothing; once it rests the same tap pours.
TEST_F(Making, TheJugPoursOnlyOnceItHasStopped) {
    tap(kKnobAt);
    EXPECT_FALSE(scene->getStove()->runningActionCount() > 0);
    EXPECT_TRUE(scene->getFire()->isVisible());
    EXPECT_EQ(played("particle1.mp3"), 1u);
    engine::Sprite* jug = scene->getContainer(kWaterJug);
    seconds(1.2);  // the jug is moving over its rest place
    const Vec2 resting{511, 650};
    ASSERT_TRUE(jug->bounds().containsPoint(resting));
    ASSERT_GT(jug->runningActionCount(), 0u);
    const size_t before = taps();
    tap(resting);
    EXPECT_EQ(taps(), before);
    EXPECT_EQ(jug->getOpacity(), kReady);
    seconds(0.5);
    tap(resting);
    EXPECT_EQ(jug->getOpacity(), kUsed);
    seconds(0.75);
    EXPECT_EQ(played("sfx_liquid pour.mp3"), 1u);
    EXPECT_EQ(jug->getFileName(), "MahendiMacking_WaterJug2.png");
    EXPECT_TRUE(scene->getStream(kWaterJug)->isActive());
    seconds(4.0);
    EXPECT_GT(jug->getPositionX(), 1200.f) << "it left to the right";
    expectAt(scene->getContainer(kTeaBowl), {345, 660});
    EXPECT_FLOAT_EQ(scene->getWaterLayer()->getScale(), 1.f);
}

TEST_F(Making, StirringCountsStrokesFromMovesInTheBowlOnly) {
    toStirring();
    engine::Sprite* spoon = scene->getStirSpoon();
    expectAt(spoon, kSpoonHome);

    // Outside the bowl the spoon only changes its picture.
    touchDown(kSpoonHome);
    EXPECT_TRUE(scene->isStirSpoonHeld());
    touchMove({600, 1000});
    EXPECT_EQ(spoon->getFileName(), "MahendiMacking_Spoon.png");
    expectAt(spoon, Vec2(600, 1000) + Vec2(-30, -70));
    seconds(2);
    EXPECT_EQ(played("PourSound.mp3"), 0u);

    // One move in the bowl, then the finger rests there: one stroke, a second after its sound.
    touchMove(kStirTea);
    EXPECT_EQ(spoon->getFileName(), "MahendiMacking_Spoon2.png");
    EXPECT_EQ(played("PourSound.mp3"), 1u);
    seconds(0.95);
    EXPECT_EQ(scene->getStirCounter(), 0);
    seconds(0.1);
    EXPECT_EQ(scene->getStirCounter(), 1);
    EXPECT_EQ(scene->getWaterLayer()->getFileName(), "MahendiMacking_BowlTea1.png");
    seconds(5);
    EXPECT_EQ(scene->getStirCounter(), 1) << "holding still counts nothing";

    // Lifting the finger puts the spoon back with the drag hint; the count stays.
    touchUp(kStirTea);
    EXPECT_FALSE(scene->isStirSpoonHeld());
    seconds(0.5);
    expectAt(spoon, kSpoonHome);
    EXPECT_EQ(spoon->getFileName(), "MahendiMacking_Spoon.png");
    EXPECT_EQ(scene->getHint()->getHand()->getRotation(), 45.f);
    EXPECT_NE(scene->getHint()->getHand()->getPositionX(), HintHelper::kParkedX);
    EXPECT_EQ(scene->getStirCounter(), 1);

    // Four more strokes; the fifth picture comes a second after its sound, and only the next move in the bowl
    // ends the stirring.
    touchDown(kSpoonHome);
    touchMove(kStirTea);
    for (int stroke = 2; stroke <= 5; ++stroke) {
        seconds(1.05);
        EXPECT_EQ(scene->getStirCounter(), stroke);
        EXPECT_EQ(scene->getWaterLayer()->getFileName(),
                  "MahendiMacking_BowlTea" + std::to_string(stroke) + ".png");
        seconds(0.5);
        if (stroke < 5) touchMove(kStirTea + Vec2(1, 0));
    }
    EXPECT_TRUE(scene->isStirSpoonHeld());
    touchMove({600, 1000});
    EXPECT_TRUE(scene->isStirSpoonHeld()) << "outside the bowl nothing ends";
    touchMove(kStirTea);
    EXPECT_FALSE(scene->isStirSpoonHeld());
    EXPECT_EQ(scene->getStirCounter(), 0);
    EXPECT_FALSE(scene->getTeaPowderLayer()->isVisible());
    touchUp(kStirTea);
    seconds(1.6);
    EXPECT_EQ(scene->getKnob()->getOpacity(), kKnobToTurnOff);
    EXPECT_TRUE(scene->isMixingPhase());
    EXPECT_EQ(scene->getHint()->getHand()->getPosition(), kKnobAt);
}

// The move that ends a stirring came after an idle sound timer, so it started a sixth stroke: it is dropped,
// so the tea keeps its last picture and the mixing starts counting from nothing.
TEST_F(Making, AStrokeOnItsWayWhenTheStirringEndsIsDropped) {
    toStirring();
    touchDown(kSpoonHome);
    for (int stroke = 1; stroke <= 5; ++stroke) {
        touchMove(kStirTea + Vec2(static_cast<float>(stroke % 2), 0));
        seconds(1.55);
    }
    ASSERT_EQ(scene->getStirCounter(), 5);
    const size_t sounds = played("PourSound.mp3");
    touchMove(kStirTea);  // the timer is idle: a sixth sound, then the end
    EXPECT_EQ(played("PourSound.mp3"), sounds + 1);
    EXPECT_FALSE(scene->isStirSpoonHeld());
    EXPECT_FALSE(scene->hasPendingStroke());
    touchUp(kStirTea);
    seconds(2);
    EXPECT_EQ(scene->getStirCounter(), 0);
    EXPECT_EQ(scene->getWaterLayer()->getFileName(), "MahendiMacking_BowlTea5.png");
}

TEST_F(Making, StoveOffBringsTheBigBowlAndThePowderSugarLemonAndOilFillIt) {
    toStoveOff();
    tap(kKnobAt);
    EXPECT_FALSE(scene->getFire()->isVisible());
    seconds(0.3);
    EXPECT_EQ(scene->getKnob()->getRotation(), 90.f);
    tap(kKnobAt);  // the knob is used now
    EXPECT_EQ(scene->getKnob()->getRotation(), 90.f);
    seconds(5.0);
    EXPECT_LT(scene->getStove()->getPositionX(), 0.f);
    expectAt(scene->getBigBowl(), kBigBowlIn);
    expectAt(scene->getContainer(kMehndiBowl), {368, 630});
    EXPECT_EQ(scene->getHint()->getHand()->getPosition(), Vec2(368, 630));

    struct Case {
        Container container;
        int layer;
    };
    for (const Case& c : {Case{kMehndiBowl, 0}, Case{kSugarBowl, 1}, Case{kLemonBowl, 2}}) {
        SCOPED_TRACE(c.layer);
        pour(c.container);
        EXPECT_FLOAT_EQ(scene->getMixLayer(c.layer)->getScale(), 1.f);
        EXPECT_FLOAT_EQ(scene->getContent(c.container)->getScale(), 0.f);
    }
    EXPECT_EQ(played("flour pour.mp3"), 4u);  // tea, powder, sugar, lemon

    // The oil bottle: tilted by the first tap, a drop on each of the next three, then it leaves.
    engine::Sprite* bottle = scene->getOilBottle();
    const Vec2 at = centre(bottle);
    const uint8_t markers[] = {kUsed, kOilSecond, kOilThird, kOilDone};
    const float oil[] = {0.f, 0.3f, 0.6f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        tap(at);
        EXPECT_EQ(bottle->getOpacity(), markers[i]);
        seconds(1.9);
        EXPECT_FLOAT_EQ(scene->getMixLayer(3)->getScale(), oil[i]);
    }
    EXPECT_EQ(played("drop.mp3"), 3u);
    for (int i = 0; i < kOilDrops; ++i) EXPECT_FALSE(scene->getOilDrop(i)->isVisible());
    seconds(2.8);
    expectAt(scene->getStirSpoon(), kSpoonHome);
    EXPECT_GT(bottle->getPositionX(), 1000.f);
}

// The mixing: strokes hide the ingredients and show the mix pictures; then the bowl moves aside, and the cone
// spoon and the cone come in. The cone spoon gets a drag hint to the point where a spoonful reaches the
// mouth.
TEST_F(Making, MixingBringsTheConeAndTheConeSpoonHint) {
    toMixing();
    touchDown(kSpoonHome);
    touchMove(kStirMix);
    seconds(1.05);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(scene->getMixLayer(i)->isVisible());
    EXPECT_EQ(scene->getTeaWaterLayer()->getFileName(), "MahendiMacking_Mix1.png");
    wiggle(kStirMix, 6.6);
    touchUp(kStirMix);
    EXPECT_FALSE(scene->isStirSpoonHeld());
    EXPECT_EQ(scene->getTeaWaterLayer()->getFileName(), "MahendiMacking_Mix5.png");
    seconds(2.1);
    expectAt(scene->getConeSpoon(), kConeSpoonHome);
    expectAt(scene->getCone(), kConeIn);
    EXPECT_FLOAT_EQ(scene->getBigBowl()->getScale(), 0.75f);
    // The glide's last place before the hand is parked for its pause.
    engine::Sprite* hand = scene->getHint()->getHand();
    EXPECT_EQ(hand->getRotation(), 45.f);
    Vec2 last = hand->getPosition();
    for (int i = 0; i < 180 && hand->getPositionX() != HintHelper::kParkedX; ++i) {
        last = hand->getPosition();
        frames(1);
    }
    EXPECT_NEAR(last.x, kScoopAt.x, 8.f);
    EXPECT_NEAR(last.y, kScoopAt.y, 8.f);
}

// A scoop counts only when the spoonful meets the cone's mouth; the cone waits for the third.
TEST_F(Making, ThreeScoopsFillTheConeWhichThenComesForward) {
    toScoops();
    engine::Sprite* spoon = scene->getConeSpoon();
    engine::Sprite* cone = scene->getCone();
    // Over the cone but not its mouth: nothing.
    drag(kConeSpoonHome, {480, 700}, 10);
    seconds(0.5);
    EXPECT_EQ(scene->getStirCounter(), 0);
    EXPECT_EQ(played("sfx_plate put.mp3"), 0u);
    expectAt(spoon, kConeSpoonHome);

    for (int n = 1; n <= kScoops; ++n) {
        SCOPED_TRACE(n);
        touchDown(kConeSpoonHome);
        EXPECT_EQ(spoon->getFileName(), "MahendiMacking_ConeSpoon.png");
        touchMove(kScoopAt);
        EXPECT_EQ(scene->getStirCounter(), n);
        EXPECT_FALSE(scene->isConeSpoonHeld());
        EXPECT_EQ(spoon->getOpacity(), kUsed);
        touchUp(kScoopAt);
        touchDown(kConeSpoonHome);  // still on its way
        EXPECT_FALSE(scene->isConeSpoonHeld());
        touchUp(kConeSpoonHome);
        EXPECT_EQ(cone->getOpacity(), kUsed);
        tap(centre(cone));
        EXPECT_NE(cone->getFileName(), "MahendiMacking_ConeReady.png") << "not before the third scoop";
        seconds(0.3);
        EXPECT_EQ(scene->getPasteBlob(n - 1)->getScale(), 1.f);
        EXPECT_EQ(spoon->getFileName(), "MahendiMacking_Spoon.png");
        seconds(1.3);
        if (n < kScoops) {
            expectAt(spoon, kConeSpoonHome);
            EXPECT_EQ(spoon->getOpacity(), kReady);
        }
    }
    EXPECT_FLOAT_EQ(scene->getConePaste()->getScale(), 1.f);
    EXPECT_NEAR(scene->getConePaste()->getPositionY(), 559 + 40, 0.01f);
    // The cone is usable 2.3 s after the third scoop; the spoon has gone and cannot be taken again.
    EXPECT_EQ(cone->getOpacity(), kUsed);
    seconds(0.8);
    EXPECT_EQ(cone->getOpacity(), kReady);
    EXPECT_LT(spoon->getPositionX(), -800.f);
    seconds(0.4);
    expectAt(cone, kConeIn - Vec2(130, 0));
    tap(centre(cone));
    EXPECT_EQ(cone->getOpacity(), kConeReady);
    EXPECT_EQ(cone->getFileName(), "MahendiMacking_ConeReady.png");
    EXPECT_FALSE(scene->getConeFront()->isVisible());
    seconds(1.45);
    EXPECT_FALSE(inTransition());
    seconds(0.1);
    EXPECT_TRUE(inTransition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.1);
    EXPECT_NE(currentLayer<MahendiView>(), nullptr);
}

// The skip button works at every step, also when the cone is ready and the hand-over is waiting: one video,
// one fade of 1 s to the application, input off until it ends.
TEST_F(Making, TheSkipHandsOverAtEveryStep) {
    struct Case {
        const char* step;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"start", [] {}},
        {"stove lit", [this] { stoveOn(); }},
        {"stirring",
         [this] {
             toStirring();
             touchDown(kSpoonHome);
             touchMove(kStirTea);
         }},
        {"big bowl", [this] { toMixing(); }},
        {"scooping",
         [this] {
             toScoops();
             scoopOnce();
         }},
        {"cone ready",
         [this] {
             toConeReady();
             tap(centre(scene->getCone()));
             seconds(0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        engine::SceneManager::instance()->replaceScene(MahendiMacking::createScene());
        frames(1);
        scene = layerIn<MahendiMacking>(running());
        ASSERT_NE(scene, nullptr);
        ads.ready["rewarded"] = true;
        c.reach();
        dialogs.shown.clear();
        tap(scene->getSkip()->getPosition());
        ASSERT_EQ(dialogs.open.size(), 1u);
        EXPECT_EQ(dialogs.open.back().title, "Get for free");
        EXPECT_EQ(dialogs.open.back().message, "watch video to skip mehndi making process");
        dialogs.answerPositive();
        frames(2);
        ASSERT_EQ(ads.shown("rewarded"), 1u + (&c - cases));
        ads.listener->onAdReward("rewarded", "reward_video", 1);
        ads.listener->onAdDidDismiss("rewarded");
        frames(1);
        EXPECT_FALSE(isVideoWatch);
        EXPECT_TRUE(inTransition());
        EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
        EXPECT_FALSE(inputOn());
        seconds(1.0);  // a pending cone hand-over finds the scene leaving
        seconds(0.2);
        EXPECT_NE(layerIn<MahendiView>(running()), nullptr);
        EXPECT_FALSE(inTransition()) << "one hand-over only";
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(Making, NoInTheSkipDialogAndHomeTwice) {
    tap(scene->getSkip()->getPosition());
    dialogs.answerNegative();
    seconds(0.5);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(scene->getSkip()->getOpacity(), kReady);

    const Vec2 home = scene->getHomeSprite()->getPosition();
    tap(home);
    tap(home);
    EXPECT_TRUE(inTransition());
    EXPECT_EQ(scene->getHomeSprite()->getOpacity(), kUsed);
    seconds(1.2);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

// A second finger cannot take the spoon from the first, move it or put it down.
TEST_F(Making, ASecondFingerLeavesTheHeldSpoonAlone) {
    toStirring();
    touchDown(kSpoonHome, 1);
    touchMove(kStirTea, 1);
    touchDown({100, 1000}, 2);
    touchMove({600, 100}, 2);
    expectAt(scene->getStirSpoon(), kStirTea + Vec2(-30, -70));
    touchUp({600, 100}, 2);
    EXPECT_TRUE(scene->isStirSpoonHeld());
    touchUp(kStirTea, 1);
    EXPECT_FALSE(scene->isStirSpoonHeld());
}

// On a screen wider than the design only the home and skip buttons move outwards; the rest keeps its place.
TEST_F(Making, OnAWideScreenHomeAndSkipMoveOutwards) {
    restartAt(768, 1024);
    ASSERT_GT(mrXGap, 0.f);
    run(MahendiMacking::createScene());
    frames(1);
    scene = layerIn<MahendiMacking>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSkip()->getPosition(), Vec2(587 + mrXGap, 973));
    EXPECT_EQ(scene->getHomeSprite()->getPosition(), Vec2(55 - mrXGap, 973));
    EXPECT_EQ(scene->getKnob()->getPosition(), kKnobAt);
    tap(scene->toWorld(scene->getSkip()->getPosition()));
    EXPECT_EQ(dialogs.open.size(), 1u);
    tap(scene->toWorld(kKnobAt));
    EXPECT_TRUE(scene->getFire()->isVisible());
}

TEST_F(Making, EveryTouchUpWritesTheDropLine) {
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

}  // namespace
}  // namespace mehnditest
