/*
 * Clears target pixels under an upright stamp by scaling each one by 255 minus the stamp's alpha.
 * erase() rejects turned or sheared transforms, clips the stamp's box to the target and then takes
 * one of two paths. Small boxes go through sampling(), which returns a kept table of factors to
 * multiply in row by row. Larger ones go through eraseTexels(), which works out each factor as it
 * goes and keeps nothing. Both refill the shared columns_ scratch before reading it.
 */
#include "engine/render/cairo/EraseStamps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/cairo/CairoPixels.h"
#include "engine/render/cairo/WideKernels.h"

namespace engine {
namespace {

// (x * y) / 255, rounded as pixman rounds, so both ways of erasing give the same bytes.
inline uint32_t mulUn8(uint32_t x, uint32_t y) {
    // For x = y = 128, t is 16512 and the result 64 (16384 / 255 is 64.25). With y = 255 it gives
    // x back.
    const uint32_t t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Stamps larger than this on a side are erased texel by texel rather than kept as a sampling.
constexpr int kMaxSampledSide = 256;
// At 256 x 256 words a table takes 256 KiB, so the kept factors stay within 4 MiB.
constexpr size_t kSamplingCacheSize = 16;

}  // namespace

namespace {

// Whether any of the words is not transparent black (which erasing leaves as it is).
bool anyInked(const uint32_t* row, int count) {
    uint32_t any = 0;
    for (int i = 0; i < count; ++i) any |= row[i];
    return any != 0;
}

}  // namespace

// A false return leaves the target untouched, so the caller still has the stamp to draw. A stamp
// wholly off the target counts as done and returns true.
bool EraseStamps::erase(Texture* target, const Texture* source, int x0, int y0, int sw, int sh,
                        AffineTransform m, uint8_t opacity, PixelBox* changed) {
    PixelBox touched;
    constexpr float eps = 1e-5f;
    if (std::fabs(m.b) > eps || std::fabs(m.c) > eps || !isDrawable(m)) return false;
    if (isWholePixelCopy(m)) m = AffineTransform::translation(std::round(m.tx), std::round(m.ty));
    // A negative scale mirrors the stamp, which puts its far edge first: tx = 50, a = -2, sw = 10
    // covers 30 to 50.
    const double left = std::min<double>(m.tx, m.tx + m.a * sw),
                 right = std::max<double>(m.tx, m.tx + m.a * sw);
    const double top = std::min<double>(m.ty, m.ty + m.d * sh),
                 bottom = std::max<double>(m.ty, m.ty + m.d * sh);
    const int W = target->pixelWidth(), H = target->pixelHeight();
    // The stamp's box with a pixel of margin, as doubles until it is known to fit an int.
    const double bx0 = std::floor(left) - 1, bx1 = std::ceil(right) + 1;
    const double by0 = std::floor(top) - 1, by1 = std::ceil(bottom) + 1;
    // Compared as doubles because converting a value outside int's range is undefined. Past this
    // test and the size limit below, the box is near the target and its corners fit an int.
    if (bx1 <= 0 || by1 <= 0 || bx0 >= W || by0 >= H) return true;
    const int px0 = static_cast<int>(std::max(0.0, bx0)), px1 = static_cast<int>(std::min<double>(W, bx1));
    const int py0 = static_cast<int>(std::max(0.0, by0)), py1 = static_cast<int>(std::min<double>(H, by1));
    if (px0 >= px1 || py0 >= py1) return true;
    // The margin counts: an unscaled stamp 254 pixels wide at a whole pixel makes a box of 256 and
    // is still sampled, one of 255 is not.
    if (bx1 - bx0 > kMaxSampledSide || by1 - by0 > kMaxSampledSide) {
        eraseTexels(target, source, x0, y0, px0, px1, py0, py1, m, sw, sh, opacity, touched);
        if (changed) *changed = touched;
        return true;
    }
    // The whole box is sampled (not only its part on the target), so one sampling serves every position.
    const int qx0 = static_cast<int>(bx0), qx1 = static_cast<int>(bx1);
    const int qy0 = static_cast<int>(by0), qy1 = static_cast<int>(by1);
    // With a = 1 and sw = 8, tx = 10.25 gives a box from 9 to 20, phase -1.25 and length 11. At tx
    // = 30.25 the box starts at 29 with the same phase and length, so the table is found again.
    const AxisSampling ax{qx0 - static_cast<double>(m.tx), 1.0 / m.a, qx1 - qx0, sw};
    const AxisSampling ay{qy0 - static_cast<double>(m.ty), 1.0 / m.d, qy1 - qy0, sh};
    const Sampling& s = sampling(source, x0, y0, opacity, ax, m.tx, qx0, ay, m.ty, qy0);

    // The target's part of the box, in box columns: a box starting at -3 is read from column 3.
    const int c0 = px0 - qx0, c1 = px1 - qx0;
    const auto keepRow = kernelSet(widestKernel()).keepRow;
    for (int py = py0; py < py1; ++py) {
        const int r = py - qy0;
        // A row without ink has the span {0, 0}, which comes out empty here whatever the clipping.
        const int first = std::max(s.spans[r].first, c0), last = std::min(s.spans[r].second, c1);
        if (first >= last) continue;
        uint32_t* row = target->data() + static_cast<size_t>(py) * W + qx0 + first;
        // Already cleared ground stays as it is: nothing to do, nothing to redraw.
        if (!anyInked(row, last - first)) continue;
        // The pair is relative to `first`, hence the sum below. An empty range means the row kept
        // its values and adds nothing to the box.
        const auto [from, to] =
            keepRow(row, s.keep.data() + static_cast<size_t>(r) * ax.length + first, last - first);
        if (from < to) touched = touched.unite({qx0 + first + from, py, qx0 + first + to, py + 1});
    }
    if (changed) *changed = touched;
    return true;
}

// The version is part of the key, so a picture redrawn since misses and its old table stays until
// evicted. Tables are held by pointer: the returned reference survives growth of the list, but a
// later call may evict it.
const EraseStamps::Sampling& EraseStamps::sampling(const Texture* source, int x0, int y0, uint8_t opacity,
                                                   const AxisSampling& x, double originX, int boxX,
                                                   const AxisSampling& y, double originY, int boxY) {
    for (const auto& s : samplings_) {
        if (s->source.get() == source && s->version == source->getVersion() && s->x0 == x0 && s->y0 == y0 &&
            s->opacity == opacity && s->x == x && s->y == y) {
            s->lastUse = ++useCounter_;
            return *s;
        }
    }
    if (samplings_.size() >= kSamplingCacheSize) {
        samplings_.erase(
            std::min_element(samplings_.begin(), samplings_.end(),
                             [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; }));
    }
    auto s = std::make_unique<Sampling>();
    // The cast is only for the counted reference; the picture is just read here.
    s->source = const_cast<Texture*>(source);
    s->version = source->getVersion();
    s->x0 = x0, s->y0 = y0, s->opacity = opacity, s->x = x, s->y = y;
    columns_.resize(static_cast<size_t>(x.length));
    for (int c = 0; c < x.length; ++c) columns_[c] = sampleTexel(boxX + c, originX, x.scale, x.texels);
    // All ones is a factor of 255, which keeps a pixel as it is. Columns skipped below retain it,
    // so gaps inside a span are harmless to multiply.
    s->keep.assign(static_cast<size_t>(x.length) * y.length, 0xffffffffu);
    s->spans.assign(static_cast<size_t>(y.length), {0, 0});
    const int stride = source->pixelWidth();
    for (int r = 0; r < y.length; ++r) {
        const int v = sampleTexel(boxY + r, originY, y.scale, y.texels);
        if (v < 0) continue;
        const uint32_t* srcRow = source->data() + static_cast<size_t>(v + y0) * stride + x0;
        uint32_t* keepRow = s->keep.data() + static_cast<size_t>(r) * x.length;
        // Starts as an inverted range, so a row where no column has alpha fails the test below and
        // keeps its empty span.
        int first = x.length, last = 0;
        for (int c = 0; c < x.length; ++c) {
            if (columns_[c] < 0) continue;
            uint32_t a = srcRow[columns_[c]] >> 24;
            if (opacity != 255) a = mulUn8(a, opacity);
            if (a == 0) continue;
            // Copies the factor into all four bytes: alpha 55 leaves 200, or 0xC8C8C8C8. It never
            // exceeds 255, so no byte carries into the next.
            keepRow[c] = (255 - a) * 0x01010101u;
            first = std::min(first, c);
            last = c + 1;
        }
        if (first < last) s->spans[r] = {first, last};
    }
    s->lastUse = ++useCounter_;
    samplings_.push_back(std::move(s));
    return *samplings_.back();
}

// Visits only the clipped box, so the cost follows what is on the target and not the stamp's full
// size. `changed` grows from the value passed in.
void EraseStamps::eraseTexels(Texture* target, const Texture* source, int x0, int y0, int px0, int px1,
                              int py0, int py1, const AffineTransform& m, int sw, int sh, uint8_t opacity,
                              PixelBox& changed) {
    columns_.resize(static_cast<size_t>(px1 - px0));
    for (int px = px0; px < px1; ++px) columns_[px - px0] = sampleTexel(px, m.tx, 1.0 / m.a, sw);
    const int W = target->pixelWidth(), stride = source->pixelWidth();
    for (int py = py0; py < py1; ++py) {
        const int v = sampleTexel(py, m.ty, 1.0 / m.d, sh);
        if (v < 0) continue;
        const uint32_t* srcRow = source->data() + static_cast<size_t>(v + y0) * stride + x0;
        uint32_t* dstRow = target->data() + static_cast<size_t>(py) * W;
        for (int px = px0; px < px1; ++px) {
            const int u = columns_[px - px0];
            if (u < 0) continue;
            uint32_t a = srcRow[u] >> 24;
            if (opacity != 255) a = mulUn8(a, opacity);
            if (a == 0 || dstRow[px] == 0) continue;
            const uint32_t kept = scaleChannels(dstRow[px], 255 - a);
            // Rounding can leave a faint pixel equal under a weak stamp; it is then not reported
            // as changed.
            if (kept == dstRow[px]) continue;
            dstRow[px] = kept;
            changed = changed.unite({px, py, px + 1, py + 1});
        }
    }
}

}  // namespace engine
