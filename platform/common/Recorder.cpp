/*
 * Turns a player's input into script lines, each stamped by frame. The gap since the last written
 * event becomes a wait line, so events must arrive in frame order. A press is held back until a
 * move, a cancel or the lift shows whether it was a tap or a longer touch. One touch is followed
 * at a time, and its target is named by picture where playback would hit the same sprite, else by
 * layer point. text() puts the header before the collected lines, and save() writes that to disk.
 */
#include "platform/common/Recorder.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/GateBoard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "platform/common/SceneLookup.h"

namespace host {
namespace {

// Rounds before printing because "%.0f" alone takes 2.5 to 2, not 3. A value such as -0.4 would
// print as "-0", so that becomes "0".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
    return std::string(text) == "-0" ? "0" : text;
}

// Without a scene manager or a view the point comes back unchanged.
engine::Vec2 viewToDesign(const engine::Vec2& viewPoint) {
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::ScreenView* view = manager ? manager->getView() : nullptr;
    return view ? view->viewToDesign(viewPoint) : viewPoint;
}

// The frontmost drawn sprite whose box holds the design point, visiting in draw order (back to front) as
// the renderer and the runner's lookup do.
void under(engine::Node* node, const engine::Vec2& design, engine::Sprite*& found) {
    if (!node->isVisible()) return;
    const std::vector<engine::Node*>& children = node->getChildren();
    size_t i = 0;
    // Children with negative depth lie behind the node, the rest in front. A later hit overwrites
    // `found`, so the last one drawn wins; the single index relies on the children being sorted by
    // depth.
    for (; i < children.size() && children[i]->depth() < 0; ++i) under(children[i], design, found);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node);
        sprite && !sprite->getFileName().empty() && sprite->isDrawn()) {
        const engine::Size& size = sprite->size();
        const engine::Vec2 local = sprite->toLocal(design);
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) found = sprite;
    }
    for (; i < children.size(); ++i) under(children[i], design, found);
}

engine::Sprite* spriteUnder(const engine::Vec2& design) {
    engine::Sprite* found = nullptr;
    if (engine::Scene* scene = sceneOnScreen()) under(scene, design, found);
    return found;
}

// "gate pass" or "gate fail" when a press on that design point answers the parental gate, else empty: a digit
// button while the gate takes answers.
std::string gateAnswer(const engine::Vec2& design) {
    // Checked first: the same buttons pressed while the gate takes no answers are recorded as
    // ordinary touches.
    if (!engine::GateBoard::instance().isAnswering()) return "";
    const engine::Sprite* sprite = spriteUnder(design);
    const engine::Node* gate = sprite ? sprite->getParent() : nullptr;
    if (!gate || sprite->getName() != engine::kGateDigitName || gate->getName() != engine::kGateNodeName)
        return "";
    // The gate node carries the right digit as its tag, and each button its own, so equal tags
    // mean a pass.
    return sprite->getTag() == gate->getTag() ? "gate pass" : "gate fail";
}

}  // namespace

// The layer point is filled in every time; the picture stays empty unless it leads back to the
// same sprite, and callers then fall back to the point.
ScriptRecorder::Aim ScriptRecorder::aim(const engine::Vec2& viewPoint, bool allowPicture) const {
    const engine::Vec2 design = viewToDesign(viewPoint);
    const engine::Vec2 layer = designToLayer(design);
    Aim out;
    out.point = number(layer.x) + " " + number(layer.y);
    engine::Sprite* sprite = allowPicture ? spriteUnder(design) : nullptr;
    if (!sprite) return out;
    // Only where the runner's aim (the picture's centre) touches the same sprite: a background under the
    // finger is not what a touch at its centre would reach.
    const std::vector<engine::Sprite*> shown = spritesShowing(sprite->getFileName());
    // Several sprites may show one file, so the name gets its place in the list, counted from 1:
    // the second of three is "coin.png#2", a lone one just "coin.png".
    for (size_t k = 0; k < shown.size(); ++k) {
        if (shown[k] != sprite || spriteUnder(spriteCentre(*sprite)) != sprite) continue;
        const std::string& name = sprite->getFileName();
        out.picture = "\"" + (shown.size() == 1 ? name : name + "#" + std::to_string(k + 1)) + "\"";
    }
    for (const engine::Node* p = sprite->getParent(); p; p = p->getParent()) {
        if (dynamic_cast<const engine::ScrollView*>(p)) out.inScrollView = true;
    }
    return out;
}

// Writes the gap up to `frame` and moves lastFrame_ there, so no time is counted twice. A frame
// that is not later adds no line.
void ScriptRecorder::waitUntil(unsigned frame) {
    if (frame <= lastFrame_) return;
    const unsigned frames = frame - lastFrame_;
    lastFrame_ = frame;
    char text[48];
    // 90 frames print as "wait 1.500", read back as 90 and end up as "wait 1.5"; 4 frames become
    // "wait 4 frames". The offset 5 below skips "wait ".
    std::snprintf(text, sizeof text, "wait %.3f", frames / 60.0);
    // Seconds are read back as whole frames (rounded); short waits read better as frames.
    if (frames < 6 || std::llround(std::strtod(text + 5, nullptr) * 60.0) != frames) {
        std::snprintf(text, sizeof text, "wait %u frames", frames);
    } else {
        // "wait 1.500" → "wait 1.5"
        std::string t = text;
        while (t.back() == '0') t.pop_back();
        // A whole second loses its point too: "1.000" shrinks to "1." and then "1". The point also
        // stops the zero stripping, so "10.000" keeps its 10.
        if (t.back() == '.') t.pop_back();
        lines_.push_back(t);
        return;
    }
    lines_.push_back(text);
}

