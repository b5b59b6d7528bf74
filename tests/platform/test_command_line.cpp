// The executable's one table of options: what each sets, the errors it gives, the usage it prints, and that
// the option lists of the README and the scripting reference name only options it knows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/common/CommandLine.h"
#include "platform/common/TemporaryDir.h"
#include "platform/headless/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

TEST(CommandLine, EachOptionSetsItsFieldAndTheRestKeepTheirValues) {
    host::CommandLine line;
    // No argument below names these two folders, so finding them unchanged at the end shows that
    // parsing leaves unmentioned fields alone.
    line.resourcesDir = "res";
    line.artDir = "art";
    std::string error;
    ASSERT_TRUE(host::parseCommandLine(
        {"--play", "p.zs", "--screen", "768x1024", "--seed", "7", "--data", "d", "--gesture-lab",
         "--no-sound", "--exit-after", "2.5", "--window-shot", "w.png", "--trace", "t.jsonl", "--shots", "s"},
        line, error))
        << error;
    EXPECT_EQ(line.playScript, "p.zs");
    // An option that was not given reads as 0 here and fails the comparison, where dereferencing
    // an empty optional would be undefined.
    EXPECT_EQ(line.screenWidth.value_or(0), 768);
    EXPECT_EQ(line.screenHeight.value_or(0), 1024);
    EXPECT_EQ(line.seed.value_or(0), 7u);
    EXPECT_EQ(line.dataDir, "d");
    EXPECT_EQ(line.program, host::Program::GestureLab);
    EXPECT_FALSE(line.sound);
    EXPECT_DOUBLE_EQ(line.exitAfter, 2.5);
    EXPECT_EQ(line.windowShot, "w.png");
    EXPECT_EQ(line.tracePath, "t.jsonl");
    EXPECT_EQ(line.shotsDir, "s");
    EXPECT_EQ(line.resourcesDir, "res");
    EXPECT_EQ(line.artDir, "art");
    EXPECT_FALSE(line.headless);

    // A headless run gets the same reading; its shots go under out/ unless named, never into the working
    // folder itself.
    host::CommandLine headless;
    ASSERT_TRUE(host::parseCommandLine({"--headless", "--script", "a.zs", "--demo"}, headless, error))
        << error;
    const host::HeadlessOptions options = host::headlessOptions(headless);
    EXPECT_EQ(options.scriptPath, "a.zs");
    EXPECT_EQ(options.shotsDir, "out/shots");
    EXPECT_EQ(headless.program, host::Program::Demo);

    host::CommandLine tools;
    // Neither option rules out the other: --record is refused only beside --level, --moment,
    // --headless or --play.
    ASSERT_TRUE(host::parseCommandLine({"--contact-sheet", "sheets", "--record", "r.zs"}, tools, error))
        << error;
    EXPECT_EQ(tools.contactSheetDir, "sheets");
    EXPECT_EQ(tools.recordPath, "r.zs");

    host::CommandLine studio;
    // 0.25 is the slowest rate --speed takes, so this covers the accepted edge of the range; the
    // refusals below try 0.1 and 9 outside it.
    ASSERT_TRUE(host::parseCommandLine(
        {"--level", "7", "--overlay", "--labels", "--speed", "0.25", "--watch"}, studio, error))
        << error;
    EXPECT_EQ(studio.level, 7);
    EXPECT_TRUE(studio.overlay && studio.labels && studio.watch);
    EXPECT_DOUBLE_EQ(studio.speed, 0.25);
    host::CommandLine moment;
    // The name is a single argument whose spaces are kept, and --moment, unlike --play, also goes
    // with --headless.
    ASSERT_TRUE(host::parseCommandLine({"--moment", "Spa - fruit popup", "--headless"}, moment, error))
        << error;
    EXPECT_EQ(moment.moment, "Spa - fruit popup");
}

