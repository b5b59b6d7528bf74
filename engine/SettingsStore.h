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
// and at exit. A file that does not check out (or is over kMaxSettingsFileBytes) is renamed to
// "<file>.corrupt-<N>" (never deleted), and the store goes on from the previous generation with whatever
// entries of the damaged one can be trusted laid over it, in one log line.
//
// A write that fails (a full disk, a read-only or missing folder, a file-size limit) keeps the values in
// memory; the frame-end flush tries again with a growing pause, each cause is logged once, and the host is
// told once (HostServices::progressNotSaved) so it can tell the player.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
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
// The entries of a damaged store that can be trusted, added to values; returns how many. Only a store whose
// tail was lost qualifies (every complete line before the cut is an entry, the cut line is dropped): with
// the checksum line whole, a mismatch may lie in any entry, so nothing of such a file is taken. A store that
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

    // Writes the file now when something changed since the last flush. False when it could not be written;
    // the values stay in memory.
    bool flush();
    // The scene manager's flush at the end of a frame of dt seconds: while writes fail, it waits a growing
    // pause (kFirstRetrySeconds, doubling up to kLastRetrySeconds) between attempts.
    bool flushAtFrameEnd(float dt);
    // True while the last write failed.
    bool isFailing() const { return failing_; }

    static constexpr float kFirstRetrySeconds = 0.5f;
    static constexpr float kLastRetrySeconds = 16.f;

    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
    // Where the store lives (in the writable directory chosen when it first loaded).
    std::string getFilePath();

private:
    SettingsStore() = default;
    void ensureLoaded();
    void recover(const std::string& reason, const std::vector<uint8_t>& bytes);
    std::string setAside(const std::vector<uint8_t>& bytes);
    bool write();
    void noteFailure(const std::string& step, int code);
    void set(const std::string& key, SettingValue value);
    const SettingValue* find(const std::string& key);

    SettingValues values_;
    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool failing_ = false;
    bool hostTold_ = false;
    float retryDelay_ = 0.f;
    float retryIn_ = 0.f;
    std::set<std::string> loggedCauses_;
    WriteObserver observer_;
};

}  // namespace engine
