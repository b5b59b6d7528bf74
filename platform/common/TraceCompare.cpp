#include "platform/common/TraceCompare.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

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

// One "key":value member of a flat JSON object, both kept as written.
struct Member {
    std::string key;    // without quotes
    std::string value;  // as written: a quoted string, a number, true, false or null
};

// The end of the string literal starting at `at` (a quote), just past its closing quote.
size_t skipString(const std::string& s, size_t at) {
    for (size_t i = at + 1; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '"') {
            return i + 1;
        }
    }
    return std::string::npos;
}

// The trace writes flat objects only; anything else is not a trace line.
bool parseFlatObject(const std::string& line, std::vector<Member>& out) {
    size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string::npos || line[i] != '{') return false;
    ++i;
    while (i < line.size()) {
        if (line[i] == '}') return true;
        if (line[i] == ',') ++i;
        if (i >= line.size() || line[i] != '"') return false;
        const size_t keyEnd = skipString(line, i);
        if (keyEnd == std::string::npos || keyEnd >= line.size() || line[keyEnd] != ':') return false;
        Member m;
        m.key = line.substr(i + 1, keyEnd - i - 2);
        size_t v = keyEnd + 1;
        size_t vEnd = v;
        if (v < line.size() && line[v] == '"') {
            vEnd = skipString(line, v);
            if (vEnd == std::string::npos) return false;
        } else {
            while (vEnd < line.size() && line[vEnd] != ',' && line[vEnd] != '}') ++vEnd;
        }
        m.value = line.substr(v, vEnd - v);
        out.push_back(std::move(m));
        i = vEnd;
    }
    return false;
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
    if (type == members.end() || type->value.size() < 2) return "";
    const std::string_view name(type->value.data() + 1, type->value.size() - 2);
    if (std::find(kComparedTypes.begin(), kComparedTypes.end(), name) == kComparedTypes.end()) return "";
    // A share waits for the saved picture, which is written off the main thread: its frame depends on the
    // machine.
    const bool share = name == "share";
    std::string kept = "{";
    for (const Member& m : members) {
        if (m.key == "t" || m.key == "path" || (share && m.key == "frame")) continue;
        if (kept.size() > 1) kept += ',';
        kept += "\"" + m.key + "\":" + (m.key == "file" ? withoutFolder(m.value) : m.value);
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
