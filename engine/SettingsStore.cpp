/*
 * Keeps typed key/value settings in memory and persists them as a checksummed text file that
 * several processes may share. The first access loads the file; getters read values_, while
 * setters and removals also record what differs in changes_. A write takes the file lock, rereads
 * the disk, lays changes_ over what it found and replaces the file, so keys stored by another
 * process survive. A damaged file is set aside and searched for entries, while one that cannot be
 * read at load blocks writing for this store's lifetime. Other failures keep the changes in
 * memory, and flushAtFrameEnd retries them with growing pauses.
 */
#include "engine/SettingsStore.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/ProcessState.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kMagic = "settings-store";
constexpr int kVersion = 1;
constexpr std::string_view kChecksumTag = "crc32 ";

// The inner call with Z_NULL yields zlib's starting value. crc32_z takes a size_t length, so the
// text's size is not narrowed.
uint32_t checksum(std::string_view text) {
    return static_cast<uint32_t>(
        crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

// Keys and strings may hold any bytes; escaping keeps every field one space-free token on one line.
bool isPlain(unsigned char b) {
    // Space and newline separate fields and lines, and '%' opens an escape, so none of them may
    // stand for itself. The unsigned parameter makes bytes from 0x80 up compare as large values,
    // not negative ones.
    return b > 0x20 && b < 0x7F && b != '%';
}

// Copies runs of plain bytes whole and writes each other byte as '%' and two hex digits: "a b%"
// becomes "a%20b%25". An empty string adds nothing, which leaves an empty field.
void appendEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    size_t i = 0;
    while (i < s.size()) {
        size_t run = i;
        while (run < s.size() && isPlain(static_cast<unsigned char>(s[run]))) ++run;
        out.append(s.substr(i, run - i));
        if (run == s.size()) break;
        const auto b = static_cast<unsigned char>(s[run]);
        const char escaped[3] = {'%', kHex[b >> 4], kHex[b & 0xF]};
        out.append(escaped, 3);
        i = run + 1;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses appendEscaped and also takes lower-case hex digits. A '%' without two hex digits after
// it fails, also when the text ends too soon; out then holds only the part decoded so far.
bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        const int hi = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
        const int lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        // The loop's own increment steps over the '%', this one over its two digits.
        i += 2;
    }
    return true;
}

template <class T>
bool parseNumber(std::string_view s, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return readNumber(s, value);
    } else {
        if (s.empty()) return false;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole field has to be the number: "12x" stops early and fails, and a value outside
        // T's range fails through ec.
        return ec == std::errc() && end == s.data() + s.size();
    }
}

// Truncates toward zero like a cast, but stays defined for values no int can hold.
int floatToInt(float v) {
    if (std::isnan(v)) return 0;
    // INT_MAX has no exact float, so the test uses the next value up, 2^31, which has one. The
    // largest float below it still fits an int.
    if (v >= 2147483648.f) return INT_MAX;
    if (v <= -2147483648.f) return INT_MIN;
    return static_cast<int>(v);
}

const char* typeName(const SettingValue& v) {
    // The order follows the alternatives of SettingValue, as do the cases in valueText and the
    // letters in serializeSettings; a change to the variant has to be carried to each of them.
    static constexpr const char* kNames[] = {"bool", "int", "float", "string"};
    return kNames[v.index()];
}

// The form shown to the observer, not the one in the file: booleans are words and strings stay
// unescaped.
std::string valueText(const SettingValue& v) {
    switch (v.index()) {
        case 0:
            return std::get<bool>(v) ? "true" : "false";
        case 1:
            return std::to_string(std::get<int>(v));
        case 2:
            return floatText(std::get<float>(v));
        default:
            return std::get<std::string>(v);
    }
}

