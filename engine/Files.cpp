#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Absolute, normalised, without a trailing '/' (so component-wise prefix tests work).
std::string normalisedDir(const std::string& dir) {
    std::error_code ec;
    std::string s = fs::absolute(fs::path(dir), ec).lexically_normal().string();
    if (ec) s = fs::path(dir).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool hasParentComponent(const fs::path& p) {
    return std::any_of(p.begin(), p.end(), [](const fs::path& c) { return c == ".."; });
}

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Follows symlinks on both sides, so a link inside a root that points elsewhere counts as outside.
bool isWithin(const fs::path& path, const std::string& root) {
    std::error_code ec;
    const fs::path canonRoot = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path canon = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto p = canon.begin();
    for (auto r = canonRoot.begin(); r != canonRoot.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        if (p == canon.end() || *p != *r) return false;
    }
    return true;
}

void logRefusedResource(const std::string& name) {
    log("Files: refused path outside the resource roots: %s", name.c_str());
}

// Writers of one file are serialised in this process, since they share its temporary file.
std::mutex& writeMutexFor(const std::string& path) {
    ProcessState& s = processState();
    std::lock_guard<std::mutex> lock(s.fileWriteGuard);
    auto& m = s.fileWriteMutexes[path];
    if (!m) m = std::make_unique<std::mutex>();
    return *m;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

Files* Files::instance() {
    ProcessState& s = processState();
    std::lock_guard<std::mutex> lock(s.filesMutex);
    auto& slot = s.files;
    if (!slot) slot.reset(new Files());
    return slot.get();
}

void Files::destroyInstance() {
    ProcessState& s = processState();
    std::lock_guard<std::mutex> lock(s.filesMutex);
    s.files.reset();
}

void Files::setResourceRoots(std::vector<std::string> roots) {
    for (auto& r : roots) r = normalisedDir(r);
    std::lock_guard<std::mutex> lock(mutex_);
    roots_ = std::move(roots);
}

void Files::addResourceRoot(const std::string& dir) {
    const std::string root = normalisedDir(dir);
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
}

std::vector<std::string> Files::getResourceRoots() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return roots_;
}

void Files::addSearchPath(const std::string& path) {
    const fs::path p(path);
    if (p.is_absolute() || hasParentComponent(p)) {
        logRefusedResource(path);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(searchPaths_.begin(), searchPaths_.end(), path) == searchPaths_.end()) {
        searchPaths_.push_back(path);
    }
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        searchPaths_.clear();
    }
    for (const auto& p : paths) addSearchPath(p);
}

std::vector<std::string> Files::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string Files::fullPathFor(const std::string& name) const {
    const std::vector<std::string> paths = allPathsFor(name, true);
    return paths.empty() ? "" : paths.front();
}

std::vector<std::string> Files::allPathsFor(const std::string& name) const {
    return allPathsFor(name, false);
}

std::vector<std::string> Files::allPathsFor(const std::string& name, bool firstOnly) const {
    std::vector<std::string> out;
    if (name.empty()) return out;
    std::vector<std::string> roots;
    std::vector<std::string> searchPaths;
    std::string writable;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        roots = roots_;
        searchPaths = searchPaths_;
        writable = writable_;
    }
    const fs::path p(name);
    if (p.is_absolute()) {
        if (!writable.empty()) roots.push_back(writable);
        const bool inside =
            std::any_of(roots.begin(), roots.end(), [&](const std::string& r) { return isWithin(p, r); });
        if (!inside) {
            logRefusedResource(name);
            return out;
        }
        if (pathExists(p)) out.push_back(p.lexically_normal().string());
        return out;
    }
    if (hasParentComponent(p)) {
        logRefusedResource(name);
        return out;
    }
    // In lookup order: each search path in every root, then every root itself. A link that leads out of its
    // root is refused and the lookup goes on.
    auto consider = [&](const std::string& root, const fs::path& candidate) {
        if (!pathExists(candidate)) return;
        if (!isWithin(candidate, root)) {
            logRefusedResource(name);
            return;
        }
        const std::string full = candidate.lexically_normal().string();
        if (std::find(out.begin(), out.end(), full) == out.end()) out.push_back(full);
    };
    for (const auto& sp : searchPaths) {
        for (const auto& root : roots) {
            consider(root, fs::path(root) / sp / p);
            if (firstOnly && !out.empty()) return out;
        }
    }
    for (const auto& root : roots) {
        consider(root, fs::path(root) / p);
        if (firstOnly && !out.empty()) return out;
    }
    return out;
}

