#pragma once
// A whole scripted run as the executable's --headless mode does it: read the script, set the host up, launch
// the game, play the script. Exit statuses: 0 passed, 1 an expectation failed, 2 the script or the set-up is
// wrong.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/CommandLine.h"
#include "platform/common/HostControl.h"

namespace engine {
class AppDelegate;
}

namespace host {

struct HeadlessOptions {
    std::string scriptPath;
    // A script given as text (a studio jump) instead of a file; scriptPath is then only its name.
    std::string scriptText;
    GameHooks hooks;
    std::string tracePath;  // empty: no trace file
    std::string shotsDir = kDefaultShotsDir;
    // Empty: a fresh temporary folder, removed after the run.
    std::string dataDir;
    std::string resourcesDir;  // the real assets
    std::string artDir;        // generated placeholders, looked up after the real assets
    // Over the script's own "screen" and "seed" lines when given.
    std::optional<int> screenWidth, screenHeight;
    std::optional<uint64_t> seed;
    bool echoLog = false;
    // Checked (or written) once the whole run, restarts included, has passed.
    std::string expectTrace;
    std::string writeExpected;
    // Set by a restart for the new process: go on after this line of the script, and remove the data folder
    // at the end (it was the first process's temporary one).
    int resumeAfterLine = 0;
    bool removeDataAtEnd = false;
    // Fail the run if a frame drawn in part differs from its full redraw.
    bool checkDamage = false;
    // Leave frames undrawn unless a screenshot needs one.
    bool drawForShotsOnly = false;
    // Keep the trace and the sounds in the trace file only (--trace-file-only).
    bool keepRecords = true;
};

// A script's "restart" starts the game's own file again. Where the host cannot run it directly (a cross
// build's tests, run under a user-mode emulator), this variable names the emulator and its options, words
// separated by spaces, and the game is started again through it.
inline constexpr const char* kRelaunchEmulatorVariable = "ZB_RELAUNCH_EMULATOR";
// The start of the command that starts the game again: the emulator's words and the game's file, or the
// game's file alone when `emulator` is empty.
std::vector<std::string> relaunchCommand(const std::string& emulator);

// What a headless run takes from the command line; shots go to out/shots unless --shots names a folder.
HeadlessOptions headlessOptions(const CommandLine& line);

// makeApp is called once the host is set up; it returns the application to launch, which the caller owns and
// keeps alive until the run returns. Failures are written to err.
int runHeadless(const HeadlessOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
                std::ostream& err);

}  // namespace host
