// Fails on an include that crosses a layer the wrong way: engine <- services <- screens <- activities <- app,
// the game's globals (state/Layout.h, state/GameState.h) below services, gesture on the engine only,
// and no platform library in game code.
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

// The game's layers from the bottom up; a folder may include its own layer and those below it. The longest
// prefix decides; gesture/ and platform/ have rules of their own.
const std::vector<std::string> kGameLayers = {"engine/",  "state/",      "services/",
                                              "screens/", "activities/", "app/"};

int layerOf(const std::string& path) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < kGameLayers.size(); ++i) {
        if (startsWith(path, kGameLayers[i]) && kGameLayers[i].size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = kGameLayers[i].size();
        }
    }
    return best;
}

// A project include (quoted, with a folder) that `file` may use.
bool allowed(const std::string& file, const std::string& target) {
    const bool projectHeader =
        layerOf(target) >= 0 || startsWith(target, "gesture/") || startsWith(target, "platform/");
    if (!projectHeader) return true;  // a header of the same folder, or a system header
    if (startsWith(target, "engine/")) return true;
    if (startsWith(file, "gesture/")) return startsWith(target, "gesture/");
    if (startsWith(file, "platform/")) {
        // Only the executable names the game, through its entry point and the gesture lab.
        if (startsWith(target, "platform/")) return true;
        return fs::path(file).filename() == "main.cpp" &&
               (target == "app/Startup.h" || startsWith(target, "gesture/"));
    }
    if (startsWith(target, "platform/")) return false;
    if (startsWith(target, "gesture/")) return layerOf(file) == layerOf("app/");
    if (layerOf(target) > layerOf(file)) return false;
    if (startsWith(file, "activities/") && startsWith(target, "activities/")) {
        // An activity includes its own folder, never another activity.
        const size_t end = file.find('/', std::string("activities/").size());
        return startsWith(target, file.substr(0, end + 1));
    }
    return true;
}

TEST(Layering, NoIncludeCrossesALayerTheWrongWay) {
    for (const std::string folder :
         {"engine", "gesture", "state", "services", "screens", "activities", "app", "platform"}) {
        for (const Include& inc : includesUnder(folder)) {
            if (inc.angled) continue;
            EXPECT_TRUE(allowed(inc.file, inc.target))
                << inc.file << ":" << inc.line << " includes " << inc.target;
        }
    }
}

TEST(Layering, GameCodeIncludesNoPlatformLibrary) {
    const std::regex platformLib(R"(^(SDL|cairo|jni|pugixml|turbojpeg|jpeglib|png\.h|zlib|pixman))");
    for (const std::string folder : {"gesture", "state", "services", "screens", "activities", "app"}) {
        for (const Include& inc : includesUnder(folder)) {
            EXPECT_FALSE(std::regex_search(inc.target, platformLib))
                << inc.file << ":" << inc.line << " includes " << inc.target;
        }
    }
}

}  // namespace