// Writes the held-back press once, at its own frame, so callers must run it before waiting up to
// the current event. A drag inside a scroll view starts from the exact point, since the picture's
// centre would change the distance to the first move.
void ScriptRecorder::writeDown(bool moving) {
    if (downWritten_) return;
    downWritten_ = true;
    waitUntil(downFrame_);
    const bool picture = !downAim_.picture.empty() && !(moving && downAim_.inScrollView);
    lines_.push_back("down " + (picture ? downAim_.picture : downAim_.point));
}

void ScriptRecorder::touchDown(unsigned frame, const engine::Vec2& viewPoint) {
    // A second press while one is held is ignored.
    if (down_) return;
    down_ = true;
    // The gate acts on the press: its moves and its lift are nobody's, and the answer is all the script says.
    gatePress_ = false;
    // down_ stays set for a gate press, so that its moves are swallowed and its lift ends it.
    if (const std::string answer = gateAnswer(viewToDesign(viewPoint)); !answer.empty()) {
        gatePress_ = true;
        waitUntil(frame);
        lines_.push_back(answer);
        return;
    }
    downWritten_ = false;
    movedSinceDown_ = false;
    downFrame_ = frame;
    // The target is looked up now, while the scene is as the player saw it; by the lift it may
    // have changed.
    downAim_ = aim(viewPoint, true);
}

void ScriptRecorder::touchMove(unsigned frame, const engine::Vec2& viewPoint) {
    if (!down_ || gatePress_) return;
    // Any move, however small, writes the press and so rules out a tap.
    writeDown(true);
    movedSinceDown_ = true;
    waitUntil(frame);
    lines_.push_back("move " + aim(viewPoint, false).point);
}

void ScriptRecorder::touchUp(unsigned frame, const engine::Vec2& viewPoint) {
    if (!down_) return;
    // Cleared before the gate check, or no press after a gate answer would be taken.
    down_ = false;
    if (gatePress_) return;
    // A tap is placed at the press, and the time it was held passes into the next wait. Pressed at
    // frame 100, it sets lastFrame_ to 101, so an event at 130 waits 29 frames.
    if (!downWritten_ && frame - downFrame_ <= kTapFrames) {
        waitUntil(downFrame_);
        lines_.push_back("tap " + (downAim_.picture.empty() ? downAim_.point : downAim_.picture));
        lastFrame_ = downFrame_ + 1;  // the tap's own frame
        return;
    }
    // A long press without a move lifts at the picture it went down on, so both lines aim alike.
    const bool atPicture = !movedSinceDown_ && !downAim_.picture.empty();
    writeDown(false);
    waitUntil(frame);
    lines_.push_back("up " + (atPicture ? downAim_.picture : aim(viewPoint, false).point));
}

void ScriptRecorder::touchCancel(unsigned frame, const engine::Vec2& viewPoint) {
    if (!down_) return;
    down_ = false;
    if (gatePress_) return;
    // A cancelled touch is never shortened to a tap, however brief it was.
    writeDown(true);
    waitUntil(frame);
    lines_.push_back("cancel " + aim(viewPoint, false).point);
}

void ScriptRecorder::background(unsigned frame) {
    waitUntil(frame);
    lines_.push_back("background");
}

void ScriptRecorder::foreground(unsigned frame) {
    waitUntil(frame);
    lines_.push_back("foreground");
}

void ScriptRecorder::backKey(unsigned frame) {
    waitUntil(frame);
    lines_.push_back("back");
}

void ScriptRecorder::dialogAnswered(unsigned frame, DialogAnswer answer) {
    waitUntil(frame);
    lines_.push_back(std::string("dialog ") + dialogAnswerName(answer));
}

void ScriptRecorder::adClosed(unsigned frame) {
    waitUntil(frame);
    lines_.push_back("ad close");
}

// Leaves lines_ as they are, so it can be called again while recording goes on.
std::string ScriptRecorder::text(const Header& header) const {
    std::string out =
        "# Recorded by zumbara --record; points are in the layer space of the scene on screen.\n";
    out += "screen " + std::to_string(header.screenWidth) + "x" + std::to_string(header.screenHeight) + "\n";
    out += "seed " + std::to_string(header.seed) + "\n";
    // The player closed the full-screen ads: on playback they stay up until the script closes them.
    if (header.adsClosedByPlayer) out += "ad duration 0\n";
    for (const std::string& line : lines_) out += line + "\n";
    return out;
}

bool ScriptRecorder::save(const std::string& path, const Header& header, std::string* error) const {
    std::ofstream out(path, std::ios::trunc);
    out << text(header);
    // Closing flushes the buffer, so the check after it catches a failed write as well as a failed
    // open.
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace host
