#pragma once
// What changed on screen between two frames, found from their drawing. A frame's draws are matched in order
// with the last frame's; a draw without an identical partner (same picture, placement, opacity, blend and
// clip), and the part of a picture that changed under a matched draw, is damage. Every pixel outside the
// damage is drawn by the same draws in the same order from the same texels as last frame, so it already
// holds what a full redraw would give it: only the damage needs drawing.
//
// A frame can also be split: the draws under the split kept drawn in a picture of their own (mended only
// where they changed), the draws over it drawn on a copy of that picture. A fade or a carried tool over a
// still scene then costs a copy and its own drawing, not the whole scene's.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/cairo/Occlusion.h"

namespace engine {

class DamageTracker {
public:
    static constexpr int kTile = 16;

    // Damaged tiles, and boxes holding exactly them.
    class Region {
    public:
        // Whether the box meets a damaged tile.
        bool touches(const PixelBox& box) const;
        const std::vector<PixelBox>& boxes() const { return boxes_; }
        // Most of the frame: drawing it whole costs no more and needs no clip.
        bool mostOfFrame() const;

    private:
        friend class DamageTracker;
        void reset(int columns, int rows);
        void mark(const PixelBox& box, int width, int height);
        void makeBoxes(int width, int height);

        int columns_ = 0, rows_ = 0;
        std::vector<uint8_t> tiles_;
        size_t marked_ = 0;
        std::vector<PixelBox> boxes_;
    };

    // Compares the frame's commands with the last frame's. False when what is on screen does not follow from
    // the last frame's draws: the first frame, a new size or clear colour.
    bool compare(const std::vector<FrameRecording::Command>& commands, int width, int height,
                 const Rgba& clear);
    // After compare returned true: what changed on screen.
    const Region& damage() const { return damage_; }
    // After compare returned true: where the frame is best split into the draws under it (kept drawn in a
    // picture of their own) and those drawn over a copy of that picture each time. The split follows the last
    // frame's, or moves under the draw that changed the largest part of the screen, if that part is large
    // and much more than the draw over the kept split changed lately; it is given up when mending the picture
    // under it costs more than it saves. 0 for no split.
    size_t chooseSplit();
    // After chooseSplit: whether the draws under the split can be compared with those under the last frame's
    // split (false when the last frame was not split), and where they changed.
    bool underFollows() const { return underFollows_; }
    const Region& under() const { return under_; }
    // After chooseSplit: with the frame's occlusion plan for that split, finds the damage and what changed
    // under the split again, each draw marking only where it shows (in this frame, or in the last for what it
    // was there). A pixel hidden under the same opaque draw in both frames looks the same whatever moved
    // under it; where the hiding draw itself moved, its own change marks it.
    void restrictToShown(const std::vector<ReplayStep>& steps, size_t split);
    // Keeps the frame's commands (those just compared) and its split for the next frame.
    void keep(std::vector<FrameRecording::Command> commands, size_t split);
    // The next frame is drawn in full (what is on screen no longer follows from the kept draws).
    void forget();

private:
    struct Entry {
        size_t command = 0;    // index into its frame's commands
        unsigned version = 0;  // of the picture drawn, when compared
        size_t clip = 0;       // index into its frame's clip stacks
        PixelBox clipBox;      // what that clip lets through, at most
        uint64_t hash = 0;
    };
    struct Frame {
        std::vector<FrameRecording::Command> commands;
        std::vector<Entry> entries;  // the draws among them
        std::vector<std::vector<FrameRecording::PushClipCmd>> stacks;
        size_t split = 0;
        // Where each command showed, from the frame's occlusion plan; empty when not known.
        std::vector<ReplayStep> steps;
    };
    // The draws of `commands`, with their clips, into `frame`.
    void collect(const std::vector<FrameRecording::Command>& commands, Frame& frame) const;
    // Marks in `into` what differs between the last frame's first `beforeEnd` draws and this frame's first
    // `nowEnd`; with `changed`, notes the pixels each of this frame's draws changed.
    void diff(const std::vector<FrameRecording::Command>& commands, size_t beforeEnd, size_t nowEnd,
              Region& into, std::vector<long long>* changed, size_t* splitFollowed);
    // Where the draws under the frame's first `split` commands changed since those under the last frame's.
    bool compareUnder(const std::vector<FrameRecording::Command>& commands, size_t split);
    // Gives the split up for this frame: 0.
    size_t noSplit();
    // Marks what a draw of `frame` covers (each particle on its own), where it shows; the pixels marked.
    long long markDrawn(Region& into, const FrameRecording::Command& command, const Entry& entry,
                        const Frame& frame) const;
    // Marks what changed under a matched draw whose picture changed; the pixels marked.
    long long markChanged(Region& into, const FrameRecording::Command& command, const Entry& before,
                          const Entry& now) const;
    // Marks `box` of the frame's `command`, only where the command shows if that is known; the pixels marked.
    long long markShown(Region& into, const PixelBox& box, const Frame& frame, size_t command) const;

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    Rgba clear_;
    bool valid_ = false;
    Frame last_;
    Frame current_;  // compared, waiting for keep()
    Region damage_;
    Region under_;
    const std::vector<FrameRecording::Command>* commands_ = nullptr;  // those compared, until keep()
    std::vector<long long> changed_;  // per draw of current_, the pixels it changed
    size_t splitFollowed_ = 0;        // the last frame's split, moved with the draws under it
    bool underFollows_ = false;
    bool restricting_ = false;  // marks are limited to where draws show
    bool identical_ = false;    // the compared frame's draws are the last frame's, one for one
    long long overSplit_ = 0;   // what the draw over the split changed in the last frame
    int movesWaited_ = 0;       // frames a move that draws the picture again whole has waited
    int costlyFrames_ = 0;      // frames in a row the split cost more than it saved
    bool dropped_ = false;      // the split was given up since it last moved
};

}  // namespace engine
