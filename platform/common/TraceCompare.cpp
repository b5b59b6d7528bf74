#include "platform/common/TraceCompare.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/common/Trace.h"

namespace host {
namespace {

// clang-format off
// the line types that are compared
constexpr std::array<std::string_view, 11> kComparedTypes = {
    "app", "scene", "sound", "music", "volume", "setting", "dialog", "ad", "gate", "url", "share",
};
// clang-format on

// How many differing lines a failure shows, with the lines around them.
constexpr size_t kShownDifferences = 3;

// One "key":value member of a flat JSON object, both in the form the trace writes them.
struct Member {
    std::string key;    // without quotes
    std::string value;  // a quoted string, a number as written, true, false or null
};

// Collects the members of one flat object; a nested object or an array is not a trace line. Strings are
// quoted again as the trace quotes them and numbers with a fraction or an exponent keep their text, so a kept
// line reads as the run wrote it.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit FlatObjectReader(std::vector<Member>& out) : out_(out) {}

    bool null() override { return value("null"); }
    bool boolean(bool b) override { return value(b ? "true" : "false"); }
    bool number_integer(number_integer_t n) override { return value(std::to_string(n)); }
    bool number_unsigned(number_unsigned_t n) override { return value(std::to_string(n)); }
    bool number_float(number_float_t, const string_t& text) override { return value(text); }
    bool string(string_t& s) override { return value(jsonQuote(s)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return ++depth_ == 1; }
    bool key(string_t& k) override {
        out_.push_back({k, ""});
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool value(std::string text) {
        // A bare value is not an object.
        if (depth_ != 1 || out_.empty()) return false;
        out_.back().value = std::move(text);
        return true;
    }

    std::vector<Member>& out_;
    int depth_ = 0;
};

// The trace writes flat objects only; anything else is not a trace line.
bool parseFlatObject(const std::string& line, std::vector<Member>& out) {
    FlatObjectReader reader(out);
    return nlohmann::json::sax_parse(line, &reader);
}

// A quoted file name with its folder taken off: saved pictures live in the run's own data folder.
std::string withoutFolder(const std::string& quoted) {
    const size_t slash = quoted.find_last_of('/');
    if (slash == std::string::npos) return quoted;
    return "\"" + quoted.substr(slash + 1);
}

bool readLines(const std::string& path, std::vector<std::string>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return true;
}

}  // namespace

std::string keptTraceLine(const std::string& jsonLine) {
    std::vector<Member> members;
    if (!parseFlatObject(jsonLine, members)) return "";
    const auto type =
        std::find_if(members.begin(), members.end(), [](const Member& m) { return m.key == "type"; });
    if (type == members.end() || type->value.size() < 2 || type->value[0] != '"') return "";
    const std::string_view name(type->value.data() + 1, type->value.size() - 2);
    if (std::find(kComparedTypes.begin(), kComparedTypes.end(), name) == kComparedTypes.end()) return "";
    // A share waits for the saved picture, which is written off the main thread: its frame depends on the
    // machine.
    const bool share = name == "share";
    std::string kept = "{";
    for (const Member& m : members) {
        if (m.key == "t" || m.key == "path" || (share && m.key == "frame")) continue;
        if (kept.size() > 1) kept += ',';
        kept += jsonQuote(m.key) + ":" + (m.key == "file" ? withoutFolder(m.value) : m.value);
    }
    return kept + "}";
}

bool readKeptTrace(const std::string& tracePath, std::vector<std::string>& out, std::string& error) {
    std::vector<std::string> lines;
    if (!readLines(tracePath, lines, error)) return false;
    // Shares come last, in their order, as their place among the other lines depends on the machine too.
    std::vector<std::string> shares;
    for (const std::string& line : lines) {
        std::string kept = keptTraceLine(line);
        if (kept.empty()) continue;
        (kept.find("\"type\":\"share\"") != std::string::npos ? shares : out).push_back(std::move(kept));
    }
    out.insert(out.end(), shares.begin(), shares.end());
    return true;
}

bool writeExpectedTrace(const std::string& tracePath, const std::string& expectedPath, std::string& error) {
    std::vector<std::string> kept;
    if (!readKeptTrace(tracePath, kept, error)) return false;
    std::ofstream out(expectedPath, std::ios::trunc);
    for (const std::string& line : kept) out << line << '\n';
    out.flush();
    if (!out) {
        error = "cannot write " + expectedPath;
        return false;
    }
    return true;
}

bool compareWithExpected(const std::string& tracePath, const std::string& expectedPath,
                         std::string& difference) {
    std::vector<std::string> actual, expected;
    std::string error;
    if (!readKeptTrace(tracePath, actual, error) || !readLines(expectedPath, expected, error)) {
        difference = error;
        return false;
    }
    if (actual == expected) return true;
    size_t first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) ++first;
    difference = expectedPath + ":" + std::to_string(first + 1) +
                 ": the trace differs from the expected one (" + std::to_string(expected.size()) +
                 " lines expected, " + std::to_string(actual.size()) + " run)\n";
    if (first > 0) difference += "  same:     " + expected[first - 1] + "\n";
    for (size_t i = first; i < first + kShownDifferences; ++i) {
        if (i >= expected.size() && i >= actual.size()) break;
        difference += "  expected: " + (i < expected.size() ? expected[i] : std::string("(end)")) + "\n";
        difference += "  run:      " + (i < actual.size() ? actual[i] : std::string("(end)")) + "\n";
    }
    return false;
}

}  // namespace host
