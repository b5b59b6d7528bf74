// GameApp on the headless host: the launch routine, first-run seeding, pausing, and the start-up entry point.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/Startup.h"
#include "engine/Actions.h"
#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "platform/common/SceneName.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/headless/HeadlessHost.h"
#include "screens/MainScreen.h"
#include "screens/SceneRegistry.h"
#include "services/AdsHelper.h"
#include "services/NativeAlert.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace fs = std::filesystem;

namespace {

// The settings written since `from`, as "key kind".
std::vector<std::string> settingsWritten(const host::Trace& trace, size_t from = 0) {
    std::vector<std::string> written;
    // Entries keep the trace's order, so comparing the result with a list checks the order of the
    // writes too. A `from` at or past the end gives an empty list.
    for (size_t i = from; i < trace.entries().size(); ++i) {
        const host::TraceEntry& e = trace.entries()[i];
        if (e.type == "setting") written.push_back(e.text("key") + " " + e.text("kind"));
    }
    return written;
}

// The writes a launch over an empty store must make, in this order. The kind is part of each
// string, so a lock key written as a bool instead of a float fails the comparison.
std::vector<std::string> firstRunWrites() {
    std::vector<std::string> expected{"isFirst bool"};
    for (const std::string& key : zumbara::lockKeys()) expected.push_back(key + " float");
    expected.push_back("levelNum1 int");
    return expected;
}

// Each launch is a process of its own: a fresh GameApp on a fresh host, over the same writable folder.
class GameAppTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time apart. The
    // removal first clears what an earlier process with the same id may have left, since a stored
    // setting would turn a first launch into a later one.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("zb_app_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "resources");
        // The recording backend never decodes: any bytes stand for the sounds.
        for (const char* sound : {"BgSound.mp3", "TapButton.mp3"})
            std::ofstream(root_ / "resources" / sound) << "ID3";
    }
    // The host goes before the application it ran, and both go before the folder they work in is
    // deleted.
    void TearDown() override {
        host_.reset();
        app_.reset();
        fs::remove_all(root_);
    }
    // Only prepares a launch: the launch routine itself runs in run(), so a test can store
    // settings or set up advertisements in between. A second call in one test stands for a
    // restart: root_ is not cleared, so the stored settings carry over, while the reference
    // returned earlier is dead.
    host::HeadlessHost& launch(int width = 640, int height = 1136) {
        host_.reset();
        app_.reset();
        // The host's start resets the process state as well; the game's application is made before it.
        engine::resetProcessState();
        // The constructor makes this object the one AppDelegate::instance() returns, which run()
        // dereferences; run() therefore needs a launch() before it.
        app_ = std::make_unique<GameApp>();
        host::HeadlessConfig config;
        config.screenWidth = width;
        config.screenHeight = height;
        config.resourceRoots = {(root_ / "resources").string()};
        // The same path at each launch is what lets the next one find the settings of the last.
        config.writableDir = (root_ / "data").string();
        host_ = std::make_unique<host::HeadlessHost>(config);
        return *host_;
    }
    bool run(host::HeadlessHost& host) { return host.launch(*engine::AppDelegate::instance()); }

    fs::path root_;
    // Declared before host_ so that the host, destroyed in reverse order, goes first here as well.
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<host::HeadlessHost> host_;
};

