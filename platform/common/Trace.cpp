/*
 * Turns what happens in a run into trace entries and writes them as JSON lines. Each event method
 * builds a list of typed fields and hands it to add(), which stamps it with the frame and time
 * last given to setTime(), writes it to the open file, if there is one, and keeps it in memory
 * unless that is switched off. The host therefore has to call setTime() before the events of a
 * frame. The helpers at the top do the typing and the JSON formatting.
 */
#include "platform/common/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/RecordingAudio.h"
#include "platform/common/ScriptedDialogHost.h"
#include "platform/common/SimAdNetwork.h"

namespace host {
namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
size_t utf8Length(std::string_view s, size_t i) {
    // Bytes are read as unsigned because a plain char may be negative, which would upset the
    // shifts and comparisons.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A continuation
    // byte such as 0xA9 matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    }
    return n;
}

void appendNumber(std::string& out, double value) {
    // JSON has no literal for infinity or NaN, so these are written as null to keep the line
    // parseable.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Six significant digits: 0.1 + 0.2 is written as 0.3, and 1234567.0 as 1.23457e+06. Whole
    // counts and ids go through integer() instead and keep all their digits.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out += buffer;
}

void appendValue(std::string& out, const TraceValue& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) {
        out += "null";
    } else if (const bool* b = std::get_if<bool>(&value)) {
        out += *b ? "true" : "false";
    } else if (const int64_t* i = std::get_if<int64_t>(&value)) {
        out += std::to_string(*i);
    } else if (const double* d = std::get_if<double>(&value)) {
        appendNumber(out, *d);
    } else {
        out += jsonQuote(std::get<std::string>(value));
    }
}

// Gives the setting's text its JSON type, so an int appears as 12 and not "12". A bool is true
// just for "true" or "1"; numbers are read up to the first character that does not fit, and text
// without a number gives 0. Any other type name leaves the value as a string.
TraceValue settingValue(const std::string& typeName, const std::string& text) {
    if (typeName == "bool") return TraceValue(text == "true" || text == "1");
    if (typeName == "int") return TraceValue(static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
    if (typeName == "float") return TraceValue(std::strtod(text.c_str(), nullptr));
    return TraceValue(text);
}

// Going through std::string fixes the variant's alternative: under older language rules a string
// literal given to it directly could be taken as a bool.
TraceValue str(std::string s) {
    return TraceValue(std::move(s));
}
TraceValue num(double d) {
    return TraceValue(d);
}
TraceValue integer(int64_t i) {
    return TraceValue(i);
}

}  // namespace

// Returns the first field with that key, as a pointer into this entry, so it must not outlive the
// entry. Frame, time and type are members and not fields, so they are not found here.
const TraceValue* TraceEntry::find(std::string_view key) const {
    for (const TraceField& field : fields) {
        if (field.key == key) return &field.value;
    }
    return nullptr;
}

std::string TraceEntry::text(std::string_view key) const {
    const TraceValue* value = find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string();
}

std::string jsonQuote(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            char buffer[8];
            const char* named = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : nullptr;
            if (!named) std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += named ? named : buffer;
            ++i;
        } else if (const size_t n = utf8Length(text, i); n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only one byte is skipped, so reading picks up again at the next one: a stray 0xC3
            // followed by "A" gives U+FFFD and then "A".
            out += "\xef\xbf\xbd";
            ++i;
        }
    }
    out += '"';
    return out;
}

std::string toJsonLine(const TraceEntry& entry) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "{\"t\":%.3f,\"frame\":%u,\"type\":", entry.time, entry.frame);
    std::string out = stamp;
    out += jsonQuote(entry.type);
    for (const TraceField& field : entry.fields) {
        out += ',';
        out += jsonQuote(field.key);
        out += ':';
        appendValue(out, field.value);
    }
    out += '}';
    return out;
}

Trace::~Trace() {
    closeFile();
}

