// Scripted runs end to end: the headless host, the runner and the trace, driving the tests' own application.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlatformTestSupport.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/RecordingAudio.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessRun.h"

namespace {

using platformtest::entriesOf;
using platformtest::ScratchDir;
using platformtest::TestApp;

const std::string kScripts = std::string(ZB_TEST_DATA_DIR) + "/scripts/";

// Runs a whole script through host::runHeadless and judges it from outside, by the exit status,
// the error text and the trace file. HeadlessHostTest below keeps the host open instead, for tests
// that look inside it.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.write("res/tap.mp3", "ID3 stand-in: the recording backend never decodes it");
        options.resourcesDir = scratch.path("res");
        options.shotsDir = scratch.path("shots");
        options.tracePath = scratch.path("trace.jsonl");
    }

    // Each call builds a new TestApp, while options carry over, so a screen size set by a test
    // holds for its later runs. The factory hands out a pointer to a local object: the host must
    // be done with it when runHeadless returns. The errors and the trace of the previous run are
    // replaced.
    int run(const std::string& scriptPath) {
        options.scriptPath = scriptPath;
        std::ostringstream err;
        TestApp app;
        const int status = host::runHeadless(
            options, [&] { return &app; }, err);
        errors = err.str();
        return status;
    }
    int runText(const std::string& text) { return run(scratch.write("inline.zs", text)); }

    // A trace file that does not exist gives an empty list, the same as an empty file; the parse
    // error test accepts either.
    std::vector<std::string> traceLines() const {
        std::ifstream in(options.tracePath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // gtest sets the current test before it constructs the fixture, so the folder already gets
    // this test's own name.
    ScratchDir scratch;
    host::HeadlessOptions options;
    std::string errors;
};

// Finds each wanted line, in order, among the trace's lines; fails naming the first one missing.
void expectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    // Index of the first line not yet used. It only moves forward, and past each match, so two
    // wanted texts need two lines. With the lines "b", "a" and the wanted "a", "b", the first
    // match is at 1, the search for "b" starts at 2, and "b" is reported.
    size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < lines.size() && lines[at].find(w) == std::string::npos) ++at;
        // Leaves this helper only; the calling test goes on after the failure.
        ASSERT_LT(at, lines.size()) << "missing, or out of order: " << w;
        ++at;
    }
}

TEST_F(HeadlessRunTest, AFailedExpectationExitsWithOneAndNamesItsLine) {
    const std::string script = kScripts + "failing.zs";
    options.scriptPath = script;
    EXPECT_EQ(run(script), host::kRunFailed);
    // The message starts with the script's path as it was passed in, then the line number, so the
    // whole text can be compared.
    EXPECT_EQ(errors, script + ":5: expected scene NextLayer, got HomeLayer\n");
    // The trace says so too, and the run stopped there: the wait after it never ran.
    const auto lines = traceLines();
    expectInOrder(lines,
                  {R"("type":"expect","line":5,"what":"scene NextLayer","ok":false,"got":"HomeLayer")"});
    for (const std::string& line : lines) EXPECT_EQ(line.find(R"("line":6)"), std::string::npos) << line;
}

TEST_F(HeadlessRunTest, AParseErrorExitsWithTwoBeforeAnythingRuns) {
    options.scriptPath = kScripts + "bad.zs";
    EXPECT_EQ(run(options.scriptPath), host::kRunBadScript);
    EXPECT_EQ(errors, options.scriptPath + ":2: expected \"tap X Y|PICTURE [ID]\"\n");
    EXPECT_TRUE(traceLines().empty());
    options.scriptPath = scratch.path("missing.zs");
    // A script that cannot be read shares the status of one that cannot be parsed; only the
    // message tells them apart.
    EXPECT_EQ(run(options.scriptPath), host::kRunBadScript);
    EXPECT_NE(errors.find("cannot read the script"), std::string::npos);
}

