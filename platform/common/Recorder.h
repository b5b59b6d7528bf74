#pragma once
// Turns what the player does in the window into script lines, so a playthrough is made by playing it once:
// the mouse finger's taps and drags, the back key, the answers to dialogs and the closing of full-screen
// ads, with the waits between them. Points arrive in view pixels, as the window hands them to the engine,
// and are written in the layer space of the scene on screen (the exact inverse of the script runner's aim),
// or as the picture where a touch began on a sprite: the frontmost drawn sprite under the finger, when
// the runner, aiming at that picture's centre, would touch the same sprite. A drag that begins inside a
// scroll view starts at its point instead (a press that does not move may still name the picture): there the
// distance the finger travels is what counts, and it would change if the drag began at the picture's centre.
// Waits come from the frame count.
//
// A press that lifts without moving on the next frame is a `tap` (which holds one frame); any other press is
// a `down`, a `move` for every motion event, and an `up` (at the picture again when the finger never
// moved), with the waits between them, so that playback holds every press exactly as long. A press on a digit
// of the parental gate, once it takes answers, is its answer: `gate pass` or `gate fail`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/common/ScriptedDialogHost.h"

namespace host {

class ScriptRecorder {
public:
    static constexpr unsigned kTapFrames = 1;

    // `frame` is the number of frames run since the launch when the event arrived, as the host counts them;
    // the script runner's commands run between the same frames.
    void touchDown(unsigned frame, const engine::Vec2& viewPoint);
    void touchMove(unsigned frame, const engine::Vec2& viewPoint);
    void touchUp(unsigned frame, const engine::Vec2& viewPoint);
    // The system took the touch away (the window lost its focus).
    void touchCancel(unsigned frame, const engine::Vec2& viewPoint);
    void backKey(unsigned frame);
    void background(unsigned frame);
    void foreground(unsigned frame);
    void dialogAnswered(unsigned frame, DialogAnswer answer);
    void adClosed(unsigned frame);

    // The script so far: a header with the screen, the seed and (for a window where the player closes the
    // ads) "ad duration 0", then the lines. A press still down is left out.
    struct Header {
        int screenWidth = 640, screenHeight = 1136;
        uint64_t seed = 1;
        bool adsClosedByPlayer = true;
    };
    std::string text(const Header& header) const;
    bool save(const std::string& path, const Header& header, std::string* error) const;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    // The layer point; and the picture when the touch may be aimed at one (empty otherwise).
    struct Aim {
        std::string point, picture;
        bool inScrollView = false;
    };
    Aim aim(const engine::Vec2& viewPoint, bool allowPicture) const;
    // The wait from the last line to `frame`, if any.
    void waitUntil(unsigned frame);
    // Moving: the press is a drag (in a scroll view it keeps its point).
    void writeDown(bool moving);

    std::vector<std::string> lines_;
    unsigned lastFrame_ = 0;
    bool down_ = false;
    bool downWritten_ = false;
    bool movedSinceDown_ = false;
    bool gatePress_ = false;  // the press answered the parental gate
    unsigned downFrame_ = 0;
    Aim downAim_;
};

}  // namespace host
