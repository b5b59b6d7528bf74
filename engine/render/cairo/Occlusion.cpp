#include "engine/render/cairo/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sampling positions are computed by cairo and pixman in 16.16 fixed point and nudged; a texel counts as
// sampled if it lies within this much (in texels) of a pixel centre's exact position.
constexpr double kSampleSlack = 0.125;
// Pictures smaller than this share of the frame are not worth a mask.
constexpr int kMinOccluderShare = 16;
constexpr size_t kMaxMasks = 32;

int clampInt(double v, int lo, int hi) {
    if (!(v > lo)) return lo;  // NaN too
    if (v > hi) return hi;
    return static_cast<int>(v);
}

// The pixels a drawn rect may touch, widened by `margin` for edge coverage; the whole frame when the
// geometry is not finite.
PixelBox boxOf(const Rect& r, int margin, int width, int height) {
    if (!std::isfinite(r.getMinX()) || !std::isfinite(r.getMaxX()) || !std::isfinite(r.getMinY()) ||
        !std::isfinite(r.getMaxY()))
        return {0, 0, width, height};
    return {clampInt(std::floor(r.getMinX()) - margin, 0, width),
            clampInt(std::floor(r.getMinY()) - margin, 0, height),
            clampInt(std::ceil(r.getMaxX()) + margin, 0, width),
            clampInt(std::ceil(r.getMaxY()) + margin, 0, height)};
}

bool isNormalBlend(const Blend& blend) {
    return blend == Blend::Premultiplied || blend == Blend::Straight;
}

// The texels [lo, hi] (inclusive, relative to the picture's first texel) that pixel centres first..last
// sample along one axis with scale `scale` and offset `offset`, reaching `reach` texels either side of each
// centre (clamped to the picture, whose edge texels a filtered draw repeats); false when some centre falls
// outside the picture's `count` texels, so that pixel is not drawn at all.
bool sampledTexels(int first, int last, double scale, double offset, double reach, int count, int& lo,
                   int& hi) {
    const double a = (first + 0.5 - offset) / scale, b = (last + 0.5 - offset) / scale;
    const double from = std::min(a, b), to = std::max(a, b);
    if (from - kSampleSlack < 0.0 || to + kSampleSlack >= count) return false;
    lo = static_cast<int>(std::floor(std::max(0.0, from - reach)));
    hi = std::min(count - 1, static_cast<int>(std::floor(to + reach)));
    return true;
}

}  // namespace

// ---- OpaqueTileMask -------------------------------------------------------------------------------------

void OpaqueTileMask::build(const Texture& texture) {
    width_ = texture.pixelWidth();
    height_ = texture.pixelHeight();
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    opaque_.assign(static_cast<size_t>(columns_) * rows_, 0);
    clear_.assign(opaque_.size(), 0);
    scanTiles(texture, 0, rows_, 0, columns_);
    sumTiles();
}

void OpaqueTileMask::update(const Texture& texture, const PixelBox& changed) {
    if (texture.pixelWidth() != width_ || texture.pixelHeight() != height_) {
        build(texture);
        return;
    }
    const PixelBox box = changed.intersect({0, 0, width_, height_});
    if (box.empty()) return;
    scanTiles(texture, box.y0 / kTile, (box.y1 - 1) / kTile + 1, box.x0 / kTile, (box.x1 - 1) / kTile + 1);
    sumTiles();
}

