// Stored progress: the access functions and increaseLevel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/Files.h"
#include "engine/SettingsStore.h"
#include "state/GameState.h"

namespace fs = std::filesystem;

namespace {

// Checks the stored progress through a real settings file in a temporary directory. Each test
// starts with no file, no live store and reset globals. The access functions are tested by
// dropping the store, so that the next read has to come from disk, and increaseLevel by seeding
// level keys, running it once and comparing the global level, the keys and whether anything was
// written.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("zb_state_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        // The store is a singleton that outlives a test, so it is dropped before the path changes;
        // the next instance() call then starts from the new directory.
        engine::SettingsStore::destroyInstance();
        engine::Files::instance()->setWritablePath(dir_.string());
        zumbara::resetGameState();
    }
    void TearDown() override {
        engine::SettingsStore::destroyInstance();
        engine::Files::destroyInstance();
        fs::remove_all(dir_);
    }
    engine::SettingsStore* store() { return engine::SettingsStore::instance(); }
    fs::path dir_;
};

TEST_F(GameStateTest, EverySetIsFlushedAndAbsentKeysReadAsDefaults) {
    EXPECT_FALSE(getUDbool("is_sound_off"));
    EXPECT_EQ(getUDint("levelNum5"), 0);
    EXPECT_EQ(getUDfloat("MakeupLockedItem1"), 0.f);
    setUDbool("is_sound_off", true);
    setUDint("levelNum5", 1);
    setUDfloat("MakeupLockedItem1", 1.f);
    // A fresh store reads the file: each set reached it on its own.
    engine::SettingsStore::destroyInstance();
    EXPECT_TRUE(getUDbool("is_sound_off"));
    EXPECT_EQ(getUDint("levelNum5"), 1);
    EXPECT_EQ(getUDfloat("MakeupLockedItem1"), 1.f);
}

TEST_F(GameStateTest, LockKeysWrittenAsFloatsReadAsBools) {
    setUDfloat("GirlDressupLockedItem2", 1.f);
    setUDfloat("GirlDressupLockedItem3", 0.f);
    EXPECT_TRUE(getUDbool("GirlDressupLockedItem2"));
    EXPECT_FALSE(getUDbool("GirlDressupLockedItem3"));
    EXPECT_FALSE(getUDbool("GirlDressupLockedItem4"));
}

// The indexes pin the family sizes: 11 makeup keys (0 to 10), 8 girl (11 to 18), 6 boy (19 to 24),
// 3 hairstyle (25 to 27) and 1 mahendi (28), 29 in all.
TEST_F(GameStateTest, TheLockKeysAreTheTwentyNineOfTheFiveFamiliesInOrder) {
    const std::vector<std::string> keys = zumbara::lockKeys();
    ASSERT_EQ(keys.size(), 29u);
    EXPECT_EQ(keys.front(), "MakeupLockedItem1");
    EXPECT_EQ(keys[10], "MakeupLockedItem11");
    EXPECT_EQ(keys[11], "GirlDressupLockedItem1");
    EXPECT_EQ(keys[19], "BoyDressupLockedItem1");
    EXPECT_EQ(keys[25], "HairstyleLockedItem1");
    EXPECT_EQ(keys.back(), "MahendiLockedItem1");
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

// increaseLevel: levels open and completed before, the level played, and what follows.
struct LevelCase {
    const char* name;
    std::set<int> open;
    std::set<int> completed;
    int level;
    int expectedLevel;
    std::set<int> expectedOpen;
    // Compared with whether any write at all happened, so false means that replaying a completed
    // level leaves the store untouched.
    bool storesCompletion;
};

// A first completion goes to the level it opens: with 9 the only gap, finishing 10 leads to 9, and
// with no gap it leads to 1. A repeat just goes to the next number, 10 wrapping to 1.
TEST_F(GameStateTest, IncreaseLevelMovesOnAndOpensTheLowestLockedLevel) {
    const std::set<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const LevelCase cases[] = {
        {"first completion opens the next level", {1, 2, 3}, {1, 2}, 3, 4, {1, 2, 3, 4}, true},
        {"the lowest locked level, not the one after a video-opened level",
         {1, 2, 3, 6},
         {1, 2},
         3,
         4,
         {1, 2, 3, 4, 6},
         true},
        {"all open: back to level 1", all, {}, 3, 1, all, true},
        {"level 10 again wraps to 1", all, {10}, 10, 1, all, false},
        {"level 4 again moves to 5 and stores nothing",
         {1, 2, 3, 4},
         {1, 2, 3, 4},
         4,
         5,
         {1, 2, 3, 4},
         false},
        {"the last level, first time, with one gap left", {1, 2, 3, 4, 5, 6, 7, 8, 10}, {}, 10, 9, all, true},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the store in memory and its file must go, or levels opened by the previous case
        // would count as open in this one.
        engine::SettingsStore::destroyInstance();
        fs::remove_all(dir_);
        for (int level : c.open) store()->setInt(zumbara::levelKey(level), 1);
        for (int level : c.completed) store()->setInt(zumbara::completeKey(level), 1);
        WhichLevel = c.level;
        int writes = 0;
        // Set after the seeding above, so that only writes made by increaseLevel are counted.
        store()->setWriteObserver(
            [&](const std::string&, const std::string&, const std::string&) { ++writes; });

        increaseLevel();

        EXPECT_EQ(WhichLevel, c.expectedLevel);
        EXPECT_EQ(getUDint(zumbara::completeKey(c.level)), 1);
        for (int level = 1; level <= 10; ++level) {
            EXPECT_EQ(getUDint(zumbara::levelKey(level)) == 1, c.expectedOpen.count(level) == 1)
                << "level " << level;
        }
        EXPECT_EQ(writes > 0, c.storesCompletion);
        // The observer holds a reference to writes, which dies at the end of this pass, so it is
        // removed first.
        store()->setWriteObserver({});
    }
}

TEST_F(GameStateTest, ResetRestoresTheValuesAtLoad) {
    WhichLevel = 7;
    isVideoWatch = true;
    MaintainItem[0] = 5;
    MaintainItem[4] = 3;
    DressMaintain = 4;
    CardMaintainItem[2] = 1;
    zumbara::resetGameState();
    EXPECT_EQ(WhichLevel, 0);
    EXPECT_FALSE(isVideoWatch);
    EXPECT_EQ(MaintainItem[0], 1);
    EXPECT_EQ(MaintainItem[1], 1);
    EXPECT_EQ(MaintainItem[4], 0);
    EXPECT_EQ(DressMaintain, 1);
    EXPECT_EQ(CardMaintainItem[2], 0);
}

}  // namespace