TEST_F(HeadlessRunTest, TheTraceOfASmallScriptHoldsItsEventsInOrder) {
    options.scriptPath = kScripts + "smoke.zs";
    ASSERT_EQ(run(options.scriptPath), host::kRunPassed) << errors;
    const auto lines = traceLines();
    // Entries written with "t" and "frame" also pin the moment: the launch, the first scene at
    // frame 0, the ad's arrival one frame later. The others fix only content and order. The dialog
    // is answered twice: -2 leaves HomeLayer up, and -1 on the second dialog leads to "next scene"
    // and then to the NextLayer entry.
    expectInOrder(lines,
                  {
                      R"({"t":0.000,"frame":0,"type":"app","event":"launch"})",
                      R"("type":"ad","event":"request","placement":"next_level","childDirected":true,)"
                      R"("underAgeOfConsent":true,"maxAdContentRating":"G")",
                      R"({"t":0.000,"frame":0,"type":"scene","name":"HomeLayer"})",
                      R"({"t":0.017,"frame":1,"type":"ad","event":"received","placement":"next_level"})",
                      R"("type":"log","text":"ad received next_level")",
                      R"("type":"script","line":5,"command":"tap 320 568")",
                      R"("type":"log","text":"began 0 320 568")",
                      R"("type":"sound","action":"start","file":"tap.mp3","id":1,"loop":false)",
                      R"("type":"setting","key":"taps","kind":"int","value":1)",
                      R"("type":"log","text":"ended 0 320 568")",
                      R"("type":"expect","line":6,"what":"sound \"tap.mp3\" to have started","ok":true)",
                      R"("type":"dialog","action":"shown","id":"alert-1","title":"Quit?")",
                      R"("type":"dialog","action":"dismissed","id":"alert-1","title":"Quit?",)"
                      R"("button":"negative","index":-2)",
                      R"("type":"log","text":"dialog alert-1 answered -2")",
                      R"("type":"dialog","action":"dismissed","id":"alert-2","title":"Quit?",)"
                      R"("button":"positive","index":-1)",
                      R"("type":"log","text":"next scene")",
                      R"("type":"scene","name":"NextLayer")",
                      R"("type":"expect","line":16,"what":"scene NextLayer","ok":true)",
                      R"("type":"screenshot","file":"next.png")",
                  });
    // Frames and times count up together at 1/60 s.
    for (const std::string& line : lines) {
        unsigned frame = 0;
        double t = 0;
        // Two conversions must succeed, so each line of the trace has to open with its time and
        // frame, in that order.
        ASSERT_EQ(std::sscanf(line.c_str(), "{\"t\":%lf,\"frame\":%u,", &t, &frame), 2) << line;
        // Times are printed with three decimals, so they may be off by half a thousandth: frame 1
        // is 0.016667 s, appears as 0.017 and differs by 0.000333.
        EXPECT_NEAR(t, frame / 60.0, 0.0005) << line;
    }
}

