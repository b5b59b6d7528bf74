// The bride dress-up's locked items and their rewarded video, completion, and the next, share and home
// buttons.
#include <string>
#include <vector>

#include "engine/PngWriter.h"
#include "engine/SettingsStore.h"
#include "screens/LevelScreen.h"
#include "tests/activities/BrideGroomTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace dressuptest {
namespace {

using namespace dressup;

class BrideCompletion : public DressupWorld<GirlDressup> {
protected:
    void SetUp() override {
        DressupWorld::SetUp();
        setUDint("levelNum9", 1);
        // As the first run seeds them: every category locked.
        for (int c = 1; c <= kBrideCategories; ++c)
            setUDfloat("GirlDressupLockedItem" + std::to_string(c), 0.f);
        WhichLevel = 9;
    }
    void chooseAll(int except = 0) {
        for (int c = 1; c <= kBrideCategories; ++c) {
            if (c != except) chooseItem(c, 1);
        }
    }
};

// The lipstick list: even items locked, one video frees all twenty now and in later visits; the other
// categories stay locked. The reward does not apply the item.
TEST_F(BrideCompletion, OneVideoUnlocksTheLipstickListForGood) {
    start();
    chooseCategory(3);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(lists().isLocked(3, n), n % 2 == 0) << n;
    tapItem(3, 4);
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "Get for free");
    EXPECT_EQ(dialogs.open.back().message, "Watch a video ad to get this for free");
    EXPECT_EQ(sparkles(), 0u);
    watchRewardedVideo();
    for (int n = 1; n <= 20; ++n) EXPECT_FALSE(lists().isLocked(3, n)) << n;
    EXPECT_FALSE(scene->isDone(3)) << "the player taps the item again";
    EXPECT_EQ(MaintainItem[6], 0);
    tapItem(3, 4);
    EXPECT_EQ(MaintainItem[6], 4);
    EXPECT_TRUE(lists().isLocked(4, 2));
    EXPECT_TRUE(lists().isLocked(8, 14));

    engine::SettingsStore::destroyInstance();  // what a restart reads from the file
    EXPECT_FLOAT_EQ(getUDfloat("GirlDressupLockedItem3"), 1.f);
    EXPECT_FLOAT_EQ(getUDfloat("GirlDressupLockedItem4"), 0.f);
    start();
    for (int n = 1; n <= 20; ++n) EXPECT_FALSE(lists().isLocked(3, n)) << n;
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(lists().isLocked(8, n), n % 2 == 0) << n;
}

// "No", or no video to show, leaves the item locked and unapplied.
TEST_F(BrideCompletion, NoOrNoVideoKeepsTheLock) {
    start();
    chooseCategory(5);
    tapItem(5, 2);
    dialogs.answerNegative();
    tapItem(5, 2);
    ads.ready["rewarded"] = false;
    dialogs.answerPositive();
    ASSERT_FALSE(dialogs.open.empty());
    EXPECT_EQ(dialogs.open.back().title, "Video Ad Unavailable");
    dialogs.answerNegative();
    isVideoWatch = true;  // a reward meant for nobody
    frames(2);
    EXPECT_TRUE(lists().isLocked(5, 2));
    EXPECT_FLOAT_EQ(getUDfloat("GirlDressupLockedItem5"), 0.f);
    EXPECT_EQ(MaintainItem[8], 0);
    EXPECT_FALSE(scene->isDone(5));
}

// A stored dress shows but does not count: category 2 still has to be chosen in this visit. Completion fires
// once, within 0.2 s of the last choice.
TEST_F(BrideCompletion, CompletionNeedsEveryCategoryOfThisVisitAndFiresOnce) {
    DressMaintain = 4;
    for (int k = 1; k <= 11; ++k) MaintainItem[k] = 1;
    start();
    EXPECT_EQ(scene->getDress()->getFileName(), "GirlDressup_Dress4.png");
    chooseAll(2);
    seconds(0.5);
    EXPECT_EQ(celebrations(), 0u);
    EXPECT_FALSE(scene->isCelebrated());
    EXPECT_FALSE(pulsing(scene->getNextSprite()));

    chooseCategory(2);
    tapItem(2, 3);
    seconds(0.2);
    EXPECT_EQ(celebrations(), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    EXPECT_TRUE(scene->isCelebrated());
    EXPECT_TRUE(pulsing(scene->getNextSprite()));
    EXPECT_TRUE(pulsing(scene->getShareSprite()));
    EXPECT_TRUE(scene->getNextSprite()->isVisible());

    tapItem(2, 5);
    chooseItem(7, 3);
    seconds(1.0);
    EXPECT_EQ(celebrations(), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
}

// Next and share work before completion; completion only makes them pulse. Next leads to the level
// increaseLevel chose, through the loading screen only when an interstitial is ready.
TEST_F(BrideCompletion, NextAndShareWorkFromTheStart) {
    zumbara::registerLevelScene(10, [] { return BoyDressup::createScene(); });
    setUDint("levelNum2", 1);
    for (int level = 3; level <= 8; ++level) setUDint("levelNum" + std::to_string(level), 1);
    start();
    EXPECT_EQ(WhichLevel, 10);

    tap(scene->getShareSprite()->getPosition());
    ASSERT_TRUE(gatetest::answerGate(true)) << "the share asks the parental gate";
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_TRUE(panels().mainPanel()->isVisible()) << "shown again right after the snapshot";
    EXPECT_TRUE(scene->getHomeSprite()->isVisible());
    EXPECT_TRUE(share.shared.empty());
    secondsWithEncoder(0.4);
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));

    tap(scene->getNextSprite()->getPosition());
    tap(scene->getNextSprite()->getPosition());
    EXPECT_EQ(tapSounds(), 2u);
    EXPECT_TRUE(inTransition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.2);
    EXPECT_NE(currentLayer<BoyDressup>(), nullptr);
}

TEST_F(BrideCompletion, HomeGoesToTheLevelScreenOnce) {
    start();
    tap(scene->getHomeSprite()->getPosition());
    tap(scene->getHomeSprite()->getPosition());
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.2);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace dressuptest
