#pragma once
// What the studio's debug overlay shows, gathered each frame in frame pixels (y down): the touches and their
// paths, the boxes of the sprites that answer touches (with their shown opacity), the frame's damaged
// rectangles and its times. A host draws it over its copy of the frame, never into the game's pictures.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace host {

struct OverlayBox {
    engine::Vec2 corners[4];      // the node's box, turned and scaled as it is drawn
    uint8_t opacity = 255;        // what it shows with, its parents' fades included
    uint8_t marker = 255;         // its own opacity: the game keeps a tap target's state there (251 to 255)
    bool answersTouches = false;  // a touch listener follows the node
    std::string label;            // the picture's name, without its folder and extension
};

struct OverlayTouch {
    std::vector<engine::Vec2> path;
    bool down = true;
};

struct FrameTimes {
    double stepMs = 0;     // the engine's frame: update and drawing
    double presentMs = 0;  // the copy into the window
};

class DebugOverlay {
public:
    static constexpr size_t kTimesKept = 120;
    static constexpr size_t kPathPoints = 240;

    void setShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }
    void toggle() { shown_ = !shown_; }
    // The pictures' names over the sprites, with the overlay off too.
    void setLabelsAlways(bool on) { labelsAlways_ = on; }
    bool labelsAlways() const { return labelsAlways_; }
    bool drawsAnything() const { return shown_ || labelsAlways_; }

    void touchDown(int id, const engine::Vec2& frame);
    void touchMove(int id, const engine::Vec2& frame);
    void touchUp(int id, const engine::Vec2& frame);

    // After the engine's frame: its damage, its times, and the running scene's boxes.
    void frameDone(const std::vector<engine::PixelBox>& damage, const FrameTimes& times);
    void gatherBoxes();

    const std::map<int, OverlayTouch>& touches() const { return touches_; }
    const std::vector<OverlayBox>& boxes() const { return boxes_; }
    const std::vector<engine::PixelBox>& damage() const { return damage_; }
    const std::deque<FrameTimes>& times() const { return times_; }

private:
    bool shown_ = false;
    bool labelsAlways_ = false;
    std::map<int, OverlayTouch> touches_;
    std::vector<OverlayBox> boxes_;
    std::vector<engine::PixelBox> damage_;
    std::deque<FrameTimes> times_;
};

}  // namespace host
