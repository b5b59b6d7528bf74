#pragma once
// Where the game's frame sits in a window or a page: scaled to fit, never cropped, centred with bars on the
// sides that are left over. Output points are converted back into the frame's view pixels (origin top left,
// y down) as a touch screen of the frame's size would report them.
#include "engine/Math.h"

namespace host {

struct FrameFit {
    int x = 0, y = 0;  // the frame's top-left corner in output pixels
    int width = 0, height = 0;
    float scale = 1.f;  // output pixels per frame pixel

    bool contains(float outX, float outY) const {
        return outX >= x && outY >= y && outX < x + width && outY < y + height;
    }
};

// The largest rectangle of the frame's aspect inside an output of the given size.
FrameFit fitFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight);

// An output point (output pixels) in frame pixels, clamped to the frame so a drag that leaves it keeps
// reporting its edge.
engine::Vec2 outputToFrame(const FrameFit& fit, int frameWidth, int frameHeight, float outX, float outY);

// The frame scaled down (never up) to fit an area of the display; at least 1 x 1.
void windowSizeFor(int frameWidth, int frameHeight, int maxWidth, int maxHeight, int& width, int& height);

}  // namespace host
