/*
 * Carries out script commands one at a time against the host and the engine, and turns anything
 * that goes wrong into a text. run() walks the commands in order and hands each but a restart to
 * execute(), which routes it to a touch, gate, ad, signal or expectation handler. Throughout, an
 * empty string means success, so each failure path has to return some text. Two pieces of state
 * link commands: down_, the touches now held, and expectMark_, the place in the host's trace where
 * the last expectation ended. Game time advances through frames().
 */
#include "platform/common/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/GateBoard.h"
#include "engine/PngWriter.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "platform/common/SceneLookup.h"
#include "platform/common/SceneName.h"
#include "platform/common/SimAdNetwork.h"
#include "platform/common/Trace.h"

namespace host {
namespace {

// An empty text comes out as two quote marks and so is never empty itself. Callers that return ""
// for success rely on this when the value they got is an empty string.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Used for the texts of failures and expectations, not for comparing. %g keeps six significant
// digits and drops trailing zeros: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
std::string formatFloat(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

const char* settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "bool";
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
    }
    return "string";
}

// The last few names, newest last, for a "got" that shows what did happen.
std::string recentList(const std::vector<std::string>& items, const char* none) {
    // Where the result stands for a failure, `none` must not be empty unless the caller knows that
    // there are items, since "" would read as success.
    if (items.empty()) return none;
    constexpr size_t kShown = 5;
    // With seven items the loop starts at index 2, so the text is "…, " followed by the third to
    // the seventh, each in quotes.
    std::string out = items.size() > kShown ? "…, " : "";
    for (size_t i = items.size() > kShown ? items.size() - kShown : 0; i < items.size(); ++i) {
        out += quoted(items[i]);
        if (i + 1 < items.size()) out += ", ";
    }
    return out;
}

}  // namespace

// Stops at the first command that returns a text and puts the script's name and line before it.
// Reaching the end gives a default RunResult, which counts as passed.
RunResult ScriptRunner::run(int afterLine) {
    for (const Command& command : script_.commands()) {
        if (command.line <= afterLine) continue;
        if (host_.stopRequested()) {
            RunResult stopped;
            stopped.stopped = true;
            return stopped;
        }
        // Handled here and not in execute(), because it ends this run. It therefore writes its own
        // trace entry, in the form execute() uses for the other commands.
        if (command.type == CommandType::Restart) {
            host_.trace().add("script", {{"line", TraceValue(static_cast<int64_t>(command.line))},
                                         {"command", command.source}});
            return {kRunRestart, "", command.line};
        }
        const std::string problem = execute(command);
        // A stop request cuts waits short, so a command may fail only because its frames never
        // ran. Such a problem is not reported as a failed run.
        if (!problem.empty() && !host_.stopRequested()) {
            return {kRunFailed, script_.name() + ":" + std::to_string(command.line) + ": " + problem};
        }
    }
    return {};
}

// Another run on the same data folder waits for the file, or makes it; the game stands still while it waits.
std::string ScriptRunner::signal(const Command& c) {
    const std::string path = engine::Files::instance()->writablePathFor(c.name);
    if (path.empty()) return "no data folder for " + quoted(c.name);
    // The file's existence is the whole signal, so it is written empty. Nothing here deletes it: a
    // later wait for the same name returns at once while the file is still there.
    if (c.type == CommandType::Signal) {
        if (!engine::Files::instance()->writeText("", path)) return "signal " + c.name + ": cannot write it";
        return "";
    }
    // The limit is measured in real time, because no frames are stepped in this loop and game time
    // can't run out. The steady clock keeps a change of the system time from shortening or
    // stretching it.
    constexpr auto kLongest = std::chrono::seconds(300);
    const auto until = std::chrono::steady_clock::now() + kLongest;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > until) return "wait for " + c.name + ": no signal in 300 s";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "";
}

// Rounds to the nearest whole frame. At a frame interval of 1/60 s, 0.5 s is 30 frames, 0.02 s
// (1.2 frames) is 1, and 0.008 s (0.48) is 0, so a very short wait may step no frame.
long long ScriptRunner::framesFor(double seconds) const {
    return std::llround(seconds / host_.frameInterval());
}

// Steps the host up to `count` times, and not at all for zero or less. The stop request is looked
// at before each frame, so callers can't assume that all the frames have run when this returns.
void ScriptRunner::frames(long long count) {
    for (long long i = 0; i < count && !host_.stopRequested(); ++i) {
        // Pictures are encoded off the main thread at the machine's pace; a script's frames wait for them, so
        // a run (and the share that waits for its picture) is the same whatever else the machine is doing.
        engine::PngWriter::instance().waitIdle();
        host_.stepFrame();
    }
}

