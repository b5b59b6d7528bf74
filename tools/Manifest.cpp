/*
 * Turns manifest text into one AssetSpec per file to be made, gathering errors line by line so
 * that one bad line doesn't stop the rest. parseManifest drops blank and # lines, tokenizes the
 * others and hands them to a single Parser, which reads the columns left to right: name, range,
 * columns that depend on the file extension, then free-order extras. The Parser writes into the
 * Manifest it was given, and the same Parser must see the whole text because it remembers the
 * names already listed. Range expansion comes last, so every file of a line shares the same
 * checked settings.
 */
#include "tools/Manifest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace artkit {

namespace {

// Ranges beyond this are certainly typos, and would make the generator write thousands of files.
constexpr int kMaxRangeLength = 200;
// Inclusive, and applied to each side separately: 4096x10 passes, 4097x10 doesn't.
constexpr int kMaxPictureSide = 4096;

// Looks at the last dot only, so "a.b.PNG" gives "png". A name without a dot gives "", which
// parseLine reports as an unknown file type.
std::string extensionOf(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = name.substr(dot + 1);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may have.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Splits on blanks; a token may be written in double quotes to hold spaces ("BE CAREFUL .mp3").
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // A quote counts only at the start of a token, so an attribute with spaces is quoted as a
        // whole: "label=Two words".
        if (line[i] == '"') {
            const auto end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            // The quotes themselves are dropped, and a pair with nothing between them still yields
            // an empty token.
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            const auto start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            out.push_back(line.substr(start, i - start));
        }
    }
    return true;
}

// Accepts digits only, so signs, blanks and decimals fail. The six-digit cap holds the value to
// 999999, well inside what atoi can return. The output is untouched on failure.
bool parseInt(const std::string& s, int& value) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(s.c_str());
    return true;
}

// Both ends are included: "1..200" has a difference of 199 and passes as 200 names, while "1..201"
// is refused. Equal ends give one name, descending ends fail.
bool parseRange(const std::string& s, int& first, int& last) {
    const auto dots = s.find("..");
    if (dots == std::string::npos) return false;
    return parseInt(s.substr(0, dots), first) && parseInt(s.substr(dots + 2), last) && first <= last &&
           last - first < kMaxRangeLength;
}

// Splits at the first 'x'; a second one lands in the height text and fails the digit check.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kMaxPictureSide && h <= kMaxPictureSide;
}

bool parseSeconds(const std::string& s, double& seconds) {
    if (s.size() < 2 || s.back() != 's') return false;
    char* end = nullptr;
    // Kept as a named string because end points into it and is read after the call.
    const std::string number = s.substr(0, s.size() - 1);
    seconds = std::strtod(number.c_str(), &end);
    // The end check refuses leftovers such as "1.5xs". The limits also shut out what strtod
    // accepts as "nan" or "inf", since comparisons with NaN are false and infinity exceeds 60.
    return end && *end == '\0' && seconds > 0 && seconds <= 60;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#ff8000" has three digit pairs and becomes 255, 128, 0 with the preset alpha of 255; a fourth
// pair replaces that alpha. The caller's colour changes only when the whole text is valid.
bool parseColour(const std::string& s, Colour& colour) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t b = 0; b < (s.size() - 1) / 2; ++b) {
        const int hi = hexDigit(s[1 + 2 * b]), lo = hexDigit(s[2 + 2 * b]);
        if (hi < 0 || lo < 0) return false;
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    }
    colour = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

