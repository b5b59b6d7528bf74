#pragma once
// The executable's command line, read once from one table of options: every host mode (the window, --play,
// --headless) takes what it needs from the result.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class Program { Game, Demo, GestureLab };

struct CommandLine {
    bool help = false;  // --help or -h anywhere
    Program program = Program::Game;
    bool headless = false;
    std::string playScript;  // --play: a script shown in the window
    std::string scriptPath;  // --script: a script run headless
    std::string tracePath;
    std::string shotsDir;
    std::string resourcesDir;
    std::string artDir;
    std::string dataDir;
    std::optional<int> screenWidth, screenHeight;
    std::optional<uint64_t> seed;
    bool sound = true;
    bool echoLog = false;
    double exitAfter = 0;
    std::string windowShot;
    // A headless run's trace against a kept one (--expect-trace), or written as the kept one
    // (--write-expected).
    std::string expectTrace;
    std::string writeExpected;
    // --contact-sheet: every scene's key moments on the four screen shapes, one PNG each, into that folder.
    std::string contactSheetDir;
    // --record: what the player does in the window is written there as a script.
    std::string recordPath;
    // Internal to a script's "restart": the new process goes on after that line, and removes the data folder
    // it was handed (a temporary one of the first process) at its end.
    int resumeAfterLine = 0;
    // --monkey SEED[,EVENTS]: random play from that seed instead of a script (headless).
    std::optional<uint64_t> monkeySeed;
    int monkeyEvents = 3000;
    bool removeDataAtEnd = false;
    // Every frame drawn in part is drawn in full too and the two compared (headless).
    bool checkDamage = false;
    // Frames are drawn only for screenshots (headless): the logic, and so the trace, is the same.
    bool drawForShotsOnly = false;

    // The studio's tools. --level N: the game on level N, every level before it completed (0: not asked).
    int level = 0;
    // --moment NAME: the contact tour played fast up to the moment of that name ("list" lists them).
    std::string moment;
    // The debug overlay from the start (F1 toggles it), and the pictures' names drawn always.
    bool overlay = false;
    bool labels = false;
    // The game clock's rate (0.25 to 8); a script's frames stay 1/60 s of game time each.
    double speed = 1.0;
    // The running scene's pictures, sounds and particle files reloaded whenever one changes on disk.
    bool watch = false;
    // The trace and the sounds kept in the trace file only, not in memory (headless; for memory soaks).
    bool traceFileOnly = false;
};

// Where screenshots go unless --shots names a folder: under out/, which git ignores, never the working folder
// itself.
inline constexpr const char* kDefaultShotsDir = "out/shots";

// The bounds of --speed and of the window's [ and ] keys.
inline constexpr double kMinSpeed = 0.25;
inline constexpr double kMaxSpeed = 8.0;

// One row per option. `value` names the option's argument (null for a switch); `help` is its line in the
// usage (null: the option is shown in the usage's synopsis instead).
struct CommandLineOption {
    const char* name;
    const char* value;
    const char* help;
    // False with the reason when the value is not one the option takes.
    bool (*apply)(CommandLine& out, const std::string& value, std::string& error);
};

const std::vector<CommandLineOption>& commandLineOptions();

// Options not given keep the values `out` had. False with the reason on an unknown option, a missing or bad
// value, or options that do not go together (--script without --headless, --play with it).
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The synopsis and the table's option lines.
std::string commandLineUsage();

}  // namespace host