// One entry line without its newline: "<type> <key> <value>", the type being b, i, f or s.
bool parseEntry(std::string_view line, SettingValues& values) {
    const size_t a = line.find(' ');
    const size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    // Exactly two spaces are allowed. In "i coins 12" they sit at 1 and 7, so the key is "coins"
    // and the field "12". A third space means the line was not written by serializeSettings.
    if (b == std::string_view::npos || line.find(' ', b + 1) != std::string_view::npos) return false;
    const std::string_view type = line.substr(0, a);
    // May be empty when the line ends right after the second space; that is a valid empty string
    // for type s, while b and i reject it.
    const std::string_view field = line.substr(b + 1);
    std::string key;
    if (type.size() != 1 || !unescape(line.substr(a + 1, b - a - 1), key)) return false;
    switch (type[0]) {
        case 'b':
            if (field != "0" && field != "1") return false;
            // The comparison gives a bool, so the variant takes that alternative. As with the
            // other types, a key that occurs twice keeps its later value.
            values[key] = field == "1";
            return true;
        case 'i': {
            int v = 0;
            if (!parseNumber(field, v)) return false;
            values[key] = v;
            return true;
        }
        case 'f': {
            float v = 0.f;
            if (!parseNumber(field, v)) return false;
            values[key] = v;
            return true;
        }
        case 's': {
            std::string v;
            if (!unescape(field, v)) return false;
            values[key] = std::move(v);
            return true;
        }
        default:
            return false;
    }
}

// Checks from the outside in: header, version, final newline, checksum, and only then the entries,
// so the reason names the first check that failed. On failure values may be partly filled;
// parseSettings clears it.
bool parseBody(std::string_view text, SettingValues& values, std::string& reason) {
    const size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos) {
        reason = "truncated";
        return false;
    }
    const std::string_view header = text.substr(0, headerEnd);
    // The size test comes before the index, so a header that ends right after the magic word is
    // refused without reading past it.
    if (header.substr(0, kMagic.size()) != kMagic || header.size() <= kMagic.size() ||
        header[kMagic.size()] != ' ') {
        reason = "not a settings file";
        return false;
    }
    int version = 0;
    if (!parseNumber(header.substr(kMagic.size() + 1), version) || version != kVersion) {
        reason = "unsupported version \"" + std::string(header.substr(kMagic.size() + 1)) + "\"";
        return false;
    }
    if (text.back() != '\n') {
        reason = "truncated";
        return false;
    }
    // Starting at size - 2 skips the final newline and finds the one before the last line. If the
    // header is the only line, rfind gives npos, the sum wraps to 0, and the lastStart <=
    // headerEnd test below refuses the text. The header checks have already ruled out a text too
    // short for the subtraction.
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
    uint32_t stored = 0;
    // The min keeps substr from throwing when the last line is shorter than the tag.
    const std::string_view hex = last.substr(std::min(last.size(), kChecksumTag.size()));
    if (lastStart <= headerEnd || last.substr(0, kChecksumTag.size()) != kChecksumTag || hex.size() != 8 ||
        std::from_chars(hex.data(), hex.data() + hex.size(), stored, 16).ptr != hex.data() + hex.size()) {
        reason = "truncated (no checksum line)";
        return false;
    }
    // Covers everything before the checksum line, header included, just as serializeSettings
    // computes it.
    if (checksum(text.substr(0, lastStart)) != stored) {
        reason = "bad checksum";
        return false;
    }
    int lineNumber = 1;
    for (size_t pos = headerEnd + 1; pos < lastStart;) {
        // Always finds a newline, because the text before lastStart ends with one.
        const size_t end = text.find('\n', pos);
        ++lineNumber;
        if (!parseEntry(text.substr(pos, end - pos), values)) {
            reason = "bad entry on line " + std::to_string(lineNumber);
            return false;
        }
        pos = end + 1;
    }
    return true;
}

}  // namespace

