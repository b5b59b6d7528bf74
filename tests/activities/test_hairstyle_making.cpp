// The hairstyle making: the stroke table of every style played by drags, the strokes that must not count,
// the end of a stroke as soon as the dots meet, the level counted once, and the scene's frame routes.
#include <cmath>
#include <string>

#include "activities/hairstyle/HairStyleSelection.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "state/GameState.h"
#include "tests/activities/HairStyleTestSupport.h"

namespace hairtest {
namespace {

class HairMaking : public HairWorld {};

// The table holds N - 1 strokes for each style, numbered from 1 without a gap, and each is drawn with the
// arrow exactly as the table's rows and carry-over rules say.
class EveryStyle : public HairWorld, public ::testing::WithParamInterface<int> {};

TEST_P(EveryStyle, EachStrokeIsADragAlongItsArrowAndTheLastCountsTheLevelOnce) {
    const int style = GetParam();
    int rows = 0;
    for (const StrokeRow& row : kStrokes) rows += row.style == style;
    const int pictures = kStyles[style - 1].pictures;
    ASSERT_EQ(rows, pictures - 1);
    for (int s = 1; s < pictures; ++s) ASSERT_NE(strokeRow(style, s), nullptr) << "stroke " << s;

    startView(style);
    EXPECT_EQ(view->getPictureCount(), pictures);
    float rotation = kStyles[style - 1].turnedComb ? kTurn : 0.f;
    bool mirrored = false;
    for (int s = 1; s < pictures; ++s) {
        const StrokeRow& row = *strokeRow(style, s);
        if (row.rotation != kKeep) rotation = row.rotation;
        if (row.shape == Shape::B) mirrored = false;
        if (row.shape == Shape::C) mirrored = true;
        engine::Sprite* arrow = view->getArrow();
        SCOPED_TRACE("style " + std::to_string(style) + " stroke " + std::to_string(s));
        ASSERT_TRUE(arrow->isVisible());
        EXPECT_EQ(arrow->getPosition(), row.position);
        EXPECT_FLOAT_EQ(arrow->getRotation(), rotation);
        EXPECT_EQ(arrow->isFlippedX(), mirrored);
        // A straight stroke keeps the mirroring of the curved one before it (not only where marked A-prime).
        EXPECT_TRUE(row.shape != Shape::APrime || mirrored);
        EXPECT_EQ(view->getStartDot()->getPosition(), shapeInfo(row.shape).start);
        EXPECT_EQ(view->getEndDot()->getPosition(), shapeInfo(row.shape).end);
        EXPECT_FALSE(getUDint("Complete5") == 1) << "the level is not done before the last stroke";
        drawStroke();
        ASSERT_EQ(view->getStep(), s + 1);
    }
    EXPECT_FALSE(view->getArrow()->isVisible());
    EXPECT_TRUE(view->getNextSprite()->isVisible());
    EXPECT_EQ(getUDint("Complete5"), 1);
    EXPECT_EQ(getUDint("levelNum6"), 1);
    EXPECT_EQ(WhichLevel, 6);
    // Strokes after the last one take nothing and do not count the level again (which would move on to 7).
    const Vec2 lastStart = startOnScreen();
    touchDown(lastStart);
    moveTo(lastStart, endOnScreen(), 12);
    touchUp(endOnScreen());
    seconds(1.5);
    EXPECT_EQ(view->getStep(), pictures);
    EXPECT_EQ(WhichLevel, 6);
    EXPECT_FLOAT_EQ(view->getMainPanel()->getPositionX(), mrXGap + kMainPanelX);
}

INSTANTIATE_TEST_SUITE_P(Styles, EveryStyle, ::testing::Range(1, kStyleCount + 1));

TEST_F(HairMaking, EachStrokeShowsTheNextHairPictureAndTheCombLeavesOnce) {
    startView(3);
    engine::Texture* step1 = view->getHair()->getTexture();
    drawStroke();
    EXPECT_NE(view->getHair()->getTexture(), step1);
    EXPECT_EQ(view->getHair()->getTexture(),
              engine::SceneManager::instance()->getTextureCache()->addImage("HairStyleView_HS3_Step2.png"));
    seconds(2.0);
    EXPECT_FLOAT_EQ(view->getComb()->getPositionY(), kCombAt.y + kCombLeaves.y);
    drawStroke();
    seconds(2.0);
    EXPECT_FLOAT_EQ(view->getComb()->getPositionY(), kCombAt.y + kCombLeaves.y)
        << "the comb does not come back";
}

// Strokes that must leave the hair as it is, with the trail wiped and the start dot back at its start.
struct Miss {
    const char* name;
    // Touches in the arrow's space of style 3 stroke 1 (straight, start (101, 241), end (100, 26)).
    std::vector<Vec2> path;  // the first point is the touch down, the rest moves
    bool lift;
};

void PrintTo(const Miss& m, std::ostream* os) {
    *os << m.name;
}

class Misses : public HairWorld, public ::testing::WithParamInterface<Miss> {};

TEST_P(Misses, DrawNothingAndKeepTheStroke) {
    startView(3);
    const Miss& miss = GetParam();
    touchDown(onArrow(miss.path[0]));
    for (size_t i = 1; i < miss.path.size(); ++i) {
        touchMove(onArrow(miss.path[i]));
        frames(1);
    }
    if (miss.lift) touchUp(onArrow(miss.path.back()));
    EXPECT_EQ(view->getStep(), 1);
    EXPECT_FALSE(view->isCombing());
    EXPECT_TRUE(trailClear());
    EXPECT_EQ(view->getStartDot()->getPosition(), shapeInfo(Shape::A).start);
    EXPECT_EQ(played("particle1.mp3"), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Strokes, Misses, ::testing::Values(
    //   name                       path (arrow space)                                                   lift
    Miss{"StartsBesideTheStartDot", {{101, 180}, {101, 150}, {100, 100}, {100, 60}, {100, 26}},          true},
    Miss{"LeavesTheArrowForOneMove", {{101, 241}, {101, 200}, {400, 200}, {101, 150}, {100, 60}, {100, 26}}, true},
    Miss{"LiftedHalfWay",            {{101, 241}, {101, 200}, {101, 160}, {101, 130}},                    true},
    // Lost the moment the finger leaves, whichever side it leaves by, before any lift.
    Miss{"LeavesBesideStillDown",   {{101, 241}, {101, 200}, {450, 200}},                                 false},
    Miss{"LeavesPastTheEndStillDown", {{101, 241}, {101, 200}, {101, 120}, {101, -300}},                 false},
    Miss{"LeavesBehindTheStartStillDown", {{101, 241}, {101, 200}, {101, 700}},                         false}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HairMaking, TheTrailFollowsTheFingerWhileAStrokeIsDrawn) {
    startView(3);
    const Vec2 from = startOnScreen();
    const Vec2 half = onArrow({101, 140});
    touchDown(from);
    EXPECT_TRUE(view->isCombing());
    moveTo(from, half, 6);
    EXPECT_GT(trailAlpha(onArrow({101, 180})), 0) << "behind the finger";
    EXPECT_EQ(trailAlpha(onArrow({100, 60})), 0) << "not ahead of it";
    EXPECT_TRUE(view->getHint(2)->getHand()->getPositionX() == HintHelper::kParkedX);
    touchUp(half);
    EXPECT_TRUE(trailClear());
}

// The stroke ends when the start dot's box (48 units) meets the end dot's (36 units): their centres closer
// than 42 on both axes, wherever the finger went on the way.
struct Meet {
    const char* name;
    Vec2 last;  // the final move, in the arrow's space (end dot of the curved stroke at (49, 49))
    bool finishes;
};

void PrintTo(const Meet& m, std::ostream* os) {
    *os << m.name;
}

class Meets : public HairWorld, public ::testing::WithParamInterface<Meet> {};

TEST_P(Meets, TheEndIsReachedAsSoonAsTheDotsMeet) {
    startView(3);
    drawStroke();
    drawStroke();
    ASSERT_EQ(strokeRow(3, 3)->shape, Shape::B);
    ASSERT_EQ(view->getStep(), 3);
    // A straight line across the curve.
    const Vec2 from = startOnScreen();
    touchDown(from);
    moveTo(from, onArrow(GetParam().last), 8);
    EXPECT_EQ(view->getStep(), GetParam().finishes ? 4 : 3);
    touchUp(onArrow(GetParam().last));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dots, Meets, ::testing::Values(
    //   name                    last move     finishes
    Meet{"OnTheEndDot",          {49, 49},     true},
    Meet{"BoxesOverlapBy1",      {90, 90},     true},
    Meet{"BoxesApartAbove",      {49, 92},     false},
    Meet{"BoxesApartBeside",     {93, 49},     false}),
    [](const ::testing::TestParamInfo<Meet>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HairMaking, TheNextArrowTakesNoStrokeBeforeItIsShown) {
    startView(3);
    const Vec2 end = endOnScreen();
    drawStroke();
    ASSERT_EQ(view->getStep(), 2);
    // Style 3 strokes 1 and 2 are both straight; draw 1 again at once, before the 0.3 s.
    view->getArrow()->setVisible(false);
    touchDown(end);
    moveTo(end, end + Vec2(0, -5), 3);
    touchUp(end + Vec2(0, -5));
    EXPECT_EQ(view->getStep(), 2);
}

TEST_F(HairMaking, PicturesNoNodeUsesAreReleasedBeforeTheLayout) {
    engine::TextureCache* cache = engine::SceneManager::instance()->getTextureCache();
    ASSERT_NE(cache->addImage("loadbg.jpg"), nullptr);
    frames(1);  // the frame's release pool lets go of the new texture
    startView(1);
    EXPECT_EQ(cache->getTextureForKey("loadbg.jpg"), nullptr);
    EXPECT_NE(cache->getTextureForKey("HairStyleView_HS1_Step1.png"), nullptr);
}

// A step's picture is shown once: the longest style keeps at most the step shown and the one before it, not
// all thirty-two to the end of the scene.
TEST_F(HairMaking, TheStepsLeftBehindLetTheirPicturesGo) {
    startView(7);
    engine::TextureCache* cache = engine::SceneManager::instance()->getTextureCache();
    const auto stepsHeld = [cache] {
        int held = 0;
        for (int step = 1; step <= 32; ++step) {
            const std::string name = "HairStyleView_HS7_Step" + std::to_string(step) + ".png";
            held += cache->getTextureForKey(name) != nullptr;
        }
        return held;
    };
    finishStyle();
    ASSERT_EQ(view->getStep(), 32);
    EXPECT_LE(stepsHeld(), 2);
    EXPECT_NE(cache->getTextureForKey("HairStyleView_HS7_Step32.png"), nullptr);
}

TEST_F(HairMaking, AStyleOutsideTheEightMakesTheFirst) {
    startView(HairStyleSelection::kHomeTag);
    EXPECT_EQ(view->getStyle(), 1);
    EXPECT_EQ(view->getPictureCount(), 19);
}

TEST_F(HairMaking, TheBackKeyGoesBackToTheSelectionAndHomeToTheLevelScreen) {
    startView(2);
    backKey();
    dialogs.answerPositive();
    seconds(0.6);
    EXPECT_NE(layerIn<HairStyleSelection>(running()), nullptr);
}

TEST_F(HairMaking, HomeGoesToTheLevelScreenOnce) {
    startView(2);
    tapNode(view->getHomeSprite());
    tapNode(view->getHomeSprite());
    EXPECT_EQ(tapSounds(), 1u);
    seconds(1.1);
    EXPECT_NE(layerIn<LevelScreen>(running()), nullptr);
}

TEST_F(HairMaking, ASecondFingerNeitherDrawsNorBreaksTheStroke) {
    startView(3);
    const Vec2 from = startOnScreen(), to = endOnScreen();
    touchDown(from, 1);
    touchDown({600, 200}, 2);
    touchMove({620, 100}, 2);
    moveTo(from, from + (to - from) * 0.5f, 4);
    touchUp({620, 100}, 2);
    EXPECT_TRUE(view->isCombing());
    touchMove(to, 1);
    touchUp(to, 1);
    EXPECT_EQ(view->getStep(), 2);
}

// The next button shows at the last stroke and leads on to the level then open, through the loading screen
// when an interstitial is ready.
TEST_F(HairMaking, NextLeadsToTheFollowingLevel) {
    zumbara::registerLevelScene(6, [] { return HairStyleSelection::createScene(); });
    startView(3);
    EXPECT_FALSE(view->getNextSprite()->isVisible());
    finishStyle();
    ASSERT_TRUE(view->getNextSprite()->isVisible());
    tapNode(view->getNextSprite());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.1);
    EXPECT_NE(layerIn<HairStyleSelection>(running()), nullptr);
}

TEST_F(HairMaking, NextGoesThroughTheLoadingScreenWhenAnInterstitialIsReady) {
    startView(3);
    finishStyle();
    ads.ready["next_level"] = true;
    tapNode(view->getNextSprite());
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    seconds(0.6);
    EXPECT_NE(layerIn<LoadingScreen>(running()), nullptr);
}

}  // namespace
}  // namespace hairtest

namespace hairtest {
namespace {

// The eight styles made one after another in one visit, each left by the back key's "Yes" to the selection:
// only level 5 is recorded and only level 6 opened, and next then leads to level 6.
TEST_F(HairMaking, EightStylesInOneVisitRecordOnlyThisLevel) {
    zumbara::registerLevel({.level = 5,
                            .firstScene = [] { return HairStyleSelection::createScene(); },
                            .scenes = {typeid(HairStyleSelection), typeid(HairStyleView)}});
    zumbara::registerLevel({.level = 6, .firstScene = [] { return engine::sceneWith<engine::Layer>(); }});
    run(zumbara::createLevelScene(5));
    frames(1);
    for (int style = 1; style <= kStyleCount; ++style) {
        SCOPED_TRACE(style);
        auto* selection = layerIn<HairStyleSelection>(running());
        ASSERT_NE(selection, nullptr);
        seconds(1.5);
        selection->ItemtouchEvent(style);
        seconds(1.9);
        view = layerIn<HairStyleView>(running());
        ASSERT_NE(view, nullptr);
        finishStyle();
        if (style == kStyleCount) break;
        backKey();
        dialogs.answerPositive();
        seconds(0.6);
    }
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(getUDint(zumbara::completeKey(level)), level == 5 ? 1 : 0) << "Complete" << level;
        EXPECT_EQ(getUDint(zumbara::levelKey(level)), level <= 6 ? 1 : 0) << "levelNum" << level;
    }
    tapNode(view->getNextSprite());
    seconds(1.1);
    EXPECT_EQ(WhichLevel, 6);
    EXPECT_EQ(layerIn<HairStyleView>(running()), nullptr);
    EXPECT_EQ(layerIn<HairStyleSelection>(running()), nullptr);
}

}  // namespace
}  // namespace hairtest
