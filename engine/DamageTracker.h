#pragma once
// What changed on screen between two frames, found from their drawing. A frame's draws are matched in order
// with the last frame's; a draw without an identical partner (same picture, placement, opacity, blend and
// clip), and the part of a picture that changed under a matched draw, is damage. Every pixel outside the
// damage is drawn by the same draws in the same order from the same texels as last frame, so it already
// holds what a full redraw would give it: only the damage needs drawing.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Occlusion.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"

namespace engine {

class DamageTracker {
public:
    static constexpr int kTile = 16;

    // Compares the frame's commands with the last frame's. False when the whole frame must be drawn: the
    // first frame, a new size or clear colour, or most of the frame changed.
    bool compare(const std::vector<FrameRecording::Command>& commands, int width, int height,
                 const Rgba& clear);
    // Keeps the frame's commands (those just compared) for the next frame.
    void keep(std::vector<FrameRecording::Command> commands);
    // After compare returned true: boxes holding exactly the damaged tiles (empty when nothing changed).
    const std::vector<PixelBox>& damage() const { return boxes_; }
    // Whether the box meets a damaged tile.
    bool touches(const PixelBox& box) const;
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
    };
    // The draws of `commands`, with their clips, into `frame`.
    void collect(const std::vector<FrameRecording::Command>& commands, Frame& frame) const;
    // Marks what a draw covers (each particle on its own).
    void markDrawn(const FrameRecording::Command& command, const Entry& entry);
    // Marks what changed under a matched draw whose picture changed.
    void markChanged(const FrameRecording::Command& command, const Entry& before, const Entry& now);
    void mark(const PixelBox& box);

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    Rgba clear_;
    bool valid_ = false;
    Frame last_;
    Frame current_;  // compared, waiting for keep()
    std::vector<uint8_t> tiles_;
    size_t marked_ = 0;
    std::vector<PixelBox> boxes_;
};

}  // namespace engine