// Writes the header, one line per entry and the checksum line. An int 12 under "coins" becomes "i
// coins 12", which parseEntry reads back.
std::string serializeSettings(const SettingValues& values) {
    std::string text;
    text.append(kMagic).append(" ").append(std::to_string(kVersion)).append("\n");
    for (const auto& [key, value] : values) {
        static constexpr char kTypes[] = {'b', 'i', 'f', 's'};
        text.push_back(kTypes[value.index()]);
        text.push_back(' ');
        appendEscaped(text, key);
        text.push_back(' ');
        switch (value.index()) {
            case 0:
                text.append(std::get<bool>(value) ? "1" : "0");
                break;
            case 1:
                text.append(std::to_string(std::get<int>(value)));
                break;
            case 2:
                text.append(floatText(std::get<float>(value)));
                break;
            default:
                appendEscaped(text, std::get<std::string>(value));
                break;
        }
        text.push_back('\n');
    }
    char line[32];
    // The checksum is taken before its own line is appended. The zero padding matters, since
    // parseBody insists on exactly eight digits.
    std::snprintf(line, sizeof line, "%08x\n", static_cast<unsigned>(checksum(text)));
    text.append(kChecksumTag).append(line);
    return text;
}

// All or nothing: on failure values is empty and reason is set; on success reason is left as it
// was.
bool parseSettings(const std::string& text, SettingValues& values, std::string& reason) {
    values.clear();
    if (text.empty()) {
        reason = "empty file";
        return false;
    }
    if (!parseBody(text, values, reason)) {
        values.clear();
        return false;
    }
    return true;
}

// Adds what can be read from a damaged text to the entries the caller already has in values. The
// result counts the entries read, including those that did not replace an existing value.
size_t salvageSettings(const std::string& text, SettingValues& values) {
    SettingValues whole;
    std::string reason;
    // If only the final newline was lost, the text passes every check once it is put back,
    // checksum included, so all its entries win over those in values.
    if (!text.empty() && text.back() != '\n' && parseSettings(text + "\n", whole, reason)) {
        for (auto& [key, value] : whole) values[key] = std::move(value);
        return whole.size();
    }
    // A store that only lost its tail: every entry before the cut is as written. The header and the
    // checksum line never read as entries, so only entries are taken.
    const size_t headerEnd = text.find('\n');
    // Stays true only while the header is intact and each complete line after it reads as an
    // entry, which is the picture of a plain cut. A complete checksum line clears it too, so a
    // full file whose checksum does not match counts as altered, not cut.
    bool lostTail = headerEnd != std::string::npos &&
                    text.compare(0, headerEnd, std::string(kMagic) + " " + std::to_string(kVersion)) == 0;
    SettingValues found;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = text.find('\n', pos);
        if (end == std::string::npos) break;  // the cut line
        // The line at position 0 is excused, because the header never parses as an entry.
        if (!parseEntry(std::string_view(text.data() + pos, end - pos), found) && pos != 0) lostTail = false;
        pos = end + 1;
    }
    // After a cut the entries found are newer than the caller's and replace them; otherwise their
    // values are in doubt and only fill gaps. With 5 in values and 9 in the damaged text for one
    // key, a cut gives 9 and any other damage leaves 5.
    for (auto& [key, value] : found) {
        if (lostTail)
            values[key] = std::move(value);
        else
            values.emplace(key, std::move(value));
    }
    return found.size();
}

SettingsStore* SettingsStore::instance() {
    auto& slot = processState().settings;
    if (!slot) slot.reset(new SettingsStore());
    return slot.get();
}

// Never creates the store: null before the first instance() call and after destroyInstance().
SettingsStore* SettingsStore::instanceIfAlive() {
    return processState().settings.get();
}

// The next instance() call makes a new store, which loads the file again on first use.
void SettingsStore::destroyInstance() {
    processState().settings.reset();
}