void OpaqueTileMask::scanTiles(const Texture& texture, int row0, int row1, int column0, int column1) {
    // Per tile: the AND of its texels' alphas (opaque when all are 255) and the OR of the texels (clear when
    // 0).
    std::vector<uint32_t> alpha(static_cast<size_t>(column1 - column0)), any(alpha.size());
    for (int row = row0; row < row1; ++row) {
        std::fill(alpha.begin(), alpha.end(), 0xff000000u);
        std::fill(any.begin(), any.end(), 0u);
        const int yEnd = std::min(height_, (row + 1) * kTile);
        for (int y = row * kTile; y < yEnd; ++y) {
            const uint32_t* line = texture.data() + static_cast<size_t>(y) * width_;
            for (int c = column0; c < column1; ++c) {
                const int xEnd = std::min(width_, (c + 1) * kTile);
                uint32_t all = 0xff000000u, some = 0;
                for (int x = c * kTile; x < xEnd; ++x) {
                    all &= line[x];
                    some |= line[x];
                }
                alpha[c - column0] &= all;
                any[c - column0] |= some;
            }
        }
        for (int c = column0; c < column1; ++c) {
            opaque_[static_cast<size_t>(row) * columns_ + c] = alpha[c - column0] == 0xff000000u;
            clear_[static_cast<size_t>(row) * columns_ + c] = any[c - column0] == 0;
        }
    }
}

void OpaqueTileMask::sumTiles() {
    const size_t stride = static_cast<size_t>(columns_) + 1;
    holes_.assign(stride * (rows_ + 1), 0);
    for (int r = 0; r < rows_; ++r) {
        int rowHoles = 0;
        for (int c = 0; c < columns_; ++c) {
            rowHoles += opaque(c, r) ? 0 : 1;
            holes_[(r + 1) * stride + c + 1] = holes_[r * stride + c + 1] + rowHoles;
        }
    }
}

bool OpaqueTileMask::opaqueTexels(int u0, int v0, int u1, int v1) const {
    if (u0 < 0 || v0 < 0 || u1 >= width_ || v1 >= height_ || u0 > u1 || v0 > v1) return false;
    const size_t stride = static_cast<size_t>(columns_) + 1;
    const int c0 = u0 / kTile, c1 = u1 / kTile + 1, r0 = v0 / kTile, r1 = v1 / kTile + 1;
    const int holes = holes_[r1 * stride + c1] - holes_[r0 * stride + c1] - holes_[r1 * stride + c0] +
                      holes_[r0 * stride + c0];
    return holes == 0;
}

// ---- OpaqueTileCache ------------------------------------------------------------------------------------

OpaqueTileCache::Entry& OpaqueTileCache::entryFor(const Texture* texture) {
    auto it = entries_.find(texture);
    if (it == entries_.end()) {
        if (entries_.size() >= kMaxMasks) {
            entries_.erase(std::min_element(
                entries_.begin(), entries_.end(),
                [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
        }
        it = entries_.emplace(texture, Entry{}).first;
        it->second.texture = const_cast<Texture*>(texture);
        it->second.mask.build(*texture);
        it->second.version = texture->getVersion();
    } else if (it->second.version != texture->getVersion()) {
        // A render target erased a stamp at a time changes in small boxes: only their tiles are scanned
        // again.
        it->second.mask.update(*texture, texture->changedSince(it->second.version));
        it->second.version = texture->getVersion();
        it->second.placed.clear();
    }
    it->second.lastUse = ++useCounter_;
    return it->second;
}

const OpaqueTileMask& OpaqueTileCache::maskFor(const Texture* texture) {
    return entryFor(texture).mask;
}

const CoverageGrid::Tiles& OpaqueTileCache::hiddenBy(const Texture* texture, int x0, int y0, int sw, int sh,
                                                     const AffineTransform& m, int width, int height) {
    Entry& e = entryFor(texture);
    const auto same = [&](const Placed& p) {
        const AffineTransform& n = p.texelToFrame;
        return p.x0 == x0 && p.y0 == y0 && p.sw == sw && p.sh == sh && p.tiles.width == width &&
               p.tiles.height == height && n.a == m.a && n.b == m.b && n.c == m.c && n.d == m.d &&
               n.tx == m.tx && n.ty == m.ty;
    };
    auto found = std::find_if(e.placed.begin(), e.placed.end(), same);
    if (found == e.placed.end()) {
        // A few places per picture (one for each copy shown at once); a moving picture takes the least used.
        constexpr size_t kPlaces = 4;
        if (e.placed.size() < kPlaces) {
            found = e.placed.emplace(e.placed.end());
        } else {
            found = std::min_element(e.placed.begin(), e.placed.end(),
                                     [](const Placed& a, const Placed& b) { return a.lastUse < b.lastUse; });
        }
        *found = Placed{x0, y0, sw, sh, m, {}, 0};
        CoverageGrid::hiddenBy(e.mask, x0, y0, sw, sh, m, width, height, found->tiles);
    }
    found->lastUse = useCounter_;
    return found->tiles;
}

void OpaqueTileCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A picture the frame did not show, held by one other (the texture cache, say), goes too: holding it
        // would keep that other from ever seeing it unused.
        const unsigned holders = it->second.texture->referenceCount();
        const bool shown = it->second.lastUse > pruneMark_;
        it = holders <= 1 || (holders <= 2 && !shown) ? entries_.erase(it) : std::next(it);
    }
    shownAfter_ = pruneMark_;
    pruneMark_ = useCounter_;
}

void OpaqueTileCache::releaseUnshown() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.lastUse > shownAfter_ ? std::next(it) : entries_.erase(it);
}

