/*
 * Turns the program's arguments into a CommandLine and builds the help text, both from one table,
 * so an option added there is parsed and listed at once. parseCommandLine goes through the
 * arguments from left to right, finds each in the table and calls its setter, which stores the
 * value or explains in error why it cannot. Rules that join several options are tested after the
 * last argument, so they do not depend on the order given. On failure out may already hold earlier
 * options, so use it only when the result is true.
 */
#include "platform/common/CommandLine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/common/Script.h"

namespace host {
namespace {

// Ends with the "options:" heading because commandLineUsage appends the table's lines straight
// after it. This text is separate from the table, so renaming an option shown here means changing
// both.
constexpr const char* kSynopsis =
    "usage:\n"
    "  zumbara [options]                 the game in a window\n"
    "  zumbara --play FILE [options]     plays a script in the window\n"
    "  zumbara --headless --script FILE [--trace FILE] [--shots DIR] [options]\n"
    "                                    runs a script without a window, writing a trace and screenshots\n"
    "        [--expect-trace FILE]       ... and compares the trace with a kept one (docs/scripting.md)\n"
    "        [--write-expected FILE]     ... or writes the kept part of it there\n"
    "  zumbara --level N | --moment NAME [--headless] [options]\n"
    "                                    the game on a level or at a moment of the contact tour "
    "(docs/studio.md)\n"
    "options:\n";

// The help column starts after the option and its value, padded to this width.
constexpr size_t kOptionColumn = 24;

// Takes any text and cannot fail; the true lets a table entry return the call directly. An empty
// value counts as "not given" in the later checks, which test the strings with empty().
bool setString(std::string& into, const std::string& value) {
    into = value;
    return true;
}

// Both sizes are parsed into locals first, so a bad value leaves the screen in out as it was.
bool setScreen(CommandLine& out, const std::string& value, std::string& error) {
    int width = 0, height = 0;
    if (!parseScreenSize(value, width, height)) {
        error = "--screen wants WIDTHxHEIGHT in pixels, e.g. 1080x2340, got \"" + value + "\"";
        return false;
    }
    out.screenWidth = width;
    out.screenHeight = height;
    return true;
}

bool setSeed(CommandLine& out, const std::string& value, std::string& error) {
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the number round, so "-1" has to be refused by hand.
    // *end catches trailing text such as "42x", and the empty test is needed because an empty
    // value leaves *end at the terminator too.
    if (value.empty() || value[0] == '-' || *end != '\0') {
        error = "--seed wants a whole number, got \"" + value + "\"";
        return false;
    }
    out.seed = seed;
    return true;
}

bool setExitAfter(CommandLine& out, const std::string& value, std::string& error) {
    char* end = nullptr;
    out.exitAfter = std::strtod(value.c_str(), &end);
    // Fractions are fine: "1.5" passes, while "0", "-2" and "10s" are refused.
    if (value.empty() || *end != '\0' || out.exitAfter <= 0) {
        error = "--exit-after wants a number of seconds, got \"" + value + "\"";
        return false;
    }
    return true;
}

bool setSpeed(CommandLine& out, const std::string& value, std::string& error) {
    char* end = nullptr;
    const double speed = std::strtod(value.c_str(), &end);
    // Written as "not inside the range" so that "nan", which strtod accepts, is refused as well:
    // its comparisons are all false. The message spells the limits out, so it must follow
    // kMinSpeed and kMaxSpeed.
    if (value.empty() || *end != '\0' || !(speed >= kMinSpeed && speed <= kMaxSpeed)) {
        error = "--speed wants a rate from 0.25 to 8, got \"" + value + "\"";
        return false;
    }
    out.speed = speed;
    return true;
}

bool setLevel(CommandLine& out, const std::string& value, std::string& error) {
    char* end = nullptr;
    const long level = std::strtol(value.c_str(), &end, 10);
    // strtol gives the largest long for a number too big to hold, so that fails the upper limit as
    // well and the cast to int below cannot lose anything. Since 0 is refused, level > 0 can mean
    // "given" in parseCommandLine.
    if (value.empty() || *end != '\0' || level < 1 || level > 10) {
        error = "--level wants a level from 1 to 10, got \"" + value + "\"";
        return false;
    }
    out.level = static_cast<int>(level);
    return true;
}

bool setResumeAfter(CommandLine& out, const std::string& value, std::string& error) {
    char* end = nullptr;
    const long line = std::strtol(value.c_str(), &end, 10);
    // Lines count from 1, so "0" is refused, and so is "12a" for its trailing text.
    if (value.empty() || *end != '\0' || line < 1) {
        error = "--resume-after wants a line number, got \"" + value + "\"";
        return false;
    }
    out.resumeAfterLine = static_cast<int>(line);
    return true;
}

bool setMonkey(CommandLine& out, const std::string& value, std::string& error) {
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
    // Without a count, the number already in out stays.
    long events = out.monkeyEvents;
    // For "7,500" the first parse stops at the comma and this one reads 500 and moves end to the
    // terminator. "7," reads no digits and gives 0 events, and ",5" has no seed, so the comma
    // stays at end; both are refused below.
    if (end != value.c_str() && *end == ',') events = std::strtol(end + 1, &end, 10);
    if (value.empty() || value[0] == '-' || *end != '\0' || events < 1) {
        error = "--monkey wants SEED or SEED,EVENTS (whole numbers), got \"" + value + "\"";
        return false;
    }
    out.monkeySeed = seed;
    out.monkeyEvents = static_cast<int>(events);
    // A monkey run has no window, so the option brings --headless with it, and the checks in
    // parseCommandLine treat it as such.
    out.headless = true;
    return true;
}

}  // namespace

// Built at the first call and kept, so references to it stay valid. The table's order is the order
// of the help. A null value marks a switch that takes no argument; otherwise the text is the
// placeholder shown in the help, and the parser passes the next argument to the setter. A "\n" in
// a help line starts a further line, which commandLineUsage indents.
const std::vector<CommandLineOption>& commandLineOptions() {
    // clang-format off
    // name, value, help line (null: in the synopsis), what it sets
    static const std::vector<CommandLineOption> kOptions = {
        {"--headless",    nullptr, "run without a window (with --script, --monkey, --level or --moment)", [](CommandLine& o, const std::string&, std::string&) { o.headless = true; return true; }},
        {"--play",        "FILE",  "play a script in the window, in real time", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.playScript, v); }},
        {"--script",      "FILE",  "headless: the script to run (docs/scripting.md)", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.scriptPath, v); }},
        {"--trace",       "FILE",  "write the run's trace there (JSON lines)", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.tracePath, v); }},
        {"--shots",       "DIR",   "where a script's screenshots go (default out/shots)", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.shotsDir, v); }},
        {"--echo-log",    nullptr, "headless: copy the game's log to the terminal as well", [](CommandLine& o, const std::string&, std::string&) { o.echoLog = true; return true; }},
        {"--screen",      "WxH",   "the phone screen to show, in pixels (default 640x1136)", setScreen},
        {"--seed",        "N",     "the random seed", setSeed},
        {"--resources",   "DIR",   "the real assets (default: the source tree's resources/)", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.resourcesDir, v); }},
        {"--art",         "DIR",   "the generated placeholder art (default: the build's generated-resources/)", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.artDir, v); }},
        {"--data",        "DIR",   "where the game keeps its settings and pictures", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.dataDir, v); }},
        {"--level",       "N",     "open the game on level N, every level before it completed (a fresh\ndata folder unless --data)", setLevel},
        {"--moment",      "NAME",  "play the contact tour fast up to that moment, then hand the game over\n(\"--moment list\" lists them)", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.moment, v); }},
        {"--overlay",     nullptr, "the debug overlay from the start (F1 toggles it)", [](CommandLine& o, const std::string&, std::string&) { o.overlay = true; return true; }},
        {"--labels",      nullptr, "always draw the pictures' names over the sprites", [](CommandLine& o, const std::string&, std::string&) { o.labels = true; return true; }},
        {"--speed",       "K",     "the game clock's rate, 0.25 to 8 ([ and ] change it, P pauses, N steps)", setSpeed},
        {"--watch",       nullptr, "reload the scene's pictures, sounds and particles when they change (F5 at once)", [](CommandLine& o, const std::string&, std::string&) { o.watch = true; return true; }},
        {"--demo",        nullptr, "the engine demo instead of the game", [](CommandLine& o, const std::string&, std::string&) { o.program = Program::Demo; return true; }},
        {"--gesture-lab", nullptr, "the gesture lab instead of the game (hold Shift or Ctrl for a mirrored second finger,\nSpace for the lab's own mirror)", [](CommandLine& o, const std::string&, std::string&) { o.program = Program::GestureLab; return true; }},
        {"--no-sound",    nullptr, "play silently", [](CommandLine& o, const std::string&, std::string&) { o.sound = false; return true; }},
        {"--exit-after",  "SEC",   "close the window after that many seconds (with --play too)", setExitAfter},
        {"--window-shot", "FILE",  "save what the window shows, at the screen's size, as a PNG when it closes", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.windowShot, v); }},
        {"--expect-trace", "FILE", "headless: compare the trace with a kept one", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.expectTrace, v); }},
        {"--write-expected", "FILE", "headless: write the trace's kept part there", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.writeExpected, v); }},
        {"--contact-sheet", "DIR", "draw every scene's key moments on four screen shapes, one PNG each, into DIR", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.contactSheetDir, v); }},
        {"--record",      "FILE",  "write what the mouse and the keys do in the window as a script (play it with --play)", [](CommandLine& o, const std::string& v, std::string&) { return setString(o.recordPath, v); }},
        {"--resume-after", "LINE", "(used by a script's restart) go on after that line of the script", setResumeAfter},
        {"--monkey",      "SEED[,N]", "random play of every scene from that seed, headless (N events, 3000 unless given)", setMonkey},
        {"--check-damage", nullptr, "headless: draw every frame drawn in part in full too, and fail the run if the two differ", [](CommandLine& o, const std::string&, std::string&) { o.checkDamage = true; return true; }},
        {"--draw-for-shots", nullptr, "headless: draw a frame only when a screenshot needs one (the same run, faster)", [](CommandLine& o, const std::string&, std::string&) { o.drawForShotsOnly = true; return true; }},
        {"--trace-file-only", nullptr, "headless: keep the trace and the sounds in the trace file only, not in memory (for memory soaks)", [](CommandLine& o, const std::string&, std::string&) { o.traceFileOnly = true; return true; }},
        {"--remove-data", nullptr, "(used by a script's restart) remove the data folder at the end", [](CommandLine& o, const std::string&, std::string&) { o.removeDataAtEnd = true; return true; }},
        {"--help",        nullptr, "this list", [](CommandLine& o, const std::string&, std::string&) { o.help = true; return true; }},
    };
    // clang-format on
    return kOptions;
}

bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Help is looked for before anything else, so it wins even beside unknown or conflicting
    // options. The short "-h" is known only here, not in the table.
    if (std::any_of(args.begin(), args.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        out.help = true;
        return true;
    }
    const std::vector<CommandLineOption>& options = commandLineOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Names must match in full: "--seed=5" or a shortened "--see" is an unknown option.
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CommandLineOption& o) { return arg == o.name; });
        if (option == options.end()) {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        std::string value;
        if (option->value) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even when it begins with a dash, and the
            // loop then skips it. So "--seed -5" reaches setSeed, which refuses it.
            value = args[++i];
        }
        // An option given twice is applied twice, and the later value replaces the earlier one.
        if (!option->apply(out, value, error)) return false;
    }
    // Tested after the loop, so "--script FILE --headless" is as good as the other order.
    if (!out.scriptPath.empty() && !out.headless) {
        error = "--script belongs to --headless; use --play FILE to play a script in the window";
        return false;
    }
    // This also refuses --monkey with --play, since --monkey has set headless.
    if (out.headless && !out.playScript.empty()) {
        error = "--play shows a script in the window; without a window use --headless --script FILE";
        return false;
    }
    // Either option needs both others: with --headless but no --trace FILE, the run is refused
    // too.
    if ((!out.expectTrace.empty() || !out.writeExpected.empty()) &&
        (!out.headless || out.tracePath.empty())) {
        error =
            "--expect-trace and --write-expected compare a headless run's trace: they need --headless and "
            "--trace FILE";
        return false;
    }
    // Each test counts as 0 or 1. "--level 3 --moment NAME" gives 2 and is refused, one alone
    // gives 1, and 0 is a plain start of the game.
    const int jumps =
        (out.level > 0) + !out.moment.empty() + !out.playScript.empty() + !out.scriptPath.empty();
    if (jumps > 1) {
        error = "--level, --moment, --play and --script each say what to run: give one of them";
        return false;
    }
    // --script needs no mention here: it has already been refused without --headless, so the
    // headless test covers it.
    if (!out.recordPath.empty() && (out.headless || !out.playScript.empty())) {
        error =
            "--record writes what the player does in the window; it goes with neither --headless nor --play";
        return false;
    }
    // Kept apart from the check above because the reason, and so the message, is a different one.
    if (!out.recordPath.empty() && (out.level > 0 || !out.moment.empty())) {
        error =
            "--record starts from a first launch, so that its script plays back; it goes with neither "
            "--level "
            "nor --moment";
        return false;
    }
    return true;
}

std::string commandLineUsage() {
    std::string usage = kSynopsis;
    for (const CommandLineOption& option : commandLineOptions()) {
        std::string left = option.name;
        if (option.value) left += std::string(" ") + option.value;
        // Pads with spaces up to the help column. "--seed N" has 8 characters and gets 16 spaces;
        // a left part of 24 or more would still get one space, so that it never runs into its
        // help.
        left.resize(std::max(left.size() + 1, kOptionColumn), ' ');
        // A help text's further lines start in its column too.
        std::string help = option.help;
        // The indent is 26 spaces: the column's 24 and the two that start each option line. The
        // search goes on from at + 1, and the inserted spaces hold no line break, so each break is
        // indented once.
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, std::string(kOptionColumn + 2, ' '));
        usage += "  " + left + help + "\n";
    }
    return usage;
}

}  // namespace host
