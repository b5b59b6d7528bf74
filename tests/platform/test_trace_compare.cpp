// The kept part of a trace and its comparison with a kept file: which lines count, what of them is left
// out, that the rest stays as the run wrote it, and where a difference is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/common/TraceCompare.h"

namespace {

using platformtest::ScratchDir;

TEST(TraceCompare, KeptLines) {
    // A kept line loses "t" and "path", and "file" keeps what follows the last slash; a share also
    // loses "frame". The other values must come out character for character: 18446744073709551615,
    // the largest unsigned 64-bit value, would change if it were read as a double and printed
    // again.
    const struct {
        const char* name;
        std::string line;
        // Broken, nested and typeless lines give the empty string as well, so a caller sees no
        // difference between a line left out by its type and one that cannot be read.
        std::string kept;  // "" for a line that is left out
    } cases[] = {
        {"time and folder off",
         R"({"t":1.250,"frame":75,"type":"sound","action":"start","file":"/r/sfx/Tap.mp3"})",
         R"({"frame":75,"type":"sound","action":"start","file":"Tap.mp3"})"},
        {"path off",
         R"({"t":0.500,"frame":30,"type":"share","file":"a/Zumbara.png","path":"/d/a/Zumbara.png"})",
         R"({"type":"share","file":"Zumbara.png"})"},
        {"numbers as written",
         R"({"frame":3,"type":"volume","value":0.333333,"big":1e+06,"n":-12,"u":18446744073709551615})",
         R"({"frame":3,"type":"volume","value":0.333333,"big":1e+06,"n":-12,"u":18446744073709551615})"},
        {"escapes and text as written",
         R"({"frame":4,"type":"dialog","title":"a \"b\" \\ c\td\u0001 é","ok":true,"x":null})",
         R"({"frame":4,"type":"dialog","title":"a \"b\" \\ c\td\u0001 é","ok":true,"x":null})"},
        {"spaces between members", R"( { "frame" : 5 , "type" : "scene" , "name" : "MainLayer" } )",
         R"({"frame":5,"type":"scene","name":"MainLayer"})"},
        {"a log line", R"({"t":0.1,"frame":6,"type":"log","text":"hello"})", ""},
        {"no type", R"({"frame":7,"name":"MainLayer"})", ""},
        {"a type that is no string", R"({"frame":8,"type":5})", ""},
        {"a nested object", R"({"frame":9,"type":"scene","at":{"x":1}})", ""},
        {"an array", R"({"frame":10,"type":"scene","names":["a"]})", ""},
        {"cut short", R"({"frame":11,"type":"scene","name":"Main)", ""},
        {"text after the object", R"({"frame":12,"type":"scene"} trailing)", ""},
        {"not an object", R"(["scene"])", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::keptTraceLine(c.line), c.kept) << c.name;
}

TEST(TraceCompare, SharesComeLastAndADifferenceShowsWhereTheRunParts) {
    ScratchDir dir;
    const std::string trace =
        dir.write("trace.jsonl",
                  "{\"t\":0.0,\"frame\":1,\"type\":\"app\",\"event\":\"launch\"}\n"
                  "{\"t\":0.1,\"frame\":2,\"type\":\"share\",\"file\":\"/d/Z.png\"}\n"
                  "{\"t\":0.2,\"frame\":3,\"type\":\"log\",\"text\":\"x\"}\n"
                  "not json\n"
                  "{\"t\":0.3,\"frame\":4,\"type\":\"scene\",\"name\":\"MainLayer\"}\n");
    std::vector<std::string> kept;
    std::string error;
    ASSERT_TRUE(host::readKeptTrace(trace, kept, error)) << error;
    // Five lines become three: the log line and the one that is not JSON are dropped without
    // making the read fail, and the share of frame 2 moves behind the scene of frame 4.
    const std::vector<std::string> expected = {
        R"({"frame":1,"type":"app","event":"launch"})",
        R"({"frame":4,"type":"scene","name":"MainLayer"})",
        R"({"type":"share","file":"Z.png"})",
    };
    EXPECT_EQ(kept, expected);

    const std::string same = dir.path("same.jsonl");
    // The expected file is written from the full trace, so comparing the same trace with it must
    // find nothing.
    ASSERT_TRUE(host::writeExpectedTrace(trace, same, error)) << error;
    std::string difference;
    EXPECT_TRUE(host::compareWithExpected(trace, same, difference)) << difference;

    // Two lines more than the run: three pairs are shown, from the first that differs.
    const std::string moved = R"({"frame":5,"type":"scene","name":"MainLayer"})";
    const std::string other = dir.write(
        "other.jsonl", expected[0] + "\n" + moved + "\n" + expected[2] + "\n" + moved + "\n" + moved + "\n");
    EXPECT_FALSE(host::compareWithExpected(trace, other, difference));
    EXPECT_EQ(difference, other + ":2: the trace differs from the expected one (5 lines expected, 3 run)\n" +
                              "  same:     " + expected[0] + "\n" +  //
                              "  expected: " + moved + "\n" + "  run:      " + expected[1] + "\n" +
                              "  expected: " + expected[2] + "\n" + "  run:      " + expected[2] + "\n" +
                              "  expected: " + moved + "\n" + "  run:      (end)\n");

    // A trace that cannot be read counts as a difference with its own message, not as an empty
    // run.
    EXPECT_FALSE(host::compareWithExpected(dir.path("missing.jsonl"), same, difference));
    EXPECT_NE(difference.find("cannot read"), std::string::npos) << difference;
}

}  // namespace