// Checks the form only: the whole text must be used up by strtod. The value is discarded, as
// parseExtras stores attributes as text.
bool parseNumber(const std::string& s) {
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// A printf integer directive at pattern[i] ('%'), its length in len.
bool directiveAt(const std::string& pattern, size_t i, size_t& len) {
    if (pattern[i] != '%') return false;
    // Digits after the '%' are a width, so "%03d" is one directive of length 4. "%s" and "%%" are
    // treated as ordinary characters.
    size_t j = i + 1;
    while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
    if (j < pattern.size() && (pattern[j] == 'd' || pattern[j] == 'i' || pattern[j] == 'u')) {
        len = j - i + 1;
        return true;
    }
    return false;
}

// Matches the rest of p against the rest of n, both to their ends. A directive tries the shortest
// run of digits first and recurses for what follows: with "%d1" and "211", taking "2" leaves "11"
// for "1" and fails, taking "21" leaves "1" and succeeds.
bool matchFrom(const std::string& p, size_t pi, const std::string& n, size_t ni) {
    while (pi < p.size()) {
        size_t len = 0;
        if (directiveAt(p, pi, len)) {
            // An integer: one or more digits; try every split so "%d_%d" and "%d1" both work.
            size_t nj = ni;
            while (nj < n.size() && std::isdigit(static_cast<unsigned char>(n[nj]))) {
                ++nj;
                if (matchFrom(p, pi + len, n, nj)) return true;
            }
            // The recursive calls have already tried the rest of the pattern for each split, so
            // nothing remains to be checked here. A directive facing no digit ends up here too.
            return false;
        }
        if (ni >= n.size() || p[pi] != n[ni]) return false;
        ++pi;
        ++ni;
    }
    return ni == n.size();
}

struct Line {
    std::vector<std::string> tokens;
    int number = 0;
};

// Keeps a reference to the Manifest, which must therefore outlive it.
class Parser {
public:
    Parser(Manifest& m, std::string source) : m_(m), source_(std::move(source)) {}

    // Nothing is counted or added until all columns have passed, so a line with a bad column
    // leaves only its error behind.
    void parseLine(const Line& line) {
        const auto& t = line.tokens;
        line_ = line.number;
        if (t.size() < 3) return fail("expected at least: name range size-or-length kind");
        AssetSpec base;
        base.line = line.number;
        const std::string& pattern = t[0];
        int first = 0, last = 0;
        const bool ranged = t[1] != "-";
        if (ranged && !parseRange(t[1], first, last))
            return fail("bad range '" + t[1] + "' (want a..b or -)");
        // Name and range must agree: a directive without a range would end up literally in a file
        // name.
        if (ranged != hasFormatDirective(pattern))
            return fail(ranged ? "a range needs %d in the name" : "a name with %d needs a range");

        const std::string ext = extensionOf(pattern);
        size_t next = 2;
        if (ext == "png" || ext == "jpg") {
            // The helper has already reported the reason when it returns false; reporting again
            // would list the line twice.
            if (!parsePictureColumns(t, base, next)) return;
        } else if (ext == "mp3") {
            base.type = AssetType::Sound;
            // The count is tested first because t[3] is read below, and the general check
            // guarantees only three tokens.
            if (t.size() < 4 || !parseSeconds(t[2], base.seconds))
                return fail("sound wants: length (e.g. 0.2s) timbre");
            base.kind = t[3];
            if (!contains(soundTimbres(), base.kind)) return fail("unknown timbre '" + base.kind + "'");
            next = 4;
        } else if (ext == "plist") {
            base.type = AssetType::Particle;
            base.kind = t[2];
            if (!contains(particleStyles(), base.kind))
                return fail("unknown particle style '" + base.kind + "'");
            // Particles have no size or length column, so the style stands third and extras begin
            // one column earlier than for pictures and sounds.
            next = 3;
        } else {
            return fail("unknown file type '." + ext + "'");
        }
        if (!parseExtras(t, next, base)) return;

        // Counts lines, not files: a range of 20 pictures adds one to each counter. Runtime
        // pictures are left out of the second counter.
        ++m_.lineCount;
        if (base.type == AssetType::Picture) ++m_.picturePatternCount;
        for (auto& name : ranged ? expandPattern(pattern, first, last) : std::vector<std::string>{pattern}) {
            // A duplicate costs only that one name. If "a2.png" is already listed, "a%d.png" over
            // 1..3 still adds a1 and a3 and reports a2.
            if (!seen_.insert(name).second) {
                fail("'" + name + "' is already listed");
                continue;
            }
            AssetSpec assetSpec = base;
            assetSpec.name = name;
            m_.assets.push_back(std::move(assetSpec));
        }
    }

private:
    bool parsePictureColumns(const std::vector<std::string>& t, AssetSpec& base, size_t& next) {
        // Tested before the size is parsed, so a runtime entry may have anything in its size
        // column, and its width and height stay 0.
        if (t.size() >= 4 && t[3] == "runtime") {
            base.type = AssetType::Runtime;
            base.kind = "runtime";
            next = 4;
            return true;
        }
        if (t.size() < 4 || !parseSize(t[2], base.width, base.height)) {
            fail("picture wants: WxH kind");
            return false;
        }
        base.kind = t[3];
        if (!contains(pictureKinds(), base.kind)) {
            fail("unknown picture kind '" + base.kind + "'");
            return false;
        }
        next = 4;
        return true;
    }

    bool parseExtras(const std::vector<std::string>& t, size_t from, AssetSpec& base) {
        for (size_t i = from; i < t.size(); ++i) {
            // Indexing an empty token is valid and gives '\0', so a quoted "" falls through to the
            // "unexpected" error below.
            if (t[i][0] == '#') {
                Colour c;
                if (!parseColour(t[i], c)) {
                    fail("bad colour '" + t[i] + "' (want #rrggbb or #rrggbbaa)");
                    return false;
                }
                base.colour = c;
                continue;
            }
            // Only the first '=' separates, so a value may contain more of them: "label=a=b"
            // stores "a=b".
            const auto eq = t[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("unexpected '" + t[i] + "'");
                return false;
            }
            const std::string key = t[i].substr(0, eq), value = t[i].substr(eq + 1);
            // These receive the parsed point only to test its form; the attribute is kept as text
            // for parsePoint to read again later.
            double x = 0, y = 0;
            const bool point = key == "tip" || key == "from";
            const bool number = key == "bend" || key == "span";
            // art= names what the picture shows (a word the painter knows), in place of the kind's shape.
            const bool known = point || number || key == "art" || key == "label";
            if (!known || (point && !parsePoint(value, x, y)) || (number && !parseNumber(value)) ||
                (key == "art" && !isArtSubject(value))) {
                fail("bad attribute '" + t[i] + "'");
                return false;
            }
            // A key given twice keeps its last value, as does a repeated colour.
            base.attrs[key] = value;
        }
        return true;
    }

    // Only records the error under the line number parseLine stored; the caller must still return
    // or skip.
    void fail(const std::string& why) {
        m_.errors.push_back(source_ + ":" + std::to_string(line_) + ": " + why);
    }

    Manifest& m_;
    std::string source_;
    int line_ = 0;
    std::set<std::string> seen_;
};

}  // namespace