TEST_F(GameAppTest, TheFirstLaunchFitsTheScreenSeedsTheStoreAndShowsTheLoadingScreen) {
    host::HeadlessHost& host = launch(768, 1024);
    ASSERT_TRUE(run(host));

    const engine::SurfaceAttributes attrs = engine::ScreenView::getSurfaceAttributes();
    // Compared as one list, so a failure prints all seven values together.
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits, attrs.multisamplingCount}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));

    engine::SceneManager* manager = engine::SceneManager::instance();
    engine::ScreenView* view = manager->getView();
    EXPECT_EQ(view->getDesignSize().width, 640.f);
    EXPECT_EQ(view->getDesignSize().height, 1136.f);
    EXPECT_EQ(view->getFitPolicy(), engine::FitPolicy::STRETCH);
    EXPECT_FLOAT_EQ(manager->getFrameInterval(), 1.f / 60.f);
    EXPECT_FALSE(manager->isDisplayStats());
    EXPECT_EQ(SCREEN_SIZE.width, 768.f);
    EXPECT_EQ(SCREEN_SIZE.height, 1024.f);
    // At the height's scale the screen is 768 * 1136 / 1024 = 852 design units wide; the 640 of
    // the design leave 212, which is 106 on each side.
    EXPECT_NEAR(mrXGap, 106.f, 0.01);

    // Exactly the first-run keys, in their order: the lock keys as floats, 0.0 each.
    EXPECT_EQ(settingsWritten(host.trace()), firstRunWrites());
    for (const std::string& key : zumbara::lockKeys()) EXPECT_EQ(getUDfloat(key), 0.f) << key;
    EXPECT_EQ(getUDint("levelNum1"), 1);
    // levelNum2 is not among the first-run writes, so this 0 is what an absent key reads as. A
    // reading of 0 alone thus does not prove a key was stored; the list of writes above does that.
    EXPECT_EQ(getUDint("levelNum2"), 0);

    EXPECT_EQ(host.audio()->musicFile(), "BgSound.mp3");
    EXPECT_TRUE(host.audio()->isMusicLooping());
    EXPECT_FLOAT_EQ(host.audio()->musicVolume(), 0.1f);
    EXPECT_EQ(engine::Files::instance()->getSearchPaths(), (std::vector<std::string>{"fonts", "images"}));

    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(host.ads().requests().size(), 3u);
    EXPECT_EQ(host.ads().requests()[0].placement, "top_banner");
    EXPECT_EQ(host.ads().requests()[1].placement, "next_level");
    EXPECT_EQ(host.ads().requests()[2].placement, "rewarded");
    EXPECT_EQ(host::currentSceneName(), "LoadingScreen");
    EXPECT_TRUE(zumbara::hasLevelScene(1));

    // The only pages the game may open are its own two; the host's browser never sees anything else.
    engine::AppDelegate* app = engine::AppDelegate::instance();
    ASSERT_NE(app, nullptr);
    // openUrl answers whether the page was let through. The trace is compared afterwards because a
    // refused page must also leave no "url" entry, not merely return false.
    EXPECT_TRUE(app->openUrl(MainScreen::PrivacyPageUrl));
    EXPECT_TRUE(app->openUrl(MainScreen::StorePageUrl));
    EXPECT_FALSE(app->openUrl("https://elsewhere.example/"));
    EXPECT_FALSE(app->openUrl("http://www.zumbara.example/privacy"));
    std::vector<std::string> urls;
    for (const host::TraceEntry& e : host.trace().entries())
        if (e.type == "url") urls.push_back(e.text("url"));
    EXPECT_EQ(urls, (std::vector<std::string>{MainScreen::PrivacyPageUrl, MainScreen::StorePageUrl}));

    // The host's dialog answers reach NativeAlert.
    int answered = -2;
    // The callback writes to a local by reference, so the answer has to be given before the test
    // returns; answerDialog delivers it before the check that follows.
    NativeAlert::showWithCallback("Exit", "Sure?", "No", "Yes", "", 3,
                                  [&](int, NativeAlert::ButtonType b) { answered = b; });
    ASSERT_TRUE(host.answerDialog(host::DialogAnswer::Positive, nullptr));
    EXPECT_EQ(answered, NativeAlert::POSITIVE);
}

