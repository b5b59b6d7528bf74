#pragma once
// The persistent settings store: bool, int, float and string values by key, in one file of the writable
// directory. Main thread only.
//
// Values keep the type they were written with; reads convert: a bool read of an int or float is true when it
// is non-zero, an int read of a float truncates, a float read of an int or bool converts. A string is read
// only as a string (other reads give the default), and absent keys give the default.
//
// The file is text: a version line, one escaped entry per line, and a CRC-32 line over everything before it.
// flush() replaces the file atomically and durably, so a crash or kill at any moment leaves the old or the
// new content. Nobody has to remember to flush: the director flushes at the end of every frame (all the
// writes of a frame cost one file write), and the application flushes when it goes to the background and at
// exit. A file that does not check out is renamed to "<file>.corrupt-<N>" (never deleted), logged, and the
// store starts empty.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

inline constexpr const char* kSettingsFileName = "Settings.store";

using SettingValue = std::variant<bool, int, float, std::string>;
using SettingValues = std::map<std::string, SettingValue>;

// The file format on its own, so it can be checked (and fuzzed) without touching the disk.
std::string serializeSettings(const SettingValues& values);
// False with a short reason ("bad checksum", "truncated", ...) when the text is not a whole, valid store;
// values is then left empty.
bool parseSettings(const std::string& text, SettingValues& values, std::string& reason);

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

    // Writes the file when something changed since the last flush. False (logged) when it could not be
    // written; the values stay in memory and the next flush tries again.
    bool flush();

    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
    // Where the store lives (in the writable directory chosen when it first loaded).
    std::string getFilePath();

private:
    SettingsStore() = default;
    void ensureLoaded();
    void set(const std::string& key, SettingValue value);
    const SettingValue* find(const std::string& key);

    SettingValues values_;
    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    WriteObserver observer_;
};

}  // namespace engine