TEST(CommandLine, BadInputIsRefusedWithItsReason) {
    // The arguments come without a program name. Each case needs at least one, because args[0]
    // labels a failure.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // clang-format off
    // arguments, the reason given
    const Case cases[] = {
        {{"--bogus"},                        "unknown option \"--bogus\""},
        {{"stray"},                          "unknown option \"stray\""},
        {{"--screen"},                       "--screen needs a value"},
        {{"--screen", "big"},                "--screen wants WIDTHxHEIGHT in pixels, e.g. 1080x2340, got \"big\""},
        {{"--seed", "-1"},                   "--seed wants a whole number, got \"-1\""},
        {{"--exit-after", "0"},              "--exit-after wants a number of seconds, got \"0\""},
        {{"--script", "a.zs"},               "--script belongs to --headless; use --play FILE to play a script in the window"},
        {{"--headless", "--play", "a.zs"},   "--play shows a script in the window; without a window use --headless --script FILE"},
        {{"--speed", "9"},                   "--speed wants a rate from 0.25 to 8, got \"9\""},
        {{"--speed", "0.1"},                 "--speed wants a rate from 0.25 to 8, got \"0.1\""},
        {{"--level", "11"},                  "--level wants a level from 1 to 10, got \"11\""},
        {{"--level", "0"},                   "--level wants a level from 1 to 10, got \"0\""},
        {{"--level", "3", "--play", "a.zs"}, "--level, --moment, --play and --script each say what to run: give one of them"},
        {{"--headless", "--moment", "x", "--script", "a.zs"}, "--level, --moment, --play and --script each say what to run: give one of them"},
        {{"--record", "r.zs", "--level", "2"}, "--record starts from a first launch, so that its script plays back; it goes with neither --level nor --moment"},
        {{"--record", "r.zs", "--play", "a.zs"}, "--record writes what the player does in the window; it goes with neither --headless nor --play"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh line for each case: a level or script left from an earlier one could trigger the
        // "give one of them" refusal in place of the expected reason.
        host::CommandLine line;
        std::string error;
        EXPECT_FALSE(host::parseCommandLine(c.args, line, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
    host::CommandLine line;
    std::string error;
    // A request for help wins even after an unknown option: parsing succeeds, so the caller can
    // print the usage and not an error.
    EXPECT_TRUE(host::parseCommandLine({"--bogus", "-h"}, line, error));
    EXPECT_TRUE(line.help);
}

// --help lists every option, none hidden, each help text starting in one column.
TEST(CommandLine, TheUsageListsEveryOptionWithAHelpLineInItsColumn) {
    const std::string usage = host::commandLineUsage();
    EXPECT_EQ(usage.rfind("usage:\n", 0), 0u);
    std::set<size_t> columns;
    for (const host::CommandLineOption& option : host::commandLineOptions()) {
        ASSERT_NE(option.help, nullptr) << option.name;
        // Rebuilds the left part of the row as the usage prints it, the name and, for an option
        // that takes one, its value; option.value is null for a plain flag.
        std::string synopsis = option.name;
        if (option.value) synopsis += std::string(" ") + option.value;
        const std::string help = option.help;
        const std::string firstLine = help.substr(0, help.find('\n'));
        // The newline and two spaces tie the match to the start of a row, and the space behind
        // keeps a name from matching a longer one that begins with it.
        const size_t at = usage.find("\n  " + synopsis + " ");
        ASSERT_NE(at, std::string::npos) << option.name;
        const size_t lineEnd = usage.find('\n', at + 1);
        const std::string line = usage.substr(at + 1, lineEnd - at - 1);
        // Searching starts past the indent of two and the synopsis, so words of the help that also
        // occur in the synopsis are not found too early.
        const size_t column = line.find(firstLine, synopsis.size() + 2);
        ASSERT_NE(column, std::string::npos) << line;
        // Between the synopsis and the help there may be only spaces.
        EXPECT_EQ(line.find_first_not_of(' ', synopsis.size() + 2), column) << line;
        columns.insert(column);
    }
    // Also fails on an empty option table, which would leave the set with no column at all.
    EXPECT_EQ(columns.size(), 1u) << "every help text starts in the same column";
}

// Every option the README's command table and the scripting reference's option table name is in the table.
TEST(CommandLine, TheDocumentedOptionsAreTheTablesOptions) {
    std::set<std::string> known;
    for (const host::CommandLineOption& option : host::commandLineOptions()) known.insert(option.name);
    const fs::path root = fs::path(ZB_TEST_DATA_DIR) / ".." / "..";
    // A letter must follow the two dashes, so a table's ruling of dashes is not taken for an
    // option.
    const std::regex optionName(R"(--[a-z][a-z-]*)");
    size_t documented = 0;
    for (const auto& [file, rowStart] :
         {std::pair<const char*, const char*>{"README.md", "| `zumbara"}, {"docs/scripting.md", "| `--"}}) {
        std::ifstream in(root / file);
        ASSERT_TRUE(in) << file;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(rowStart, 0) != 0) continue;
            // Keeps the first cell only: the search for the closing bar starts at index 2, past
            // the opening one. Options mentioned in a row's description are not checked.
            const std::string cell = line.substr(0, line.find('|', 2));
            for (std::sregex_iterator it(cell.begin(), cell.end(), optionName), end; it != end;
                 ++it, ++documented)
                EXPECT_TRUE(known.count(it->str())) << file << " names " << it->str() << ": " << line;
        }
    }
    // Without this floor the test would pass on nothing if a table changed its form and no row
    // matched rowStart any more. A name counts each time it appears.
    EXPECT_GE(documented, 12u);
}

TEST(TemporaryDir, IsMadeFreshAndRemovedWithWhatItHolds) {
    // Kept outside the block so that the path can still be checked once the directory objects are
    // gone.
    std::string path;
    {
        // Both exist at once with the same prefix, so the prefix alone cannot decide the name.
        host::TemporaryDir a("zumbara-test-"), b("zumbara-test-");
        path = a.path();
        ASSERT_FALSE(path.empty());
        EXPECT_NE(a.path(), b.path());
        // With position 0, rfind can match only at the start, so this tests for a prefix.
        EXPECT_NE(fs::path(path).filename().string().rfind("zumbara-test-", 0), std::string::npos);
        // With a file inside, removing the directory has to be recursive to succeed.
        std::ofstream(fs::path(path) / "file") << "x";
    }
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