// Levels 3 and 4 open the mehndi scenes on the hand and on the leg.
TEST_F(GameAppTest, TheLevelTableHasEveryLevel) {
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    for (int level = 1; level <= 10; ++level) EXPECT_TRUE(zumbara::hasLevelScene(level)) << "level " << level;
    // The bool is the value isHandMendi must have after the level's scene is created: true for the
    // hand at level 3, false for the leg at level 4.
    for (const auto& [level, hand] : {std::pair{3, true}, std::pair{4, false}}) {
        // Starts from the opposite value, so the check passes only if creating the scene sets the
        // flag. A flag left over from the previous round would otherwise hide a missing
        // assignment.
        isHandMendi = !hand;
        EXPECT_NE(zumbara::createLevelScene(level), nullptr);
        EXPECT_EQ(isHandMendi, hand) << "level " << level;
    }
}

// Where next leads once a level's completion has run increaseLevel, with levels opened out of order: to the
// level after this one when it is open, else to the one the completion opened, and never to a locked one.
TEST_F(GameAppTest, NextFollowsLevelsOpenedOutOfOrder) {
    // `open` and `completed` describe the store before the completion, `level` is the one being
    // completed and `next` the level that must follow.
    struct Case {
        const char* what;
        std::vector<int> open, completed;
        int level, next;
    };
    // In "the mandap opened first", level 8 is completed while 9 is locked, so next leads to 2,
    // which was locked in the setup and has to be opened by the completion. In "the last level
    // replayed" nothing comes after 10, and next leads back to 1.
    const Case cases[] = {
        {"in order", {1, 2}, {1}, 2, 3},
        {"the hand opened by a video before the makeup", {1, 2, 3}, {1}, 2, 3},
        {"the leg opened before the hand", {1, 2, 3, 4}, {1, 2}, 3, 4},
        {"the mandap and the bride opened first", {1, 8, 9}, {}, 8, 9},
        {"the mandap opened first", {1, 8}, {}, 8, 2},
        {"a level replayed while the one after it is locked", {1, 2, 5}, {5}, 5, 1},
        {"the last level replayed", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10}, 10, 1},
    };
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one launched game, and increaseLevel stores new keys in each of them.
        // Without clearing both keys of every level, a level opened by one case would still be
        // open in the next.
        for (int level = 1; level <= 10; ++level) {
            setUDint(zumbara::levelKey(level), 0);
            setUDint(zumbara::completeKey(level), 0);
        }
        for (int level : c.open) setUDint(zumbara::levelKey(level), 1);
        for (int level : c.completed) setUDint(zumbara::completeKey(level), 1);
        WhichLevel = c.level;
        increaseLevel();
        // The completed level is passed from the case and not from WhichLevel, because
        // increaseLevel may have moved WhichLevel on to the level it opened.
        const int next = zumbara::nextLevel(c.level);
        EXPECT_EQ(next, c.next);
        // Holds whatever the table says: even a wrong expectation in a new case cannot let next
        // lead to a locked level.
        EXPECT_EQ(getUDint(zumbara::levelKey(next)), 1) << "a locked level entered for free";
    }
}

// Each level's scenes make their level the one being played, whatever WhichLevel a route left behind (the
// back key's "Yes" after a completion leaves it on the level that completion opened): two visits in a row of
// a level that records itself at creation store its own completion only.
TEST_F(GameAppTest, EveryLevelsSceneRecordsItsOwnLevel) {
    // completesAtCreation marks the levels whose completion is stored without any play, just by
    // creating the scene and running it for a few frames.
    const struct {
        int level;
        bool completesAtCreation;
    } levels[] = {{1, false}, {2, true}, {3, false}, {4, false}, {5, false},
                  {6, false}, {7, true}, {8, true},  {9, true},  {10, true}};
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    engine::SceneManager* manager = engine::SceneManager::instance();
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        for (int level = 1; level <= 10; ++level) {
            // Levels 1 and 2 start open and the rest locked, with no completion stored, so each
            // row begins from the same progress.
            setUDint(zumbara::levelKey(level), level <= 2 ? 1 : 0);
            setUDint(zumbara::completeKey(level), 0);
        }
        // Picks a wrong level for every row: 1 gives 2, 9 gives 10, and 10 wraps round to 1. A
        // scene that trusted WhichLevel would record that one.
        WhichLevel = l.level % 10 + 1;
        for (int visit = 0; visit < 2; ++visit) {
            engine::Scene* scene = zumbara::createLevelScene(l.level);
            ASSERT_NE(scene, nullptr);
            // A level that completes at creation may already have moved WhichLevel to the level it
            // opened, so its stored completion is checked below instead.
            if (!l.completesAtCreation) {
                EXPECT_EQ(WhichLevel, l.level);
            }
            // The scene has to become the running one and get some frames before the second visit,
            // which then starts with whatever WhichLevel the first visit left.
            manager->replaceScene(scene);
            for (int i = 0; i < 3; ++i) manager->step(1.f / 60.f);
        }
        // All ten completion keys are read, so a completion stored for a neighbouring level fails
        // as well as a missing one.
        for (int level = 1; level <= 10; ++level) {
            const bool recorded = l.completesAtCreation && level == l.level;
            EXPECT_EQ(getUDint(zumbara::completeKey(level)), recorded ? 1 : 0) << "Complete" << level;
        }
    }
}

