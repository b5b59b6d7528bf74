#include "platform/desktop/DesktopShare.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"

namespace host {
namespace fs = std::filesystem;

namespace {

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

std::string commandOutputLine(const char* command) {
    std::FILE* pipe = popen(command, "r");
    if (!pipe) return "";
    char buffer[4096] = {};
    std::string line = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    pclose(pipe);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// <stem>-<time><ext>, with a counter when two shares fall in the same second.
fs::path freshName(const fs::path& dir, const std::string& fileName) {
    const fs::path name(fileName);
    const std::string stem = name.stem().string();
    const std::string ext = name.has_extension() ? name.extension().string() : ".png";
    const std::string base = stem + "-" + timestamp();
    fs::path candidate = dir / (base + ext);
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = dir / (base + "-" + std::to_string(n) + ext);
    return candidate;
}

}  // namespace

std::string userPicturesDirectory() {
    // xdg-user-dir answers the home folder itself when no pictures folder is configured.
    const std::string answer = commandOutputLine("xdg-user-dir PICTURES 2>/dev/null");
    const std::string home = homeDirectory();
    if (!answer.empty() && fs::path(answer) != fs::path(home)) return answer;
    return (fs::path(home) / "Pictures").string();
}

DesktopShareHost::DesktopShareHost(std::string picturesDir) {
    const std::string base = picturesDir.empty() ? userPicturesDirectory() : std::move(picturesDir);
    targetDir_ = (fs::path(base) / "Zumbara").string();
}

bool DesktopShareHost::shareImage(const std::string& fileName) {
    auto fail = [&](const std::string& why) {
        engine::log("Share: cannot share %s: %s", fileName.c_str(), why.c_str());
        if (observer_) observer_(fileName, "");
        return false;
    };
    const std::string source = engine::Files::instance()->writablePathFor(fileName);
    if (source.empty()) return fail("the name leaves the game's folder");
    // The snapshot is encoded off the frame; it must be complete before it is copied.
    engine::PngWriter::instance().waitIdle();
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return fail("there is no such picture in " + source);
    fs::create_directories(targetDir_, ec);
    if (ec) return fail("cannot create " + targetDir_ + " (" + ec.message() + ")");
    const fs::path target = freshName(targetDir_, fileName);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return fail("cannot copy it to " + target.string() + " (" + ec.message() + ")");
    lastSaved_ = target.string();
    engine::log("Shared picture saved to %s", lastSaved_.c_str());
    if (observer_) observer_(fileName, lastSaved_);
    return true;
}

}  // namespace host
