#pragma once
// What a host offers the script runner, so one runner drives both the headless host and the desktop window.
// Touches and the back key need no host of their own: the runner feeds the engine's view and dispatcher.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/common/ScriptedDialogHost.h"

namespace host {

class SimAdNetwork;

// What a script's "complete levels" and "enter level" ask of the game itself. Only the executable knows the
// game, so it fills these; a run without them refuses the two commands.
struct GameHooks {
    // Levels 1 to `level` completed and the next one open, through the game's own progress calls.
    std::function<void(int level)> completeLevels;
    // The level's first scene, as its button on the level screen starts it; false when it has none.
    std::function<bool(int level)> enterLevel;
};
class Trace;

class HostControl {
public:
    virtual ~HostControl() = default;

    // Runs one whole frame: the host's own time (ads, dialogs), then the engine. False once the game has
    // ended (nothing runs then).
    virtual bool stepFrame() = 0;
    // A script's touch as it goes to the game, in view pixels (y down): a host may show it (the window's
    // debug overlay). An up stands for a cancel too.
    enum class TouchPhase { Down, Move, Up };
    virtual void touchSent(TouchPhase, int /*id*/, const engine::Vec2& /*view*/) {}
    // True once the run should stop before its script ends (a window closed, a time limit reached).
    virtual bool stopRequested() const { return false; }
    // The length of one frame in seconds; a script's waits are counted in frames of this length.
    virtual double frameInterval() const { return 1.0 / 60.0; }
    // Saves the last frame as a PNG named fileName in the host's screenshot folder. False with the reason.
    virtual bool takeScreenshot(const std::string& fileName, std::string* error) = 0;

    // Oldest first.
    virtual std::vector<DialogInfo> openDialogs() const = 0;
    // Closes the newest dialog with that answer. False with the reason (none open, no such button).
    virtual bool answerDialog(DialogAnswer answer, std::string* error) = 0;

    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;

    virtual SimAdNetwork& ads() = 0;
    virtual Trace& trace() = 0;
};

}  // namespace host