namespace {

std::string previousPathOf(const std::string& path) {
    return path + ".previous";
}

enum class Load { Whole, Missing, Damaged, Unreadable };

// A read that fails is tried again after a short pause: a busy or flaky disk is not a damaged file.
constexpr int kReadAttempts = 3;

// What the file at path holds; the reason when it is no whole store, the errno when it cannot be read.
Load loadStore(const std::string& path, std::vector<uint8_t>& bytes, SettingValues& values,
               std::string& reason, int& code) {
    values.clear();
    FileRead result = FileRead::Failed;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        // Pauses 2 ms before the second attempt and 4 ms before the third. Only a failed read is
        // repeated; the other results are final at once.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2 * attempt));
        result = Files::instance()->readFile(path, kMaxSettingsFileBytes, bytes, &code);
        if (result != FileRead::Failed) break;
    }
    switch (result) {
        case FileRead::Missing:
            reason = "missing";
            return Load::Missing;
        case FileRead::Failed:
            reason = std::strerror(code);
            return Load::Unreadable;
        // Counted as damaged, like an oversized file, so that recovery moves it out of the way of
        // the next write.
        case FileRead::NotAFile:
            reason = "not a file";
            return Load::Damaged;
        case FileRead::TooLarge:
            reason = "too large: over " + std::to_string(kMaxSettingsFileBytes) + " bytes";
            return Load::Damaged;
        case FileRead::Ok:
            break;
    }
    return parseSettings(std::string(bytes.begin(), bytes.end()), values, reason) ? Load::Whole
                                                                                  : Load::Damaged;
}

// Each cause of a failed write in the player's terms, so it is logged (and shown) once however often it
// recurs.
std::string causeOf(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
        case EACCES:
        case EPERM:
            return "the data folder is read-only";
        case ENOTDIR:
        case ENOENT:
        case EEXIST:
            return "the data folder is not a folder";
        case EFBIG:
            return "the file size limit is reached";
        case EWOULDBLOCK:
            return "another process holds the settings";
        default:
            return std::strerror(code);
    }
}

}  // namespace

// Identifies one state of the file: replacing it shows in the inode, changing it in place in the
// size or times. Times are in nanoseconds, so 5 s and 20 ns give 5000000020. Any failure of stat
// gives nullopt, not just a missing file.
std::optional<SettingsStore::FileStamp> SettingsStore::stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<uint64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

void SettingsStore::ensureLoaded() {
    if (loaded_) return;
    // Set before the read, so a failed load is not attempted again on each access.
    loaded_ = true;
    path_ = Files::instance()->dataFolder() + kSettingsFileName;
    int code = 0;
    switch (readDisk(values_, code)) {
        // values_ now matches the disk and changes_ stays empty, so a flush without a later change
        // writes nothing.
        case Disk::Read:
            return;
        case Disk::Missing:
        case Disk::Damaged:
            // What was recovered goes back to disk as a whole store at the next flush.
            for (const auto& [key, value] : values_) changes_[key] = value;
            return;
        case Disk::Unreadable:
            break;
    }
    // Whatever this run stores would be laid over progress it never saw: the file is left alone.
    unreadable_ = true;
    failing_ = true;
    log("SettingsStore: cannot read the settings file %s (%s); the game goes on with defaults and leaves the "
        "file as it is",
        unreadablePath_.c_str(), std::strerror(code));
    // noteFailure shares this flag, so the host is told once per store, whichever problem comes
    // first.
    if (!hostTold_) {
        hostTold_ = true;
        tellProgressNotSaved("the settings file cannot be read");
    }
}