TEST_F(HeadlessRunTest, ScreenshotsHaveTheScreenSizeInPixels) {
    struct Screen {
        int width, height;
    };
    // The design's own size, then a wider and a taller shape, so that the stretch differs between
    // the two axes.
    for (const Screen s : {Screen{640, 1136}, Screen{768, 1024}, Screen{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        options.screenWidth = s.width;
        options.screenHeight = s.height;
        // Each pass is a complete run that overwrites the script and frame.png of the pass before.
        ASSERT_EQ(runText("wait 2 frames\nshot frame.png\n"), host::kRunPassed) << errors;
        engine::Image image;
        std::ifstream in(scratch.path("shots/frame.png"), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(image.initWithImageData(bytes, "frame.png")) << image.getError();
        EXPECT_EQ(image.getWidth(), s.width);
        EXPECT_EQ(image.getHeight(), s.height);
        // The button in the middle of the design is drawn in the middle of any screen.
        const uint32_t centre = image.getPixels()[static_cast<size_t>(s.height / 2) * s.width + s.width / 2];
        // Alpha in the top byte, then red: the opaque red that HomeLayer fills its button with.
        // The index is row times width plus column, so 568 * 640 + 320 = 363840 on the first
        // screen. On 1080x2340 the 100-unit square grows to about 169 by 206 pixels and still
        // covers the centre.
        EXPECT_EQ(centre, 0xffff0000u);
    }
}

TEST_F(HeadlessRunTest, TheCommandLineOverridesTheScriptsScreenAndSeed) {
    host::CommandLine line;
    std::string error;
    ASSERT_TRUE(host::parseCommandLine({"--headless", "--script", "a.zs", "--trace", "t.jsonl", "--shots",
                                        "out", "--screen", "1080x2340", "--seed", "42", "--echo-log"},
                                       line, error))
        << error;
    const host::HeadlessOptions parsed = host::headlessOptions(line);
    EXPECT_EQ(parsed.scriptPath, "a.zs");
    EXPECT_EQ(parsed.tracePath, "t.jsonl");
    EXPECT_EQ(parsed.shotsDir, "out");
    EXPECT_EQ(parsed.screenWidth.value_or(0), 1080);
    EXPECT_EQ(parsed.screenHeight.value_or(0), 2340);
    EXPECT_EQ(parsed.seed.value_or(0), 42u);
    EXPECT_TRUE(parsed.echoLog);
    // A missing value, a malformed value, an unknown option and a stray word are each refused.
    // Only the refusal is checked here; the wording belongs to the command line tests.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--screen", "big"}, {"--seed", "-1"}, {"--script"}, {"--fast"}, {"stray"}}) {
        host::CommandLine ignored;
        EXPECT_FALSE(host::parseCommandLine(bad, ignored, error)) << bad[0];
    }

    // Sizes given in the options stand for the command line, while the script asks for 1080x2340;
    // the shot must come out at 768 by 1024.
    options.screenWidth = 768;
    options.screenHeight = 1024;
    ASSERT_EQ(runText("screen 1080x2340\nwait 1 frame\nshot s.png\n"), host::kRunPassed) << errors;
    const auto shots = traceLines();
    expectInOrder(shots, {R"("type":"screenshot","file":"s.png")"});
    // A separate call, because each one searches from the first line again. The file name and the
    // size belong to one screenshot entry, and a single call would demand two different lines for
    // them.
    expectInOrder(shots, {R"("width":768,"height":1024})"});
}

// A host on a chosen screen with the test application launched, for tests that look inside.
class HeadlessHostTest : public ::testing::Test {
protected:
    // Has to come first in a test, since play and logLines use the host it creates. Everything the
    // host reads or writes is placed under the scratch folder.
    void start(int width, int height, bool keepRecords = true) {
        scratch.write("res/tap.mp3", "stand-in");
        host::HeadlessConfig config;
        config.screenWidth = width;
        config.screenHeight = height;
        config.keepRecords = keepRecords;
        // Only the run without records in memory gets a trace file; the other tests read
        // headless->trace() directly.
        if (!keepRecords) config.tracePath = scratch.path("trace.jsonl");
        config.resourceRoots = {scratch.path("res")};
        config.writableDir = scratch.path("data");
        headless = std::make_unique<host::HeadlessHost>(config);
        // A failed launch ends this helper but not the test that called it.
        ASSERT_TRUE(headless->launch(app));
    }
    void TearDown() override { headless.reset(); }

    // Parses into the member script, so a test can run the same script again from a later line.
    // The host is kept from call to call: touches, dialogs, logs and settings of one script are
    // there for the next, while line numbers in messages start at 1 again.
    host::RunResult play(const std::string& text) {
        std::string error;
        EXPECT_TRUE(host::Script::parse(text, "t.zs", script, error)) << error;
        return host::ScriptRunner(*headless, script).run();
    }
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (const auto* e : entriesOf(headless->trace(), "log")) out.push_back(e->text("text"));
        return out;
    }

    // Members are destroyed from the last to the first, so the host goes before the application it
    // points to and before the folder it writes in, the order TearDown keeps as well.
    ScratchDir scratch;
    TestApp app;
    std::unique_ptr<host::HeadlessHost> headless;
    host::Script script;
};

TEST_F(HeadlessHostTest, DesignCoordinatesReachTheGameThroughTheStretchPolicy) {
    // A tablet stretches the design 1.2 across and 0.9 up: the game must still see design units.
    start(768, 1024);
    // The centre of the design lands on x 384 of this screen and the 10 near the edge on 12. The
    // log must show 320 and 10 again, so a scaling applied once too often or left out would change
    // the numbers.
    const host::RunResult result = play("tap 320 568\ndown 10 1126\nup 10 1126\n");
    ASSERT_EQ(result.status, host::kRunPassed) << result.message;
    const auto logs = logLines();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "began 0 320 568"), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "button tapped"), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "began 0 10 1126"), logs.end());
}

