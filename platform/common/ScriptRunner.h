#pragma once
// Plays a parsed script on a host, frame by frame. Touches are aimed in the layer space of the scene on
// screen or at the sprite showing a picture, and reach the game through the engine's view in view pixels
// (ScreenView::designToView), so the fitting, the stretch policy and the whole input path run as they do on a
// device. The first expectation that does not hold ends the run.
#include <set>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "platform/common/HostControl.h"
#include "platform/common/Script.h"

namespace host {

// Exit statuses of a scripted run.
inline constexpr int kRunPassed = 0;
inline constexpr int kRunFailed = 1;     // an expectation did not hold, or a command could not be carried out
inline constexpr int kRunBadScript = 2;  // the script (or the run's set-up) is wrong
// Not an exit status: the script asked for a restart (the host drops the game and starts it again).
inline constexpr int kRunRestart = -1;
// How long "gate pass|fail" waits at most for a gate that is still fading in.
inline constexpr int kGateFadeFrameLimit = 120;

struct RunResult {
    int status = kRunPassed;
    // "<script>:<line>: expected …, got …" when the run failed.
    std::string message;
    // kRunRestart: the line of the "restart" command; the script goes on after it.
    int restartLine = 0;
    // The host asked to stop (its window closed, its time was up) before the script ended.
    bool stopped = false;
};

class ScriptRunner {
public:
    ScriptRunner(HostControl& host, const Script& script) : host_(host), script_(script) {}
    void setGameHooks(GameHooks hooks) { hooks_ = std::move(hooks); }

    // Runs the commands after line `afterLine` (0: all of them); stops at a "restart" with kRunRestart.
    RunResult run(int afterLine = 0);

    // One command, carried out as run() does it ("" when done, else what went wrong). A host that plays the
    // touches through its own input (the browser's test page) hands the other commands here one by one.
    std::string runCommand(const Command& command) { return execute(command); }
    // The design point a touch aims at, as run() aims it; false with the reason.
    bool aimAt(const std::string& picture, int rank, const engine::Vec2& layerPoint, engine::Vec2& design,
               std::string& error) const {
        return aim(picture, rank, layerPoint, design, error);
    }

private:
    // Each returns "" when the command was carried out, else what went wrong.
    std::string execute(const Command& command);
    std::string touch(const Command& command);
    std::string signal(const Command& command);
    std::string drag(const Command& command);
    std::string adCommand(const Command& command);
    std::string gate(const Command& command);
    std::string expect(const Command& command);
    // Empty when it holds; else the "got …" part.
    std::string checkSetting(const Command& command, std::string& what);
    std::string checkSound(const Command& command, std::string& what);
    std::string checkLog(const Command& command, std::string& what);
    std::string checkNoSound(const Command& command, std::string& what);
    std::string checkNoLoop(std::string& what);
    std::string checkNode(const Command& command, std::string& what);
    // The design point a touch aims at; false with the reason when its picture is not on screen.
    bool aim(const std::string& picture, int rank, const engine::Vec2& layerPoint, engine::Vec2& design,
             std::string& error) const;
    std::string sinceText() const;

    void frames(long long count);
    long long framesFor(double seconds) const;
    // False when there is no view to touch.
    bool sendTouch(CommandType phase, int id, const engine::Vec2& design);

    HostControl& host_;
    const Script& script_;
    std::set<int> down_;
    size_t expectMark_ = 0;  // trace entries before the last expectation
    int expectMarkLine_ = 0;
    GameHooks hooks_;
};

}  // namespace host
