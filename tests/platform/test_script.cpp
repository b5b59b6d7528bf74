/*
 * Feeds short texts to the script parser and compares the commands, header values and error
 * messages that come back. Single commands go through one helper, which parses a line and hands
 * back its command for the test to inspect field by field. Header lines are checked apart, since
 * they set values on the script and add no command. Malformed texts are held in a table with the
 * start of the message each must give, line number included. The screen size reader is also called
 * directly, with good and bad sizes.
 */
#include <gtest/gtest.h>

#include "platform/common/Script.h"

namespace {

using host::Command;
using host::CommandType;
using host::Script;

// Parses one line that must give exactly one command. The EXPECT checks do not stop the test, so
// after a failed parse an empty Command is returned instead of reading past the end of the list.
Command parseOne(const std::string& line) {
    Script script;
    std::string error;
    EXPECT_TRUE(Script::parse(line, "t.zs", script, error)) << line << ": " << error;
    EXPECT_EQ(script.commands().size(), 1u) << line;
    return script.commands().empty() ? Command{} : script.commands()[0];
}

TEST(ScriptParse, CommandsAndTheirArguments) {
    Command c = parseOne("wait 1.5");
    EXPECT_EQ(c.type, CommandType::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 1.5);
    // A wait in seconds leaves frames at -1, which tells it from a wait counted in frames.
    EXPECT_EQ(c.frames, -1);
    EXPECT_EQ(parseOne("wait 3 frames").frames, 3);

    // Leading spaces and the trailing comment are dropped, from the kept source text as well as
    // from the arguments.
    c = parseOne("  down 320 568.5 2   # a second finger");
    EXPECT_EQ(c.type, CommandType::Down);
    EXPECT_FLOAT_EQ(c.from.x, 320.f);
    EXPECT_FLOAT_EQ(c.from.y, 568.5f);
    EXPECT_EQ(c.touchId, 2);
    EXPECT_EQ(c.source, "down 320 568.5 2");
    // With no finger given, the touch id is 0.
    EXPECT_EQ(parseOne("tap 1 2").touchId, 0);

    // The numbers are start x and y, end x and y, seconds, steps, then the finger.
    c = parseOne("drag 100 200 300 400 0.5 10 1");
    EXPECT_EQ(c.type, CommandType::Drag);
    EXPECT_FLOAT_EQ(c.to.x, 300.f);
    EXPECT_FLOAT_EQ(c.to.y, 400.f);
    EXPECT_DOUBLE_EQ(c.seconds, 0.5);
    EXPECT_EQ(c.steps, 10);
    EXPECT_EQ(c.touchId, 1);

    EXPECT_EQ(parseOne("dialog other").answer, host::DialogAnswer::Other);
    EXPECT_EQ(parseOne("gate pass").type, CommandType::Gate);
    EXPECT_TRUE(parseOne("gate pass").pass);
    EXPECT_FALSE(parseOne("gate fail").pass);
    EXPECT_EQ(parseOne("expect gate").type, CommandType::ExpectGate);
    EXPECT_EQ(parseOne("expect no gate").type, CommandType::ExpectNoGate);
    EXPECT_EQ(parseOne("shot home.png").name, "home.png");
    EXPECT_EQ(parseOne("wait for a-done").type, CommandType::WaitFor);
    EXPECT_EQ(parseOne("wait for a-done").name, "a-done");
    EXPECT_EQ(parseOne("signal a-done").type, CommandType::Signal);

    // The word "interstitial" is stored as the placement next_level.
    c = parseOne("ad interstitial none");
    EXPECT_EQ(c.type, CommandType::AdReady);
    EXPECT_EQ(c.name, "next_level");
    EXPECT_FALSE(c.ready);
    // After "rewarded", an outcome word makes this an AdOutcome, where "none" above gave an
    // AdReady.
    c = parseOne("ad rewarded closed-early");
    EXPECT_EQ(c.type, CommandType::AdOutcome);
    EXPECT_EQ(c.outcome, host::RewardedOutcome::ClosedEarly);
    c = parseOne("ad fill top_banner after 2.5");
    EXPECT_EQ(c.fill.mode, host::FillMode::AfterDelay);
    EXPECT_DOUBLE_EQ(c.fill.delay, 2.5);

    // Quotes keep a name with a space together, and the value stays as text beside its type.
    c = parseOne("expect setting \"Complete 1\" float 0.5");
    EXPECT_EQ(c.type, CommandType::ExpectSetting);
    EXPECT_EQ(c.name, "Complete 1");
    EXPECT_EQ(c.settingType, host::SettingType::Float);
    EXPECT_EQ(c.value, "0.5");

    // Without the C++ escapes the script holds \"hi\" inside a quoted text, so the inner quotes do
    // not close it and the # does not begin a comment. "new" sets sinceLastExpect and "exactly"
    // sets exact.
    c = parseOne("expect new log exactly \"say \\\"hi\\\" # not a comment\"");
    EXPECT_EQ(c.type, CommandType::ExpectLog);
    EXPECT_TRUE(c.sinceLastExpect);
    EXPECT_TRUE(c.exact);
    EXPECT_EQ(c.name, "say \"hi\" # not a comment");

    EXPECT_EQ(parseOne("expect no dialog").type, CommandType::ExpectNoDialog);
    EXPECT_EQ(parseOne("expect sound TapButton.mp3").name, "TapButton.mp3");
    // The "#2" at the end of the picture is split off into fromRank, so the name is left without
    // it.
    c = parseOne("expect visible \"SpaView_PTool5.png#2\"");
    EXPECT_EQ(c.type, CommandType::ExpectVisible);
    EXPECT_EQ(c.name, "SpaView_PTool5.png");
    EXPECT_EQ(c.fromRank, 2);
    // A picture takes the place of one x and y pair, so the next two numbers are the end point and
    // 40 is still the steps.
    c = parseOne("drag \"SpaView_PTool5.png\" 413 616 0.5 40");
    EXPECT_EQ(c.fromPicture, "SpaView_PTool5.png");
    EXPECT_TRUE(c.toPicture.empty());
    EXPECT_FLOAT_EQ(c.to.x, 413.f);
    EXPECT_EQ(c.steps, 40);
    EXPECT_EQ(parseOne("restart").type, CommandType::Restart);
    c = parseOne("complete levels 10");
    EXPECT_EQ(c.type, CommandType::CompleteLevels);
    EXPECT_EQ(c.level, 10);
    c = parseOne("enter level 7");
    EXPECT_EQ(c.type, CommandType::EnterLevel);
    EXPECT_EQ(c.level, 7);
}

TEST(ScriptParse, ScreenAndSeedHeadTheScript) {
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse("# demo\nscreen 1080x2340\nseed 7\n\nwait 1\n", "t.zs", script, error))
        << error;
    // ASSERT ends the test here if no screen was read, because the next lines dereference it.
    ASSERT_TRUE(script.screen());
    EXPECT_EQ(script.screen()->width, 1080.f);
    EXPECT_EQ(script.screen()->height, 2340.f);
    EXPECT_EQ(script.seed().value_or(0), 7u);
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_EQ(script.commands()[0].line, 5);
}

