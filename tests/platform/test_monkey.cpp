// The monkey's generator: repeatable from its seed, every line a valid command, dialog answers only when a
// dialog is open and gate answers only when a gate is up; and its watches on loops and on what leaves the
// game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/Script.h"
#include "platform/common/Trace.h"
#include "platform/headless/Monkey.h"

namespace {

// Plays a number of events from a fresh generator and returns its lines in order, so the result
// depends on the arguments alone and two calls can be compared. One event may give several lines,
// so the result can be longer than `events`.
std::vector<std::string> play(uint64_t seed, int events, const char* scene, bool dialogOpen,
                              bool gateUp = false) {
    host::MonkeyGenerator generator(seed);
    std::vector<std::string> all;
    for (int i = 0; i < events; ++i) {
        for (std::string& line : generator.next(scene, dialogOpen, true, gateUp))
            all.push_back(std::move(line));
    }
    return all;
}

TEST(Monkey, TheSameSeedMakesTheSameEventsAndEveryLineParses) {
    EXPECT_EQ(play(7, 500, "SpaView", false), play(7, 500, "SpaView", false));
    EXPECT_NE(play(7, 500, "SpaView", false), play(8, 500, "SpaView", false));
    for (const char* scene : {"MainScreen", "LevelScreen", "SpaView"}) {
        for (const bool dialogOpen : {false, true}) {
            std::string text;
            int answers = 0;
            for (const std::string& line : play(3, 2000, scene, dialogOpen)) {
                text += line + "\n";
                // rfind with position 0 is a prefix test, and its bool adds 0 or 1 to the count.
                answers += line.rfind("dialog ", 0) == 0;
            }
            // The lines are parsed as one script, so a single bad line fails the parse and the
            // error names it.
            host::Script script;
            std::string error;
            EXPECT_TRUE(host::Script::parse(text, "monkey", script, error)) << error;
            if (dialogOpen) {
                EXPECT_GT(answers, 0) << scene;
            } else {
                EXPECT_EQ(answers, 0) << scene << ": an answer with no dialog open";
            }
        }
        for (const bool gateUp : {false, true}) {
            int answers = 0, taps = 0;
            for (const std::string& line : play(4, 2000, scene, false, gateUp)) {
                answers += line.rfind("gate ", 0) == 0;
                taps += line.rfind("tap ", 0) == 0;
            }
            // One comparison holds both rules: some answers when a gate is up, and none when it is
            // not.
            EXPECT_EQ(answers > 0, gateUp) << scene;
            EXPECT_GT(taps, 0) << scene << ": random taps land on a gate too";
        }
    }
}

TEST(Monkey, APageOrAShareWithNoGatePassedForItIsCaught) {
    // Adds one trace line of the given type. The action matters for a gate alone; url and share
    // lines have fixed fields, which is why the cases leave it empty.
    const auto add = [](host::Trace& trace, const char* type, const char* action) {
        if (std::string(type) == "gate") trace.add("gate", {{"action", std::string(action)}});
        if (std::string(type) == "url") trace.add("url", {{"url", std::string("https://x.example/")}});
        if (std::string(type) == "share") trace.add("share", {{"file", std::string("Zumbara.png")}});
    };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> lines;
        bool caught;
    };
    // A pass lets one page or share through. With one pass and two shares, the first uses it up
    // and the second is caught. In the last case the pass outlives the next gate's "shown", so the
    // share is allowed and the later "failed" changes nothing.
    const Case cases[] = {
        {"passed, then the page", {{"gate", "shown"}, {"gate", "passed"}, {"url", ""}}, false},
        {"failed, then a page", {{"gate", "shown"}, {"gate", "failed"}, {"url", ""}}, true},
        {"no gate at all", {{"share", ""}}, true},
        {"one pass, two shares", {{"gate", "passed"}, {"share", ""}, {"share", ""}}, true},
        {"a second gate shown before the first's share",
         {{"gate", "passed"}, {"gate", "shown"}, {"share", ""}, {"gate", "failed"}},
         false},
    };
    for (const Case& c : cases) {
        host::Trace trace;
        host::MonkeyGateWatch watch;
        std::string found;
        for (const auto& [type, action] : c.lines) {
            add(trace, type, action);
            // The watch runs after each added line, on a trace that keeps growing, and the first
            // message found is kept.
            if (found.empty()) found = watch.check(trace);
        }
        EXPECT_EQ(!found.empty(), c.caught) << c.name << ": " << found;
    }
}

}  // namespace

namespace {

// Sets the time before adding the line, with the first argument counted at 60 to the second: t = 3
// gives 180.
void scene(host::Trace& trace, double t, const char* name) {
    trace.setTime(static_cast<unsigned>(t * 60), t);
    trace.add("scene", {{"name", std::string(name)}});
}

// The file is the same for each sound, so a stop is matched to its start by id; here 7 is the loop
// and 8 the plain sound.
void sound(host::Trace& trace, double t, const char* action, int64_t id, bool loop = false) {
    trace.setTime(static_cast<unsigned>(t * 60), t);
    trace.add("sound", {{"action", std::string(action)},
                        {"file", std::string("Spa_shower.mp3")},
                        {"id", id},
                        {"loop", loop}});
}

TEST(Monkey, ALoopStillPlayingASecondAfterItsSceneWasLeftIsCaught) {
    struct Case {
        const char* name;
        bool stopped;      // the loop was stopped when its scene was left
        double checkedAt;  // seconds after the change of scene
        bool caught;
    };
    // The scene changes at 3 seconds, so these cases look again at 5, 3.5 and 4.5. The one-second
    // grace lies between the last two.
    const Case cases[] = {
        {"stopped with its scene", true, 2.0, false},
        {"still playing, within the grace", false, 0.5, false},
        {"still playing after it", false, 1.5, true},
    };
    for (const Case& c : cases) {
        host::Trace trace;
        host::MonkeyLoopWatch watch;
        scene(trace, 0, "SpaView");
        sound(trace, 1, "start", 7, true);
        // Sound 8 is never stopped, so the first case also shows that a sound without the loop
        // flag is not reported.
        sound(trace, 1.2, "start", 8);  // not a loop
        if (c.stopped) sound(trace, 3, "stop", 7);
        scene(trace, 3, "MainScreen");
        // At the moment of the change nothing may be reported yet, even in the case that is caught
        // later.
        EXPECT_EQ(watch.check(trace), "") << c.name;
        // Seconds alone move on here, while the first argument goes back to 0. The log line then
        // gives the trace an entry at the later time that is neither a scene nor a sound.
        trace.setTime(0, 3 + c.checkedAt);
        trace.add("log", {{"text", std::string("later")}});
        const std::string found = watch.check(trace);
        EXPECT_EQ(!found.empty(), c.caught) << c.name << ": " << found;
        if (c.caught) {
            EXPECT_NE(found.find("started in SpaView still plays in MainScreen"), std::string::npos) << found;
        }
    }
}

}  // namespace