TEST_F(GameAppTest, ALaterLaunchKeepsTheLockKeysAsTheyAre) {
    ASSERT_TRUE(run(launch()));
    // The lock keys are stored as floats but read as switches: 1.0 reads as true and 0.0 as false,
    // which the getUDbool checks after the second launch rely on.
    setUDfloat("MakeupLockedItem3", 1.f);  // unlocked by a video

    host::HeadlessHost& again = launch();
    ASSERT_TRUE(run(again));
    // The second host has a trace of its own, so reading it from the start covers just this
    // launch: a store that is already seeded gets no writes.
    EXPECT_EQ(settingsWritten(again.trace()), std::vector<std::string>{});
    EXPECT_TRUE(getUDbool("MakeupLockedItem3"));
    EXPECT_FALSE(getUDbool("MakeupLockedItem4"));
    EXPECT_EQ(getUDint("levelNum1"), 1);
}

TEST_F(GameAppTest, LevelOneIsOpenedWheneverItReadsZero) {
    host::HeadlessHost& host = launch();
    // Stored before the launch routine runs. isFirst set to true marks the store as seeded, so the
    // lock keys must not be written; only the 0 in levelNum1 is left to repair.
    setUDbool("isFirst", true);
    setUDint("levelNum1", 0);
    // The two settings made by the test are in the trace too; counting from here leaves just those
    // of the launch.
    const size_t before = host.trace().entries().size();
    ASSERT_TRUE(run(host));
    EXPECT_EQ(settingsWritten(host.trace(), before), std::vector<std::string>{"levelNum1 int"});
    EXPECT_EQ(getUDint("levelNum1"), 1);
}

TEST_F(GameAppTest, TheBackgroundFreezesActionsSchedulesMusicAndEffects) {
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    host.runFrames(2);
    engine::Scene* scene = engine::SceneManager::instance()->runningScene();
    engine::Node* mover = engine::Node::create();
    scene->addChild(mover);
    mover->run(engine::act::moveBy(1.f, {60.f, 0.f}));
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, "tick");
    const unsigned effect = engine::Audio::instance()->playEffect("TapButton.mp3", true);

    host.enterBackground();
    EXPECT_TRUE(engine::SceneManager::instance()->isPaused());
    EXPECT_TRUE(host.audio()->isMusicPaused());
    EXPECT_TRUE(host.audio()->isEffectPaused(effect));
    const float x = mover->getPositionX();
    const int ticksBefore = ticks;
    // Half a second at 60 frames per second. At 60 units per second the mover would travel 30
    // units and the tick would run 30 times if the pause let anything through.
    host.runFrames(30);
    EXPECT_EQ(mover->getPositionX(), x);
    EXPECT_EQ(ticks, ticksBefore);

    host.enterForeground();
    EXPECT_FALSE(engine::SceneManager::instance()->isPaused());
    EXPECT_FALSE(host.audio()->isMusicPaused());
    EXPECT_FALSE(host.audio()->isEffectPaused(effect));
    host.runFrames(2);
    EXPECT_GT(mover->getPositionX(), x);
    EXPECT_GT(ticks, ticksBefore);
}

