// Fails on process-wide state kept outside engine/ProcessState.h: a static variable (in a function, a class
// or a file) or a namespace-scope variable that is not a constant or a reference. Such state would survive
// resetProcessState(), so one run or test would leak into the next; it belongs in ProcessState or in a part
// (engine::processPart<T>()).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = ZB_SOURCE_DIR;

// Where the process state lives, and the Android bridge's handle on the Java VM (the VM's, not a run's: it
// is given once when the library loads and must outlive every reset).
const std::set<std::string> kExempt = {
    "engine/ProcessState.h",
    "engine/ProcessState.cpp",
    "platform/android/AndroidBridge.cpp",
};

std::string withoutLiteralsAndComments(const std::string& line) {
    static const std::regex literal(R"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')");
    std::string s = std::regex_replace(line, literal, "\"\"");
    const size_t comment = s.find("//");
    if (comment != std::string::npos) s.erase(comment);
    return s;
}

std::string withoutTemplateArguments(std::string s) {
    static const std::regex innermost(R"(<[^<>]*>)");
    for (std::string previous; previous != s;) {
        previous = s;
        s = std::regex_replace(s, innermost, "");
    }
    return s;
}

// The text before the first initialiser or end of the declaration.
std::string declarator(const std::string& s) {
    const size_t end = s.find_first_of("={;");
    return end == std::string::npos ? s : s.substr(0, end);
}

bool startsWithWord(const std::string& s, const std::string& word) {
    if (s.rfind(word, 0) != 0) return false;
    if (s.size() == word.size()) return true;
    const unsigned char next = static_cast<unsigned char>(s[word.size()]);
    return !std::isalnum(next) && next != '_';
}

// True when the line declares a variable that can change and lives for the whole process.
bool declaresMutableStatic(const std::string& raw) {
    std::string s = withoutTemplateArguments(withoutLiteralsAndComments(raw));
    const bool indented = !s.empty() && std::isspace(static_cast<unsigned char>(s[0]));
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    s.erase(0, first);
    const bool isStatic = startsWithWord(s, "static");
    if (isStatic)
        s.erase(0, 6);
    else if (indented)
        return false;  // a statement or a member: only statics live on
    s.erase(0, s.find_first_not_of(" \t"));
    if (startsWithWord(s, "inline")) s.erase(0, s.find_first_not_of(" \t", 6));
    if (s[0] == '#' || s[0] == '}' || s[0] == '{') return false;
    for (const char* keyword :
         {"const", "constexpr", "extern", "using", "namespace", "template", "class", "struct", "enum",
          "union", "typedef", "friend", "return", "public", "private", "protected", "case", "default"}) {
        if (startsWithWord(s, keyword)) return false;
    }
    const std::string decl = declarator(s);
    if (decl.find('(') != std::string::npos) return false;  // a function
    if (decl.find('&') != std::string::npos) return false;  // a name for state kept elsewhere
    // A type and a name, nothing else: "Type name", "Type* name", "Type name[20]", "Type Class::name".
    static const std::regex variable(
        R"(^[A-Za-z_][\w:]*(\s+[\w:]+)*[\s\*]+\**[A-Za-z_][\w:]*(\[\w*\])*\s*$)");
    return s.find_first_of("={;") != std::string::npos && std::regex_match(decl, variable);
}

TEST(ProcessStatics, DeclarationsAreToldApart) {
    struct Case {
        const char* line;
        bool flagged;
    };
    // clang-format off
    // line, whether it keeps process-wide state of its own
    const Case cases[] = {
        {"    static std::unique_ptr<Audio> instance;",                  true},
        {"    static bool logged = false;",                              true},
        {"    static std::map<std::string, std::unique_ptr<std::mutex>> mutexes;", true},
        {"static std::string TopBannerAd;",                              true},
        {"std::string AdsHelper::TopBannerAd = \"top_banner\";",        true},
        {"int MaintainItem[20] = {1, 1};",                               true},
        {"engine::Size SCREEN_SIZE{0.f, 0.f};",                          true},
        {"    static Audio* instance();",                                false},
        {"    static std::function<void(int)> make(int tag);",           false},
        {"    static constexpr char kHex[] = \"0123456789ABCDEF\";",     false},
        {"    static const std::regex literal(R\"(x)\");",               false},
        {"const std::string kUpdateKey = \"__update\";",                 false},
        {"inline constexpr int kAlertPositiveButton = -1;",              false},
        {"extern int& WhichLevel;",                                      false},
        {"int& WhichLevel = globals().WhichLevel;",                      false},
        {"    static std::string& TopBannerAd;",                         false},
        {"    int count = 0;",                                           false},
        {"void resetGameState();",                                       false},
        {"std::string levelKey(int level) {",                            false},
        {"}  // namespace",                                              false},
        {"    log(\"static int x = 0;\");",                              false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(declaresMutableStatic(c.line), c.flagged) << c.line;
}

TEST(ProcessStatics, EveryProcessWideObjectLivesInTheProcessState) {
    for (const std::string folder :
         {"engine", "gesture", "services", "screens", "activities", "app", "platform"}) {
        const fs::path dir = kRoot / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string file = fs::relative(entry.path(), kRoot).string();
            if (kExempt.count(file)) continue;
            std::ifstream in(entry.path());
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                EXPECT_FALSE(declaresMutableStatic(text))
                    << file << ":" << line
                    << " keeps process-wide state outside engine/ProcessState.h: " << text;
            }
        }
    }
}

}  // namespace