// ---- CoverageGrid ---------------------------------------------------------------------------------------

namespace {

int wordsFor(int columns) {
    return (columns + 63) / 64;
}

// The bits of columns [c0, c1] within word w.
uint64_t columnBits(int w, int c0, int c1) {
    const int lo = std::max(c0 - w * 64, 0), hi = std::min(c1 - w * 64, 63);
    if (lo > hi) return 0;
    const uint64_t upTo = hi == 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1;
    return upTo & ~((uint64_t{1} << lo) - 1);
}

}  // namespace

void CoverageGrid::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    words_ = wordsFor(columns_);
    bits_.assign(static_cast<size_t>(words_) * rows_, 0);
    coveredCount_ = 0;
}

void CoverageGrid::addPicture(const OpaqueTileMask& mask, int x0, int y0, int sw, int sh,
                              const AffineTransform& m) {
    Tiles tiles;
    hiddenBy(mask, x0, y0, sw, sh, m, width_, height_, tiles);
    add(tiles);
}

void CoverageGrid::hiddenBy(const OpaqueTileMask& mask, int x0, int y0, int sw, int sh,
                            const AffineTransform& m, int width, int height, Tiles& out) {
    width = std::max(0, width);
    height = std::max(0, height);
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    const int words = wordsFor(columns);
    out.width = width;
    out.height = height;
    out.bits.assign(static_cast<size_t>(words) * rows, 0);
    out.count = 0;
    constexpr float eps = 1e-5f;
    if (std::fabs(m.b) > eps || std::fabs(m.c) > eps || !(std::fabs(m.a) > 1e-6f) ||
        !(std::fabs(m.d) > 1e-6f) || !std::isfinite(m.a) || !std::isfinite(m.d) || !std::isfinite(m.tx) ||
        !std::isfinite(m.ty))
        return;
    // A filtered picture blends the two texels either side of a pixel centre's position.
    const double reach = kSampleSlack + (isWholePixelCopy(m) ? 0.0 : 0.5);
    // The sampled texel columns of each tile column; those whose every pixel meets the picture are a run.
    std::vector<int> u0(static_cast<size_t>(columns), -1), u1(static_cast<size_t>(columns), -1);
    int first = columns, last = -1;
    for (int c = 0; c < columns; ++c) {
        int lo, hi;
        if (sampledTexels(c * kTile, std::min(width, (c + 1) * kTile) - 1, m.a, m.tx, reach, sw, lo, hi)) {
            u0[c] = lo + x0;
            u1[c] = hi + x0;
            first = std::min(first, c);
            last = c;
        }
    }
    if (first > last) return;
    for (int r = 0; r < rows; ++r) {
        int v0, v1;
        if (!sampledTexels(r * kTile, std::min(height, (r + 1) * kTile) - 1, m.d, m.ty, reach, sh, v0, v1))
            continue;
        uint64_t* row = out.bits.data() + static_cast<size_t>(r) * words;
        for (int c = first; c <= last; ++c) {
            if (u0[c] < 0 || !mask.opaqueTexels(u0[c], v0 + y0, u1[c], v1 + y0)) continue;
            row[c / 64] |= uint64_t{1} << (c % 64);
            ++out.count;
        }
    }
}