// The previous file is closed first, so after a failed open no file is in use and entries go on to
// memory alone.
bool Trace::openFile(const std::string& path, std::string* error, bool append) {
    closeFile();
    // A run may name a trace in a folder that does not exist yet.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code is not checked, as a folder that could not be made shows up as a failed fopen
    // just below. A bare file name has no parent and skips this.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file_ = std::fopen(path.c_str(), append ? "a" : "w");
    if (!file_) {
        if (error) *error = "cannot write the trace " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// May be called repeatedly or with no file open; clearing the pointer keeps add() and the
// destructor from using a closed file.
void Trace::closeFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::add(std::string type, std::vector<TraceField> fields) {
    TraceEntry entry{frame_, time_, std::move(type), std::move(fields)};
    if (file_) {
        const std::string line = toJsonLine(entry) + '\n';
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fflush(file_);
    }
    // Comes last because it moves the entry away, and the line above is built from it.
    if (keepsEntries_) entries_.push_back(std::move(entry));
}

void Trace::sceneShown(const std::string& name) {
    // An empty name leaves lastScene_ as it was, so A, empty, A writes one line, while A, B, A
    // writes three.
    if (name.empty() || name == lastScene_) return;
    lastScene_ = name;
    add("scene", {{"name", str(name)}});
}

void Trace::log(const std::string& line) {
    add("log", {{"text", str(line)}});
}

void Trace::setting(const std::string& key, const std::string& typeName, const std::string& valueText) {
    // The type name goes under "kind" because toJsonLine already writes a "type" key at the head
    // of the line.
    add("setting",
        {{"key", str(key)}, {"kind", str(typeName)}, {"value", settingValue(typeName, valueText)}});
}

void Trace::audio(const engine::AudioRecord& r) {
    using K = engine::AudioRecordKind;
    // There is no default case, so a new record kind writes nothing until it is given a case here.
    switch (r.kind) {
        case K::PlayEffect:
            add("sound", {{"action", str("start")},
                          {"file", str(r.file)},
                          {"id", integer(r.id)},
                          {"loop", TraceValue(r.loop)},
                          {"pitch", num(r.pitch)},
                          {"pan", num(r.pan)},
                          {"gain", num(r.gain)}});
            break;
        case K::StopEffect:
            // Carries the same id field as the start line, so a stop can be matched to its start
            // when one file plays several times.
            add("sound", {{"action", str("stop")}, {"file", str(r.file)}, {"id", integer(r.id)}});
            break;
        case K::StopAllEffects:
            add("sound", {{"action", str("stopAll")}});
            break;
        case K::PauseAllEffects:
            add("sound", {{"action", str("pauseAll")}});
            break;
        case K::ResumeAllEffects:
            add("sound", {{"action", str("resumeAll")}});
            break;
        case K::Shutdown:
            add("sound", {{"action", str("shutdown")}});
            break;
        case K::PlayMusic:
            add("music", {{"action", str("start")}, {"file", str(r.file)}, {"loop", TraceValue(r.loop)}});
            break;
        case K::StopMusic:
            add("music", {{"action", str("stop")}});
            break;
        case K::PauseMusic:
            add("music", {{"action", str("pause")}});
            break;
        case K::ResumeMusic:
            add("music", {{"action", str("resume")}});
            break;
        case K::MusicVolume:
            add("volume", {{"channel", str("music")}, {"value", num(r.volume)}});
            break;
        case K::EffectsVolume:
            add("volume", {{"channel", str("effects")}, {"value", num(r.volume)}});
            break;
    }
}

void Trace::dialogShown(const DialogInfo& d) {
    add("dialog", {{"action", str("shown")},
                   {"id", str(d.id)},
                   {"title", str(d.title)},
                   {"message", str(d.message)},
                   {"negative", str(d.negativeText)},
                   {"positive", str(d.positiveText)},
                   {"other", str(d.otherText)}});
}

void Trace::dialogDismissed(const DialogInfo& d, int buttonIndex, const std::string& button) {
    // The button texts are not repeated; the id leads back to the "shown" line that has them.
    add("dialog", {{"action", str("dismissed")},
                   {"id", str(d.id)},
                   {"title", str(d.title)},
                   {"button", str(button)},
                   {"index", integer(buttonIndex)}});
}

void Trace::ad(const AdNote& note) {
    std::vector<TraceField> fields{{"event", str(note.event)}};
    if (!note.placement.empty()) fields.push_back({"placement", str(note.placement)});
    if (!note.detail.empty()) fields.push_back({"detail", str(note.detail)});
    // The request is only read during this call and its values are copied into the fields, so the
    // entry does not depend on the caller's AdRequest afterwards.
    if (note.request) {
        fields.push_back({"childDirected", TraceValue(note.request->childDirected)});
        fields.push_back({"underAgeOfConsent", TraceValue(note.request->underAgeOfConsent)});
        fields.push_back({"maxAdContentRating", str(note.request->maxAdContentRating)});
    }
    add("ad", std::move(fields));
}

void Trace::gate(const std::string& action, const std::string& purpose, const std::string& detail) {
    std::vector<TraceField> fields{{"action", str(action)}, {"purpose", str(purpose)}};
    if (!detail.empty()) fields.push_back({"detail", str(detail)});
    add("gate", std::move(fields));
}

void Trace::url(const std::string& address) {
    add("url", {{"url", str(address)}});
}

void Trace::share(const std::string& fileName, bool shared) {
    add("share", {{"file", str(fileName)}, {"shared", TraceValue(shared)}});
}

void Trace::screenshot(const std::string& fileName, const std::string& path, int width, int height) {
    add("screenshot", {{"file", str(fileName)},
                       {"path", str(path)},
                       {"width", integer(width)},
                       {"height", integer(height)}});
}

void Trace::expectation(int line, const std::string& what, bool ok, const std::string& got) {
    std::vector<TraceField> fields{{"line", integer(line)}, {"what", str(what)}, {"ok", TraceValue(ok)}};
    // What was found instead is written for a failed expectation only; a passed one has no "got"
    // field.
    if (!ok) fields.push_back({"got", str(got)});
    add("expect", std::move(fields));
}

void Trace::app(const std::string& event) {
    add("app", {{"event", str(event)}});
}

}  // namespace host
