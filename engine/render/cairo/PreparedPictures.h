#pragma once
// Pictures prepared at the size they are shown. A picture drawn upright at the same scale and the same
// sub-pixel position in two frames in a row is resampled once, filtered, at that size and position; from
// then on it is drawn as a plain copy of that picture, which gives the pixels drawing it from its texels
// gave. A picture that moves at one scale (a carried tool) is drawn from a copy at the nearest whole pixel,
// as a move does not show half a pixel; drawn at another scale, turned or flipped, it is sampled from its
// own texels as before.
//
// The copy stands in for the picture in the frame's recording, so every later stage (what changed, what is
// hidden, the drawing itself) sees a plain copy, and a picture that starts or stops being drawn from its copy
// is a change like any other. The copies stay within a budget of memory and are made a few at a time, so no
// frame pays for a whole scene's.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {

class PreparedPictures {
public:
    // Copies a frame may make, in pixels: about a quarter of a tall phone's screen, a millisecond here.
    static constexpr size_t kPixelsPerFrame = size_t{600} << 10;
    // A copy unused for this many frames is let go.
    static constexpr unsigned kIdleFrames = 120;

    // The draw of the prepared copy in place of `draw`, into `out`; false when `draw` is to be drawn as
    // issued. Either way the draw counts towards preparing its picture.
    bool substitute(const TextureDraw& draw, TextureDraw& out);
    // At the end of a frame: makes the copies wanted (within the frame's share), and lets go of those unused
    // for a while and of those whose picture nobody else holds.
    void endFrame();
    // Lets go at once of the copies of pictures the frame just ended did not draw (its scene was left).
    void releaseUndrawn();
    // Memory the copies may take together; copies that do not fit are not made unless copies the frame did
    // not draw make way. A new screen size sets it to two screens (a scene's pictures as shown and a carried
    // tool, or room for the next scene's). Three made the mandap's full redraw 0.6 ms faster at 1080x1920 but
    // took the whole game over its memory budget beside the pictures decoded ahead (152 MB at 1080x2340).
    void setBudgetBytes(size_t bytes) { budget_ = bytes; }
    void setScreenSize(int width, int height);
    size_t getBudgetBytes() const { return budget_; }
    size_t bytes() const { return bytes_; }
    size_t count() const;

    // One picture (part of a texture) at one scale.
    struct Key {
        const Texture* texture;
        int x0, y0, sw, sh;
        float a, d;
        bool operator==(const Key& o) const {
            return texture == o.texture && x0 == o.x0 && y0 == o.y0 && sw == o.sw && sh == o.sh && a == o.a &&
                   d == o.d;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

private:
    struct Copy {
        float phaseX = 0.f, phaseY = 0.f;  // where in its first pixel the picture begins
        RefPtr<Texture> pixels;
    };
    struct Entry {
        RefPtr<Texture> source;  // holding it keeps its address from being reused by another picture
        unsigned version = 0;    // of the source, when the copies were made
        std::vector<Copy> copies;
        // The phases drawn this frame and the last without a copy: one drawn in both is wanted.
        std::vector<std::pair<float, float>> phases, lastPhases;
        // Where this frame's draws and the last's placed the picture, in order: the n-th draw of a picture
        // is taken for the same instance from frame to frame.
        std::vector<std::pair<float, float>> places, lastPlaces;
        bool moving = false;                  // an instance moved this frame
        std::pair<float, float> movingPhase;  // and where in its pixel it now lies
        uint64_t lastFrame = 0;               // the last frame that drew it
        uint64_t refusedUntil = 0;            // a copy did not fit the budget: not tried again before
        size_t bytes() const;
    };
    // A copy a picture may have per phase (a few instances of one picture, each still).
    static constexpr size_t kPhasesPerPicture = 4;
    static bool make(Entry& entry, const Key& key, float phaseX, float phaseY);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 1;
    size_t budget_ = size_t{24} << 20;
    size_t bytes_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace engine
