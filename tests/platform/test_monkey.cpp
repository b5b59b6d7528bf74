// The monkey's generator: repeatable from its seed, every line a valid command, and dialog answers only when
// a dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/Script.h"
#include "platform/headless/Monkey.h"

namespace {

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
            for (const std::string& line : play(3, 2000, scene, dialogOpen)) {
                text += line + "\n";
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
