// The Spa's second half: the masks on the cover, the fruit pack, the steamer and the finale.
#include "engine/Button.h"
#include "engine/Layer.h"
#include "state/GameState.h"

#include <algorithm>
#include "screens/LoadingScreen.h"
#include "tests/activities/SpaTestSupport.h"

namespace spatest {
namespace {

constexpr Vec2 kBrushTip{-100, 160};
constexpr Vec2 kGlowTip{0, 160};

class SpaMasks : public SpaWorld {
protected:
    // Opens the popup with the fruit pack and chooses a fruit; returns once the slices rest in the bowl and
    // input is back on.
    void chooseFruit(int tag) {
        enterStage(6);
        makeActive(13);
        tap(tray(13));
        seconds(0.8);
        tap(kFruitBowlPositions[tag - 1]);
    }
    void waitForSlices() {
        seconds(1.1);
        EXPECT_FALSE(inputOn()) << "the popup closes without input";
        seconds(1.5);
        EXPECT_TRUE(inputOn());
    }
    // The glow wand over 18 spread drops, then the 2 s to the finale.
    void glowToFinale() {
        enterStage(13);
        spreadDrops();
        touchDown(tray(23));
        ASSERT_TRUE(spa->isHeld(SpaView::kSlotT23));
        for (int i = 0; i < kMaskThreshold; ++i) rub(spreadDrop(i) - kGlowTip);
        touchUp(spreadDrop(kMaskThreshold - 1) - kGlowTip);
        seconds(2.1);
    }
    bool coverClear() const {
        const engine::Texture* t = spa->getCover()->getTexture();
        for (int y = 0; y < t->pixelHeight(); ++y) {
            for (int x = 0; x < t->pixelWidth(); ++x) {
                if (t->pixelAt(x, y) >> 24) return false;
            }
        }
        return true;
    }
};

TEST_F(SpaMasks, AMaskCompletesAtTheEighteenthDistinctCheckpointWithTheCoverCleared) {
    enterStage(6);
    spreadDrops();
    touchDown(tray(12));
    ASSERT_TRUE(spa->isHeld(SpaView::kSlotT12));
    EXPECT_TRUE(spa->isCoverReady(1));
    EXPECT_TRUE(spa->getMask(1)->isVisible());
    EXPECT_EQ(coverAlpha({600, 1000}), 255) << "the snapshot covers the scene";

    for (int i = 0; i < kMaskThreshold - 1; ++i) rub(spreadDrop(i) - kBrushTip);
    EXPECT_EQ(spa->getStepCounter(), 17);
    EXPECT_EQ(spa->getDrop(0)->getTag(), 1);
    rub(spreadDrop(0) - kBrushTip);
    EXPECT_EQ(spa->getStepCounter(), 17) << "a counted drop does not count again";
    EXPECT_FALSE(coverClear());

    rub(spreadDrop(17) - kBrushTip);
    EXPECT_FALSE(spa->isHeld(SpaView::kSlotT12));
    EXPECT_EQ(spa->getStepCounter(), 0);
    for (int i = 0; i < kDropCount; ++i) EXPECT_EQ(spa->getDrop(i)->getTag(), -1) << "drop " << i;
    EXPECT_TRUE(coverClear()) << "cleared also where nobody rubbed";
    EXPECT_EQ(spa->getDirt(2)->getOpacity(), 200);
    EXPECT_EQ(spa->getTrayTool(12)->getOpacity(), kSpent);
    EXPECT_EQ(spa->getTrayTool(13)->getOpacity(), kActive);
    touchUp(spreadDrop(17) - kBrushTip);
}

// On the real drops one tip position meets several drops: the tip at (400, 580) covers the four drops
// around it. The move that completes a mask ends the count there; nothing carries over to the next mask.
TEST_F(SpaMasks, TheMoveThatCompletesAMaskCountsNothingForTheNext) {
    enterStage(6);
    for (int i = 0; i < kDropCount; ++i) {
        spa->getDrop(i)->stopActions();
        // At rest on their real points (the animation moves them down and back).
        spa->getDrop(i)->setScale(1.f);
        spa->getDrop(i)->setPosition(kDropPositions[i]);
    }
    const Vec2 cluster{400, 580};
    touchDown(tray(12));
    ASSERT_TRUE(spa->isHeld(SpaView::kSlotT12));
    // Which drops the tip meets at a point, from the tip's own box as a carry places it.
    engine::Sprite* tip = spa->getTip();
    const auto dropsUnder = [&](const Vec2& at) {
        const Vec2 was = tip->getPosition();
        tip->setPosition(at);
        tip->setScale(1.5f);
        std::vector<int> met;
        for (int i = 0; i < kDropCount; ++i) {
            if (tip->bounds().intersectsRect(spa->getDrop(i)->bounds())) met.push_back(i);
        }
        tip->setPosition(was);
        return met;
    };
    const std::vector<int> underCluster = dropsUnder(cluster);
    ASSERT_GE(underCluster.size(), 3u) << "the tip meets several drops at once";
    const auto inCluster = [&](int i) {
        return std::find(underCluster.begin(), underCluster.end(), i) != underCluster.end();
    };
    // The other drops first, each where the tip meets none of the cluster's, until the cluster brings the
    // step over its threshold with some to spare.
    for (int i = 0; i < kDropCount && spa->getStepCounter() < kMaskThreshold - 3; ++i) {
        const std::vector<int> met = dropsUnder(kDropPositions[i]);
        if (std::none_of(met.begin(), met.end(), inCluster)) rub(kDropPositions[i] - kBrushTip);
    }
    ASSERT_GE(spa->getStepCounter(), kMaskThreshold - 3);
    ASSERT_LT(spa->getStepCounter(), kMaskThreshold);
    for (int i : underCluster) ASSERT_EQ(spa->getDrop(i)->getTag(), -1) << "drop " << i;
    ASSERT_GT(spa->getStepCounter() + static_cast<int>(underCluster.size()), kMaskThreshold);

    rub(cluster - kBrushTip);
    EXPECT_EQ(spa->getTrayTool(12)->getOpacity(), kSpent) << "mask 1 completed";
    EXPECT_EQ(spa->getStepCounter(), 0) << "nothing of the completing move counts for the next step";
    for (int i = 0; i < kDropCount; ++i) EXPECT_EQ(spa->getDrop(i)->getTag(), -1) << "drop " << i;
    touchUp(cluster - kBrushTip);
}

TEST_F(SpaMasks, PuttingABrushBackTakesNoSecondSnapshot) {
    enterStage(6);
    touchDown(tray(12));
    // Stamps hang down and right of their point, 60 units square, along the stroke 160 above the finger.
    rub({400, 500});
    rub({440, 500});
    const Vec2 erased = Vec2(400, 500) + kBrushTip + Vec2(30, -30);
    const Vec2 untouched{600, 1000};
    EXPECT_EQ(coverAlpha(erased), 0);
    touchUp({440, 500});
    seconds(0.5);

    touchDown(tray(12));
    EXPECT_TRUE(spa->isHeld(SpaView::kSlotT12));
    EXPECT_EQ(coverAlpha(erased), 0) << "the erased part stays erased";
    EXPECT_EQ(coverAlpha(untouched), 255);
    touchUp(tray(12));
}

TEST_F(SpaMasks, ASecondFruitBowlTapDoesNothing) {
    chooseFruit(2);
    EXPECT_EQ(spa->getTrayTool(13)->getOpacity(), kSpent);
    const size_t taps = tapSounds();
    for (int tag = 1; tag <= kFruitCount; ++tag) EXPECT_EQ(spa->getFruitBowl(tag)->getOpacity(), kSpent);
    EXPECT_EQ(spa->getFruitSlice(0)->getFileName(), kFruits[1].left);
    EXPECT_EQ(spa->getEyeSlice(1)->getFileName(), kFruits[1].right);

    tap(kFruitBowlPositions[2]);
    EXPECT_EQ(tapSounds(), taps);
    EXPECT_EQ(spa->getFruitSlice(0)->getFileName(), kFruits[1].left);
    EXPECT_GT(spa->getFruitBowl(2)->runningActionCount(), 0u) << "the chosen bowl keeps pulsing";
    EXPECT_EQ(spa->getFruitBowl(3)->runningActionCount(), 0u);
    waitForSlices();
    EXPECT_EQ(spa->getFruitPopup()->getScale(), 0.f);
}

TEST_F(SpaMasks, AFruitSliceIsRefusedByAnOccupiedEyeAndTakenByTheOther) {
    chooseFruit(1);
    waitForSlices();
    const Vec2 overLeftEye{220, 620}, overRightEye{380, 620};

    touchDown(kFruitSliceRest[0]);
    ASSERT_TRUE(spa->isHeld(SpaView::kSlotFruitLeft));
    rub(overLeftEye);
    EXPECT_EQ(spa->getEyeSlice(0)->getOpacity(), 255);
    EXPECT_EQ(spa->getFruitSlice(0)->getOpacity(), 0);
    EXPECT_EQ(spa->getTrayTool(14)->getOpacity(), kSpent) << "one slice laid: the shower still waits";
    touchUp(overLeftEye);

    touchDown(kFruitSliceRest[1]);
    ASSERT_TRUE(spa->isHeld(SpaView::kSlotFruitRight));
    rub(overLeftEye, 3);
    EXPECT_TRUE(spa->isHeld(SpaView::kSlotFruitRight)) << "the left eye already holds a slice";
    EXPECT_EQ(spa->getFruitSlice(1)->getOpacity(), 255);
    rub(overRightEye);
    EXPECT_FALSE(spa->isHeld(SpaView::kSlotFruitRight));
    EXPECT_EQ(spa->getEyeSlice(1)->getOpacity(), 255);
    EXPECT_EQ(spa->getStepCounter(), 0);
    EXPECT_EQ(spa->getTrayTool(14)->getOpacity(), kActive);
    touchUp(overRightEye);
    EXPECT_EQ(spa->getEye()->getFileName(), "SpaView_CharecterEB.png") << "the fruit keeps the eyes shut";
}

// One step of 5 % per 0.8 s of the sound timer, and only with the steamer over the face.
TEST_F(SpaMasks, TheSteamerWaitsForTheSoundTimerAndTheFace) {
    enterStage(12);
    touchDown(tray(22));
    ASSERT_TRUE(spa->isHeld(SpaView::kSlotT22));
    EXPECT_TRUE(spa->getProgressBack()->isVisible());
    const Vec2 overFace{325, 600}, offFace{600, 60};
    rub(overFace);
    seconds(0.6);
    EXPECT_FLOAT_EQ(spa->getProgressBar()->getPercentage(), 5.f);
    rub(overFace, 2);  // 0.6 s: the timer still runs
    seconds(0.5);
    EXPECT_FLOAT_EQ(spa->getProgressBar()->getPercentage(), 5.f);
    rub(offFace, 2);  // idle timer, but off the face
    seconds(0.6);
    EXPECT_FLOAT_EQ(spa->getProgressBar()->getPercentage(), 5.f);
    rub(overFace);
    seconds(0.6);
    EXPECT_FLOAT_EQ(spa->getProgressBar()->getPercentage(), 10.f);

    touchUp(overFace);
    EXPECT_FALSE(audio->isEffectActive(spa->getDryerSoundId()));
    EXPECT_TRUE(spa->getProgressBack()->isVisible()) << "the meter stays with its percentage";
}

TEST_F(SpaMasks, TheGlowWandEndsTheLevelWithTheFinale) {
    glowToFinale();
    EXPECT_EQ(spa->getTrayTool(23)->getOpacity(), kSpent);
    EXPECT_EQ(spa->getDirt(2)->getOpacity(), 0);
    EXPECT_GE(played("lazer.mp3"), 1u);
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    EXPECT_EQ(spa->getLips()->getFileName(), "SpaView_CharecterLips2.png");
    const engine::ParticleSystem* glow = nullptr;
    for (engine::Node* child : spa->getChildren()) {
        auto* system = dynamic_cast<engine::ParticleSystem*>(child);
        const std::string file = system ? system->getSourceFile() : "";
        if (file.size() >= 18 && file.compare(file.size() - 18, 18, "ViewComplete.plist") == 0) glow = system;
    }
    ASSERT_NE(glow, nullptr) << "the finale's sparkle";
    EXPECT_EQ(glow->depth(), 10);
    EXPECT_EQ(glow->getPosition(), spa->getMask(3)->getPosition());
    EXPECT_EQ(getUDint("Complete1"), 1);
    EXPECT_EQ(getUDint("levelNum2"), 1);
    EXPECT_EQ(WhichLevel, 2);
    engine::Sprite* next = spa->getNextSprite();
    EXPECT_TRUE(next->isVisible());
    EXPECT_GT(next->runningActionCount(), 0u) << "the next sprite pulses";

    // No makeup scene yet and no interstitial: the next sprite answers with its sound and goes nowhere.
    tap(next->getPosition());
    EXPECT_EQ(next->getOpacity(), kSpent);
    EXPECT_FALSE(inTransition());
}

// Level 2 opened by a video: the finale opens level 3, and the next sprite still leads to the level after
// this one, open already, on both routes.
class SpaNextRoute : public SpaMasks, public ::testing::WithParamInterface<bool> {};

TEST_P(SpaNextRoute, NextFollowsTheLevelTheFinaleSelected) {
    const bool interstitial = GetParam();
    for (int level = 2; level <= 3; ++level) {
        zumbara::registerLevelScene(level, [level] {
            engine::Scene* scene = engine::Scene::create();
            engine::Layer* layer = engine::Layer::create();
            layer->setTag(level);
            scene->addChild(layer);
            return scene;
        });
    }
    setUDint("levelNum2", 1);
    isMainScreen = true;
    glowToFinale();
    EXPECT_EQ(WhichLevel, 3);
    ads.ready[AdsHelper::FullScreenAd] = interstitial;
    tap(spa->getNextSprite()->getPosition());
    seconds(interstitial ? 7.5 : 1.1);
    ASSERT_FALSE(inTransition());
    const engine::Layer* layer = layerIn<engine::Layer>(running());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 2);
    EXPECT_EQ(WhichLevel, 2);
}

INSTANTIATE_TEST_SUITE_P(DirectAndThroughTheLoadingScreen, SpaNextRoute, ::testing::Bool());

TEST_F(SpaMasks, NextWithAnInterstitialReadyGoesThroughTheLoadingScreen) {
    glowToFinale();
    ads.ready[AdsHelper::FullScreenAd] = true;
    tap(spa->getNextSprite()->getPosition());
    EXPECT_TRUE(inTransition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
}

}  // namespace
}  // namespace spatest

