#pragma once
// Finds assets by name under the resource roots and their search paths, and reads and writes files. Names
// that would reach outside the resource roots or the writable directory are refused, so a bad name in data
// can never read or overwrite anything else on the device. Safe to call from any thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The calls a write makes, each a place where a test can make it fail (see Files::setFaultHook).
enum class FileCall { Open, Write, Fsync, Rename, Link, Lock, Read };
const char* fileCallName(FileCall call);

// Says, before each call of a write, whether it fails: 0 lets it through, an errno makes it fail with that.
using FileFaultHook = std::function<int(FileCall call, const std::string& path)>;

// What made a write fail: the step ("open", "write", "fsync", "rename", "lock", "close") and its errno.
struct FileWriteError {
    std::string step;
    int code = 0;
};

struct FileWriteOptions {
    // Hold an advisory lock on "<target>.lock" for the write, so one process writes the file at a time; the
    // temporaries a killed writer left behind are removed under it.
    bool lock = false;
    // Keep what the target held until now under this name (a link renamed into place just before the new
    // content goes in), so a damaged newest file has a whole one beside it. Best effort.
    std::string keepPreviousAs;
    // The caller holds that lock already (Files::lockFor), so the write does not take it again.
    bool lockHeld = false;
};

// The lock of FileWriteOptions::lock, held while it lives. A lock file that cannot be a lock leaves the
// holder unlocked rather than stopping its write.
class FileLock {
public:
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    friend class Files;
    FileLock() = default;
    int fd_ = -1;
};

// How a read of a whole file ended.
enum class FileRead { Ok, Missing, NotAFile, TooLarge, Failed };

// A host's start: a file-size limit then fails a write (EFBIG), which the writer handles, instead of killing
// the game. A handler someone already installed (a Java runtime's) is left in place.
void ignoreFileSizeSignal();

class Files {
public:
    static Files* instance();
    // Drops the instance and its settings (tests start afresh with it).
    static void destroyInstance();

    // Roots in lookup order: the real resources first, generated placeholders after, so a real asset wins.
    void setResourceRoots(std::vector<std::string> roots);
    void addResourceRoot(const std::string& dir);
    std::vector<std::string> getResourceRoots() const;

    // Subfolders of every root, tried in order before the roots themselves. Absolute paths and ".." are
    // refused (logged); adding a path twice keeps the first.
    void addSearchPath(const std::string& path);
    void setSearchPaths(std::vector<std::string> paths);
    std::vector<std::string> getSearchPaths() const;

    // For each search path, for each root: root/searchPath/name; then root/name for each root.
    // "" when not found (not logged: the caller says what it failed to load) or when refused (logged).
    // An absolute name is accepted only when it lies inside a root or the writable directory.
    std::string fullPathFor(const std::string& name) const;
    // Every place the name is found, in lookup order (the real resources before the placeholders), so that a
    // file that cannot be used can give way to the next.
    std::vector<std::string> allPathsFor(const std::string& name) const;

    // The per-user folder the game may write into; created when first used.
    void setWritablePath(const std::string& dir);
    // With a trailing '/'.
    std::string dataFolder() const;
    // The writable directory joined with name; "" (logged) when the name would leave it.
    std::string writablePathFor(const std::string& name) const;

    // A relative path is a name, looked up as fullPathFor does; an absolute path is used as it is.
    bool exists(const std::string& path) const;
    // Empty (and logged) when the file cannot be found or read.
    std::vector<uint8_t> readBytes(const std::string& path) const;
    std::string readText(const std::string& path) const;

    // Atomic and durable: a temporary file of a name of its own beside the target, created exclusively
    // without following links (mode 0600), written, synced, renamed over the target, and the folder synced,
    // so readers and crashes see the old or the new content, never a part, and nothing found at a temporary
    // name is followed or stops the write. A relative path is a name in the writable directory. False
    // (logged) on failure; the old content is then untouched.
    bool writeBytes(const void* data, size_t size, const std::string& path) const;
    bool writeBytes(const std::vector<uint8_t>& data, const std::string& path) const;
    bool writeText(const std::string& text, const std::string& path) const;
    // The same, with options, and quiet: what failed is put in `error` (when given) instead of the log.
    bool writeFile(const void* data, size_t size, const std::string& path, const FileWriteOptions& options,
                   FileWriteError* error) const;
    // Takes the lock a write of the target with options.lock takes, waiting up to waitMs milliseconds for
    // another process to let go of it. Null when it is not had; `error` then says why ("lock", EWOULDBLOCK
    // while another process holds it).
    std::unique_ptr<FileLock> lockFor(const std::string& path, int waitMs, FileWriteError* error) const;
    // Reads the whole file at an absolute path into `data`, quietly (its open and reads go through the fault
    // hook); `code` is the errno of Failed. A file over maxBytes is TooLarge with only its first maxBytes
    // read; a folder, a pipe or a device is NotAFile and is never waited on.
    FileRead readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data, int* code) const;

    // Every later call of a write is put to the hook first (tests make the Nth call fail through it).
    void setFaultHook(FileFaultHook hook);

private:
    Files() = default;
    std::string writableDirLocked(std::string& message) const;
    std::vector<std::string> allPathsFor(const std::string& name, bool firstOnly) const;

    mutable std::mutex mutex_;
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    mutable std::string writable_;  // absolute, without a trailing '/'
    mutable bool creationFailureLogged_ = false;
    FileFaultHook faultHook_;
    // Numbers the temporary files of this process, so two writers never share one.
    mutable std::atomic<unsigned> temporaries_{0};
};

}  // namespace engine