// A linear search returning null when the name is absent. The pointer refers into the assets
// vector, so adding assets or destroying the Manifest invalidates it.
const AssetSpec* Manifest::find(const std::string& name) const {
    for (const auto& a : assets)
        if (a.name == name) return &a;
    return nullptr;
}

// clang-format off
const std::vector<std::string>& soundTimbres() {
    // Each of these words has a branch in render (SoundSynth.cpp); a word added only here would
    // pass the parser and yield a silent sound.
    static const std::vector<std::string> timbres = {"click", "pop", "chime", "sparkle", "voice", "laugh", "whoosh", "swish", "noise", "buzz", "zap", "pour", "drop", "music"};
    return timbres;
}

const std::vector<std::string>& particleStyles() {
    static const std::vector<std::string> styles = {"burst", "celebration", "twinkle", "shower", "steam", "stream", "powder", "drip"};
    return styles;
}
// clang-format on

bool parsePoint(const std::string& text, double& x, double& y) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    char* end = nullptr;
    const std::string a = text.substr(0, comma), b = text.substr(comma + 1);
    x = std::strtod(a.c_str(), &end);
    // strtod on an empty string leaves end at the terminator, which would look like success, hence
    // the separate emptiness test. x may already be overwritten when false is returned.
    if (a.empty() || *end != '\0') return false;
    y = std::strtod(b.c_str(), &end);
    return !b.empty() && *end == '\0';
}

bool hasFormatDirective(const std::string& s) {
    size_t len = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (directiveAt(s, i, len)) return true;
    return false;
}

std::vector<std::string> expandPattern(const std::string& pattern, int first, int last) {
    // Only the first "%d" is replaced, and numbers aren't padded: "Tool%d.png" over 9..10 gives
    // Tool9.png and Tool10.png.
    const auto at = pattern.find("%d");
    if (at == std::string::npos) return {pattern};
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2));
    return names;
}

bool matchesPattern(const std::string& pattern, const std::string& name) {
    return matchFrom(pattern, 0, name, 0);
}

Manifest parseManifest(const std::string& text, const std::string& sourceName) {
    Manifest m;
    Parser parser(m, sourceName);
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so reported numbers match what an
        // editor shows.
        ++number;
        // Windows line ends leave a '\r' behind; without this, an empty line would not look blank
        // and would be reported as too short.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        Line line;
        line.number = number;
        std::string error;
        if (!tokenize(raw, line.tokens, error)) {
            // Written here directly because the Parser hasn't been given this line's number yet.
            m.errors.push_back(sourceName + ":" + std::to_string(number) + ": " + error);
            continue;
        }
        parser.parseLine(line);
    }
    return m;
}

Manifest loadManifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Manifest m;
        m.errors.push_back(path + ": cannot read the manifest");
        return m;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parses to a Manifest with no assets and no
    // errors, unlike a file that can't be opened.
    text << in.rdbuf();
    return parseManifest(text.str(), path);
}

}  // namespace artkit
