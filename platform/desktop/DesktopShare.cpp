/*
 * Copies a picture from the game's writable folder into a folder under the user's pictures. The
 * target folder is settled once, at construction, from the given directory, the answer of
 * xdg-user-dir or the home folder. Each share then resolves the source, waits for pending PNG
 * encoding, creates the folder and copies the bytes into a newly created file. Success and failure
 * both end in a log line and a call to the observer, if one is set.
 */
#include "platform/desktop/DesktopShare.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"

namespace host {
namespace fs = std::filesystem;

namespace {

// An unset and an empty HOME are treated alike: paths then start at the current directory.
std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

// Runs the command through the shell and returns the first line of its output without the line
// ending. A command that cannot be started or prints nothing gives an empty string, which callers
// take as no answer.
std::string commandOutputLine(const char* command) {
    std::FILE* pipe = popen(command, "r");
    if (!pipe) return "";
    char buffer[4096] = {};
    std::string line = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    pclose(pipe);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// Local time as eight digits, a dash and six digits: 15 characters, well within the buffer. Names
// built from it sort by time but repeat within one second, hence the counter in copyToFreshName.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool copyAll(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // A write may take less than it was given: of 65536 bytes it may accept 40000, and the
        // next turn then sends the remaining 25536 from that offset.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return false;
            done += w;
        }
    }
}

// Copies source to <stem>-<time>[-N]<ext> in dir, the file created exclusively without following links, so
// whatever already sits at a name (an earlier share, another process's share of the same second, a link
// someone left) is passed over, never overwritten or followed. False with the reason.
bool copyToFreshName(const std::string& source, const fs::path& dir, const std::string& fileName,
                     std::string& saved, std::string& why) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        why = "cannot read " + source + " (" + std::strerror(errno) + ")";
        return false;
    }
    const fs::path name(fileName);
    // For shot.png the names tried are shot-<time>.png, then shot-<time>-2.png, -3 and so on; a
    // name without an extension gets .png.
    const std::string ext = name.has_extension() ? name.extension().string() : ".png";
    const std::string base = name.stem().string() + "-" + timestamp();
    int out = -1;
    fs::path target;
    for (int n = 1; out < 0 && n <= 10000; ++n) {
        target = dir / (n == 1 ? base + ext : base + "-" + std::to_string(n) + ext);
        out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another number; a full disk or a missing permission
        // would fail the same way each time.
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        why = "cannot create a picture in " + dir.string() + " (" + std::strerror(errno) + ")";
        ::close(in);
        return false;
    }
    const bool copied = copyAll(in, out);
    // Kept now because the closes below may overwrite errno before the message is built.
    const int err = errno;
    ::close(in);
    // Closing can report a write error that was delayed until then, so its result counts as part
    // of the copy. A partial file is removed so it cannot pass for a finished share.
    if (::close(out) != 0 || !copied) {
        ::unlink(target.c_str());
        why = "cannot copy it to " + target.string() + " (" + std::strerror(copied ? errno : err) + ")";
        return false;
    }
    saved = target.string();
    return true;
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
    // Each failure below leaves through here, so the observer hears of it once, with an empty
    // path. lastSaved_ is left alone and still names the last share that worked.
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
    // The return value is false for a folder that already exists, so the error code decides
    // instead.
    fs::create_directories(targetDir_, ec);
    if (ec) return fail("cannot create " + targetDir_ + " (" + ec.message() + ")");
    std::string saved, why;
    if (!copyToFreshName(source, targetDir_, fileName, saved, why)) return fail(why);
    lastSaved_ = saved;
    engine::log("Shared picture saved to %s", lastSaved_.c_str());
    if (observer_) observer_(fileName, lastSaved_);
    return true;
}

}  // namespace host