namespace spatest {
namespace {

// The fruit popup on a tablet, where the fitted layer leaves 106 units of room on each side and the home
// button sits in that room.
class SpaPopupOnATablet : public SpaWorld {
protected:
    SpaPopupOnATablet() {
        screenWidth = 768;
        screenHeight = 1024;
    }
    // Taps a point of the Spa's layer, wherever the tablet puts it.
    void tapLayer(const Vec2& p) { tap(spa->toWorld(p)); }
};

TEST_F(SpaPopupOnATablet, TheBackdropCoversTheWholeScreenAndHomeUnderItDoesNothing) {
    enterStage(6);
    makeActive(13);
    tapLayer(tray(13));
    seconds(0.8);
    ASSERT_EQ(spa->getFruitPopup()->getScale(), 1.f);

    // The backdrop's box, in the screen's design units, holds the whole screen.
    const engine::Node* backdrop = spa->getFruitPopup()->getChildren().front();
    const engine::Rect box = backdrop->bounds();
    const Vec2 low = spa->getFruitPopup()->toWorld(box.origin);
    const Vec2 high = spa->getFruitPopup()->toWorld(box.origin + Vec2(box.size.width, box.size.height));
    EXPECT_LE(low.x, 0.f);
    EXPECT_LE(low.y, 0.f);
    EXPECT_GE(high.x, 640.f);
    EXPECT_GE(high.y, 1136.f);

    const size_t taps = tapSounds();
    tapNode(spa->getHomeSprite());
    frames(2);
    EXPECT_FALSE(inTransition()) << "home answered a touch the backdrop should have stopped";
    EXPECT_EQ(spa->getHomeSprite()->getOpacity(), 255);
    EXPECT_EQ(tapSounds(), taps);

    // The bowls above the backdrop still answer.
    tapLayer(kFruitBowlPositions[0]);
    EXPECT_EQ(tapSounds(), taps + 1);
}

}  // namespace
}  // namespace spatest