void Files::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    writable_ = dir.empty() ? std::string() : normalisedDir(dir);
    creationFailureLogged_ = false;
}

// Logs through `message` rather than at once: a log sink may call back into Files.
std::string Files::writableDirLocked(std::string& message) const {
    if (writable_.empty()) {
        std::error_code ec;
        writable_ = normalisedDir(fs::current_path(ec).string());
        message = "Files: no writable directory was set; using " + writable_;
    }
    // Checked on every use: the folder may be removed while the game runs (a user clearing data, a test).
    std::error_code ec;
    if (!fs::is_directory(writable_, ec)) {
        fs::create_directories(writable_, ec);
        if (ec && !creationFailureLogged_) {
            message = "Files: cannot create the writable directory " + writable_ + ": " + ec.message();
        }
        creationFailureLogged_ = static_cast<bool>(ec);
    }
    return writable_;
}

std::string Files::getWritablePath() const {
    std::string message;
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dir = writableDirLocked(message);
    }
    if (!message.empty()) logLine(message);
    return dir == "/" ? dir : dir + "/";
}

std::string Files::writablePathFor(const std::string& name) const {
    const std::string dir = getWritablePath();
    const fs::path p(name);
    if (name.empty() || p.is_absolute() || hasParentComponent(p) || !isWithin(fs::path(dir) / p, dir)) {
        log("Files: refused path outside the writable directory: %s", name.c_str());
        return "";
    }
    return (fs::path(dir) / p).lexically_normal().string();
}

bool Files::exists(const std::string& path) const {
    if (path.empty()) return false;
    if (fs::path(path).is_absolute()) return pathExists(path);
    return !fullPathFor(path).empty();
}

std::vector<uint8_t> Files::readBytes(const std::string& path) const {
    std::vector<uint8_t> data;
    const std::string full = fs::path(path).is_absolute() ? path : fullPathFor(path);
    if (full.empty()) {
        log("Files: cannot find %s", path.c_str());
        return data;
    }
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log("Files: cannot read %s: %s", full.c_str(), fd < 0 ? std::strerror(errno) : "not a regular file");
        if (fd >= 0) ::close(fd);
        return data;
    }
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == data.size()) data.resize(data.size() + 4096);  // the file may have grown since fstat
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("Files: cannot read %s: %s", full.c_str(), std::strerror(errno));
            ::close(fd);
            return {};
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

std::string Files::readText(const std::string& path) const {
    const std::vector<uint8_t> data = readBytes(path);
    return std::string(data.begin(), data.end());
}

bool Files::writeBytes(const void* data, size_t size, const std::string& path) const {
    const std::string target = fs::path(path).is_absolute() ? path : writablePathFor(path);
    if (target.empty()) return false;
    const std::string dir = fs::path(target).parent_path().string();
    const std::string temp = target + ".tmp";
    std::lock_guard<std::mutex> lock(writeMutexFor(target));

    const char* failed = nullptr;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failed = "open";
    } else {
        if (!writeAll(fd, static_cast<const uint8_t*>(data), size)) {
            failed = "write";
        } else if (::fsync(fd) != 0) {
            failed = "fsync";
        }
        if (::close(fd) != 0 && !failed) failed = "close";
    }
    if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) failed = "rename";
    if (failed) {
        const int err = errno;
        ::unlink(temp.c_str());
        log("Files: cannot write %s (%s: %s)", target.c_str(), failed, std::strerror(err));
        return false;
    }
    // The rename is only durable once the folder's entry is on disk.
    if (!syncDirectory(dir))
        log("Files: cannot sync the folder of %s: %s", target.c_str(), std::strerror(errno));
    return true;
}

bool Files::writeBytes(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool Files::writeText(const std::string& text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), path);
}

}  // namespace engine
