// Fails on an include that crosses a layer the wrong way: engine <- services <- screens <- activities <- app,
// the game's globals (app/Layout.h, app/GameState.h) below services, gesture on the engine only, and no
// platform library in game code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = ZB_SOURCE_DIR;

struct Include {
    std::string file;
    int line;
    std::string target;
    bool angled;
};

std::vector<Include> includesUnder(const std::string& folder) {
    std::vector<Include> result;
    const fs::path dir = kRoot / folder;
    if (!fs::exists(dir)) return result;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (std::regex_search(text, m, include)) {
                result.push_back({fs::relative(entry.path(), kRoot).string(), line, m[2], m[1] == "<"});
            }
        }
    }
    return result;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool isGlobalsHeader(const std::string& target) {
    return target == "app/Layout.h" || target == "app/GameState.h";
}

// A project include (quoted, with a folder) that `folder` may use.
bool allowed(const std::string& file, const std::string& target) {
    const std::vector<std::string> layers = {"engine/",     "gesture/", "services/", "screens/",
                                             "activities/", "app/",     "platform/"};
    bool projectHeader = false;
    for (const auto& l : layers) projectHeader = projectHeader || startsWith(target, l);
    if (!projectHeader) return true;  // a header of the same folder, or a system header
    if (startsWith(target, "engine/")) return true;
    if (startsWith(file, "engine/")) return false;
    if (startsWith(file, "gesture/")) return startsWith(target, "gesture/");
    if (file == "app/Layout.h" || file == "app/Layout.cpp" || file == "app/GameState.h" ||
        file == "app/GameState.cpp") {
        return isGlobalsHeader(target);
    }
    if (startsWith(file, "services/")) return startsWith(target, "services/") || isGlobalsHeader(target);
    if (startsWith(file, "screens/")) {
        return startsWith(target, "screens/") || startsWith(target, "services/") || isGlobalsHeader(target);
    }
    if (startsWith(file, "activities/")) {
        // An activity includes its own folder, the screens, the services and the globals, never another
        // activity.
        const std::string own = file.substr(0, file.find('/', std::string("activities/").size()) + 1);
        return startsWith(target, own) || startsWith(target, "screens/") || startsWith(target, "services/") ||
               isGlobalsHeader(target);
    }
    if (startsWith(file, "app/")) return !startsWith(target, "platform/");
    if (startsWith(file, "platform/")) {
        // Only the executable names the game, through its entry point and the gesture lab.
        if (startsWith(target, "platform/")) return true;
        return fs::path(file).filename() == "main.cpp" &&
               (target == "app/Startup.h" || startsWith(target, "gesture/"));
    }
    return true;
}

TEST(Layering, NoIncludeCrossesALayerTheWrongWay) {
    for (const std::string folder :
         {"engine", "gesture", "services", "screens", "activities", "app", "platform"}) {
        for (const Include& inc : includesUnder(folder)) {
            if (inc.angled) continue;
            EXPECT_TRUE(allowed(inc.file, inc.target))
                << inc.file << ":" << inc.line << " includes " << inc.target;
        }
    }
}

TEST(Layering, GameCodeIncludesNoPlatformLibrary) {
    const std::regex platformLib(R"(^(SDL|cairo|jni|pugixml|turbojpeg|jpeglib|png\.h|zlib|pixman))");
    for (const std::string folder : {"gesture", "services", "screens", "activities", "app"}) {
        for (const Include& inc : includesUnder(folder)) {
            EXPECT_FALSE(std::regex_search(inc.target, platformLib))
                << inc.file << ":" << inc.line << " includes " << inc.target;
        }
    }
}

}  // namespace