// The file's content, or what can be recovered of it (a damaged file is set aside, logged); a missing file
// gives the previous generation when there is one.
SettingsStore::Disk SettingsStore::readDisk(SettingValues& values, int& code) {
    // Taken before the read. If another process writes in between, the stamp is older than the
    // content and takeInOtherWrites merely reads once more; taken afterwards, it could hide that
    // write.
    stamp_ = stampOf(path_);
    std::vector<uint8_t> bytes;
    std::string reason;
    switch (loadStore(path_, bytes, values, reason, code)) {
        case Load::Whole:
            return Disk::Read;
        case Load::Unreadable:
            unreadablePath_ = path_;
            values.clear();
            return Disk::Unreadable;
        case Load::Damaged:
            values = recover(reason, bytes);
            return Disk::Damaged;
        case Load::Missing:
            break;
    }
    // No store but a previous generation: the newest was lost between two writes or removed by hand.
    const std::string previous = previousPathOf(path_);
    std::vector<uint8_t> previousBytes;
    std::string previousReason;
    int previousCode = 0;
    const Load load = loadStore(previous, previousBytes, values, previousReason, previousCode);
    if (load == Load::Unreadable) {
        // The only copy of the progress: never written over by a run that could not read it.
        code = previousCode;
        unreadablePath_ = previous;
        values.clear();
        return Disk::Unreadable;
    }
    // A previous generation that is damaged counts as none at all; nothing is salvaged from it
    // here.
    if (load != Load::Whole) {
        values.clear();
        return Disk::Missing;  // a first run: nothing stored yet
    }
    log("SettingsStore: the settings file %s is missing; continuing from the previous generation %s (%zu "
        "entries)",
        path_.c_str(), previous.c_str(), values.size());
    // Still reported as missing although values is filled, so ensureLoaded queues the entries and
    // the next flush recreates the main file.
    return Disk::Missing;
}

// Set aside, never deleted: the player's progress may still be recoverable by hand. "" when it stays.
std::string SettingsStore::setAside(const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        // symlink_status does not follow links, so a dangling link also counts as a taken name and
        // the search goes on to the next number.
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(path_, aside, ec);
    // The rename clears ec on success, so nothing left from the search above counts here.
    if (!ec) return aside;
    // A copy then, before the next write replaces the damaged file.
    return !bytes.empty() && Files::instance()->writeBytes(bytes, aside) ? aside : std::string();
}

SettingValues SettingsStore::recover(const std::string& reason, const std::vector<uint8_t>& bytes) {
    // Comes first, while the damaged file is still in place; the write that follows a recovery
    // puts a new store at the same path.
    const std::string aside = setAside(bytes);
    const std::string previous = previousPathOf(path_);
    std::vector<uint8_t> previousBytes;
    std::string previousReason;
    int previousCode = 0;
    SettingValues values;
    const bool fromPrevious =
        loadStore(previous, previousBytes, values, previousReason, previousCode) == Load::Whole;
    // The previous generation is the base and the salvaged entries go on top; without a whole one
    // the base is empty.
    if (!fromPrevious) values.clear();
    // Counted before salvaging adds to values, so the log can tell the two sources apart.
    const size_t fromPreviousCount = values.size();
    const size_t salvaged = salvageSettings(std::string(bytes.begin(), bytes.end()), values);

    std::string outcome;
    if (fromPrevious) {
        outcome =
            "continuing from the previous generation (" + std::to_string(fromPreviousCount) + " entries)";
        if (salvaged > 0)
            outcome += " with " + std::to_string(salvaged) + " entries salvaged from the damaged one";
    } else if (salvaged > 0) {
        outcome = std::to_string(salvaged) + " entries salvaged";
    } else {
        outcome = "starting with defaults";
    }
    if (aside.empty()) {
        log("SettingsStore: the settings file %s is corrupt (%s) and could not be set aside; %s",
            path_.c_str(), reason.c_str(), outcome.c_str());
    } else {
        log("SettingsStore: the settings file %s is corrupt (%s); kept as %s, %s", path_.c_str(),
            reason.c_str(), aside.c_str(), outcome.c_str());
    }
    return values;
}

