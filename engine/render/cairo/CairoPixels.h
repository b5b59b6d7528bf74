#pragma once
// Pixel helpers shared by the cairo backend, its erase stamps, its turned sampler and its gradient cache: how
// a picture is wrapped for cairo and placed, sampled exactly as pixman's nearest filter samples it, and its
// channels scaled as pixman scales them. Engine-internal.
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/render/cairo/ChannelMath.h"
#include "engine/render/cairo/Occlusion.h"

namespace engine {

inline cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// cairo puts a context or pattern into a permanent error state when handed a singular matrix, and nodes
// scaled to zero are common, so every matrix is checked first.
inline bool isDrawable(const AffineTransform& t) {
    const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(t.tx) && std::isfinite(t.ty);
}

inline uint32_t premultiplied(const Rgba& c) {
    const auto mul = [a = c.a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
    return static_cast<uint32_t>(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
}

// A cairo view of part of a texture's pixels; the texture keeps the memory.
// An opaque picture is wrapped as RGB24, which pixman knows needs no blending: OVER becomes a copy.
inline cairo_surface_t* wrapPixels(const Texture* texture, int x, int y, int width, int height,
                                   bool opaque = false) {
    auto* data = const_cast<uint32_t*>(texture->data()) + static_cast<size_t>(y) * texture->pixelWidth() + x;
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(data),
                                               opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
                                               height, texture->getStride());
}

// How an upright picture is drawn filtered: clipped to the pixels whose centres its rect (sw x sh texels
// placed by texelToTarget) holds, its edge texels repeated up to that edge. The caller saves and restores
// `cr` around it when the clip must not stay.
inline void clipToPictureCentres(cairo_t* cr, cairo_pattern_t* pattern, const AffineTransform& texelToTarget,
                                 int sw, int sh) {
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    const cairo_matrix_t m = toCairo(texelToTarget);
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_identity_matrix(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
}

// A pixel centre that falls exactly on a texel edge is sampled by pixman from one side and clipped by the
// picture's extents from the other; a tiny nudge (in texels) settles it the same way everywhere, so a cover
// snapshot shown through a scale lines up with the live pictures it was taken from.
inline constexpr double kEdgeNudge = 1.0 / 1024.0;

// Applies `texelToTarget` as the pattern's placement; false when it cannot be drawn. A pure translation is
// snapped to whole pixels and copied; anything scaled or turned is sampled with `scaled`.
inline bool placePattern(cairo_pattern_t* pattern, AffineTransform texelToTarget,
                         cairo_filter_t scaled = CAIRO_FILTER_FAST) {
    if (!isDrawable(texelToTarget)) return false;
    cairo_filter_t filter = scaled;
    if (isWholePixelCopy(texelToTarget)) {
        texelToTarget =
            AffineTransform::translation(std::round(texelToTarget.tx), std::round(texelToTarget.ty));
        filter = CAIRO_FILTER_NEAREST;
    }
    cairo_matrix_t m = toCairo(texelToTarget);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return false;
    cairo_matrix_t nudge;
    cairo_matrix_init_translate(&nudge, kEdgeNudge, kEdgeNudge);
    cairo_matrix_multiply(&m, &m, &nudge);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, filter);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    return true;
}

// Where a pixel centre lands in the picture, as placePattern's nearest filter and nudge sample it: the texel
// index, or -1 outside the `texels`. `scale` is texels per pixel.
inline int sampleTexel(int pixel, double origin, double scale, int texels) {
    const double u = std::floor((pixel + 0.5 - origin) * scale + kEdgeNudge);
    return u >= 0 && u < texels ? static_cast<int>(u) : -1;
}

}  // namespace engine
