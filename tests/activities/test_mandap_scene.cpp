// The mandap's own parts: level 8 counted at entry, the fire that never stops, the thumbnail that hops when
// tapped, the next sprite's routes and the shared picture without the buttons and the panel.
#include <algorithm>
#include <vector>

#include "screens/LoadingScreen.h"
#include "tests/activities/DecorationTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace decotest {
namespace {

using MandapScene = DecorationWorld;

// The cast gives null for a scene of another type, and callers use the result unchecked, so call
// it only after enter(kMandap).
MandapDecoration* mandap(DesignCycler* scene) {
    return dynamic_cast<MandapDecoration*>(scene);
}

TEST_F(MandapScene, EnteringCountsLevelEightAndTheFireBurnsOn) {
    enter(kMandap);
    // Nothing has been tapped yet, so entering alone must have written these values.
    EXPECT_EQ(getUDint("Complete8"), 1);
    EXPECT_EQ(getUDint("levelNum9"), 1);
    EXPECT_EQ(WhichLevel, 9);
    engine::Sprite* fire = mandap(scene)->getFire();
    std::vector<std::string> seen;
    // Samples are 0.2 s apart, so six of them span one 1.2 s loop, and sample 12 falls at 2.4 s,
    // two loops after sample 0.
    for (int i = 0; i < 14; ++i) {
        seen.push_back(fire->getFileName());
        seconds(0.2);
    }
    const std::vector<std::string> firstLoop(seen.begin(), seen.begin() + 6);
    // Sorting drops the order: the check asks that each of the six pictures shows once, whichever
    // one the first sample catches.
    std::vector<std::string> sorted = firstLoop;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"MD_HvanFire1.png", "MD_HvanFire2.png", "MD_HvanFire3.png",
                                                "MD_HvanFire4.png", "MD_HvanFire5.png", "MD_HvanFire6.png"}));
    EXPECT_EQ(seen[12], seen[0]) << "loops every 1.2 s";
}

TEST_F(MandapScene, ATappedThumbnailHopsDownAndBack) {
    enter(kMandap);
    engine::Button* button = scene->getCategoryButton(5);
    tapCategory(5);
    // The first wait reaches the low point of the hop, hence the tolerance; by 0.42 s in all the
    // scale must be back at exactly 1.
    seconds(0.2);
    EXPECT_NEAR(button->getScale(), 0.85f, 0.01f);
    seconds(0.22);
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);
}

TEST_F(MandapScene, NextLeadsToLevelNineOrThroughTheLoadingScreen) {
    bool built = false;
    // The flag proves that the factory registered for level 9 was called by the tap.
    zumbara::registerLevelScene(9, [&built] {
        built = true;
        return engine::Scene::create();
    });
    enter(kMandap);
    tap(scene->getNextSprite()->getPosition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    EXPECT_TRUE(built);

    // A fresh scene takes the other route: with a full-screen ad ready, the fade lasts 0.5 s, and
    // waiting 0.7 s lets it end before the current layer is read.
    enter(kMandap);
    ads.ready[AdsHelper::FullScreenAd] = true;
    tap(scene->getNextSprite()->getPosition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    seconds(0.7);
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
}

TEST_F(MandapScene, TheSharedPictureLeavesTheButtonsAndThePanelOut) {
    enter(kMandap);
    for (int c = 1; c <= kMandap.categories; ++c) change(c);
    seconds(0.3);
    const std::vector<engine::Node*> hidden = scene->shareHiddenNodes();
    for (engine::Node* node : std::vector<engine::Node*>{scene->getHomeSprite(), scene->getNextSprite(),
                                                         scene->getShareSprite(), scene->getBottomPanel()}) {
        // Only membership is checked, so the list may hold further nodes.
        EXPECT_NE(std::find(hidden.begin(), hidden.end(), node), hidden.end());
    }
    tap(scene->getShareSprite()->getPosition());
    ASSERT_TRUE(gatetest::answerGate(true)) << "the share asks the parental gate";
    for (engine::Node* node : hidden) EXPECT_TRUE(node->isVisible());
    secondsWithEncoder(0.3);
    EXPECT_EQ(share.shared, std::vector<std::string>{"Zumbara.png"});
}

}  // namespace
}  // namespace decotest