TEST(ScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A line that fits no special form gets the general message of its command: "wait for" without
    // a name is answered with the form for seconds, and "expect gate up" with the one for a scene.
    // Two texts have their fault on the second line, and their messages must say 2.
    const Case cases[] = {
        {"wait 1\njump 3 4", "t.zs:2: unknown command \"jump\""},
        {"wait -1", "t.zs:1: expected \"wait SECONDS\""},
        {"wait soon", "t.zs:1: expected \"wait SECONDS\""},
        {"tap 10", "t.zs:1: expected \"tap X Y|PICTURE [ID]\""},
        {"tap 10 20 -1", "t.zs:1: expected \"tap X Y|PICTURE [ID]\""},
        {"drag 0 0 1 1 1 0", "t.zs:1: a drag needs 1 to 100000 steps"},
        {"dialog yes", "t.zs:1: expected \"dialog positive|negative|other|cancel\""},
        {"gate", "t.zs:1: expected \"gate pass|fail\""},
        {"gate open", "t.zs:1: expected \"gate pass|fail\""},
        {"expect gate up", "t.zs:1: expected \"expect scene NAME\""},
        {"ad rewarded maybe", "t.zs:1: expected \"ad PLACEMENT ready|none\""},
        {"ad fill next_level after", "t.zs:1: expected \"ad fill PLACEMENT always|never|after SECONDS\""},
        {"shot ../x.png", "t.zs:1: a screenshot is a plain file name ending in .png"},
        {"shot x.jpg", "t.zs:1: a screenshot is a plain file name ending in .png"},
        {"signal ../x", "t.zs:1: a signal is a plain file name"},
        {"wait for", "t.zs:1: expected \"wait SECONDS\""},
        {"expect setting k bool maybe", "t.zs:1: a bool setting is true or false"},
        {"expect setting k int 1.5", "t.zs:1: an int setting needs a whole number"},
        {"expect new scene X", "t.zs:1: \"expect new\" is for sound and log"},
        {"expect log \"open", "t.zs:1: a quoted text is not closed"},
        {"back now", "t.zs:1: \"back\" takes nothing after it"},
        {"restart now", "t.zs:1: \"restart\" takes nothing after it"},
        {"complete levels 11", "t.zs:1: expected \"complete levels N (0 to 10)\""},
        {"complete level 3", "t.zs:1: expected \"complete levels N (0 to 10)\""},
        {"enter level 0", "t.zs:1: expected \"enter level N (1 to 10)\""},
        {"wait 1\nscreen 640x1136", "t.zs:2: \"screen\" must come before the first command"},
        {"screen 640*1136", "t.zs:1: expected \"screen WIDTHxHEIGHT\""},
        {"seed -3", "t.zs:1: expected \"seed N\""},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, "t.zs", script, error)) << c.text;
        // The expected text need only begin the message, so the parser may add more after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
    }
}

TEST(ScriptParse, ScreenSizes) {
    int w = 0, h = 0;
    EXPECT_TRUE(host::parseScreenSize("768x1024", w, h));
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    // These cover missing parts, a zero width, a negative or too large height, a fraction and a
    // capital X. The return value alone is checked, not what w and h hold after a refusal.
    for (const char* bad : {"", "x", "0x100", "100x", "100x-5", "100x20000", "12.5x100", "100X100"}) {
        EXPECT_FALSE(host::parseScreenSize(bad, w, h)) << bad;
    }
}

}  // namespace
