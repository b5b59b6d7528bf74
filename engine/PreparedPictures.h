#pragma once
// Pictures prepared at the size they are shown. A picture drawn upright at the same scale in two frames in a
// row is resampled once, with the best filter, at the size and sub-pixel position it lands on; from then on
// it is drawn as a plain copy of that picture. Drawn elsewhere at the same scale (a carried tool), the copy
// lands on the nearest whole pixel; drawn at another scale, turned or flipped, the picture is sampled from
// its own texels as before.
//
// The copy stands in for the picture in the frame's recording, so every later stage (what changed, what is
// hidden, the drawing itself) sees a plain copy, and a picture that starts or stops being drawn from its copy
// is a change like any other. The copies stay within a budget of memory and are made a few at a time, so no
// frame pays for a whole scene's.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/RefCounted.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class PreparedPictures {
public:
    // Copies a frame may make, in pixels: about a quarter of a tall phone's screen, a few milliseconds.
    static constexpr size_t kPixelsPerFrame = size_t{600} << 10;
    // A copy unused for this many frames is let go.
    static constexpr unsigned kIdleFrames = 120;

    // The draw of the prepared copy in place of `draw`, into `out`; false when `draw` is to be drawn as
    // issued. Either way the draw counts towards preparing its picture.
    bool substitute(const TextureDraw& draw, TextureDraw& out);
    // At the end of a frame: makes the copies wanted (within the frame's share), and lets go of those unused
    // for a while and of those whose picture nobody else holds.
    void endFrame();
    // Memory the copies may take together; copies that do not fit are not made. A new screen size sets it
    // to three screens (a scene's pictures as shown, a carried tool, and room for the next scene).
    void setBudgetBytes(size_t bytes) { budget_ = bytes; }
    void setScreenSize(int width, int height);
    size_t getBudgetBytes() const { return budget_; }
    size_t bytes() const { return bytes_; }
    size_t count() const;
    // Lets every copy go.
    void clear();

private:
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
    struct Entry {
        RefPtr<Texture> source;  // holding it keeps its address from being reused by another picture
        unsigned version = 0;    // of the source, when the copy was made
        RefPtr<Texture> copy;
        float phaseX = 0.f, phaseY = 0.f;  // where in its first pixel the copy's picture begins
        float wantX = 0.f, wantY = 0.f;    // the phase of the latest draw, for the copy to be made
        uint64_t lastFrame = 0;            // the last frame that drew it
        unsigned framesInARow = 0;
        bool refused = false;  // too large for the budget when it was wanted
    };
    static bool make(Entry& entry, const Key& key);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 1;
    size_t budget_ = size_t{24} << 20;
    size_t bytes_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace engine
