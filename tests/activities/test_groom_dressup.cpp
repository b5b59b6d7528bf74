// The groom dress-up: creation (the banner, the stored look, increaseLevel on the last level), item taps
// without the tap sound, the category 2 / 6 rule, the locks, completion without category 6, home and share.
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

class GroomDressup : public DressupWorld<BoyDressup> {
protected:
    void SetUp() override {
        DressupWorld::SetUp();
        setUDint("levelNum10", 1);
        for (int c = 1; c <= kGroomCategories; ++c)
            setUDfloat("BoyDressupLockedItem" + std::to_string(c), 0.f);
        WhichLevel = 10;
    }
};

TEST_F(GroomDressup, CreationAsksForTheBannerAndHasNoNextButton) {
    start(false);
    EXPECT_EQ(ads.shown("top_banner"), 1u);
    EXPECT_EQ(scene->getNextSprite(), nullptr);
    EXPECT_TRUE(scene->getShareSprite()->isVisible());
    EXPECT_EQ(scene->getLogCounter(), 1);
    EXPECT_EQ(panels().sidePanel()->getPosition(), Vec2(1300, 529));
    seconds(2.4);
    chooseCategory(1, 0.3);
    EXPECT_NEAR(panels().sidePanel()->getPositionX(), 583 + mrXGap, 0.01f);
}