std::string ScriptRunner::execute(const Command& c) {
    // Depends on the order of CommandType: the expectations stand together at its end, from
    // ExpectScene on. A new ordinary command has to go before ExpectScene, or it would not be
    // traced here. Expectations are traced by expect() together with their result.
    const bool isExpect = c.type >= CommandType::ExpectScene;
    if (!isExpect) {
        host_.trace().add("script",
                          {{"line", TraceValue(static_cast<int64_t>(c.line))}, {"command", c.source}});
    }
    std::string error;
    switch (c.type) {
        case CommandType::Wait:
            // A frame count wins over seconds. Only a negative count means "given in seconds", so
            // an explicit count of 0 is kept as 0.
            frames(c.frames >= 0 ? c.frames : framesFor(c.seconds));
            return "";
        case CommandType::Down:
        case CommandType::Move:
        case CommandType::Up:
        case CommandType::Cancel:
        case CommandType::Tap:
            return touch(c);
        case CommandType::Drag:
            return drag(c);
        case CommandType::Back: {
            auto* dispatcher = engine::SceneManager::instance()->getInputDispatcher();
            // Press and release go out in the same call with no frame between them, so the game
            // sees a complete key stroke before its next frame.
            dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, true);
            dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, false);
            return "";
        }
        case CommandType::Dialog:
            if (!host_.answerDialog(c.answer, &error))
                return std::string("dialog ") + dialogAnswerName(c.answer) + ": " + error;
            return "";
        case CommandType::Gate:
            return gate(c);
        case CommandType::AdReady:
        case CommandType::AdFill:
        case CommandType::AdOutcome:
        case CommandType::AdClose:
        case CommandType::AdLeave:
        case CommandType::AdDuration:
            return adCommand(c);
        case CommandType::Background:
            host_.enterBackground();
            return "";
        case CommandType::Foreground:
            host_.enterForeground();
            return "";
        case CommandType::Shot:
            if (!host_.takeScreenshot(c.name, &error)) return "shot " + c.name + ": " + error;
            return "";
        case CommandType::Signal:
        case CommandType::WaitFor:
            return signal(c);
        case CommandType::CompleteLevels:
            // The hooks come from setGameHooks() and may be unset. Each is tested before it is
            // called, so a script that needs a game fails with a reason when there is none.
            if (!hooks_.completeLevels) return "this run has no game to keep progress for";
            hooks_.completeLevels(c.level);
            return "";
        case CommandType::EnterLevel:
            if (!hooks_.enterLevel) return "this run has no game to enter a level of";
            if (!hooks_.enterLevel(c.level)) return "level " + std::to_string(c.level) + " has no scene";
            return "";
        default:
            return expect(c);
    }
}

// The one place where touches leave for the engine and where down_ changes, so the set matches
// what the view was told. The point comes in design space and is converted to view pixels once,
// for both the host and the view. When there is no view, nothing is sent and down_ stays as it
// was.
bool ScriptRunner::sendTouch(CommandType phase, int id, const engine::Vec2& design) {
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::ScreenView* view = manager ? manager->getView() : nullptr;
    if (!view) return false;
    const engine::Vec2 p = view->designToView(design);
    // The host is told before the view handles the touch. It knows only three phases here, so a
    // cancel is reported to it as Up, while the view below still gets a real cancel.
    host_.touchSent(phase == CommandType::Down   ? HostControl::TouchPhase::Down
                    : phase == CommandType::Move ? HostControl::TouchPhase::Move
                                                 : HostControl::TouchPhase::Up,
                    id, p);
    switch (phase) {
        case CommandType::Down:
            view->handleTouchBegin(id, p.x, p.y);
            down_.insert(id);
            break;
        case CommandType::Move:
            view->handleTouchMove(id, p.x, p.y);
            break;
        case CommandType::Up:
            view->handleTouchEnd(id, p.x, p.y);
            down_.erase(id);
            break;
        default:
            view->handleTouchCancel(id, p.x, p.y);
            down_.erase(id);
            break;
    }
    return true;
}

