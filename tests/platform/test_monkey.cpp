// The monkey's generator: repeatable from its seed, every line a valid command, and dialog answers only when
// a dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/Script.h"
#include "platform/common/Trace.h"
#include "platform/headless/Monkey.h"

namespace {

// One generator serves the whole run, so its state carries from event to event and a seed fixes
// the entire sequence. An event may give several lines, which are joined in order into one flat
// list.
std::vector<std::string> play(uint64_t seed, int events, const char* scene, bool dialogOpen) {
    host::MonkeyGenerator generator(seed);
    std::vector<std::string> all;
    for (int i = 0; i < events; ++i) {
        for (std::string& line : generator.next(scene, dialogOpen, true)) all.push_back(std::move(line));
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
            // All 2000 events are joined into one text and parsed together, so a line the parser
            // rejects shows up in the error with its place in the text.
            for (const std::string& line : play(3, 2000, scene, dialogOpen)) {
                text += line + "\n";
                // The search is pinned to position 0, so only a line that begins with the dialog
                // command adds 1; the word elsewhere in a line adds 0.
                answers += line.rfind("dialog ", 0) == 0;
            }
            host::Script script;
            std::string error;
            EXPECT_TRUE(host::Script::parse(text, "monkey", script, error)) << error;
            if (dialogOpen) {
                EXPECT_GT(answers, 0) << scene;
            } else {
                EXPECT_EQ(answers, 0) << scene << ": an answer with no dialog open";
            }
        }
    }
}

}  // namespace

namespace {

void scene(host::Trace& trace, double t, const char* name) {
    // Seconds become a frame number at 60 frames a second, so t = 3 is frame 180. The time must be
    // set before the entry is added, as the entry itself carries none.
    trace.setTime(static_cast<unsigned>(t * 60), t);
    trace.add("scene", {{"name", std::string(name)}});
}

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
        // This sound never gets a stop in any case, so the cases expecting no finding also prove
        // that a sound played once is not reported.
        sound(trace, 1.2, "start", 8);  // not a loop
        if (c.stopped) sound(trace, 3, "stop", 7);
        scene(trace, 3, "MainScreen");
        // At the moment of the change nothing may be reported yet, even for a loop still playing.
        // The same watch is asked again below, after the trace has grown.
        EXPECT_EQ(watch.check(trace), "") << c.name;
        // The scene changes at 3 seconds, so a check at 3.5 is inside the grace and one at 4.5 is
        // past it. The log entry gives the trace something recorded at that later time.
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