// The stored look at creation: categories 1 and 2 always show (item 1 when unset), 3 to 6 only when set.
TEST_F(GroomDressup, TheStoredLookShows) {
    struct Case {
        const char* name;
        int look[7];  // BoyDressupMaintain[0..6]
    };
    const Case cases[] = {
        {"nothing chosen", {0, 0, 0, 0, 0, 0, 0}},
        {"every piece", {0, 2, 3, 4, 5, 6, 7}},
        {"elements 1, 2 and 4 unset", {0, 0, 0, 1, 0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 7; ++k) BoyDressupMaintain[k] = c.look[k];
        start(false);
        for (int k = 1; k <= kGroomCategories; ++k) {
            SCOPED_TRACE("look " + std::to_string(k));
            const int m = c.look[k];
            EXPECT_EQ(scene->getLookSprite(k)->getFileName(),
                      numbered("BoyDressupUseItem%d_%d.png", k, m >= 1 ? m : 1));
            EXPECT_EQ(scene->getLookSprite(k)->isVisible(), m >= 1 || k <= 2);
        }
    }
    EXPECT_EQ(scene->getLookSprite(5)->depth(), 1);
}

// Thumbs play the tap sound; items never do, neither the first tap nor one on the pulsing item.
TEST_F(GroomDressup, ItemTapsAreSilentButSparkle) {
    start();
    for (int c = 1; c <= kGroomCategories; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        chooseCategory(c);
        EXPECT_EQ(tapSounds(), static_cast<size_t>(c));
        const size_t bursts = sparkles();
        tapItem(c, 3);
        tapItem(c, 3);
        EXPECT_EQ(tapSounds(), static_cast<size_t>(c));
        EXPECT_EQ(sparkles(), bursts + 1);
        EXPECT_EQ(scene->getLookSprite(c)->getFileName(), numbered("BoyDressupUseItem%d_%d.png", c, 3));
        EXPECT_TRUE(scene->getLookSprite(c)->isVisible());
        EXPECT_EQ(BoyDressupMaintain[c], 3);
    }
}

// A category 2 choice takes the category 6 piece off and clears its element; a later visit shows none, and a
// category 6 choice brings it back with category 2 kept.
TEST_F(GroomDressup, CategoryTwoTakesTheCategorySixPieceOff) {
    start();
    chooseItem(6, 5);
    EXPECT_TRUE(scene->getLookSprite(6)->isVisible());
    EXPECT_EQ(BoyDressupMaintain[6], 5);
    chooseItem(2, 1);
    EXPECT_FALSE(scene->getLookSprite(6)->isVisible());
    EXPECT_EQ(BoyDressupMaintain[6], 0);
    EXPECT_EQ(BoyDressupMaintain[2], 1);
    chooseCategory(1);  // other categories leave it alone
    tapItem(1, 1);
    EXPECT_FALSE(scene->getLookSprite(6)->isVisible());

    start();
    EXPECT_FALSE(scene->getLookSprite(6)->isVisible());
    chooseItem(6, 7);
    EXPECT_TRUE(scene->getLookSprite(6)->isVisible());
    EXPECT_TRUE(scene->getLookSprite(2)->isVisible());
    EXPECT_EQ(BoyDressupMaintain[2], 1);
}

// Categories 1 to 5 complete the level; category 6 is never asked for. Home and share pulse, once.
TEST_F(GroomDressup, CompletionWithoutCategorySix) {
    start();
    for (int c = 1; c <= 4; ++c) chooseItem(c, 1);
    seconds(0.5);
    EXPECT_EQ(celebrations(), 0u);
    chooseItem(5, 1);
    seconds(0.2);
    EXPECT_EQ(celebrations(), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    EXPECT_FALSE(scene->isDone(6));
    EXPECT_TRUE(pulsing(scene->getHomeSprite()));
    EXPECT_TRUE(pulsing(scene->getShareSprite()));
    chooseItem(6, 1);
    seconds(0.5);
    EXPECT_EQ(celebrations(), 1u);
    EXPECT_EQ(scene->getHomeSprite()->runningActionCount(), 1u) << "one pulse";
}

// After one video in category 4 its even items are free now and in later visits; the others stay locked.
TEST_F(GroomDressup, OneVideoUnlocksCategoryFourForGood) {
    start();
    chooseCategory(4);
    tapItem(4, 6);
    watchRewardedVideo();
    for (int n = 1; n <= kGroomItems; ++n) EXPECT_FALSE(lists().isLocked(4, n)) << n;
    EXPECT_EQ(BoyDressupMaintain[4], 0) << "the reward does not apply the item";
    EXPECT_TRUE(lists().isLocked(1, 2));

    engine::SettingsStore::destroyInstance();
    EXPECT_FLOAT_EQ(getUDfloat("BoyDressupLockedItem4"), 1.f);
    start();
    for (int c = 1; c <= kGroomCategories; ++c) {
        for (int n = 2; n <= kGroomItems; n += 2) EXPECT_EQ(lists().isLocked(c, n), c != 4) << c << " " << n;
    }
}

// increaseLevel at creation on the last level: a first completion opens the lowest locked level, or goes back
// to level 1 when all are open; a later one goes back to 1 and stores nothing.
TEST_F(GroomDressup, TheLastLevelLeadsToTheLowestLockedLevelOrBackToOne) {
    struct Case {
        const char* name;
        std::vector<int> open;
        bool completedBefore;
        int next;
    };
    const Case cases[] = {
        {"levels 1 to 4 open", {1, 2, 3, 4, 10}, false, 5},
        {"all open", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, 1},
        {"completed before", {1, 10}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int level = 1; level <= 10; ++level) {
            engine::SettingsStore::instance()->removeKey("levelNum" + std::to_string(level));
            engine::SettingsStore::instance()->removeKey("Complete" + std::to_string(level));
        }
        for (int level : c.open) setUDint("levelNum" + std::to_string(level), 1);
        if (c.completedBefore) setUDint("Complete10", 1);
        WhichLevel = 10;
        start(false);
        EXPECT_EQ(WhichLevel, c.next);
        EXPECT_EQ(getUDint("Complete10"), 1);
        EXPECT_EQ(getUDint("levelNum" + std::to_string(c.next)), 1);
        if (c.completedBefore) {
            EXPECT_EQ(getUDint("levelNum2"), 0) << "nothing opened";
        }
    }
}

TEST_F(GroomDressup, HomePulsesWhileItFadesToTheLevelScreen) {
    start();
    tap(scene->getHomeSprite()->getPosition());
    tap(scene->getHomeSprite()->getPosition());
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_EQ(scene->getHomeSprite()->getOpacity(), 254);
    EXPECT_TRUE(pulsing(scene->getHomeSprite()));
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.2);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
}

TEST_F(GroomDressup, ShareLeavesTheButtonsAndPanelsOutAndSharesOnce) {
    start();
    tap(scene->getShareSprite()->getPosition());
    ASSERT_TRUE(gatetest::answerGate(true)) << "the share asks the parental gate";
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_TRUE(panels().sidePanel()->isVisible());
    EXPECT_TRUE(panels().categoryList()->isVisible());
    secondsWithEncoder(0.4);
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
}

}  // namespace
}  // namespace dressuptest
