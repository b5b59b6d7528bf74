#pragma once
// The persistent settings store: bool, int, float and string values by key, in one file of the writable
// directory. Main thread only.
//
// Values keep the type they were written with; reads convert: a bool read of an int or float is true when it
// is non-zero, an int read of a float truncates, a float read of an int or bool converts. A string is read
// only as a string (other reads give the default), and absent keys give the default.
//
// The file is text: a version line, one escaped entry per line, and a CRC-32 line over everything before it.
// flush() replaces the file atomically and durably, under a lock so one process writes at a time, so a crash
// or kill at any moment leaves the old or the new content; the generation before the newest is kept as
// "<file>.previous". Nobody has to remember to flush: the scene manager flushes at the end of every frame
// (all the writes of a frame cost one file write), and the application flushes when it goes to the background
// and at exit.
//
// Several processes may share one file (two windows of the game on one data folder): a write merges. Under
// the lock it reads the file again and lays over it only the keys this process set or removed since, so
// another process's keys survive (a key both changed: the later write wins), and what it read becomes this
// process's view. A process with nothing to write looks at the file at the end of each frame and takes in
// what another one wrote. A frame never waits for another process's lock: the write stays pending and the
// next frame-end flush tries again; only the waiting flush (background, exit) waits, a bounded time.
//
// A read that fails is tried again; a file that still cannot be read is never taken for damaged: the store
// goes on with defaults in memory and leaves the file untouched for the rest of the run (logged, the host
// told). A file read whole that does not check out (or is over kMaxSettingsFileBytes, or is no file) is
// renamed to "<file>.corrupt-<N>" (never deleted), and the store goes on from the previous generation with
// every whole entry line of the damaged one (see salvageSettings), in one log line.
//
// A write that fails (a full disk, a read-only or missing folder, a file-size limit) keeps the values in
// memory; the frame-end flush tries again with a growing pause, each cause is logged once, and the host is
// told once (HostServices::progressNotSaved) so it can tell the player.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

inline constexpr const char* kSettingsFileName = "Settings.store";
// The game's own store is a few hundred bytes; anything this large is not one.
inline constexpr size_t kMaxSettingsFileBytes = 1024 * 1024;

using SettingValue = std::variant<bool, int, float, std::string>;
using SettingValues = std::map<std::string, SettingValue>;

// The file format on its own, so it can be checked (and fuzzed) without touching the disk.
std::string serializeSettings(const SettingValues& values);
// False with a short reason ("bad checksum", "truncated", ...) when the text is not a whole, valid store;
// values is then left empty.
bool parseSettings(const std::string& text, SettingValues& values, std::string& reason);
// The entries of a damaged store, added to values; returns how many it holds. Every whole line that reads as
// an entry is one, whatever else is wrong (header, checksum, other lines); a line cut by the end of the text
// is dropped. From a store that only lost its tail they are as written and replace what values holds; from
// any other damage one of them may be the damaged line, so they only fill in keys values lacks. A store that
// lost no more than its final line break checks out whole and gives every entry.
size_t salvageSettings(const std::string& text, SettingValues& values);

class SettingsStore {
public:
    // Told of every set: the key, the type ("bool", "int", "float", "string") and the value as text.
    using WriteObserver = std::function<void(const std::string& key, const std::string& typeName,
                                             const std::string& valueText)>;

    static SettingsStore* instance();
    // The store if one exists, without creating it.
    static SettingsStore* instanceIfAlive();
    // Drops the instance without flushing; the next instance() loads the file again.
    static void destroyInstance();

    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.f);
    std::string getString(const std::string& key, const std::string& defaultValue = "");

    // In memory until the next flush(): the end of the frame at the latest.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Whether a flush may wait for another process's lock (up to kLockWaitMs): a frame never does.
    enum class Wait { No, ForLock };
    // Writes the file now when something changed since the last flush. False when it could not be written
    // (or the lock is held elsewhere and not waited for); the values stay in memory and stay pending.
    bool flush(Wait wait = Wait::No);
    // The scene manager's flush at the end of a frame of dt seconds: while writes fail, it waits a growing
    // pause (kFirstRetrySeconds, doubling up to kLastRetrySeconds) between attempts; while another process
    // holds the lock it tries again each frame. With nothing to write it takes in another process's writes.
    bool flushAtFrameEnd(float dt);
    // True while the last write failed (or the file could not be read at launch).
    bool isFailing() const { return failing_; }
    // True while something set or removed is not on disk yet.
    bool hasPendingWrites() const { return !changes_.empty(); }

    static constexpr float kFirstRetrySeconds = 0.5f;
    static constexpr float kLastRetrySeconds = 16.f;
    static constexpr int kLockWaitMs = 2000;

    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
    // Where the store lives (in the writable directory chosen when it first loaded).
    std::string getFilePath();

private:
    // What identifies one content of the file, to see that another process replaced it.
    struct FileStamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modified = 0, changed = 0;
        bool operator==(const FileStamp&) const = default;
    };
    enum class Disk { Read, Missing, Damaged, Unreadable };

    SettingsStore() = default;
    void ensureLoaded();
    static std::optional<FileStamp> stampOf(const std::string& path);
    Disk readDisk(SettingValues& values, int& code);
    SettingValues recover(const std::string& reason, const std::vector<uint8_t>& bytes);
    std::string setAside(const std::vector<uint8_t>& bytes);
    void takeInOtherWrites();
    bool write(Wait wait);
    void noteFailure(const std::string& step, int code);
    void set(const std::string& key, SettingValue value);
    const SettingValue* find(const std::string& key);

    SettingValues values_;
    // The keys set (a value) or removed (none) since the file was last read or written.
    std::map<std::string, std::optional<SettingValue>> changes_;
    std::string path_;
    std::string unreadablePath_;
    std::optional<FileStamp> stamp_;
    bool loaded_ = false;
    // The file could not be read at launch: it is never written over in this run.
    bool unreadable_ = false;
    bool failing_ = false;
    bool hostTold_ = false;
    float retryDelay_ = 0.f;
    float retryIn_ = 0.f;
    std::set<std::string> loggedCauses_;
    WriteObserver observer_;
};

}  // namespace engine