// The pointer leads into values_, and a later removal, write or reload can invalidate it. The
// getters copy the value out at once.
const SettingValue* SettingsStore::find(const std::string& key) {
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Numbers convert, nonzero being true. Strings are never interpreted: a stored "1" gives the
// default.
bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    const SettingValue* v = find(key);
    if (!v) return defaultValue;
    switch (v->index()) {
        case 0:
            return std::get<bool>(*v);
        case 1:
            return std::get<int>(*v) != 0;
        case 2:
            return std::get<float>(*v) != 0.f;
        default:
            return defaultValue;
    }
}

// A bool gives 1 or 0, and a float is cut toward zero, so 2.9 reads as 2. A string gives the
// default.
int SettingsStore::getInt(const std::string& key, int defaultValue) {
    const SettingValue* v = find(key);
    if (!v) return defaultValue;
    switch (v->index()) {
        case 0:
            return std::get<bool>(*v) ? 1 : 0;
        case 1:
            return std::get<int>(*v);
        case 2:
            return floatToInt(std::get<float>(*v));
        default:
            return defaultValue;
    }
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) {
    const SettingValue* v = find(key);
    if (!v) return defaultValue;
    switch (v->index()) {
        case 0:
            return std::get<bool>(*v) ? 1.f : 0.f;
        case 1:
            // Large ints may round, as a float holds 24 significant bits: 16777217 reads as
            // 16777216.
            return static_cast<float>(std::get<int>(*v));
        case 2:
            return std::get<float>(*v);
        default:
            return defaultValue;
    }
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
    const SettingValue* v = find(key);
    // Index 3 is the string alternative. There is no conversion the other way: a stored number or
    // bool gives the default.
    return v && v->index() == 3 ? std::get<std::string>(*v) : defaultValue;
}

void SettingsStore::set(const std::string& key, SettingValue value) {
    ensureLoaded();
    // Runs before the equality test, so the observer also hears of calls that change nothing.
    if (observer_) observer_(key, typeName(value), valueText(value));
    auto it = values_.find(key);
    // The type is part of the comparison: int 1 over a stored true is a change. Skipping equal
    // values keeps changes_ empty, and with it the disk idle.
    if (it != values_.end() && it->second == value) return;
    // Has to copy before the next statement moves the value away.
    changes_[key] = value;
    values_[key] = std::move(value);
}

void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, value);
}
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

bool SettingsStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void SettingsStore::removeKey(const std::string& key) {
    ensureLoaded();
    // nullopt marks a removal. Without it write() would find the key in the file again and bring
    // it back. A key that was not there leaves no mark.
    if (values_.erase(key) > 0) changes_[key] = std::nullopt;
}

// Counts as success when nothing has changed, without touching the lock or the file.
bool SettingsStore::flush(Wait wait) {
    ensureLoaded();
    return changes_.empty() || write(wait);
}

bool SettingsStore::flushAtFrameEnd(float dt) {
    // Does not trigger the load: a store nobody has used has nothing to save. An unreadable one
    // reports false every frame.
    if (!loaded_ || unreadable_) return !unreadable_;
    if (changes_.empty()) {
        takeInOtherWrites();
        return true;
    }
    // After a failure the frame times run the pause down, and frames within it report false
    // without trying. Without a failure, changes are written in the same frame.
    if (failing_) {
        retryIn_ -= dt;
        if (retryIn_ > 0.f) return false;
    }
    return write(Wait::No);
}

// Another process's write is taken in whole or not at all; a damaged or unreadable file is left to the next
// write, which sets it aside under the lock.
void SettingsStore::takeInOtherWrites() {
    const std::optional<FileStamp> now = stampOf(path_);
    if (now == stamp_) return;
    // Remembered even if the load below fails, so a damaged file is not read again every frame
    // until it changes.
    stamp_ = now;
    // The file is gone: what is in memory stays and is not dropped with it.
    if (!now) return;
    std::vector<uint8_t> bytes;
    SettingValues disk;
    std::string reason;
    int code = 0;
    // Replacing values_ outright loses nothing, because flushAtFrameEnd comes here only when
    // changes_ is empty.
    if (loadStore(path_, bytes, disk, reason, code) == Load::Whole) values_ = std::move(disk);
}

