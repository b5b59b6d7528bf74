#pragma once
// Hidden-surface removal for a frame: the frame's drawing is recorded, then replayed with everything that an
// opaque picture drawn later would hide left out (or clipped to the parts that still show). A pixel that an
// opaque texel overwrites later in the frame ends up the same whatever was drawn under it, so the frame
// keeps every pixel.
//
// Only pictures drawn upright (scaled or flipped, not rotated) with normal blending, full opacity and no
// clip hide anything, and only where the texels they sample are fully opaque.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/Renderer.h"

namespace engine {

// Which texels of its picture a draw samples, and how they land on the target's pixels (y down).
struct TexelPlacement {
    int x0 = 0, y0 = 0, sw = 0, sh = 0;
    AffineTransform texelToTarget;
    bool valid = false;
};
TexelPlacement placeTexels(const TextureDraw& draw);
// The pixels (within a width x height target) that `sw` x `sh` texels placed by `texelToTarget` may touch.
PixelBox placedBounds(const AffineTransform& texelToTarget, float sw, float sh, int width, int height);
// The pixels a particle quad drawn with `transform` may touch.
PixelBox quadBounds(const Texture* texture, const Quad& quad, const AffineTransform& transform, int width,
                    int height);
// A box holding the pixels all of `quads` may touch, found without bounding each quad.
PixelBox quadSetBounds(const Texture* texture, const std::vector<Quad>& quads,
                       const AffineTransform& transform, int width, int height);
// A pure translation: drawn as a copy snapped to whole pixels, unfiltered.
bool isWholePixelCopy(const AffineTransform& texelToTarget);
// Adds one tile row's runs to `out`, whose boxes from `rowStart` on are the row above's: a row with the same
// runs extends those boxes down to `bottom` instead (not when `first`, where `out` holds no row above).
void addTileRow(std::vector<PixelBox>& out, size_t& rowStart, const std::vector<PixelBox>& runs, int bottom,
                bool first);
// How far past its placed rect a picture sampled unclamped may colour pixels (half a texel when filtered).
int spillMargin(const AffineTransform& texelToTarget);

// Where a picture is fully opaque, in square tiles of texels.
class OpaqueTileMask {
public:
    static constexpr int kTile = 8;

    void build(const Texture& texture);
    // Rescans only the tiles holding `changed` (texels, y down); the whole picture if its size changed.
    void update(const Texture& texture, const PixelBox& changed);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool opaque(int column, int row) const { return opaque_[static_cast<size_t>(row) * columns_ + column]; }
    // True when every texel of the tile is wholly transparent: a filtered draw need not sample it.
    bool clear(int column, int row) const { return clear_[static_cast<size_t>(row) * columns_ + column]; }
    // True when every texel of columns [u0, u1] and rows [v0, v1] (inclusive) is opaque.
    bool opaqueTexels(int u0, int v0, int u1, int v1) const;

private:
    void scanTiles(const Texture& texture, int row0, int row1, int column0, int column1);
    void sumTiles();

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> opaque_, clear_;
    // Non-opaque tiles above and left of each tile corner, so a block query costs four reads.
    std::vector<int> holes_;
};

// Which square tiles of the frame are hidden by the pictures added so far, a bit per tile.
class CoverageGrid {
public:
    static constexpr int kTile = 16;
    // The tiles one picture hides in a grid of some size, rows of 64-tile words.
    struct Tiles {
        int width = 0, height = 0;  // of the grid's frame
        std::vector<uint64_t> bits;
        size_t count = 0;
    };

    void reset(int width, int height);
    // Marks the tiles whose every pixel samples an opaque texel of the picture's texels (x0, y0, sw, sh)
    // placed by texelToFrame (texel space y down to frame pixels), as nearest sampling places them.
    void addPicture(const OpaqueTileMask& mask, int x0, int y0, int sw, int sh,
                    const AffineTransform& texelToFrame);
    // The tiles addPicture would mark in a width x height frame, on their own.
    static void hiddenBy(const OpaqueTileMask& mask, int x0, int y0, int sw, int sh,
                         const AffineTransform& texelToFrame, int width, int height, Tiles& out);
    // Marks `tiles` (found for this grid's size).
    void add(const Tiles& tiles);
    bool anyCovered() const { return coveredCount_ > 0; }

