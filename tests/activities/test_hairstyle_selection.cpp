// The hairstyle selection: eight styles that glide in, a choice that goes into HairStyleNo and on to the
// making scene with input off meanwhile, and the home button that leaves 9 behind.
#include "activities/hairstyle/HairStyleSelection.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "screens/LevelScreen.h"
#include "state/GameState.h"
#include "tests/activities/HairStyleTestSupport.h"

namespace hairtest {
namespace {

class HairSelection : public HairWorld {
protected:
    void SetUp() override {
        HairWorld::SetUp();
        // As the app registers it; the playthroughs go through the app's own table.
        zumbara::registerLevelScene(5, [] { return HairStyleSelection::createScene(); });
        engine::Scene* scene = zumbara::createLevelScene(5);
        ASSERT_NE(scene, nullptr);
        run(scene);
        frames(1);
        selection = layerIn<HairStyleSelection>(running());
        ASSERT_NE(selection, nullptr);
        // The list shows its right end, then glides to its left end from 1 s to 2 s.
        EXPECT_NEAR(selection->getStyleList()->getScrolledPercentHorizontal(), 100.f, 0.01f);
        seconds(2.2);
        EXPECT_NEAR(selection->getStyleList()->getScrolledPercentHorizontal(), 0.f, 0.01f);
    }
    HairStyleSelection* selection = nullptr;
};

TEST_F(HairSelection, AChoiceGoesIntoHairStyleNoAndOnToTheMakingWithNoSecondChoice) {
    tapNode(selection->getStyleButton(4));
    EXPECT_EQ(HairStyleNo, 4);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(played("particle1.mp3"), 1u);
    // A second finger during the 0.7 s changes nothing.
    tapNode(selection->getStyleButton(2));
    tapNode(selection->getHomeButton());
    EXPECT_EQ(HairStyleNo, 4);
    seconds(0.6);
    EXPECT_EQ(current(), running()) << "no change before 0.7 s";
    seconds(0.2);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.1);
    EXPECT_TRUE(inputOn());
    auto* view = layerIn<HairStyleView>(running());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getStyle(), 4);
    EXPECT_EQ(view->getArrow()->getPosition(), kArrowTurnedAt);
}

TEST_F(HairSelection, TheSecondPageIsReachedByDraggingTheList) {
    touchDown({600, 500});
    for (float x : {580.f, 300.f, 0.f, -150.f}) {
        touchMove({x, 500});
        frames(2);
    }
    seconds(0.5);
    touchUp({-150, 500});
    seconds(0.5);
    tapNode(selection->getStyleButton(7));
    EXPECT_EQ(HairStyleNo, 7);
}

TEST_F(HairSelection, HomeLeavesNineInHairStyleNoAndGoesToTheLevelScreen) {
    HairStyleNo = 3;
    tapNode(selection->getHomeButton());
    EXPECT_EQ(HairStyleNo, 9);
    EXPECT_FALSE(inputOn());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.1);
    EXPECT_NE(layerIn<LevelScreen>(running()), nullptr);
    EXPECT_EQ(HairStyleNo, 9);
}

}  // namespace
}  // namespace hairtest