TEST_F(HeadlessHostTest, ADragMovesInEvenStepsOverItsDuration) {
    start(1080, 2340);
    // Frames are counted from here, so whatever the launch used up does not matter.
    const unsigned before = headless->frame();
    ASSERT_EQ(play("drag 100 200 300 400 0.5 4").status, host::kRunPassed);
    EXPECT_EQ(headless->frame() - before, 30u);
    std::vector<std::pair<std::string, unsigned>> moves;
    for (const auto* e : entriesOf(headless->trace(), "log")) {
        if (e->text("text").rfind("moved", 0) == 0 || e->text("text").rfind("ended", 0) == 0)
            moves.emplace_back(e->text("text"), e->frame - before);
    }
    // Half a second is 30 frames, and four steps fall due after 7.5, 15, 22.5 and 30 of them; the
    // fractions are dropped, giving 7, 15, 22 and 30. Each step adds 50 in both directions. The
    // finger lifts in the frame of the last move.
    const std::vector<std::pair<std::string, unsigned>> expected{{"moved 0 150 250", 7},
                                                                 {"moved 0 200 300", 15},
                                                                 {"moved 0 250 350", 22},
                                                                 {"moved 0 300 400", 30},
                                                                 {"ended 0 300 400", 30}};
    EXPECT_EQ(moves, expected);
}

TEST_F(HeadlessHostTest, ASecondFingerHasItsOwnTouchId) {
    start(640, 1136);
    // The last number is the touch id, and without it the finger is 0. Finger 1 comes, moves and
    // goes while 0 stays down, and both positions miss the button, so no tap line gets between.
    ASSERT_EQ(play("down 100 100\ndown 200 200 1\nmove 210 220 1\nup 210 220 1\nup 100 100\n").status,
              host::kRunPassed);
    const std::vector<std::string> expected{"began 0 100 100", "began 1 200 200", "moved 1 210 220",
                                            "ended 1 210 220", "ended 0 100 100"};
    auto logs = logLines();
    // The whole log is compared, and the ad requested at launch may have written lines of its own
    // into it.
    logs.erase(
        std::remove_if(logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("ad ", 0) == 0; }),
        logs.end());
    EXPECT_EQ(logs, expected);
}

TEST_F(HeadlessHostTest, CommandsThatCannotBeCarriedOutFailTheRun) {
    start(640, 1136);
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"up 1 1", "t.zs:1: touch 0 is not down"},
        {"down 1 1 3\ndown 2 2 3", "t.zs:2: touch 3 is already down"},
        {"dialog positive", "t.zs:1: dialog positive: no dialog is open"},
        {"back\ndialog other", "t.zs:2: dialog other: the dialog \"Quit?\" has no other button"},
        {"ad close", "t.zs:1: ad close: no full-screen ad is on screen"},
        {"wait 1 frame\ngate pass", "t.zs:2: gate pass: no parental gate is up"},
        {"gate fail", "t.zs:1: gate fail: no parental gate is up"},
        {"expect no gate\nexpect gate", "t.zs:2: expected a parental gate up, got none"},
        // Without the game's hooks (a host test, another application) the progress commands are refused.
        {"complete levels 3", "t.zs:1: this run has no game to keep progress for"},
        {"enter level 2", "t.zs:1: this run has no game to enter a level of"},
        {"expect setting never-written bool true",
         "t.zs:1: expected setting never-written = true (bool) on disk, got nothing stored under "
         "\"never-written\" (no settings file yet)"},
    };
    for (const Case& c : cases) {
        const host::RunResult result = play(c.text);
        // These scripts parse, so the status is that of a failed run and not kRunBadScript.
        EXPECT_EQ(result.status, host::kRunFailed) << c.text;
        EXPECT_EQ(result.message, c.message);
    }
}