// Through the simulated network with the real application: the engine stands still under the video.
TEST_F(GameAppTest, ARewardedVideoKeepsTheEnginePausedUntilItIsDismissed) {
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    // The placement has to be ready before the request to show it; the presentation then lasts one
    // second of the host's time.
    host.ads().setReady("rewarded", true);
    host.ads().setPresentSeconds(1.0);
    host.runFrames(1);
    engine::Node* mover = engine::Node::create();
    engine::SceneManager::instance()->runningScene()->addChild(mover);
    mover->run(engine::act::moveBy(2.f, {120.f, 0.f}));

    ASSERT_TRUE(AdsHelper::showRewardVideoAd("reward_video"));
    const float x = mover->getPositionX();
    // 55 frames are about 0.92 s, just short of the video's second. Each frame is stepped and
    // checked on its own, so an engine that resumed for a single frame would be noticed. The 10
    // frames afterwards bring the total to 65, about 1.08 s, past the end.
    for (int frame = 0; frame < 55; ++frame) {
        host.stepFrame();
        ASSERT_TRUE(engine::SceneManager::instance()->isPaused()) << "frame " << frame;
    }
    EXPECT_TRUE(host.audio()->isMusicPaused());
    EXPECT_EQ(mover->getPositionX(), x);
    // The reward may not be granted while the video is still running; the flag and the stored key
    // are checked once it has closed.
    EXPECT_FALSE(isVideoWatch);

    host.runFrames(10);  // the video closes itself after its second, watched to the end
    EXPECT_FALSE(host.ads().isPresenting());
    EXPECT_FALSE(engine::SceneManager::instance()->isPaused());
    EXPECT_FALSE(host.audio()->isMusicPaused());
    EXPECT_TRUE(isVideoWatch);
    EXPECT_TRUE(getUDbool("reward_video"));
    host.runFrames(2);
    EXPECT_GT(mover->getPositionX(), x);
}

TEST_F(GameAppTest, TheStartupScriptPassesAndTheTraceHoldsTheMusicAndTheAdRequests) {
    host::Script script;
    std::string error;
    ASSERT_TRUE(
        host::Script::load(std::string(ZB_TEST_DATA_DIR) + "/../playthroughs/startup.zs", script, error))
        << error;
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    const host::RunResult result = host::ScriptRunner(host, script).run();
    EXPECT_EQ(result.status, host::kRunPassed) << result.message;

    bool music = false, volume = false;
    std::vector<std::string> requests;
    for (const host::TraceEntry& e : host.trace().entries()) {
        if (e.type == "music" && e.text("action") == "start" && e.text("file") == "BgSound.mp3") {
            const host::TraceValue* loop = e.find("loop");
            // find gives a null pointer for an absent field, so the pointer is tested before the
            // value is read. Each matching entry overwrites the result, so the last start of this
            // music decides.
            music = loop && std::get<bool>(*loop);
        }
        if (e.type == "volume" && e.text("channel") == "music") {
            const host::TraceValue* value = e.find("value");
            // The volume is set as a float and compared as a double: 0.1f is about 0.1000000015,
            // so an exact comparison with 0.1 would fail. As with the music, the last matching
            // entry decides.
            volume = value && std::abs(std::get<double>(*value) - 0.1) < 1e-6;
        }
        if (e.type == "ad" && e.text("event") == "request") requests.push_back(e.text("placement"));
    }
    EXPECT_TRUE(music);
    EXPECT_TRUE(volume);
    // The script may lead to further requests, so only the first two are compared, and the size is
    // asserted before the iterators reach that far.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 2),
              (std::vector<std::string>{"top_banner", "next_level"}));
}