bool ScriptRunner::aim(const std::string& picture, int rank, const engine::Vec2& layerPoint,
                       engine::Vec2& design, std::string& error) const {
    // A picture takes precedence over the point: layerPoint counts only when no picture is named.
    // Either way the result is in design space, which is what sendTouch() expects.
    if (picture.empty()) {
        design = layerToDesign(layerPoint);
        return true;
    }
    const engine::Sprite* sprite = findSprite(picture, rank, error);
    if (sprite) design = spriteCentre(*sprite);
    return sprite != nullptr;
}

std::string ScriptRunner::touch(const Command& c) {
    // A touch id goes from up to down and back. Down and Tap need it to be up; Move, Up and Cancel
    // need it to be down. The check comes before aiming, so a wrong order is reported even if the
    // picture is missing too.
    const bool isDown = down_.count(c.touchId) != 0;
    const std::string id = std::to_string(c.touchId);
    const bool starts = c.type == CommandType::Down || c.type == CommandType::Tap;
    if (starts && isDown) return "touch " + id + " is already down";
    if (!starts && !isDown) return "touch " + id + " is not down";
    engine::Vec2 at;
    std::string error;
    if (!aim(c.fromPicture, c.fromRank, c.from, at, error)) return error;
    if (c.type != CommandType::Tap) {
        return sendTouch(c.type, c.touchId, at) ? "" : "there is no view to touch";
    }
    if (!sendTouch(CommandType::Down, c.touchId, at)) return "there is no view to touch";
    // A finger rests for a frame: game code may look at a touch between its began and its end.
    frames(1);
    // Lifts at the point computed before the frame, even if the picture has moved meanwhile. The
    // id is free again afterwards, so the next tap can use it.
    sendTouch(CommandType::Up, c.touchId, at);
    return "";
}

std::string ScriptRunner::drag(const Command& c) {
    if (down_.count(c.touchId)) return "touch " + std::to_string(c.touchId) + " is already down";
    // Both ends are fixed when the finger goes down, in the space the scene has then.
    engine::Vec2 from, to;
    std::string error;
    // The start is aimed first, and its error hides one at the end. Both are settled before the
    // finger goes down, so a missing picture leaves no touch behind.
    if (!aim(c.fromPicture, c.fromRank, c.from, from, error) || !aim(c.toPicture, c.toRank, c.to, to, error))
        return error;
    if (!sendTouch(CommandType::Down, c.touchId, from)) return "there is no view to touch";
    const long long total = framesFor(c.seconds);
    long long elapsed = 0;
    for (int i = 1; i <= c.steps; ++i) {
        // Moves spread evenly over the frames; several fall in one frame when there are more moves than
        // frames.
        const long long due = total * i / c.steps;
        // `due` is counted from the start of the drag, so the rounding doesn't add up. With 30
        // frames and 4 steps it is 7, 15, 22, 30, which makes waits of 7, 8, 7 and 8 frames. With
        // 2 frames and 4 steps it is 0, 1, 1, 2, so some moves follow each other without a frame.
        // The last step always lands on the total.
        frames(due - elapsed);
        elapsed = due;
        // Runs from 1/steps to 1. The last move is thus already at `to`, and the finger lifts
        // where it rests.
        const float f = static_cast<float>(i) / static_cast<float>(c.steps);
        sendTouch(CommandType::Move, c.touchId, from + (to - from) * f);
    }
    sendTouch(CommandType::Up, c.touchId, to);
    return "";
}

// A grown-up's answer, given as a player gives it: a lone finger on the right digit (pass) or on another one
// (fail), down and up between two frames. A gate still fading in is waited for: it takes no answer before.
std::string ScriptRunner::gate(const Command& c) {
    const std::string verb = c.pass ? "gate pass: " : "gate fail: ";
    const engine::GateBoard& board = engine::GateBoard::instance();
    if (!board.isUp()) return verb + "no parental gate is up";
    // Frames are stepped one by one so that the wait ends as soon as the gate takes answers or
    // goes away, and after kGateFadeFrameLimit frames at the latest. The test after the loop tells
    // these endings apart.
    for (int waited = 0; board.isUp() && !board.isAnswering() && waited < kGateFadeFrameLimit; ++waited)
        frames(1);
    if (!board.isAnswering())
        return verb + (board.isUp() ? "the gate takes no answer" : "the gate went away");
    if (!down_.empty()) return verb + "a finger is down (the gate counts only a lone finger); lift it first";
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::Scene* scene = manager ? manager->runningScene() : nullptr;
    const engine::Node* gate = scene ? scene->getChildByName(engine::kGateNodeName) : nullptr;
    if (!gate) return verb + "the gate is not in the running scene";
    // The gate node's tag is the digit asked for, and each button carries its own digit as its
    // tag. A failing answer takes the next digit and wraps round: 3 gives 4, 9 gives 0. It is
    // therefore never the right one.
    const int asked = gate->getTag();
    const int digit = c.pass ? asked : (asked + 1) % 10;
    const engine::Sprite* button = nullptr;
    for (const engine::Node* child : gate->getChildren()) {
        if (child->getName() == engine::kGateDigitName && child->getTag() == digit)
            button = dynamic_cast<const engine::Sprite*>(child);
    }
    if (!button) return verb + "the gate has no button for " + std::to_string(digit);
    const engine::Vec2 at = spriteCentre(*button);
    // Touch id 0 is sure to be free, since down_ was found empty above.
    if (!sendTouch(CommandType::Down, 0, at)) return "there is no view to touch";
    sendTouch(CommandType::Up, 0, at);
    // Right or wrong, an answer is expected to take the gate down while the touch is being
    // handled. No frame is stepped before this test.
    if (board.isUp()) return verb + "the gate did not take the answer";
    return "";
}

