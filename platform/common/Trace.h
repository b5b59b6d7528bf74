#pragma once
// The run's trace: one JSON object per line, each stamped with the frame and its time, kept in memory for the
// script's expectations and written to a file as it happens (flushed per line, so a crash keeps what led to
// it).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
struct AudioRecord;
}

namespace host {

struct AdNote;
struct DialogInfo;

using TraceValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;

struct TraceField {
    std::string key;
    TraceValue value;
};

struct TraceEntry {
    unsigned frame = 0;
    double time = 0.0;
    std::string type;
    std::vector<TraceField> fields;

    const TraceValue* find(std::string_view key) const;
    // The field as text ("" when absent or not a string).
    std::string text(std::string_view key) const;
};

// The entry as one line of JSON: {"t":1.250,"frame":75,"type":"…",…}.
std::string toJsonLine(const TraceEntry& entry);
// A JSON string literal, quotes included; invalid UTF-8 bytes become U+FFFD so every line stays valid JSON.
std::string jsonQuote(std::string_view text);

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Also writes every entry from now on to `path` (replaced). False with the reason when it cannot be
    // opened.
    // append: keep what the file holds (a run that goes on in a new process after a restart).
    bool openFile(const std::string& path, std::string* error = nullptr, bool append = false);
    void closeFile();

    // The host stamps what follows with the frame it is in.
    void setTime(unsigned frame, double seconds) {
        frame_ = frame;
        time_ = seconds;
    }
    unsigned frame() const { return frame_; }
    double time() const { return time_; }

    void add(std::string type, std::vector<TraceField> fields);
    const std::vector<TraceEntry>& entries() const { return entries_; }
    // Off: entries go to the file only, so a long run's memory does not grow with its trace (expectations,
    // which read the entries, then see nothing).
    void setKeepsEntries(bool keep) { keepsEntries_ = keep; }

    // The line types, so that both hosts write the same fields.
    // A "scene" line when the running scene's name differs from the last one written (an empty name, between
    // scenes, writes nothing).
    void sceneShown(const std::string& name);
    void log(const std::string& line);
    void setting(const std::string& key, const std::string& typeName, const std::string& valueText);
    // "sound", "music" or "volume", depending on the record.
    void audio(const engine::AudioRecord& record);
    void dialogShown(const DialogInfo& dialog);
    void dialogDismissed(const DialogInfo& dialog, int buttonIndex, const std::string& button);
    void ad(const AdNote& note);
    // The parental gate: "shown", "passed" or "failed" (with why in detail), and what waits behind it.
    void gate(const std::string& action, const std::string& purpose, const std::string& detail);
    void url(const std::string& address);
    void share(const std::string& fileName, bool shared);
    void screenshot(const std::string& fileName, const std::string& path, int width, int height);
    void expectation(int line, const std::string& what, bool ok, const std::string& got);
    // Launch, background, foreground, end of the game.
    void app(const std::string& event);

private:
    std::vector<TraceEntry> entries_;
    std::string lastScene_;
    bool keepsEntries_ = true;
    std::FILE* file_ = nullptr;
    unsigned frame_ = 0;
    double time_ = 0.0;
};

}  // namespace host
