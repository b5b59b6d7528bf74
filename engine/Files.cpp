#include "engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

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

// Each system call of a write asks the hook first; a fault fails the call with its errno, as the system
// would.
class FaultedCalls {
public:
    explicit FaultedCalls(FileFaultHook hook) : hook_(std::move(hook)) {}
    bool fails(FileCall call, const std::string& path) const {
        const int code = hook_ ? hook_(call, path) : 0;
        if (code != 0) errno = code;
        return code != 0;
    }
    int open(const std::string& path, int flags, mode_t mode) const {
        return fails(FileCall::Open, path) ? -1 : ::open(path.c_str(), flags, mode);
    }
    bool writeAll(int fd, const std::string& path, const uint8_t* data, size_t size) const {
        do {
            if (fails(FileCall::Write, path)) return false;
            const ssize_t n = ::write(fd, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        } while (size > 0);
        return true;
    }
    bool fsync(int fd, const std::string& path) const {
        return !fails(FileCall::Fsync, path) && ::fsync(fd) == 0;
    }
    bool rename(const std::string& from, const std::string& to) const {
        return !fails(FileCall::Rename, to) && ::rename(from.c_str(), to.c_str()) == 0;
    }
    bool link(const std::string& from, const std::string& to) const {
        return !fails(FileCall::Link, to) && ::link(from.c_str(), to.c_str()) == 0;
    }
    bool lock(int fd, const std::string& path) const {
        return !fails(FileCall::Lock, path) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    ssize_t read(int fd, const std::string& path, uint8_t* data, size_t size) const {
        return fails(FileCall::Read, path) ? -1 : ::read(fd, data, size);
    }

private:
    FileFaultHook hook_;
};

bool syncDirectory(const FaultedCalls& calls, const std::string& dir) {
    const int fd = calls.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = calls.fsync(fd, dir);
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// The advisory lock on "<target>.lock". A lock file that cannot be a lock (a link or a folder someone left
// there, a file system without locks) leaves the write unlocked rather than stopping it: the temporary files'
// own names already keep writers apart, the lock only orders them. -1 when not had (`error` says why).
int takeLock(const FaultedCalls& calls, const std::string& target, int waitMs, FileWriteError& error) {
    const std::string path = target + ".lock";
    const int fd = calls.open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != ELOOP && errno != EISDIR && errno != ENXIO) error = {"lock", errno};
        return -1;
    }
    for (int attempt = 0; !calls.lock(fd, path); ++attempt) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || attempt >= waitMs) {
            if (errno == EWOULDBLOCK) error = {"lock", EWOULDBLOCK};
            ::close(fd);
            return -1;
        }
        ::usleep(1000);
    }
    return fd;
}

// Another process writes for a few milliseconds at most; a holder that hangs must not freeze the game.
constexpr int kLockWaitMs = 250;

class WriteLock {
public:
    WriteLock(const FaultedCalls& calls, const std::string& target, FileWriteError& error)
        : fd_(takeLock(calls, target, kLockWaitMs, error)) {}
    ~WriteLock() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

// Under the lock no writer of the target is half way, so its temporaries are what killed writers left.
// Unlinking a link never touches what it points at; folders are left alone.
void removeStaleTemporaries(const std::string& target) {
    const fs::path t(target);
    const std::string prefix = t.filename().string() + ".";
    std::error_code ec;
    for (fs::directory_iterator it(t.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.find(".tmp", prefix.size() - 1) == std::string::npos) continue;
        const fs::file_status status = it->symlink_status(ec);
        if (!ec && (fs::is_regular_file(status) || fs::is_symlink(status))) ::unlink(it->path().c_str());
    }
}

constexpr int kTemporaryAttempts = 64;

// The target's current content becomes `previous` in one rename of a fresh link to it, so neither name is
// ever missing or partly written. Best effort: without it the write still goes on (a file system without
// links, a folder at that name).
void keepPrevious(const FaultedCalls& calls, const std::string& target, const std::string& previous,
                  std::atomic<unsigned>& counter) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // nothing whole to keep
    const std::string stem = previous + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const std::string link = stem + std::to_string(++counter);
        if (!calls.link(target, link)) {
            if (errno == EEXIST) continue;
            return;
        }
        if (!calls.rename(link, previous)) ::unlink(link.c_str());
        return;
    }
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

