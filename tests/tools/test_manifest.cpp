// The manifest covers every asset the game names, and says nothing it cannot keep.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tools/ArtKit.h"
#include "tools/Manifest.h"

namespace fs = std::filesystem;

namespace {

// Checks the asset manifest from three sides: against the names the game's C++ sources quote,
// against the parser's own rules, and against the generated images and the README. One path scans
// source folders for quoted asset names with their file and line, then resolves each against the
// parsed manifest or resources/. Small inline manifests pin down how patterns, ranges and bad
// lines behave, so a failure there is about the parser and not the real data. The paths below are
// shared by the tests; the source root is two levels above the test data directory, and a trailing
// slash on that macro would leave it one level short.
const fs::path kSourceRoot = fs::path(ZB_TEST_DATA_DIR).parent_path().parent_path();
const fs::path kManifest = kSourceRoot / "tools" / "assets.manifest";
const fs::path kGeneratedImages =
    fs::path(ZB_TEST_BINARY_DIR).parent_path() / "generated-resources" / "images";

struct NameUse {
    std::string name;
    std::string where;  // file:line
};

// Quoted asset names in C++ text: "SpaView_PTool%d.png", "BE CAREFUL .mp3". A bare ".png" (a suffix being
// appended) names nothing.
std::vector<NameUse> quotedAssetNames(const std::string& text, const std::string& file) {
    // An escaped character is taken as a pair, so \" inside a literal does not end it. Group 1 is
    // the text between the quotes, and it must end in one of the four extensions, in either case.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|jpg|mp3|plist))")re", std::regex::icase);
    std::vector<NameUse> uses;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // One line may quote several names, so the search goes on after each match. The iterators
        // point into line, which getline must not overwrite until this loop is done.
        for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1];
            // front() needs a non-empty name, which the pattern ensures because a match holds at
            // least a dot and an extension. Names with a slash are paths, not bare asset names,
            // and are passed over.
            if (name.front() == '.' || name.find('/') != std::string::npos) continue;
            uses.push_back({name, file + ":" + std::to_string(number)});
        }
    }
    return uses;
}

std::vector<NameUse> scanGameSources() {
    std::vector<NameUse> uses;
    for (const char* folder : {"app", "services", "screens", "activities", "gesture"}) {
        const fs::path dir = kSourceRoot / folder;
        // The directory iterator throws on a folder that does not exist, so absent ones are
        // skipped first.
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The path is made relative to the root, so a failure reads like screens/Some.cpp:12
            // on any machine. An empty file gives an empty text and no uses.
            auto found = quotedAssetNames(text.str(), fs::relative(entry.path(), kSourceRoot).string());
            uses.insert(uses.end(), found.begin(), found.end());
        }
    }
    return uses;
}

// A literal resolves when a manifest line makes it (for a pattern: at least one expanded name fits it) or a
// real file of that name is in resources/.
bool resolves(const artkit::Manifest& m, const std::string& name) {
    if (!artkit::hasFormatDirective(name))
        return m.find(name) || artkit::realAssetExists((kSourceRoot / "resources").string(), name);
    // A name with a directive is matched against expanded names only; resources/ is not consulted
    // for it. "MV_UseItem%d_%d.png" passes as soon as one entry such as MV_UseItem7_1.png fits.
    for (const auto& a : m.assets)
        if (artkit::matchesPattern(name, a.name)) return true;
    return false;
}

