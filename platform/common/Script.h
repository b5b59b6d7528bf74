#pragma once
// The script language of scripted runs (docs/scripting.md is its reference): one command per line, '#' starts
// a comment, texts with spaces are written in double quotes. Parsing checks every line before anything runs,
// so a typo at the end of a long playthrough is found at once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/common/ScriptedDialogHost.h"
#include "platform/common/SimAdNetwork.h"

namespace host {

enum class CommandType {
    Wait,
    Down,
    Move,
    Up,
    Cancel,
    Tap,
    Drag,
    Back,
    Dialog,
    Gate,
    AdReady,
    AdFill,
    AdOutcome,
    AdClose,
    AdLeave,
    AdDuration,
    Background,
    Foreground,
    Shot,
    Signal,
    WaitFor,
    Restart,
    CompleteLevels,
    EnterLevel,
    ExpectScene,
    ExpectSetting,
    ExpectSound,
    ExpectLog,
    ExpectDialog,
    ExpectNoDialog,
    ExpectGate,
    ExpectNoGate,
    ExpectNoSound,
    ExpectNoLoop,
    ExpectVisible,
    ExpectHidden,
    ExpectRunning,
    ExpectOpacity,
    ExpectPosition,
};

enum class SettingType { Bool, Int, Float, String };

struct Command {
    CommandType type = CommandType::Wait;
    int line = 0;
    std::string source;  // the line as written, without its comment

    double seconds = 0.0;  // wait, drag, ad duration
    int frames = -1;       // wait given in frames ("wait 3 frames"); -1 when given in seconds
    int steps = 1;         // drag
    int touchId = 0;
    int level = 0;  // complete levels, enter level
    // Points are in the layer space of the scene on screen. A touch may aim at a picture instead: the centre
    // of the sprite showing it (rank 0: the only one on screen; k: the k-th frontmost).
    engine::Vec2 from;  // the point of down/move/up/tap, the start of a drag
    engine::Vec2 to;    // the end of a drag
    std::string fromPicture, toPicture;
    int fromRank = 0, toRank = 0;
    // Node expectations: the picture (in name, with its rank in fromRank), the opacity, the position's
    // tolerance.
    int opacity = 255;
    double tolerance = 1.0;

    // The placement (ad), the file (shot, sound, signal, wait for), the scene, the setting key, the dialog or
    // log text.
    std::string name;
    std::string value;  // a setting's expected value as written
    SettingType settingType = SettingType::Bool;
    DialogAnswer answer = DialogAnswer::Positive;
    bool ready = false;  // ad ready|none
    bool pass = false;   // gate pass|fail
    FillRule fill;
    RewardedOutcome outcome = RewardedOutcome::WatchedToEnd;
    bool sinceLastExpect = false;  // expect new …
    bool exact = false;            // expect log exactly …
};

class Script {
public:
    // False with "<name>:<line>: <what is wrong>" in error.
    static bool parse(const std::string& text, const std::string& name, Script& out, std::string& error);
    static bool load(const std::string& path, Script& out, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<Command>& commands() const { return commands_; }
    // Set by "screen WxH" and "seed N" at the top of the script; the command line may override them.
    const std::optional<engine::Size>& screen() const { return screen_; }
    const std::optional<uint64_t>& seed() const { return seed_; }

private:
    std::string name_;
    std::vector<Command> commands_;
    std::optional<engine::Size> screen_;
    std::optional<uint64_t> seed_;
};

// "1080x2340" → 1080, 2340 (both 1 to 16384).
bool parseScreenSize(const std::string& text, int& width, int& height);
// Words of a line, honouring double quotes (with \" and \\ inside) and stopping at an unquoted '#'. False
// with the reason on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

}  // namespace host
