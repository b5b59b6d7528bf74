// The studio's jumps on the headless host with the real game: --level N (every level before it completed
// through the game's own progress calls), --moment NAME (the contact tour played as a plain script up to the
// moment) at two shapes, and a run without --shots writing nothing into the working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/StudioJump.h"
#include "platform/common/TemporaryDir.h"
#include "platform/headless/ContactSheet.h"
#include "platform/headless/HeadlessRun.h"

// (The suite's leak suppressions are in test_contact_sheet.cpp.)

namespace {

namespace fs = std::filesystem;

// The game is made before each run's host, as the contact sheet makes it: a game it replaces takes the audio
// down as it goes, which would leave the run's host silent.
int runJump(const host::HeadlessOptions& options, std::ostream& log) {
    zumbara::startGame(nullptr);
    return host::runHeadless(
        options, [] { return engine::AppDelegate::instance(); }, log);
}

host::HeadlessOptions jumpOptions(const std::string& name, const std::string& script,
                                  const std::string& dir) {
    host::HeadlessOptions options;
    options.scriptPath = name;
    options.scriptText = script;
    options.hooks = {zumbara::completeLevelsThrough, zumbara::enterLevel};
    options.resourcesDir = (fs::path(ZB_TEST_DATA_DIR) / ".." / ".." / "resources").string();
    options.artDir = (fs::path(ZB_TEST_BINARY_DIR).parent_path() / "generated-resources").string();
    options.shotsDir = dir;
    options.drawForShotsOnly = true;
    return options;
}

engine::SettingValues storedSettings(const std::string& dataDir) {
    std::ifstream in(fs::path(dataDir) / "Settings.store", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::SettingValues values;
    std::string reason;
    EXPECT_TRUE(engine::parseSettings(text, values, reason)) << reason;
    return values;
}

int stored(const engine::SettingValues& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() || it->second.index() != 1 ? 0 : std::get<int>(it->second);
}

TEST(StudioJump, ALevelOpensWithEveryLevelBeforeItCompleted) {
    host::TemporaryDir out("zb-level-"), data("zb-level-data-");
    host::HeadlessOptions options = jumpOptions(
        "level 7", host::levelJumpScript(7, "level07.png") + "expect scene CardWriting\n", out.path());
    options.dataDir = data.path();
    std::ostringstream log;
    ASSERT_EQ(runJump(options, log), host::kRunPassed) << log.str();
    EXPECT_TRUE(fs::exists(fs::path(out.path()) / "level07.png"));
    const engine::SettingValues settings = storedSettings(data.path());
    // The card counts itself when it is made (level 8 opens); nothing after that is open or completed.
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(stored(settings, "levelNum" + std::to_string(level)), level <= 8 ? 1 : 0);
        if (level != 7) {
            EXPECT_EQ(stored(settings, "Complete" + std::to_string(level)), level < 7 ? 1 : 0);
        }
    }
}

// The tour up to a moment of level 8, as a script: it passes level 2 only because its first line completes
// the levels, and it lands on the same moment at both shapes.
TEST(StudioJump, AMomentOfTheTourIsReachedAtTwoShapes) {
    std::string script, error;
    ASSERT_TRUE(
        host::momentJumpScript(host::contactSheetTour(), "Mandap - the floor growing", true, script, error))
        << error;
    for (const auto& [w, h] : {std::pair{640, 1136}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        host::TemporaryDir out("zb-moment-");
        host::HeadlessOptions options =
            jumpOptions("moment", script + "expect scene MandapDecoration\n", out.path());
        options.screenWidth = w;
        options.screenHeight = h;
        std::ostringstream log;
        ASSERT_EQ(runJump(options, log), host::kRunPassed) << log.str();
        // Only the moment's own picture, at the screen's size.
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(out.path())) files.push_back(entry.path().filename());
        ASSERT_EQ(files, std::vector<std::string>{"Mandap - the floor growing.png"});
        engine::Image shot;
        std::ifstream in(fs::path(out.path()) / files.front(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        ASSERT_TRUE(shot.initWithImageData(bytes, "shot"));
        EXPECT_EQ(shot.getWidth(), w);
        EXPECT_EQ(shot.getHeight(), h);
    }
}

TEST(StudioJump, TheMomentsAreTheToursShotsAndAnUnknownOneListsThem) {
    const std::vector<std::string> moments = host::tourMoments(host::contactSheetTour());
    ASSERT_GT(moments.size(), 20u);
    EXPECT_EQ(moments.front(), "Loading - start");
    EXPECT_NE(std::find(moments.begin(), moments.end(), "Spa - fruit popup"), moments.end());
    std::string script, error;
    EXPECT_FALSE(host::momentJumpScript(host::contactSheetTour(), "Spa - nowhere", false, script, error));
    EXPECT_NE(error.find("no moment \"Spa - nowhere\""), std::string::npos) << error;
    EXPECT_NE(error.find("\n  Spa - fruit popup\n"), std::string::npos) << error;
}

// Without --shots the pictures go under out/, never into the working folder itself.
TEST(StudioJump, ARunWithoutShotsWritesNothingIntoTheWorkingFolder) {
    host::TemporaryDir cwd("zb-cwd-");
    const fs::path before = fs::current_path();
    fs::current_path(cwd.path());
    host::HeadlessOptions options = jumpOptions("level 1", host::levelJumpScript(1, "level01.png"), "");
    options.shotsDir = host::HeadlessOptions{}.shotsDir;
    std::ostringstream log;
    const int status = runJump(options, log);
    fs::current_path(before);
    ASSERT_EQ(status, host::kRunPassed) << log.str();
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(cwd.path())) entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"out"});
    EXPECT_TRUE(fs::exists(fs::path(cwd.path()) / "out" / "shots" / "level01.png"));
}

}  // namespace