// What the settings file holds now, read as the next launch would read it.
engine::SettingValues onDisk(const fs::path& dataDir) {
    // Reads the file itself and not the SettingsStore, whose memory would also show values that
    // have not been written yet.
    std::ifstream in(dataDir / engine::kSettingsFileName, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::SettingValues values;
    std::string reason;
    engine::parseSettings(text, values, reason);
    return values;
}

// Gives -1 both for an absent key and for a key of another kind, so it suits only settings whose
// real values are never -1.
int intOnDisk(const fs::path& dataDir, const std::string& key) {
    const engine::SettingValues values = onDisk(dataDir);
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : -1;
}

// Nobody flushes by hand: the frame that made a write, a background, or an exit takes it to the disk.
TEST_F(GameAppTest, EveryWriteReachesTheDiskByTheEndOfItsFrameInOneWrite) {
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    // Lets the writes of the launch reach the disk first, so that the next frame is tested on the
    // writes made below.
    host.runFrames(1);
    const fs::path data = root_ / "data";

    WhichLevel = 1;
    increaseLevel();
    for (int i = 0; i < 30; ++i) engine::SettingsStore::instance()->setInt("burst", i);
    // Complete1 was set in memory by increaseLevel and 30 more writes followed, yet the file must
    // still lack it. After the frame it holds the completion, the opened level and 29, the last
    // value of the burst.
    EXPECT_EQ(intOnDisk(data, "Complete1"), -1) << "a burst is not written key by key";
    host.stepFrame();
    EXPECT_EQ(intOnDisk(data, "Complete1"), 1);
    EXPECT_EQ(intOnDisk(data, "levelNum2"), 1);
    EXPECT_EQ(intOnDisk(data, "burst"), 29);

    engine::SettingsStore::instance()->setInt("levelNum5", 1);
    host.enterBackground();
    EXPECT_EQ(intOnDisk(data, "levelNum5"), 1) << "the background writes at once, without a frame";
    host.enterForeground();

    engine::SettingsStore::instance()->setInt("levelNum6", 1);
    // The write is still pending when the game is told to end, so the step after it is the last
    // chance to save it.
    engine::SceneManager::instance()->end();
    host.stepFrame();
    EXPECT_EQ(intOnDisk(data, "levelNum6"), 1) << "the end of the game writes what is left";
}

// A process killed right after the frame in which the level was completed keeps the progress.
TEST_F(GameAppTest, ProgressSurvivesASigkillAtTheEndOfTheFrame) {
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    host.runFrames(1);
    // The child gets a copy of the running game and works on the same data folder, while the
    // parent's memory stays as it was before the level was completed.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        WhichLevel = 1;
        increaseLevel();
        // The one frame that has to save the progress. SIGKILL cannot be handled, so no destructor
        // or exit handler in the child can write anything after it.
        host.stepFrame();
        ::kill(::getpid(), SIGKILL);
        // Reached only if the kill fails; the child then exits normally instead of going on with
        // the parent's tests, and the parent's check for SIGKILL fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The parent's store was loaded before the fork and knows nothing of the child's writes.
    // Dropping it makes the next read create a new one from the file.
    engine::SettingsStore::destroyInstance();  // the next launch reads the file
    EXPECT_EQ(getUDint("Complete1"), 1);
    EXPECT_EQ(getUDint("levelNum2"), 1);
}

TEST_F(GameAppTest, TheStoredSoundSwitchIsAppliedAtLaunch) {
    for (const bool off : {true, false}) {
        host::HeadlessHost& host = launch();
        // Stored between launch() and run(), so the launch routine finds it. The second round
        // replaces the true that the first left in the shared data folder.
        setUDbool("is_sound_off", off);
        ASSERT_TRUE(run(host));
        EXPECT_FLOAT_EQ(engine::Audio::instance()->getBackgroundMusicVolume(), off ? 0.f : 0.1f) << off;
        // With the sound off the effects volume is a tiny 0.0001 and not 0, unlike the music's.
        EXPECT_FLOAT_EQ(engine::Audio::instance()->getEffectsVolume(), off ? 0.0001f : 1.f) << off;
    }
}

// A background and foreground under an interstitial must not start the level under the advertisement.
TEST_F(GameAppTest, AnInterstitialKeepsTheEnginePausedThroughABackgroundAndForeground) {
    host::HeadlessHost& host = launch();
    ASSERT_TRUE(run(host));
    host.ads().setReady("next_level", true);
    // With 0 seconds the interstitial does not close by itself: it is still up 12 frames later and
    // goes only with closePresented.
    host.ads().setPresentSeconds(0);
    host.runFrames(1);
    engine::Node* mover = engine::Node::create();
    engine::SceneManager::instance()->runningScene()->addChild(mover);
    mover->run(engine::act::moveBy(2.f, {120.f, 0.f}));

    AdsHelper::showFullScreenAd();
    host.runFrames(2);
    ASSERT_TRUE(host.ads().isPresenting());
    const float x = mover->getPositionX();
    host.enterBackground();
    // Coming to the foreground normally resumes the engine and the music; here the interstitial's
    // own pause has to outlast it.
    host.enterForeground();
    // The mover runs at 60 units per second, so ten frames would shift it by 10 units if the
    // foreground had resumed the engine.
    host.runFrames(10);
    EXPECT_TRUE(engine::SceneManager::instance()->isPaused());
    EXPECT_TRUE(host.audio()->isMusicPaused());
    EXPECT_EQ(mover->getPositionX(), x);

    ASSERT_TRUE(host.ads().closePresented());
    host.runFrames(3);
    EXPECT_FALSE(engine::SceneManager::instance()->isPaused());
    EXPECT_FALSE(host.audio()->isMusicPaused());
    EXPECT_GT(mover->getPositionX(), x);
}

// Without a host's view the launch makes its own, titled after the game, over the engine's default window.
TEST(GameAppLaunch, WithoutAViewTheLaunchCreatesOneTitledZumbara) {
    const fs::path dir = fs::temp_directory_path() / ("zb_app_noview_" + std::to_string(getpid()));
    engine::resetProcessState();
    // Has to come before onLaunch, which stores the first-run settings in the writable folder.
    // This test has no host to set that path.
    engine::Files::instance()->setWritablePath(dir.string());
    {
        // The inner block destroys the application before the process state is reset below it, the
        // same order as in the fixture's launch().
        GameApp app;
        ASSERT_TRUE(app.onLaunch());
        engine::ScreenView* view = engine::SceneManager::instance()->getView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getViewName(), "Zumbara");
        EXPECT_EQ(SCREEN_SIZE.width, 640.f);
        EXPECT_EQ(SCREEN_SIZE.height, 1136.f);
    }
    engine::resetProcessState();
    fs::remove_all(dir);
}

TEST(GameAppLaunch, TheEntryPointLogsCreatesTheAppAndASecondCallReplacesIt) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    zumbara::startGame(nullptr);
    engine::AppDelegate* first = engine::AppDelegate::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start of the line, so this checks the prefix.
    EXPECT_EQ(lines[0].rfind("main: ", 0), 0u) << lines[0];

    // The first instance goes, and with it the audio engine it shut down.
    engine::Audio::instance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
    // Replaces the first application. Its destruction must shut down the audio engine, and the
    // backend installed just above makes that visible: it has to be gone afterwards.
    zumbara::startGame(nullptr);
    // Compared with null and not with `first`: the new object may be placed at the freed address,
    // so equal or different pointers would prove nothing.
    EXPECT_NE(engine::AppDelegate::instance(), nullptr);
    EXPECT_EQ(engine::Audio::instance()->getBackend(), nullptr);
    // The sink writes to the local `lines`, so the previous one has to be back before that vector
    // goes out of scope.
    engine::setLogSink(previous);
}

}  // namespace