// A setting counts once it is in the file: the frame that stored it takes it there.
TEST_F(HeadlessHostTest, ExpectSettingReadsTheFileOnDisk) {
    start(640, 1136);
    // Stored without a flush, unlike the tap in HomeLayer::began, and the first script below lets
    // no frame pass, so there is no file to read yet.
    engine::SettingsStore::instance()->setInt("levelNum2", 1);
    EXPECT_EQ(
        play("expect setting levelNum2 int 1").message,
        "t.zs:1: expected setting levelNum2 = 1 (int) on disk, got nothing stored under \"levelNum2\" (no "
        "settings file yet)");
    EXPECT_EQ(play("wait 1 frame\nexpect setting levelNum2 int 1").status, host::kRunPassed);
}

// The runner stops at a restart and tells where the script goes on; the host starts the new process.
TEST_F(HeadlessHostTest, ARestartStopsTheRunAndTheNextRunGoesOnAfterIt) {
    start(640, 1136);
    const host::RunResult first = play("wait 1 frame\nrestart\nexpect setting never-written bool true");
    EXPECT_EQ(first.status, host::kRunRestart);
    // The number is that of the restart line itself, not of the line to go on with.
    EXPECT_EQ(first.restartLine, 2);
    const host::RunResult second = host::ScriptRunner(*headless, script).run(first.restartLine);
    EXPECT_EQ(second.status, host::kRunFailed);
    EXPECT_EQ(second.message.rfind("t.zs:3: ", 0), 0u) << second.message;
}

// A cross build's tests run the game under a user-mode emulator, and the host cannot run the game's file by
// itself: the new process is started through the emulator named for it, on the game's own file.
TEST(HeadlessRestart, TheGameStartsAgainThroughTheEmulatorNamedForIt) {
    EXPECT_EQ(host::relaunchCommand(""), std::vector<std::string>{"/proc/self/exe"});
    // An emulator setting of spaces alone counts as none.
    EXPECT_EQ(host::relaunchCommand("  "), std::vector<std::string>{"/proc/self/exe"});
    const std::vector<std::string> emulated = host::relaunchCommand("/usr/bin/qemu-aarch64 -L /");
    // The setting is split at its spaces into three words, and the game's file is added as the
    // fourth.
    ASSERT_EQ(emulated.size(), 4u);
    EXPECT_EQ(emulated[0], "/usr/bin/qemu-aarch64");
    EXPECT_EQ(emulated[1], "-L");
    EXPECT_EQ(emulated[2], "/");
    // The game's file itself: under the emulator, /proc/self/exe would be the emulator.
    EXPECT_NE(emulated[3], "/proc/self/exe");
    // The game's file is this test program here, so renaming the test binary means changing the
    // name in this line.
    EXPECT_EQ(std::filesystem::path(emulated[3]).filename(), "test_platform");
    EXPECT_TRUE(std::filesystem::exists(emulated[3])) << emulated[3];
}

TEST_F(HeadlessHostTest, ExpectationsOnSoundsAndLogsSinceTheLastOne) {
    start(640, 1136);
    EXPECT_EQ(play("tap 320 568\nexpect sound tap.mp3\nexpect new sound tap.mp3").message,
              "t.zs:3: expected sound \"tap.mp3\" to have started since line 2, got no sound");
    const std::string message = play("expect log \"tapped\"\nexpect log exactly \"tapped\"").message;
    EXPECT_EQ(message.rfind("t.zs:2: expected the log line \"tapped\", got ", 0), 0u) << message;
    EXPECT_NE(message.find("\"button tapped\", "), std::string::npos) << message;
    // The count is stored as an int, and a 1 is accepted as true and as 1.0 too.
    EXPECT_EQ(
        play("expect setting taps int 1\nexpect setting taps bool true\nexpect setting taps float 1").status,
        host::kRunPassed);
}