void CoverageGrid::add(const Tiles& tiles) {
    if (tiles.count == 0 || tiles.width != width_ || tiles.height != height_ ||
        tiles.bits.size() != bits_.size())
        return;
    size_t count = 0;
    for (size_t k = 0; k < bits_.size(); ++k) {
        bits_[k] |= tiles.bits[k];
        count += static_cast<size_t>(__builtin_popcountll(bits_[k]));
    }
    coveredCount_ = count;
}

CoverageGrid::Visibility CoverageGrid::classify(const PixelBox& box, std::vector<PixelBox>* shown) const {
    if (shown) shown->clear();
    if (box.empty() || coveredCount_ == 0) return Visibility::Visible;
    const int c0 = box.x0 / kTile, c1 = (box.x1 - 1) / kTile, r0 = box.y0 / kTile, r1 = (box.y1 - 1) / kTile;
    const int w0 = c0 / 64, w1 = c1 / 64;
    size_t count = 0;
    for (int r = r0; r <= r1; ++r) {
        const uint64_t* row = bits_.data() + static_cast<size_t>(r) * words_;
        for (int w = w0; w <= w1; ++w)
            count += static_cast<size_t>(__builtin_popcountll(row[w] & columnBits(w, c0, c1)));
    }
    if (count == 0) return Visibility::Visible;
    if (count == static_cast<size_t>(c1 - c0 + 1) * (r1 - r0 + 1)) return Visibility::Hidden;
    if (shown) collectShown(box, *shown);
    return Visibility::Partial;
}

void CoverageGrid::collectShown(const PixelBox& box, std::vector<PixelBox>& out) const {
    const int c0 = box.x0 / kTile, c1 = (box.x1 - 1) / kTile, r0 = box.y0 / kTile, r1 = (box.y1 - 1) / kTile;
    // Runs of uncovered tiles per tile row; a row with the same runs as the row above extends its boxes.
    size_t rowStart = out.size();
    std::vector<PixelBox> runs;
    for (int r = r0; r <= r1; ++r) {
        const int top = std::max(box.y0, r * kTile), bottom = std::min(box.y1, (r + 1) * kTile);
        runs.clear();
        for (int c = c0; c <= c1; ++c) {
            if (covered(c, r)) continue;
            int end = c;
            while (end <= c1 && !covered(end, r)) ++end;
            runs.push_back({std::max(box.x0, c * kTile), top, std::min(box.x1, end * kTile), bottom});
            c = end;
        }
        addTileRow(out, rowStart, runs, bottom, r == r0);
    }
}

// ---- Placement ------------------------------------------------------------------------------------------

TexelPlacement placeTexels(const TextureDraw& d) {
    TexelPlacement p;
    if (!d.texture) return p;
    // Source rects are whole texels, clamped to the picture.
    const int tw = d.texture->pixelWidth(), th = d.texture->pixelHeight();
    p.x0 = std::clamp(static_cast<int>(std::lround(d.source.getMinX())), 0, tw);
    p.y0 = std::clamp(static_cast<int>(std::lround(d.source.getMinY())), 0, th);
    const int x1 = std::clamp(static_cast<int>(std::lround(d.source.getMaxX())), p.x0, tw);
    const int y1 = std::clamp(static_cast<int>(std::lround(d.source.getMaxY())), p.y0, th);
    p.sw = x1 - p.x0;
    p.sh = y1 - p.y0;
    if (p.sw <= 0 || p.sh <= 0 || !(d.size.width > 0.f) || !(d.size.height > 0.f)) return p;
    // Texels (y down) onto the destination rect (y up), mirrored per flip.
    const float sx = d.size.width / static_cast<float>(p.sw), sy = d.size.height / static_cast<float>(p.sh);
    const AffineTransform texelToNode{
        d.flipX ? -sx : sx,           0.f, 0.f, d.flipY ? sy : -sy, d.flipX ? d.size.width : 0.f,
        d.flipY ? 0.f : d.size.height};
    p.texelToTarget = d.transform * texelToNode;
    p.valid = true;
    return p;
}

