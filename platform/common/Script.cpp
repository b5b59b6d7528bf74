/*
 * Turns the text of a script into a list of checked commands, without running any of them. Each
 * line is split into words; leading screen and seed lines set options, and every other line goes
 * through a LineParser that fills in one Command. Parsers report trouble as a returned text, with
 * an empty text meaning success, and the first bad line ends the whole parse with its name and
 * line number. The result replaces the caller's script only when every line was good.
 */
#include "platform/common/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {
namespace {

// The whole word must be a number: "12px" fails because reading stops at the p, "1e999" fails on
// range, and "inf" and "nan" fail the finite test. `out` may be overwritten even when the answer
// is false.
bool toNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(out);
}

// Decimal only, and the whole word must be used up, so "1.5" fails at the dot. A value too large
// for a long long sets errno and is refused instead of being clamped.
bool toInteger(const std::string& word, long long& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(word.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0;
}

// The script's short names for the game's placements; any other word is taken as a placement name.
std::string placementFor(const std::string& word) {
    if (word == "interstitial") return kInterstitialPlacement;
    if (word == "banner") return kTopBannerPlacement;
    return word;
}

// Parses the words of one line into one Command. Both are held by reference and must outlive the
// parser, and the words must not be empty, since parse() reads the first one unasked. After an
// error the command may be half filled and should be dropped.
class LineParser {
public:
    LineParser(const std::vector<std::string>& words, Command& command) : w_(words), c_(command) {}

    // Empty when the line is good, else what is wrong with it.
    std::string parse();

private:
    std::string usage(const char* form) { return std::string("expected \"") + form + "\""; }
    // Bounds on the number of words, the verb included.
    bool count(size_t min, size_t max) const { return w_.size() >= min && w_.size() <= max; }
    // A missing word is simply not a number, so callers may ask for an index past the end.
    bool number(size_t i, double& out, bool nonNegative = false) const {
        return i < w_.size() && toNumber(w_[i], out) && (!nonNegative || out >= 0.0);
    }
    bool point(size_t i, engine::Vec2& out) const {
        double x = 0, y = 0;
        if (!number(i, x) || !number(i + 1, y)) return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    // A point (two numbers) or a picture ("NAME" or "NAME#K"); `i` moves past what it read.
    bool target(size_t& i, engine::Vec2& point, std::string& picture, int& rank) const {
        // The first word decides the form: if it reads as a number, a second number must follow,
        // so a picture whose name is a plain number cannot be aimed at.
        double x = 0;
        if (i >= w_.size()) return false;
        if (toNumber(w_[i], x)) {
            if (!this->point(i, point)) return false;
            i += 2;
            return true;
        }
        picture = w_[i++];
        // Rank 0 means no rank was given, which findSprite takes as asking for the only such
        // sprite.
        rank = 0;
        const size_t hash = picture.rfind('#');
        long long k = 0;
        // The last # splits off a rank from 1 to 1000: "star.png#2" gives star.png with rank 2,
        // while "star.png#0" stays whole as a name. Such a word has to be quoted in the script,
        // because splitWords starts a comment at a bare #.
        if (hash != std::string::npos && toInteger(picture.substr(hash + 1), k) && k >= 1 && k <= 1000) {
            rank = static_cast<int>(k);
            picture.erase(hash);
        }
        // A word such as "#2" has no name left once the rank is cut off, and is refused.
        return !picture.empty();
    }
    bool touchId(size_t i) {
        // The id is optional; when it is missing the command keeps the one it was created with.
        if (i >= w_.size()) return true;
        long long id = 0;
        if (!toInteger(w_[i], id) || id < 0 || id > 1000000) return false;
        c_.touchId = static_cast<int>(id);
        return true;
    }

    std::string wait();
    std::string touch(CommandType type, const char* form);
    std::string drag();
    std::string dialog();
    std::string ad();
    std::string shot();
    std::string signal();
    std::string expect();
    std::string expectSetting(size_t at);
    std::string expectNode(const std::string& what, size_t at);

    const std::vector<std::string>& w_;
    Command& c_;
};

std::string LineParser::parse() {
    const std::string& verb = w_[0];
    // This test comes before the plain wait, which would reject "wait for NAME" as a malformed
    // time. The word "for" settles it, so "wait for frames" waits for a signal called frames.
    if (verb == "signal" || (verb == "wait" && w_.size() == 3 && w_[1] == "for")) return signal();
    if (verb == "wait") return wait();
    if (verb == "down") return touch(CommandType::Down, "down X Y|PICTURE [ID]");
    if (verb == "move") return touch(CommandType::Move, "move X Y|PICTURE [ID]");
    if (verb == "up") return touch(CommandType::Up, "up X Y|PICTURE [ID]");
    if (verb == "cancel") return touch(CommandType::Cancel, "cancel X Y|PICTURE [ID]");
    if (verb == "tap") return touch(CommandType::Tap, "tap X Y|PICTURE [ID]");
    if (verb == "drag") return drag();
    if (verb == "dialog") return dialog();
    if (verb == "gate") {
        c_.type = CommandType::Gate;
        if (w_.size() != 2 || (w_[1] != "pass" && w_[1] != "fail")) return usage("gate pass|fail");
        c_.pass = w_[1] == "pass";
        return "";
    }
    if (verb == "ad") return ad();
    if (verb == "shot") return shot();
    if (verb == "expect") return expect();
    if (verb == "restart") {
        if (w_.size() != 1) return "\"restart\" takes nothing after it";
        c_.type = CommandType::Restart;
        return "";
    }
    if (verb == "complete" || verb == "enter") {
        const bool complete = verb == "complete";
        c_.type = complete ? CommandType::CompleteLevels : CommandType::EnterLevel;
        long long level = 0;
        const char* form = complete ? "complete levels N (0 to 10)" : "enter level N (1 to 10)";
        // Completing accepts 0 to 10 but entering 1 to 10. toInteger runs before the range test,
        // so `level` holds the parsed value by then.
        if (w_.size() != 3 || w_[1] != (complete ? "levels" : "level") || !toInteger(w_[2], level) ||
            level < (complete ? 0 : 1) || level > 10)
            return usage(form);
        c_.level = static_cast<int>(level);
        return "";
    }
    if (verb == "back" || verb == "background" || verb == "foreground") {
        if (w_.size() != 1) return "\"" + verb + "\" takes nothing after it";
        c_.type = verb == "back"         ? CommandType::Back
                  : verb == "background" ? CommandType::Background
                                         : CommandType::Foreground;
        return "";
    }
    return "unknown command \"" + verb + "\"";
}

std::string LineParser::wait() {
    c_.type = CommandType::Wait;
    // Two words mean seconds and three mean frames: "wait 2" is two seconds, "wait 2 frames" is
    // two frames. Zero is accepted in both, and the frame limit keeps the count within an int.
    if (w_.size() == 2 && number(1, c_.seconds, true)) return "";
    long long frames = 0;
    if (w_.size() == 3 && (w_[2] == "frames" || w_[2] == "frame") && toInteger(w_[1], frames) &&
        frames >= 0 && frames <= 100000000) {
        c_.frames = static_cast<int>(frames);
        return "";
    }
    return usage("wait SECONDS") + " or \"wait N frames\" with a number that is not negative";
}

std::string LineParser::touch(CommandType type, const char* form) {
    c_.type = type;
    size_t i = 1;
    // target() leaves `i` just past the aim, so at most one more word, the id, may follow. In "tap
    // 320 568 2" it stops at 3 and word 3 is the id; in "tap star.png 2" it stops at 2.
    if (!target(i, c_.from, c_.fromPicture, c_.fromRank) || w_.size() > i + 1 || !touchId(i))
        return usage(form);
    return "";
}

std::string LineParser::drag() {
    c_.type = CommandType::Drag;
    const char* form = "drag X1 Y1|PICTURE X2 Y2|PICTURE SECONDS STEPS [ID]";
    long long steps = 0;
    size_t i = 1;
    // Either end may be a point or a picture, so later positions depend on `i`. For "drag 100 200
    // 300 400 0.5 10" it ends at 5: word 5 is the seconds, word 6 the steps, and a word 7 would be
    // the id. The size tests must stay ahead of the read of word i + 1, which is not
    // bounds-checked.
    if (!target(i, c_.from, c_.fromPicture, c_.fromRank) || !target(i, c_.to, c_.toPicture, c_.toRank) ||
        w_.size() < i + 2 || w_.size() > i + 3 || !number(i, c_.seconds, true) ||
        !toInteger(w_[i + 1], steps) || !touchId(i + 2))
        return usage(form);
    // The form is right by now, so a count out of range gets its own message instead of the usage
    // text.
    if (steps < 1 || steps > 100000) return "a drag needs 1 to 100000 steps";
    c_.steps = static_cast<int>(steps);
    return "";
}

std::string LineParser::dialog() {
    c_.type = CommandType::Dialog;
    static constexpr struct {
        const char* word;
        DialogAnswer answer;
    } kAnswers[] = {{"positive", DialogAnswer::Positive},
                    {"negative", DialogAnswer::Negative},
                    {"other", DialogAnswer::Other},
                    {"cancel", DialogAnswer::Cancel}};
    // An unknown answer and a wrong number of words both fall through to the usage text.
    if (w_.size() == 2) {
        for (const auto& a : kAnswers) {
            if (w_[1] == a.word) {
                c_.answer = a.answer;
                return "";
            }
        }
    }
    return usage("dialog positive|negative|other|cancel");
}

std::string LineParser::ad() {
    // The forms are tried in turn, and those with fixed second words come before the general "ad
    // PLACEMENT ready|none". A placement called duration or fill therefore cannot be named in that
    // general form.
    if (w_.size() == 2 && (w_[1] == "close" || w_[1] == "leave")) {
        c_.type = w_[1] == "close" ? CommandType::AdClose : CommandType::AdLeave;
        return "";
    }
    if (w_.size() == 3 && w_[1] == "duration") {
        c_.type = CommandType::AdDuration;
        return number(2, c_.seconds, true) ? "" : usage("ad duration SECONDS");
    }
    if (w_.size() >= 2 && w_[1] == "fill") {
        c_.type = CommandType::AdFill;
        const char* form = "ad fill PLACEMENT always|never|after SECONDS";
        if (w_.size() == 4 && (w_[3] == "always" || w_[3] == "never")) {
            c_.name = placementFor(w_[2]);
            c_.fill.mode = w_[3] == "always" ? FillMode::Always : FillMode::Never;
            return "";
        }
        // The delay is read straight into the command, while the mode and the placement are set
        // once the line has matched.
        if (w_.size() == 5 && w_[3] == "after" && number(4, c_.fill.delay, true)) {
            c_.name = placementFor(w_[2]);
            c_.fill.mode = FillMode::AfterDelay;
            return "";
        }
        return usage(form);
    }
    if (w_.size() == 3 && (w_[2] == "ready" || w_[2] == "none")) {
        c_.type = CommandType::AdReady;
        c_.name = placementFor(w_[1]);
        c_.ready = w_[2] == "ready";
        return "";
    }
    // The word "rewarded" serves two forms, told apart by the last word: "ad rewarded ready" was
    // taken above as a placement's readiness, while "ad rewarded reward" sets how the ad ends.
    if (w_.size() == 3 && w_[1] == "rewarded" && (w_[2] == "reward" || w_[2] == "closed-early")) {
        c_.type = CommandType::AdOutcome;
        c_.outcome = w_[2] == "reward" ? RewardedOutcome::WatchedToEnd : RewardedOutcome::ClosedEarly;
        return "";
    }
    return usage("ad PLACEMENT ready|none") + ", \"ad rewarded reward|closed-early\", \"ad fill …\", " +
           "\"ad close\", \"ad leave\" or \"ad duration SECONDS\"";
}

std::string LineParser::shot() {
    c_.type = CommandType::Shot;
    if (w_.size() != 2) return usage("shot NAME.png");
    const std::string& file = w_[1];
    // The name must be longer than the ending, so ".png" alone is refused. Slashes and a leading
    // dot are refused too, which keeps the name a single visible file.
    const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
    if (!png || file.find('/') != std::string::npos || file[0] == '.')
        return "a screenshot is a plain file name ending in .png, got \"" + file + "\"";
    c_.name = file;
    return "";
}

// "signal NAME" and "wait for NAME": a plain file name in the data folder, so two runs on one folder can take
// turns.
std::string LineParser::signal() {
    const bool signal = w_[0] == "signal";
    c_.type = signal ? CommandType::Signal : CommandType::WaitFor;
    // The two forms differ by one word, yet the name is last in both, so back() serves either.
    if (w_.size() != (signal ? 2u : 3u)) return usage(signal ? "signal NAME" : "wait for NAME");
    const std::string& name = w_.back();
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.')
        return "a signal is a plain file name, got \"" + name + "\"";
    c_.name = name;
    return "";
}

// `what` is the word that picks the check, and `left` counts the words after it. In "expect new
// sound a.wav" the word new moves `at` to 2, so `what` is sound and `left` is 1.
std::string LineParser::expect() {
    size_t at = 1;
    if (at < w_.size() && w_[at] == "new") {
        c_.sinceLastExpect = true;
        ++at;
    }
    const std::string what = at < w_.size() ? w_[at] : "";
    // The min keeps the unsigned subtraction from wrapping: a bare "expect" has one word and at +
    // 1 is 2, which gives 0 left.
    const size_t left = w_.size() - std::min(w_.size(), at + 1);
    if (c_.sinceLastExpect && what != "sound" && what != "log") return "\"expect new\" is for sound and log";
    // Here new comes after no, so the step at the top has not seen it and the flag is set by hand.
    // The name is the fifth word of "expect no new sound FILE".
    if (what == "no" && left == 3 && w_[at + 1] == "new" && w_[at + 2] == "sound") {
        c_.type = CommandType::ExpectNoSound;
        c_.sinceLastExpect = true;
        c_.name = w_[at + 3];
        return "";
    }
    if (what == "no" && left == 1 && w_[at + 1] == "loop") {
        c_.type = CommandType::ExpectNoLoop;
        return "";
    }
    if (what == "visible" || what == "hidden" || what == "running" || what == "opacity" || what == "position")
        return expectNode(what, at + 1);
    if (what == "scene" && left == 1) {
        c_.type = CommandType::ExpectScene;
        c_.name = w_[at + 1];
        return "";
    }
    if (what == "setting") return expectSetting(at + 1);
    if (what == "sound" && left == 1) {
        c_.type = CommandType::ExpectSound;
        c_.name = w_[at + 1];
        return "";
    }
    // One word after log is the text itself, so "expect log exactly" looks for the word exactly.
    // Text with spaces must be quoted, since two words pass only when the first is exactly.
    if (what == "log" && (left == 1 || (left == 2 && w_[at + 1] == "exactly"))) {
        c_.type = CommandType::ExpectLog;
        c_.exact = left == 2;
        c_.name = w_.back();
        return "";
    }
    if (what == "dialog" && left == 1) {
        c_.type = CommandType::ExpectDialog;
        c_.name = w_[at + 1];
        return "";
    }
    if (what == "no" && left == 1 && w_[at + 1] == "dialog") {
        c_.type = CommandType::ExpectNoDialog;
        return "";
    }
    if (what == "gate" && left == 0) {
        c_.type = CommandType::ExpectGate;
        return "";
    }
    if (what == "no" && left == 1 && w_[at + 1] == "gate") {
        c_.type = CommandType::ExpectNoGate;
        return "";
    }
    return "expected \"expect scene NAME\", \"expect setting KEY TYPE VALUE\", \"expect [new] sound FILE\", "
           "\"expect [new] log [exactly] TEXT\", \"expect dialog TEXT\", \"expect no dialog\", \"expect [no] "
           "gate\", \"expect no "
           "new "
           "sound FILE\", \"expect no loop\", \"expect visible|hidden|running PICTURE\", \"expect opacity "
           "PICTURE "
           "N\" or \"expect position PICTURE X Y [TOLERANCE]\"";
}

// Reads the checks that look at a sprite. The picture goes into `name` and its rank into
// `fromRank`; for a position, the expected point goes into `to`.
std::string LineParser::expectNode(const std::string& what, size_t at) {
    const std::string form = "expect " + what + " PICTURE" +
                             (what == "opacity"    ? " N"
                              : what == "position" ? " X Y [TOLERANCE]"
                                                   : "");
    if (at >= w_.size()) return usage(form.c_str());
    engine::Vec2 unused;
    size_t i = at;
    double number = 0;
    // target() would accept a point here, so a leading number is refused first: these checks need
    // a picture.
    if (toNumber(w_[i], number) || !target(i, unused, c_.name, c_.fromRank)) return usage(form.c_str());
    const size_t left = w_.size() - i;
    if (what == "visible" || what == "hidden" || what == "running") {
        c_.type = what == "visible"  ? CommandType::ExpectVisible
                  : what == "hidden" ? CommandType::ExpectHidden
                                     : CommandType::ExpectRunning;
        return left == 0 ? "" : usage(form.c_str());
    }
    if (what == "opacity") {
        c_.type = CommandType::ExpectOpacity;
        long long value = -1;
        // Opacity is a whole number from 0 to 255, so a fraction such as 0.5 is refused.
        if (left != 1 || !toInteger(w_[i], value) || value < 0 || value > 255) return usage(form.c_str());
        c_.opacity = static_cast<int>(value);
        return "";
    }
    c_.type = CommandType::ExpectPosition;
    // For "expect position star.png 320 568 2", `i` is 3 after the picture, the point is words 3
    // and 4, and the tolerance is word 5. Without it the command keeps its own tolerance. The
    // local `number` hides the method of that name, hence this->.
    if ((left != 2 && left != 3) || !point(i, c_.to) ||
        (left == 3 && !this->number(i + 2, c_.tolerance, true)))
        return usage(form.c_str());
    return "";
}

// The value is stored as the text that was written. Parsing it as a number here is just a check,
// so a bad value fails when the script is read and not in the middle of a run; a string is taken
// as it is, even empty.
std::string LineParser::expectSetting(size_t at) {
    c_.type = CommandType::ExpectSetting;
    const char* form = "expect setting KEY bool|int|float|string VALUE";
    if (w_.size() != at + 3) return usage(form);
    c_.name = w_[at];
    const std::string& type = w_[at + 1];
    c_.value = w_[at + 2];
    double d = 0;
    long long i = 0;
    if (type == "bool") {
        c_.settingType = SettingType::Bool;
        if (c_.value != "true" && c_.value != "false") return "a bool setting is true or false";
    } else if (type == "int") {
        c_.settingType = SettingType::Int;
        if (!toInteger(c_.value, i)) return "an int setting needs a whole number, got \"" + c_.value + "\"";
    } else if (type == "float") {
        c_.settingType = SettingType::Float;
        if (!toNumber(c_.value, d)) return "a float setting needs a number, got \"" + c_.value + "\"";
    } else if (type == "string") {
        c_.settingType = SettingType::String;
    } else {
        return usage(form);
    }
    return "";
}

// Cuts a line at the first # outside quotes, so a picture's rank in quotes survives: from `tap
// "star.png#2" # open` the last part goes. Inside quotes a backslash skips the next character, so
// an escaped quote does not end the text.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (quoted && line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == '#') {
            return line.substr(0, i);
        }
    }
    return line;
}