// A long run (the memory soak) keeps its trace and its sounds in the file alone, so its memory does not grow
// with them.
TEST_F(HeadlessHostTest, ARunMayKeepItsRecordsInTheTraceFileOnly) {
    start(640, 1136, false);
    ASSERT_EQ(play("tap 320 568\nwait 2 frames\ntap 320 568\nwait 2 frames").status, host::kRunPassed);
    EXPECT_TRUE(headless->trace().entries().empty());
    EXPECT_TRUE(headless->audio()->records().empty());
    // Read while the host is still running, so the entries have to reach the file during the run
    // and not only when the host closes.
    std::ifstream file(scratch.path("trace.jsonl"));
    std::stringstream text;
    text << file.rdbuf();
    size_t sounds = 0;
    // Each search starts one character past the last hit, so every occurrence is counted once; two
    // taps give two.
    for (size_t at = text.str().find(R"("file":"tap.mp3")"); at != std::string::npos;
         at = text.str().find(R"("file":"tap.mp3")", at + 1))
        ++sounds;
    EXPECT_EQ(sounds, 2u) << text.str();
}

TEST_F(HeadlessHostTest, BackgroundPausesTheGameWhileTheHostClockRuns) {
    start(640, 1136);
    ASSERT_EQ(play("background\nwait 0.5\nforeground\nwait 2 frames").status, host::kRunPassed);
    std::vector<std::string> events;
    for (const auto& e : headless->trace().entries()) {
        // An app entry carries its word under "event" and a sound entry under "action", so joining
        // both texts gives the one that is present.
        if (e.type == "app" || (e.type == "sound" && e.text("action") != "start"))
            events.push_back(e.type + " " + e.text("event") + e.text("action") + " " +
                             std::to_string(e.frame));
    }
    // Half a second in the background is 30 frames, so the return is stamped 30 although the game
    // stood still. Each application entry comes just before the sound call that TestApp makes in
    // response.
    const std::vector<std::string> expected{"app launch 0", "app background 0", "sound pauseAll 0",
                                            "app foreground 30", "sound resumeAll 30"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(engine::SceneManager::instance()->isPaused());
}

TEST_F(HeadlessHostTest, TheScriptDecidesHowAFullScreenAdEnds) {
    start(640, 1136);
    struct Case {
        const char* outcome;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"reward",
         {"ad will present rewarded", "ad reward rewarded", "ad will dismiss rewarded",
          "ad did dismiss rewarded"}},
        {"closed-early", {"ad will present rewarded", "ad will dismiss rewarded", "ad did dismiss rewarded"}},
    };
    for (const Case& c : cases) {
        // Sets the outcome before the ad is shown. The leading frame lets ad events still due from
        // the launch be logged ahead of the mark below.
        ASSERT_EQ(
            play(std::string("wait 1 frame\nad rewarded ready\nad duration 0\nad rewarded ") + c.outcome)
                .status,
            host::kRunPassed);
        // The log keeps growing over both cases, so only the lines after this count belong to the
        // ad shown next.
        const size_t mark = logLines().size();
        // Called straight on the ad service, in the game's place, because TestApp never shows an
        // ad itself.
        headless->ads().show("rewarded");
        // Up for as long as the script likes, on the host's clock.
        ASSERT_EQ(play("wait 5\nad close\nwait 1 frame").status, host::kRunPassed);
        // Compared as a complete list: an early close must differ by the missing reward line
        // alone, and a reward has to arrive before the ad is dismissed.
        const auto logs = logLines();
        EXPECT_EQ(std::vector<std::string>(logs.begin() + static_cast<long>(mark), logs.end()), c.events)
            << c.outcome;
    }
}

TEST_F(HeadlessHostTest, TheTraceIsValidJsonEvenForOddText) {
    start(640, 1136);
    engine::log("quote \" backslash \\ tab \t newline \n bell \x07 bad \xff utf8 \xc3\xa9");
    const auto logs = entriesOf(headless->trace(), "log");
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(logs.empty());
    const std::string line = host::toJsonLine(*logs.back());
    EXPECT_NE(line.find(R"("text":"quote \" backslash \\ tab \t newline \n bell \u0007 bad )"
                        "\xef\xbf\xbd utf8 \xc3\xa9\"}"),
              std::string::npos)
        << line;
}

}  // namespace