std::string Files::dataFolder() const {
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
    const std::string dir = dataFolder();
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

void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
    const bool isDefault = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
    if (isDefault) ::signal(SIGXFSZ, SIG_IGN);
}

const char* fileCallName(FileCall call) {
    static constexpr const char* kNames[] = {"open", "write", "fsync", "rename", "link", "lock", "read"};
    return kNames[static_cast<int>(call)];
}

void Files::setFaultHook(FileFaultHook hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    faultHook_ = std::move(hook);
}

bool Files::writeBytes(const void* data, size_t size, const std::string& path) const {
    FileWriteError error;
    if (writeFile(data, size, path, {}, &error)) return true;
    if (error.code != 0)
        log("Files: cannot write %s (%s: %s)", path.c_str(), error.step.c_str(), std::strerror(error.code));
    return false;
}

bool Files::writeFile(const void* data, size_t size, const std::string& path, const FileWriteOptions& options,
                      FileWriteError* errorOut) const {
    FileWriteError ignored;
    FileWriteError& error = errorOut ? *errorOut : ignored;
    error = {};
    const std::string target = fs::path(path).is_absolute() ? path : writablePathFor(path);
    if (target.empty()) {
        error = {"open", EACCES};
        return false;
    }
    FileFaultHook hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = faultHook_;
    }
    const FaultedCalls calls(std::move(hook));
    const std::string dir = fs::path(target).parent_path().string();
    std::lock_guard<std::mutex> threads(writeMutexFor(target));
    std::optional<WriteLock> processes;
    if (options.lock && !options.lockHeld) {
        processes.emplace(calls, target, error);
        if (error.code != 0) return false;
    }
    if (options.lock || options.lockHeld) removeStaleTemporaries(target);

    // A name of its own, made exclusively: whatever already sits at a name (a link, a folder, another
    // writer's file) is passed over, never followed or truncated.
    const std::string stem = target + ".tmp-" + std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kTemporaryAttempts; ++attempt) {
        temp = stem + std::to_string(++temporaries_);
        fd = calls.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = {"open", errno};
        return false;
    }
    auto fail = [&](const char* step) {
        error = {step, errno};
        ::unlink(temp.c_str());
        return false;
    };
    if (!calls.writeAll(fd, temp, static_cast<const uint8_t*>(data), size)) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail("write");
    }
    if (!calls.fsync(fd, temp)) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    if (!options.keepPreviousAs.empty()) keepPrevious(calls, target, options.keepPreviousAs, temporaries_);
    if (!calls.rename(temp, target)) return fail("rename");
    // The rename is only durable once the folder's entry is on disk; until then the write is not done.
    if (!syncDirectory(calls, dir)) {
        error = {"fsync", errno};
        return false;
    }
    return true;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<FileLock> Files::lockFor(const std::string& path, int waitMs,
                                         FileWriteError* errorOut) const {
    FileWriteError ignored;
    FileWriteError& error = errorOut ? *errorOut : ignored;
    error = {};
    FileFaultHook hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = faultHook_;
    }
    const FaultedCalls calls(std::move(hook));
    const int fd = takeLock(calls, path, waitMs, error);
    if (error.code != 0) return nullptr;
    std::unique_ptr<FileLock> held(new FileLock());
    held->fd_ = fd;
    return held;
}

FileRead Files::readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data,
                         int* code) const {
    data.clear();
    int ignored = 0;
    int& err = code ? *code : ignored;
    err = 0;
    FileFaultHook hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = faultHook_;
    }
    const FaultedCalls calls(std::move(hook));
    // Without blocking, so a pipe at the name is never waited on.
    const int fd = calls.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        err = errno;
        // A data folder that is not a folder holds no file either.
        return err == ENOENT || err == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        err = errno;
        ::close(fd);
        return FileRead::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileRead::NotAFile;
    }
    data.resize(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1);
    size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = calls.read(fd, path, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            ::close(fd);
            data.clear();
            return FileRead::Failed;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
        // The file may have grown since fstat.
        if (got == data.size() && got <= maxBytes) data.resize(std::min(data.size() + 4096, maxBytes + 1));
    }
    ::close(fd);
    if (got > maxBytes) {
        data.resize(maxBytes);
        return FileRead::TooLarge;
    }
    data.resize(got);
    return FileRead::Ok;
}

bool Files::writeBytes(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool Files::writeText(const std::string& text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), path);
}

}  // namespace engine