// Leading "screen" and "seed" lines; false with the reason when the line is one but is malformed.
bool parseSetting(const std::vector<std::string>& words, std::optional<engine::Size>& screen,
                  std::optional<uint64_t>& seed, std::string& error) {
    int width = 0, height = 0;
    long long value = 0;
    if (words[0] == "screen") {
        // The pixel size is checked in whole numbers before it becomes an engine::Size of floats.
        if (words.size() != 2 || !parseScreenSize(words[1], width, height)) {
            error = "expected \"screen WIDTHxHEIGHT\" in pixels, e.g. \"screen 1080x2340\"";
            return false;
        }
        screen = engine::Size(static_cast<float>(width), static_cast<float>(height));
        return true;
    }
    // The caller passes just screen and seed lines, so this one is a seed. It is read as a signed
    // number, which limits it to the positive half of the 64-bit range. If a seed is given twice,
    // the later one stays.
    if (words.size() != 2 || !toInteger(words[1], value) || value < 0) {
        error = "expected \"seed N\" with a whole number that is not negative";
        return false;
    }
    seed = static_cast<uint64_t>(value);
    return true;
}

}  // namespace

// Quotes leave no mark on the words, so a quoted verb works like a bare one and "" gives an empty
// word. On failure `words` holds what was read before the open quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank, so files with Windows line ends split the same way.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            for (; i < line.size() && line[i] != '"'; ++i) {
                // A backslash keeps the next character as it is, which lets a text hold a quote or
                // a backslash. There are no other escapes: \n gives the letter n.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i];
            }
            if (i >= line.size()) {
                error = "a quoted text is not closed";
                return false;
            }
            ++i;
            words.push_back(word);
        } else {
            const size_t start = i;
            // A # ends a bare word even without a blank before it: `wait 1#x` gives wait and 1,
            // and the next turn of the loop stops at the comment.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return true;
}