bool SettingsStore::write(Wait wait) {
    if (unreadable_) return false;
    FileWriteError error;
    // Held until the function returns, so that reading, merging and replacing form one step for
    // every process that takes the lock.
    const std::unique_ptr<FileLock> lock =
        Files::instance()->lockFor(path_, wait == Wait::ForLock ? kLockWaitMs : 0, &error);
    if (!lock) {
        // A frame does not wait for the other process: the next frame-end flush tries again.
        if (error.code == EWOULDBLOCK && wait == Wait::No) return false;
        noteFailure(error.step, error.code);
        return false;
    }
    // Under the lock nobody else writes: what is read now is what this write replaces.
    SettingValues merged;
    int code = 0;
    // The file may have changed since it was loaded, so the merge starts from the disk and not
    // from values_.
    switch (readDisk(merged, code)) {
        case Disk::Read:
            break;
        case Disk::Missing:
        case Disk::Damaged:
            // What this process knew is whole; what could be recovered only fills in keys it never saw.
            for (const auto& [key, value] : values_) merged[key] = value;
            break;
        case Disk::Unreadable:
            noteFailure("read", code);
            return false;
    }
    // Applied last, so this process's edits win and a removed key cannot return through recovery.
    // If another process stored level 3 and this one set coins to 9, the file ends up with both.
    for (const auto& [key, value] : changes_) {
        if (value)
            merged[key] = *value;
        else
            merged.erase(key);
    }
    const std::string text = serializeSettings(merged);
    // A store this large would be refused at the next start: better kept in memory than written to be lost.
    if (text.size() > kMaxSettingsFileBytes) {
        // EFBIG is borrowed here so that causeOf words it as a size limit.
        noteFailure("size", EFBIG);
        return false;
    }
    FileWriteOptions options;
    // Tells the writer that this function already holds the lock.
    options.lockHeld = true;
    // The same path readDisk and recover fall back on when the main file is lost or damaged.
    options.keepPreviousAs = previousPathOf(path_);
    if (!Files::instance()->writeFile(text.data(), text.size(), path_, options, &error)) {
        noteFailure(error.step, error.code);
        return false;
    }
    // Records our own write, so takeInOtherWrites does not mistake it for another process's.
    stamp_ = stampOf(path_);
    values_ = std::move(merged);
    // Cleared only after the write has succeeded; each failure path above returns with the changes
    // still pending.
    changes_.clear();
    if (failing_) log("SettingsStore: the settings are saved again to %s", path_.c_str());
    failing_ = false;
    // Zero makes the next failure start again from the shortest pause.
    retryDelay_ = 0.f;
    return true;
}

void SettingsStore::noteFailure(const std::string& step, int code) {
    failing_ = true;
    // The pause doubles with each failure in a row, up to the cap: first the initial pause, then
    // twice that, then four times.
    retryDelay_ = retryDelay_ == 0.f ? kFirstRetrySeconds : std::min(retryDelay_ * 2.f, kLastRetrySeconds);
    retryIn_ = retryDelay_;
    const std::string cause = causeOf(code);
    // insert reports whether the cause is new. The set is not cleared by a later success, so a
    // cause that returns is not logged again.
    if (loggedCauses_.insert(cause).second) {
        log("SettingsStore: cannot save the settings to %s: %s (%s: %s); they are kept in memory and saving "
            "is "
            "retried",
            path_.c_str(), cause.c_str(), step.c_str(), std::strerror(code));
    }
    if (hostTold_) return;
    hostTold_ = true;
    tellProgressNotSaved(cause);
}

std::string SettingsStore::getFilePath() {
    // Needed first, because loading is what sets path_.
    ensureLoaded();
    return path_;
}

}  // namespace engine