TEST(Manifest, TheManifestParsesAndCoversTheGame) {
    const auto m = artkit::loadManifest(kManifest.string());
    // These failures do not stop the test, so every parse error is printed before the assertion
    // below ends it.
    for (const auto& e : m.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(m.ok());
    EXPECT_GE(m.picturePatternCount, 280u);
    size_t sounds = 0, particles = 0;
    for (const auto& a : m.assets) {
        // The comparison adds 1 or 0. Expanded names are counted, so one ranged line such as
        // praise clips 0..8 contributes nine.
        sounds += a.type == artkit::AssetType::Sound;
        particles += a.type == artkit::AssetType::Particle;
    }
    EXPECT_GE(sounds, 35u);  // 27 names, praise clips 0..8
    EXPECT_GE(particles, 14u);
    // Frame pieces every scene leans on, with their ranges.
    for (const char* name :
         {"home.png", "SpaView_PTool23.png", "MV_UseItem11_15.png", "HairStyleView_HS7_Step32.png",
          "appriciation_8.mp3", "BE CAREFUL .mp3", "ViewComplete.plist"})
        EXPECT_NE(m.find(name), nullptr) << name;
    // 23 is found above and 24 is not, which fixes the upper end of the range.
    EXPECT_EQ(m.find("SpaView_PTool24.png"), nullptr);
}

TEST(Manifest, EveryAssetNamedInTheGameResolves) {
    const auto m = artkit::loadManifest(kManifest.string());
    // Stop on a manifest with errors, or each name on a rejected line would be reported again as
    // unresolved.
    ASSERT_TRUE(m.ok());
    for (const auto& use : scanGameSources())
        EXPECT_TRUE(resolves(m, use.name)) << use.where << ": \"" << use.name << "\" is in neither "
                                           << "tools/assets.manifest nor resources/";
}

TEST(Manifest, ScannerFindsQuotedNamesAndPatterns) {
    const std::string code =
        "auto* s = Sprite::create(\"SpaView_BG.jpg\");\n"
        "snprintf(buf, sizeof buf, \"MV_UseItem%d_%d.png\", c, n); play(\"BE CAREFUL .mp3\");\n"
        "std::string f = base + \".png\"; log(\"say \\\"hi\\\"\");\n"
        "addParticle(\"ToolCompleteNew.plist\", p);\n";
    const auto uses = quotedAssetNames(code, "x.cpp");
    std::vector<std::string> names;
    for (const auto& u : uses) names.push_back(u.name);
    EXPECT_EQ(names, (std::vector<std::string>{"SpaView_BG.jpg", "MV_UseItem%d_%d.png", "BE CAREFUL .mp3",
                                               "ToolCompleteNew.plist"}));
    EXPECT_EQ(uses[1].where, "x.cpp:2");

    // The range is inclusive: 1..10 makes MV_UseItem7_10.png but not MV_UseItem7_11.png.
    const auto m = artkit::parseManifest("MV_UseItem7_%d.png 1..10 60x110 item\n");
    EXPECT_TRUE(resolves(m, "MV_UseItem%d_%d.png"));
    EXPECT_TRUE(resolves(m, "MV_UseItem7_10.png"));
    EXPECT_FALSE(resolves(m, "MV_UseItem7_11.png"));
    EXPECT_FALSE(resolves(m, "MV_Thumb%d_%d.png"));
}

TEST(Manifest, PatternMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A directive stands for one or more digits and nothing else: "1_1" does not fit a single %d,
    // and neither does an empty string. That is why MV_Thumb3_1_12.png needs the pattern with the
    // literal _1_ in it.
    const Case cases[] = {
        {"SpaView_PTool%d.png", "SpaView_PTool23.png", true},
        {"SpaView_PTool%d.png", "SpaView_PTool1_1.png", false},
        {"MV_Thumb%d_1_%d.png", "MV_Thumb3_1_12.png", true},
        {"MV_Thumb%d_%d.png", "MV_Thumb3_1_12.png", false},
        {"HairStyleView_HS%d_Step%d.png", "HairStyleView_HS7_Step32.png", true},
        {"appriciation_%d.mp3", "appriciation_.mp3", false},
        {"level%02d.png", "level07.png", true},
        {"home.png", "home.png", true},
        {"home.png", "home.jpg", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(artkit::matchesPattern(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(Manifest, BadLinesAreReportedWithTheirLineAndSkipped) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each line has a single fault, and the reason is a fragment of the expected message. The last
    // is well formed by itself and fails only because the text built below already lists ok.png.
    const Case cases[] = {
        {"a%d.png - 10x10 item", "needs a range"},
        {"a.png 1..3 10x10 item", "needs %d"},
        {"a%d.png 3..1 10x10 item", "bad range"},
        {"a.png - 10 item", "WxH"},
        {"a.png - 0x10 item", "WxH"},
        {"a.png - 10x10 blob", "unknown picture kind"},
        {"a.png - 10x10 item #12345", "bad colour"},
        {"a.png - 10x10 item tip=3", "bad attribute"},
        {"a.png - 10x10 item art=unicorn", "bad attribute"},
        {"a.png - 10x10 item span=wide", "bad attribute"},
        {"a.mp3 - fast click", "length"},
        {"a.mp3 - 0.2s kazoo", "unknown timbre"},
        {"a.plist - fizz", "unknown particle style"},
        {"a.gif - 10x10 item", "unknown file type"},
        {"\"a b.mp3 - 0.2s click", "unterminated quote"},
        {"ok.png - 10x10 item", "already listed"},
    };
    for (const auto& c : cases) {
        // The bad line comes third, after a good line and a comment, so "m:3:" shows that comment
        // lines are counted too.
        const auto m =
            artkit::parseManifest(std::string("ok.png - 10x10 item\n# comment\n") + c.line + "\n", "m");
        // Exactly one error, which also guards the errors[0] reads below.
        ASSERT_EQ(m.errors.size(), 1u) << c.line;
        EXPECT_NE(m.errors[0].find("m:3:"), std::string::npos) << m.errors[0];
        EXPECT_NE(m.errors[0].find(c.reason), std::string::npos) << m.errors[0];
        // A bad line costs only itself: the good entry before it survives, even when the bad line
        // repeats its name.
        EXPECT_NE(m.find("ok.png"), nullptr);
    }
    const auto good = artkit::parseManifest(
        "\"BE CAREFUL .mp3\" - 0.5s voice\nT%d.png 0..2 8x9 tool #ff000080 tip=-1.5,2 from=0,0 bend=4 "
        "art=lipstick span=3\n");
    ASSERT_TRUE(good.ok());
    // One sound plus T0, T1 and T2 make four entries in line order, so index 3 is T2.png.
    ASSERT_EQ(good.assets.size(), 4u);
    EXPECT_EQ(good.assets[0].name, "BE CAREFUL .mp3");
    EXPECT_DOUBLE_EQ(good.assets[0].seconds, 0.5);
    EXPECT_EQ(good.assets[3].name, "T2.png");
    EXPECT_EQ(good.assets[3].width, 8);
    // The last pair of digits in #ff000080 is the alpha.
    EXPECT_EQ(good.assets[3].colour->a, 0x80);
    EXPECT_EQ(good.assets[3].attrs.at("tip"), "-1.5,2");
    EXPECT_EQ(good.assets[3].attrs.at("art"), "lipstick");
}

TEST(Manifest, BuildTreeHoldsEveryPlaceholder) {
    if (!fs::exists(kGeneratedImages)) GTEST_SKIP() << "no generated art yet: build the zb_art target";
    const auto m = artkit::loadManifest(kManifest.string());
    ASSERT_TRUE(m.ok());
    for (const auto& a : m.assets) {
        // Runtime entries are not expected to have a file in either place.
        if (a.type == artkit::AssetType::Runtime) continue;
        const bool real = artkit::realAssetExists((kSourceRoot / "resources").string(), a.name);
        const fs::path made = artkit::outputPath(kGeneratedImages.parent_path().string(), a);
        // Exactly one of the two must exist: a placeholder where there is no real file, and none
        // where there is one.
        EXPECT_NE(fs::exists(made), real) << a.name;
    }
}

// The README's lists of kinds, timbres and styles are the words the generator knows, no more and no fewer.
TEST(Manifest, TheReadmeNamesEveryKindTimbreAndStyle) {
    std::ifstream in(kSourceRoot / "tools" / "README.md");
    ASSERT_TRUE(in) << "tools/README.md";
    std::map<std::string, std::set<std::string>> listed;
    const std::regex bullet(R"(^- \*\*(Picture kinds|Sound timbres|Particle styles)\*\*)");
    const std::regex quoted("`([^`]*)`");
    std::string line, current;
    while (std::getline(in, line)) {
        std::smatch m;
        // The wanted bullets also begin with "- ", so they are tested before the branch that ends
        // a list. Wrapped lines match neither branch and keep the current list open until the next
        // bullet or a blank line.
        if (std::regex_search(line, m, bullet))
            current = m[1];
        else if (line.rfind("- ", 0) == 0 || line.empty())
            current.clear();
        if (current.empty()) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted); it != std::sregex_iterator();
             ++it) {
            // One pair of backquotes may hold several words separated by spaces; each is taken by
            // itself.
            std::istringstream words((*it)[1].str());
            for (std::string w; words >> w;) {
                // Other quoted words in the same bullet (".jpg", "0.3s", file names) are not list words.
                if (std::regex_match(w, std::regex("[a-z]+"))) listed[current].insert(w);
            }
        }
    }
    std::set<std::string> kinds(artkit::pictureKinds().begin(), artkit::pictureKinds().end());
    kinds.erase("runtime");  // a line type of its own in the README, never painted
    // Sets ignore order and repeats. A bullet missing from the README yields an empty set here, so
    // the comparison fails.
    EXPECT_EQ(listed["Picture kinds"], kinds);
    EXPECT_EQ(listed["Sound timbres"],
              std::set<std::string>(artkit::soundTimbres().begin(), artkit::soundTimbres().end()));
    EXPECT_EQ(listed["Particle styles"],
              std::set<std::string>(artkit::particleStyles().begin(), artkit::particleStyles().end()));
}

}  // namespace