std::string ScriptRunner::adCommand(const Command& c) {
    SimAdNetwork& ads = host_.ads();
    switch (c.type) {
        case CommandType::AdReady:
            ads.setReady(c.name, c.ready);
            return "";
        case CommandType::AdFill:
            ads.setFill(c.name, c.fill);
            return "";
        case CommandType::AdOutcome:
            ads.setRewardedOutcome(c.outcome);
            return "";
        case CommandType::AdDuration:
            ads.setPresentSeconds(c.seconds);
            return "";
        // Closing and leaving act on an ad that is on screen, so they can fail. The commands above
        // only set how the simulated network behaves and always succeed.
        case CommandType::AdClose:
            return ads.closePresented() ? "" : "ad close: no full-screen ad is on screen";
        default:
            return ads.leaveApplication() ? "" : "ad leave: no full-screen ad is on screen";
    }
}

// What is on disk, not what the store holds in memory: a setting that never reaches the file is lost
// when the process dies, and a playthrough must not pass with it.
std::string ScriptRunner::checkSetting(const Command& c, std::string& what) {
    // Filled in before the first return, because expect() puts it into the message whatever the
    // outcome.
    what = "setting " + c.name + " = " + c.value + " (" + settingTypeName(c.settingType) + ") on disk";
    const std::string path = engine::SettingsStore::instance()->getFilePath();
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::SettingValues values;
    std::string reason;
    // Reading through istreambuf_iterator doesn't set the stream's fail state, so !in means here
    // that the file could not be opened. A file that exists but is empty goes on to
    // parseSettings().
    if (!in && text.empty()) return "nothing stored under " + quoted(c.name) + " (no settings file yet)";
    if (!engine::parseSettings(text, values, reason))
        return "a settings file that does not read (" + reason + ")";
    const auto found = values.find(c.name);
    if (found == values.end()) return "nothing stored under " + quoted(c.name) + " in the file";
    const engine::SettingValue& v = found->second;
    // The store's read conversions, on the file's value.
    const auto asDouble = [&v]() -> double {
        // The cases follow the order of the alternatives in SettingValue: bool, int, float, then
        // string. Changing that order means changing these indices and the comparisons with 3
        // below. A string counts as 0.
        switch (v.index()) {
            case 0:
                return std::get<bool>(v) ? 1.0 : 0.0;
            case 1:
                return std::get<int>(v);
            case 2:
                return std::get<float>(v);
            default:
                return 0.0;
        }
    };
    switch (c.settingType) {
        case SettingType::Bool: {
            const bool got = v.index() != 3 && asDouble() != 0.0;
            return got == (c.value == "true") ? "" : got ? "true" : "false";
        }
        case SettingType::Int: {
            // A stored float is cut towards zero, so 2.9 on disk satisfies an expected 2. A stored
            // bool counts as 1 or 0.
            const long long got = v.index() == 3 ? 0 : static_cast<long long>(asDouble());
            return got == std::strtoll(c.value.c_str(), nullptr, 10) ? "" : std::to_string(got);
        }
        case SettingType::Float: {
            const double got = static_cast<float>(asDouble());
            const double want = std::strtod(c.value.c_str(), nullptr);
            // Stored as 32-bit floats: compare at their precision.
            return std::fabs(got - want) <= 1e-5 * std::max(1.0, std::fabs(want)) ? "" : formatFloat(got);
        }
        case SettingType::String: {
            // A value of another type reads as an empty string and is not turned into text. The
            // quotes around a wrong value keep the result from being empty, which would count as a
            // match.
            const std::string got = v.index() == 3 ? std::get<std::string>(v) : "";
            return got == c.value ? "" : quoted(got);
        }
    }
    return "";
}