    enum class Visibility { Visible, Partial, Hidden };
    // How much of `box` shows; for Partial, `shown` receives boxes that hold every shown pixel of it.
    Visibility classify(const PixelBox& box, std::vector<PixelBox>* shown) const;

private:
    bool covered(int column, int row) const {
        return (bits_[static_cast<size_t>(row) * words_ + column / 64] >> (column % 64)) & 1u;
    }
    // Boxes holding exactly the uncovered tiles of `box`, clipped to it.
    void collectShown(const PixelBox& box, std::vector<PixelBox>& out) const;

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0, words_ = 0;
    size_t coveredCount_ = 0;
    std::vector<uint64_t> bits_;
};

// Tile masks of the pictures that can hide others, kept while their pixels stay the same, with the tiles
// each hides where it was last placed (a still scene's pictures hide the same tiles every frame). Holding
// each texture keeps its address from being reused by another picture while the entry lives.
class OpaqueTileCache {
public:
    // The current mask of a picture (rebuilt when its pixels changed).
    const OpaqueTileMask& maskFor(const Texture* texture);
    // The tiles of a width x height frame that the picture's texels (x0, y0, sw, sh) placed by texelToFrame
    // hide, as CoverageGrid::hiddenBy finds them.
    const CoverageGrid::Tiles& hiddenBy(const Texture* texture, int x0, int y0, int sw, int sh,
                                        const AffineTransform& texelToFrame, int width, int height);
    // Forgets pictures nobody else holds any more, and those the frame just drawn did not use that only one
    // other holds: the texture cache lets go of a picture only when it alone holds it, so a mask that kept it
    // would make a scene's pictures outlive the scene. Pictures still on the stage keep their masks.
    void prune();
    // Forgets the pictures the last frame (up to the last prune) did not use.
    void releaseUnshown();
    size_t size() const { return entries_.size(); }

private:
    struct Placed {
        int x0 = 0, y0 = 0, sw = 0, sh = 0;
        AffineTransform texelToFrame;
        CoverageGrid::Tiles tiles;
        uint64_t lastUse = 0;
    };
    struct Entry {
        RefPtr<Texture> texture;
        unsigned version = 0;
        uint64_t lastUse = 0;
        OpaqueTileMask mask;
        std::vector<Placed> placed;  // of this version's mask
    };
    Entry& entryFor(const Texture* texture);

    std::unordered_map<const Texture*, Entry> entries_;
    uint64_t useCounter_ = 0;
    uint64_t pruneMark_ = 0;   // the use counter at the last prune
    uint64_t shownAfter_ = 0;  // and at the one before: later uses were the last frame's
};

// What of each recorded command shows in a frame, decided before it is replayed.
struct ReplayStep {
    CoverageGrid::Visibility visibility = CoverageGrid::Visibility::Visible;
    std::vector<PixelBox> shown;  // for Partial
};
struct ReplayPlan {
    std::vector<ReplayStep> steps;  // one per command
    bool anyCovered = false;
    std::vector<PixelBox> clearShown;  // the frame's clear, when anything is covered
};

// Decides for each command what of it shows in a width x height frame, walking back from the last.
// `frame` is the picture being drawn into, which never hides anything (it cannot be drawn into itself).
// With a split, the commands under it are planned as a frame of their own (they are drawn apart, into a
// picture that those over the split do not hide), and the clear is theirs.
ReplayPlan planReplay(const FrameRecording& recording, int width, int height, OpaqueTileCache& cache,
                      const Texture* frame, size_t split = 0);

// The pixels a command may touch (clamped to the frame); empty for clips.
PixelBox commandBounds(const FrameRecording::Command& command, int width, int height);

}  // namespace engine