PixelBox placedBounds(const AffineTransform& m, float sw, float sh, int width, int height) {
    // An upright filtered picture fills only the pixels whose centres its rect holds; a turned one fades out
    // past its edge.
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    return boxOf(m.applyToRect({0.f, 0.f, sw, sh}), upright ? 1 : spillMargin(m), width, height);
}

void addTileRow(std::vector<PixelBox>& out, size_t& rowStart, const std::vector<PixelBox>& runs, int bottom,
                bool first) {
    const bool same =
        !first && out.size() - rowStart == runs.size() &&
        std::equal(runs.begin(), runs.end(), out.begin() + static_cast<std::ptrdiff_t>(rowStart),
                   [](const PixelBox& a, const PixelBox& b) { return a.x0 == b.x0 && a.x1 == b.x1; });
    if (same) {
        for (size_t k = rowStart; k < out.size(); ++k) out[k].y1 = bottom;
    } else {
        rowStart = out.size();
        out.insert(out.end(), runs.begin(), runs.end());
    }
}

bool isWholePixelCopy(const AffineTransform& t) {
    constexpr float eps = 1e-5f;
    return std::fabs(t.a - 1.f) < eps && std::fabs(t.d - 1.f) < eps && std::fabs(t.b) < eps &&
           std::fabs(t.c) < eps;
}

int spillMargin(const AffineTransform& t) {
    if (isWholePixelCopy(t)) return 1;
    // Half a texel past the edge still blends in, plus the pixel a centre rounds into.
    const double reach = 0.5 * std::max(std::fabs(t.a) + std::fabs(t.c), std::fabs(t.b) + std::fabs(t.d));
    if (!std::isfinite(reach) || reach > 1e4) return 10000;
    return static_cast<int>(std::ceil(reach)) + 1;
}

namespace {

// The pixels that quads of at most `size` centred within [minX, maxX] x [minY, maxY] may touch: a rotated
// square stays within the circle through its corners; its picture is scaled to the quad's size, and bilinear
// filtering spills past its edge.
PixelBox quadSpanBounds(const Texture* texture, float minX, float minY, float maxX, float maxY, float size,
                        const AffineTransform& transform, int width, int height) {
    const float r = size * 0.7072f;
    const Rect square{minX - r, minY - r, maxX - minX + 2.f * r, maxY - minY + 2.f * r};
    const int texels = texture ? std::max(1, std::min(texture->pixelWidth(), texture->pixelHeight())) : 0;
    const float s = texels ? size / static_cast<float>(texels) : 1.f;
    const int margin = texels ? std::max(2, spillMargin(transform * AffineTransform::scale(s, s))) : 2;
    return boxOf(transform.applyToRect(square), margin, width, height);
}

}  // namespace

PixelBox quadBounds(const Texture* texture, const Quad& quad, const AffineTransform& transform, int width,
                    int height) {
    return quadSpanBounds(texture, quad.center.x, quad.center.y, quad.center.x, quad.center.y,
                          std::fabs(quad.size), transform, width, height);
}