std::string ScriptRunner::sinceText() const {
    return expectMarkLine_ == 0 ? " since the start" : " since line " + std::to_string(expectMarkLine_);
}

std::string ScriptRunner::checkSound(const Command& c, std::string& what) {
    what = "sound " + quoted(c.name) + " to have started";
    if (c.sinceLastExpect) what += sinceText();
    const auto& entries = host_.trace().entries();
    std::vector<std::string> started;
    // Without `new` the whole trace is searched, so a sound from long ago still counts. With it,
    // the search starts at the entry after the last expectation. The names passed on the way are
    // kept for the message.
    for (size_t i = c.sinceLastExpect ? expectMark_ : 0; i < entries.size(); ++i) {
        if (entries[i].type != "sound" || entries[i].text("action") != "start") continue;
        if (entries[i].text("file") == c.name) return "";
        started.push_back(entries[i].text("file"));
    }
    return recentList(started, "no sound");
}

std::string ScriptRunner::checkLog(const Command& c, std::string& what) {
    what = (c.exact ? "the log line " : "a log line containing ") + quoted(c.name);
    if (c.sinceLastExpect) what += sinceText();
    const auto& entries = host_.trace().entries();
    std::vector<std::string> lines;
    for (size_t i = c.sinceLastExpect ? expectMark_ : 0; i < entries.size(); ++i) {
        if (entries[i].type != "log") continue;
        const std::string text = entries[i].text("text");
        // An exact match compares the whole text of the entry; otherwise it is enough that the
        // wanted text occurs somewhere in it.
        if (c.exact ? text == c.name : text.find(c.name) != std::string::npos) return "";
        lines.push_back(text);
    }
    return recentList(lines, "no log line");
}

std::string ScriptRunner::checkNoSound(const Command& c, std::string& what) {
    // Unlike checkSound(), this one is always limited to what came after the last expectation, so
    // a sound that started earlier doesn't break it.
    what = "no sound " + quoted(c.name) + " started" + sinceText();
    const auto& entries = host_.trace().entries();
    for (size_t i = expectMark_; i < entries.size(); ++i) {
        if (entries[i].type == "sound" && entries[i].text("action") == "start" &&
            entries[i].text("file") == c.name)
            return "it started at " + formatFloat(entries[i].time) + " s";
    }
    return "";
}

// The looping effects still playing, from the trace: started with loop, not stopped by id, all, or a
// shutdown.
std::string ScriptRunner::checkNoLoop(std::string& what) {
    what = "no looping sound playing";
    std::map<int64_t, std::string> playing;  // id -> file
    // Entries without a whole-number id share the key -1, so of several such loops only the latest
    // is remembered.
    auto idOf = [](const TraceEntry& e) {
        const TraceValue* v = e.find("id");
        return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : int64_t{-1};
    };
    for (const TraceEntry& e : host_.trace().entries()) {
        if (e.type != "sound") continue;
        const std::string action = e.text("action");
        const TraceValue* loop = e.find("loop");
        const bool loops = loop && std::holds_alternative<bool>(*loop) && std::get<bool>(*loop);
        // Replays the trace from its beginning, in order, since a loop started long before the
        // last expectation may still be playing. Starting an id again replaces its file, and
        // one-shot sounds are never entered.
        if (action == "start" && loops) playing[idOf(e)] = e.text("file");
        if (action == "stop") playing.erase(idOf(e));
        if (action == "stopAll" || action == "shutdown") playing.clear();
    }
    std::vector<std::string> files;
    for (const auto& [id, file] : playing) files.push_back(file);
    return files.empty() ? "" : recentList(files, "");
}