// Splits at the first x, and both sides must be whole numbers from 1 to 16384. "1080x2340" gives
// 1080 and 2340, while "1x2x3" fails because "2x3" is not a number. The outputs are untouched on
// failure.
bool parseScreenSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!toInteger(text.substr(0, x), w) || !toInteger(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Script::parse(const std::string& text, const std::string& name, Script& out, std::string& error) {
    Script script;
    script.name_ = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures the line counter by reference, so the message names the line being read, as in
    // "intro.txt:3: ...". It returns false so that callers can return it directly.
    auto fail = [&](const std::string& what) {
        error = name + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        std::vector<std::string> words;
        std::string reason;
        if (!splitWords(line, words, reason)) return fail(reason);
        if (words.empty()) continue;
        if (words[0] == "screen" || words[0] == "seed") {
            // Once a command has been stored the settings are closed, so the screen and the seed
            // hold for the whole script.
            if (!script.commands_.empty())
                return fail("\"" + words[0] + "\" must come before the first command");
            if (!parseSetting(words, script.screen_, script.seed_, reason)) return fail(reason);
            continue;
        }
        Command command;
        command.line = number;
        // Keeps the line as written, quotes included, but without its comment and outer blanks.
        // The words alone could not give this back, as splitWords drops quotes and backslashes.
        command.source = stripComment(line);
        while (!command.source.empty() && (command.source.back() == ' ' || command.source.back() == '\t' ||
                                           command.source.back() == '\r'))
            command.source.pop_back();
        const size_t lead = command.source.find_first_not_of(" \t");
        command.source.erase(0, lead);
        reason = LineParser(words, command).parse();
        if (!reason.empty()) return fail(reason);
        script.commands_.push_back(std::move(command));
    }
    // A long playthrough's commands stay for the whole run, inside the memory it measures.
    script.commands_.shrink_to_fit();
    // Assigned after the last line has passed, so a failed parse leaves the caller's script as it
    // was.
    out = std::move(script);
    return true;
}

// The path doubles as the script's name and so starts every error message. An empty file is no
// error: it gives a script without commands.
bool Script::load(const std::string& path, Script& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, out, error);
}

}  // namespace host