PixelBox quadSetBounds(const Texture* texture, const std::vector<Quad>& quads,
                       const AffineTransform& transform, int width, int height) {
    if (quads.empty()) return {};
    // One span around every centre, with room for the largest quad: never smaller than their union.
    float minX = quads[0].center.x, maxX = minX, minY = quads[0].center.y, maxY = minY, size = 0.f;
    for (const Quad& q : quads) {
        minX = std::min(minX, q.center.x), maxX = std::max(maxX, q.center.x);
        minY = std::min(minY, q.center.y), maxY = std::max(maxY, q.center.y);
        size = std::max(size, std::fabs(q.size));
    }
    return quadSpanBounds(texture, minX, minY, maxX, maxY, size, transform, width, height);
}

// ---- Planning a recording
// -------------------------------------------------------------------------------------

using Command = FrameRecording::Command;
using TextureCmd = FrameRecording::TextureCmd;
using GradientCmd = FrameRecording::GradientCmd;
using QuadsCmd = FrameRecording::QuadsCmd;
using PushClipCmd = FrameRecording::PushClipCmd;
using PopClipCmd = FrameRecording::PopClipCmd;

PixelBox commandBounds(const Command& command, int width, int height) {
    if (const auto* t = std::get_if<TextureCmd>(&command)) {
        const TexelPlacement place = placeTexels(t->draw);
        if (!place.valid) return {};
        return placedBounds(place.texelToTarget, static_cast<float>(place.sw), static_cast<float>(place.sh),
                            width, height);
    }
    if (const auto* g = std::get_if<GradientCmd>(&command)) {
        return boxOf(g->transform.applyToRect({0.f, 0.f, g->size.width, g->size.height}), 2, width, height);
    }
    if (const auto* q = std::get_if<QuadsCmd>(&command)) {
        PixelBox box;
        for (const Quad& quad : q->quads) {
            // A rotated square stays within the circle through its corners.
            box = box.unite(quadBounds(q->texture.get(), quad, q->transform, width, height));
        }
        return box;
    }
    return {};
}

ReplayPlan planReplay(const FrameRecording& recording, int width, int height, OpaqueTileCache& cache,
                      const Texture* frame, size_t split) {
    const std::vector<Command>& commands = recording.commands();
    ReplayPlan plan;
    plan.steps.resize(commands.size());
    std::vector<int> clipDepth(commands.size(), 0);
    int depth = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (std::holds_alternative<PopClipCmd>(commands[i])) depth = std::max(0, depth - 1);
        clipDepth[i] = depth;
        if (std::holds_alternative<PushClipCmd>(commands[i])) ++depth;
    }
    CoverageGrid grid;
    grid.reset(width, height);
    const long long minArea = static_cast<long long>(width) * height / kMinOccluderShare;
    for (size_t i = commands.size(); i-- > 0;) {
        if (i + 1 == split) grid.reset(width, height);
        const Command& command = commands[i];
        if (std::holds_alternative<PushClipCmd>(command) || std::holds_alternative<PopClipCmd>(command))
            continue;
        const PixelBox box = commandBounds(command, width, height);
        ReplayStep& step = plan.steps[i];
        if (grid.anyCovered()) step.visibility = grid.classify(box, &step.shown);
        const auto* t = std::get_if<TextureCmd>(&command);
        if (!t || step.visibility == CoverageGrid::Visibility::Hidden || clipDepth[i] != 0) continue;
        const TextureDraw& d = t->draw;
        if (!d.texture || d.texture == frame || d.opacity != 255 || !isNormalBlend(d.blend) ||
            !(d.size.width > 0.f) || !(d.size.height > 0.f) ||
            static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0) < minArea)
            continue;
        // The texels drawTexture samples, placed as it places them.
        const TexelPlacement place = placeTexels(d);
        if (!place.valid) continue;
        grid.add(cache.hiddenBy(d.texture, place.x0, place.y0, place.sw, place.sh, place.texelToTarget, width,
                                height));
    }
    plan.anyCovered = grid.anyCovered();
    if (plan.anyCovered) grid.classify({0, 0, width, height}, &plan.clearShown);
    return plan;
}

}  // namespace engine