std::string ScriptRunner::checkNode(const Command& c, std::string& what) {
    const std::string name = quoted(c.name) + (c.fromRank ? "#" + std::to_string(c.fromRank) : "");
    const std::vector<engine::Sprite*> shown = spritesShowing(c.name);
    switch (c.type) {
        case CommandType::ExpectVisible:
            what = name + " on screen";
            // The rank is read as a least number here: without one, a single sprite will do and
            // more are fine; with rank 3, at least three must be showing.
            return shown.size() >= static_cast<size_t>(std::max(1, c.fromRank))
                       ? ""
                       : std::to_string(shown.size()) + " sprites showing it";
        case CommandType::ExpectHidden:
            what = "no sprite showing " + quoted(c.name) + " on screen";
            return shown.empty() ? "" : std::to_string(shown.size()) + " on screen";
        default:
            break;
    }
    std::string error;
    // A sprite that isn't found is reported only after each branch has set `what`, so the message
    // still says what was expected.
    const engine::Sprite* sprite = findSprite(c.name, c.fromRank, error);
    if (c.type == CommandType::ExpectRunning) {
        what = name + " running an action";
        if (!sprite) return error;
        return sprite->runningActionCount() > 0 ? "" : "no action";
    }
    if (c.type == CommandType::ExpectOpacity) {
        what = name + " at opacity " + std::to_string(c.opacity);
        if (!sprite) return error;
        return sprite->getOpacity() == c.opacity ? "" : std::to_string(sprite->getOpacity());
    }
    what = name + " at " + formatFloat(c.to.x) + " " + formatFloat(c.to.y) + " (within " +
           formatFloat(c.tolerance) + ")";
    if (!sprite) return error;
    // Brought back into layer space, the space in which scripts also write the points of touches.
    const engine::Vec2 at = designToLayer(spriteCentre(*sprite));
    const bool near = std::fabs(at.x - c.to.x) <= c.tolerance && std::fabs(at.y - c.to.y) <= c.tolerance;
    // Rounded to one decimal for the message only; the comparison uses the exact position. With a
    // tolerance of 1, an expected x of 100 and an actual 101.04, the check fails and the message
    // shows 101.
    return near ? ""
                : formatFloat(std::round(at.x * 10) / 10) + " " + formatFloat(std::round(at.y * 10) / 10);
}

std::string ScriptRunner::expect(const Command& c) {
    std::string what;
    std::string got;
    const std::vector<DialogInfo> dialogs = host_.openDialogs();
    std::vector<std::string> titles;
    // A dialog without a title is listed by its message, so that it can still be recognised in a
    // failure text.
    for (const DialogInfo& d : dialogs) titles.push_back(d.title.empty() ? d.message : d.title);
    switch (c.type) {
        case CommandType::ExpectScene: {
            what = "scene " + c.name;
            const std::string current = currentSceneName();
            if (current != c.name) got = current.empty() ? "no scene" : current;
            break;
        }
        case CommandType::ExpectSetting:
            got = checkSetting(c, what);
            break;
        case CommandType::ExpectSound:
            got = checkSound(c, what);
            break;
        case CommandType::ExpectLog:
            got = checkLog(c, what);
            break;
        case CommandType::ExpectNoSound:
            got = checkNoSound(c, what);
            break;
        case CommandType::ExpectNoLoop:
            got = checkNoLoop(what);
            break;
        case CommandType::ExpectVisible:
        case CommandType::ExpectHidden:
        case CommandType::ExpectRunning:
        case CommandType::ExpectOpacity:
        case CommandType::ExpectPosition:
            got = checkNode(c, what);
            break;
        case CommandType::ExpectNoDialog:
            what = "no dialog";
            if (!dialogs.empty()) got = recentList(titles, "");
            break;
        case CommandType::ExpectGate:
            what = "a parental gate up";
            if (!engine::GateBoard::instance().isUp()) got = "none";
            break;
        case CommandType::ExpectNoGate:
            what = "no parental gate";
            if (engine::GateBoard::instance().isUp()) got = "a gate up";
            break;
        case CommandType::ExpectDialog: {
            what = "a dialog showing " + quoted(c.name);
            bool found = false;
            for (const DialogInfo& d : dialogs) {
                found = found || d.title.find(c.name) != std::string::npos ||
                        d.message.find(c.name) != std::string::npos;
            }
            if (!found) got = recentList(titles, "no dialog");
            break;
        }
        default:
            break;
    }
    const bool ok = got.empty();
    host_.trace().expectation(c.line, what, ok, got);
    // Moves on after every expectation, whatever its kind and whether it held or not. If sounds A
    // and B both start and the script then expects new A and new B, the second fails: B's entry
    // lies before the mark set by the first. The mark is taken after the result is recorded, so
    // the next search starts behind that too.
    expectMark_ = host_.trace().entries().size();
    expectMarkLine_ = c.line;
    return ok ? "" : "expected " + what + ", got " + got;
}

}  // namespace host
