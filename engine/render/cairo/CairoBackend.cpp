#include "engine/render/cairo/CairoBackend.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/cairo/CairoPixels.h"
#include "engine/render/cairo/EraseStamps.h"
#include "engine/render/cairo/TurnedSampler.h"

namespace engine {

struct CairoBackend::Target {
    RefPtr<Texture> texture;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int clipDepth = 0;
    // What the clips let through, as whole-pixel boxes, after each push (a turned clip by its bounding box);
    // empty without a clip. cairo's nested box clips are not exact, so cairo is only ever given one box at a
    // time (paintClipped), besides the turned clips, which go to cairo as paths too.
    std::vector<std::vector<PixelBox>> regions;
    std::vector<bool> turned;
    int turnedClips = 0;
    std::vector<PixelBox> whole;  // the region without a clip
    // The pixels drawn into a render target since it was begun or flushed.
    PixelBox touched;
    pixman_image_t* pixels = nullptr;
    bool isFrame = false;
    // A render target's clear waits for its first drawing, which may cover every pixel anyway.
    bool clearPending = false;
    Rgba clearColor;
};

namespace {

struct BlendMapping {
    unsigned src;
    unsigned dst;
    cairo_operator_t op;
};

// Texture data is premultiplied on load, so both "normal" pairs are OVER.
constexpr BlendMapping kBlendMappings[] = {
    {gl::ONE, gl::ONE_MINUS_SRC_ALPHA, CAIRO_OPERATOR_OVER},
    {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA, CAIRO_OPERATOR_OVER},
    {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA, CAIRO_OPERATOR_DEST_OUT},
    {gl::SRC_ALPHA, gl::ONE, CAIRO_OPERATOR_ADD},
    {gl::ONE, gl::ONE, CAIRO_OPERATOR_ADD},
};

bool findOperator(const Blend& blend, cairo_operator_t& op) {
    for (const BlendMapping& m : kBlendMappings) {
        if (m.src == blend.src && m.dst == blend.dst) {
            op = m.op;
            return true;
        }
    }
    op = CAIRO_OPERATOR_OVER;
    return false;
}

bool allOpaque(const uint32_t* pixels, size_t count) {
    uint32_t alpha = 0xff000000u;
    for (size_t i = 0; i < count; ++i) alpha &= pixels[i];
    return alpha == 0xff000000u;
}

// True when the texel-to-target transform is upright, unflipped, and maps the picture over every pixel of a
// width x height target, so that (sampled as placePattern samples) each pixel takes a texel.
bool coversTarget(const AffineTransform& m, int sw, int sh, int width, int height) {
    constexpr float eps = 1e-5f;
    if (std::fabs(m.b) > eps || std::fabs(m.c) > eps || m.a <= 0.f || m.d <= 0.f || m.a > 256.f ||
        m.d > 256.f)
        return false;
    constexpr double slack = 1e-3;
    return m.tx <= slack && m.ty <= slack && m.tx + static_cast<double>(m.a) * sw >= width - slack &&
           m.ty + static_cast<double>(m.d) * sh >= height - slack;
}

// The map from a target's pixels to a picture's texels, as pixman wants it; false when it has no inverse.
bool targetToTexels(const AffineTransform& m, pixman_transform_t& fixed) {
    pixman_f_transform_t forward, inverse;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = m.a;
    forward.m[0][1] = m.c;
    forward.m[0][2] = m.tx;
    forward.m[1][0] = m.b;
    forward.m[1][1] = m.d;
    forward.m[1][2] = m.ty;
    return isDrawable(m) && pixman_f_transform_invert(&inverse, &forward) &&
           pixman_transform_from_pixman_f_transform(&fixed, &inverse);
}

pixman_op_t pixmanOperator(int op) {
    if (op == CAIRO_OPERATOR_ADD) return PIXMAN_OP_ADD;
    if (op == CAIRO_OPERATOR_DEST_OUT) return PIXMAN_OP_OUT_REVERSE;
    return PIXMAN_OP_OVER;
}

// A solid mask for a draw's opacity; null (no mask) at full opacity.
pixman_image_t* opacityMask(uint8_t opacity) {
    if (opacity == 255) return nullptr;
    const pixman_color_t alpha{0, 0, 0, static_cast<uint16_t>(opacity * 257)};
    return pixman_image_create_solid_fill(&alpha);
}

}  // namespace

CairoBackend::CairoBackend() = default;

CairoBackend::~CairoBackend() {
    while (!targets_.empty()) popTarget();
}

void CairoBackend::fillTexture(Texture* texture, const Rgba& color) {
    if (!texture) return;
    const size_t count = static_cast<size_t>(texture->pixelWidth()) * texture->pixelHeight();
    std::fill_n(texture->data(), count, premultiplied(color));
    texture->markChanged();
}

CairoBackend::Target* CairoBackend::current() const {
    return targets_.empty() ? nullptr : targets_.back().get();
}

void CairoBackend::pushTarget(Texture* texture) {
    auto target = std::make_unique<Target>();
    target->texture = texture;
    target->surface = wrapPixels(texture, 0, 0, texture->pixelWidth(), texture->pixelHeight());
    target->cr = cairo_create(target->surface);
    target->pixels = pixman_image_create_bits(PIXMAN_a8r8g8b8, texture->pixelWidth(), texture->pixelHeight(),
                                              texture->data(), texture->getStride());
    targets_.push_back(std::move(target));
}

void CairoBackend::settleTarget(Target* t) {
    if (!t->clearPending) return;
    t->clearPending = false;
    cairo_surface_flush(t->surface);
    fillTexture(t->texture.get(), t->clearColor);
    cairo_surface_mark_dirty(t->surface);
}

void CairoBackend::popTarget() {
    Target* t = current();
    if (!t) return;
    settleTarget(t);
    for (const bool turnedClip : t->turned) {
        if (turnedClip) cairo_restore(t->cr);
    }
    t->clipDepth = 0;
    t->turnedClips = 0;
    t->regions.clear();
    t->turned.clear();
    cairo_destroy(t->cr);
    cairo_surface_flush(t->surface);
    cairo_surface_destroy(t->surface);
    if (t->pixels) pixman_image_unref(t->pixels);
    noteTouched(t);
    targets_.pop_back();
}

void CairoBackend::noteUnknownBlend(const Blend& blend) {
    if (loggedBlends_.insert({blend.src, blend.dst}).second) {
        log("Renderer: blend function (0x%x, 0x%x) is not supported; drawn as normal blending", blend.src,
            blend.dst);
    }
}

void CairoBackend::drawTexture(const TextureDraw& draw) {
    Target* t = current();
    const Texture* texture = draw.texture;
    if (!texture || draw.opacity == 0 || draw.size.width <= 0.f || draw.size.height <= 0.f) return;
    if (!t) {
        if (!loggedNoTarget_) log("Renderer: drawing outside a frame or render target is ignored");
        loggedNoTarget_ = true;
        return;
    }
    if (texture == t->texture.get()) {
        if (!loggedSelfDraw_) log("Renderer: a render texture cannot be drawn into itself");
        loggedSelfDraw_ = true;
        return;
    }
    // Whole texels, clamped to the picture, placed as the occlusion and damage plans place them.
    const TexelPlacement place = placeTexels(draw);
    if (!place.valid) return;
    const int x0 = place.x0, y0 = place.y0, sw = place.sw, sh = place.sh;
    const AffineTransform& texelToTarget = place.texelToTarget;

    cairo_operator_t op;
    if (!findOperator(draw.blend, op)) noteUnknownBlend(draw.blend);
    const bool opaque = isOpaquePicture(texture);
    if (t->isFrame && framePending()) {
        if (op == CAIRO_OPERATOR_OVER && opaque && draw.opacity == 255 && t->clipDepth == 0 &&
            coversTarget(texelToTarget, sw, sh, t->texture->pixelWidth(), t->texture->pixelHeight())) {
            // Hides everything drawn before it in this frame, the clear included: only it needs drawing.
            frameClearPending_ = false;
            pendingCover_ = [this, keep = RefPtr<Texture>(const_cast<Texture*>(texture)), x0, y0, sw, sh,
                             texelToTarget](Target* frame) {
                paintPicture(frame, keep.get(), x0, y0, sw, sh, texelToTarget, CAIRO_OPERATOR_OVER, 255,
                             true);
            };
            return;
        }
        settleFrame();
    }
    if (t->clearPending) {
        // An opaque picture over every pixel leaves nothing of the clear to see.
        if (op == CAIRO_OPERATOR_OVER && opaque && draw.opacity == 255 && t->clipDepth == 0 &&
            coversTarget(texelToTarget, sw, sh, t->texture->pixelWidth(), t->texture->pixelHeight())) {
            t->clearPending = false;
        } else {
            settleTarget(t);
        }
    }
    if (op == CAIRO_OPERATOR_DEST_OUT && t->clipDepth == 0) {
        // cairo may hold pending drawing of this target: settle it before touching the pixels.
        cairo_surface_flush(t->surface);
        if (!erase_) erase_ = std::make_unique<EraseStamps>();
        PixelBox changed;
        if (erase_->erase(t->texture.get(), texture, x0, y0, sw, sh, texelToTarget, draw.opacity, &changed)) {
            cairo_surface_mark_dirty(t->surface);
            if (!t->isFrame) t->touched = t->touched.unite(changed);
            return;
        }
    }
    paintPicture(t, texture, x0, y0, sw, sh, texelToTarget, op, draw.opacity, opaque);
}

void CairoBackend::paintPicture(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                                const AffineTransform& texelToTarget, int op, uint8_t opacity, bool opaque) {
    // Erase stamps stay unfiltered: that is how the direct erase samples them too.
    const cairo_filter_t filter = op == CAIRO_OPERATOR_DEST_OUT ? CAIRO_FILTER_FAST : pictureFilter_;
    const bool copy = isWholePixelCopy(texelToTarget);
    if (copy && compositeCopy(t, texture, x0, y0, sw, sh, texelToTarget, op, opacity, opaque)) return;
    if (!copy && filter == CAIRO_FILTER_BILINEAR &&
        compositeFiltered(t, texture, x0, y0, sw, sh, texelToTarget, op, opacity, opaque))
        return;
    cairo_surface_t* surface = wrapPixels(texture, x0, y0, sw, sh, opaque && copy);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    if (placePattern(pattern, texelToTarget, filter)) {
        const bool upright = std::fabs(texelToTarget.b) < 1e-6f && std::fabs(texelToTarget.c) < 1e-6f;
        const PixelBox bounds =
            placedBounds(texelToTarget, sw, sh, t->texture->pixelWidth(), t->texture->pixelHeight());
        paintClipped(t, bounds, [&] {
            cairo_set_operator(t->cr, static_cast<cairo_operator_t>(op));
            cairo_set_source(t->cr, pattern);
            const bool padded = !copy && filter != CAIRO_FILTER_FAST && upright;
            if (padded) {
                // The same pixels as compositeFiltered fills, through cairo's own filter.
                cairo_save(t->cr);
                clipToPictureCentres(t->cr, pattern, texelToTarget, sw, sh);
            }
            if (opacity == 255) {
                cairo_paint(t->cr);
            } else {
                cairo_paint_with_alpha(t->cr, opacity / 255.0);
            }
            if (padded) cairo_restore(t->cr);
            cairo_set_source_rgb(t->cr, 0, 0, 0);  // drops the context's reference to the pattern
        });
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

bool CairoBackend::compositeCopy(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                                 const AffineTransform& m, int op, uint8_t opacity, bool opaque) {
    if (!t->pixels || t->turnedClips > 0 || !std::isfinite(m.tx) || !std::isfinite(m.ty) ||
        std::fabs(m.tx) > 1e7f || std::fabs(m.ty) > 1e7f)
        return false;
    const int dx = static_cast<int>(std::lround(m.tx)), dy = static_cast<int>(std::lround(m.ty));
    const PixelBox box = PixelBox{dx, dy, dx + sw, dy + sh}.intersect(
        {0, 0, t->texture->pixelWidth(), t->texture->pixelHeight()});
    if (box.empty()) return true;
    const std::vector<PixelBox>& region = clipRegion(t);
    const pixman_op_t pixmanOp = pixmanOperator(op);
    auto* data =
        const_cast<uint32_t*>(texture->data()) + static_cast<size_t>(y0) * texture->pixelWidth() + x0;
    // An opaque picture drawn over is a plain copy.
    const bool copyOnly = opaque && opacity == 255 && pixmanOp == PIXMAN_OP_OVER;
    pixman_image_t* source = pixman_image_create_bits(copyOnly ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, sw, sh,
                                                      data, texture->getStride());
    if (!source) return false;
    pixman_image_t* mask = opacityMask(opacity);
    cairo_surface_flush(t->surface);
    if (!t->isFrame) t->touched = t->touched.unite(box);
    for (const PixelBox& clip : region) {
        const PixelBox b = clip.intersect(box);
        if (b.empty()) continue;
        pixman_image_composite32(copyOnly ? PIXMAN_OP_SRC : pixmanOp, source, mask, t->pixels, b.x0 - dx,
                                 b.y0 - dy, 0, 0, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    }
    cairo_surface_mark_dirty(t->surface);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(source);
    return true;
}

namespace {

// Calls `draw` for strips of `box`, top to bottom, with `scratch` sized for the largest: about 64 KB, so
// that what is sampled into it is still in the cache when it is composited.
void forEachStrip(const PixelBox& box, std::vector<uint32_t>& scratch,
                  const std::function<void(const PixelBox&)>& draw) {
    const int w = box.x1 - box.x0;
    const int rows = std::max(1, 16384 / std::max(1, w));
    scratch.resize(static_cast<size_t>(w) * std::min(rows, box.y1 - box.y0));
    for (int y = box.y0; y < box.y1; y += rows) draw({box.x0, y, box.x1, std::min(box.y1, y + rows)});
}

// Composites `scratch`, sampled for `box`, onto `target` there.
void compositeScratch(std::vector<uint32_t>& scratch, pixman_op_t op, pixman_image_t* mask,
                      pixman_image_t* target, const PixelBox& box) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    pixman_image_t* sampled = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, scratch.data(), w * 4);
    if (!sampled) return;
    pixman_image_composite32(op, sampled, mask, target, 0, 0, 0, 0, box.x0, box.y0, w, h);
    pixman_image_unref(sampled);
}

}  // namespace

bool CairoBackend::compositeFiltered(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                                     const AffineTransform& m, int op, uint8_t opacity, bool opaque) {
    // Inside a turned clip only cairo knows which pixels to leave alone.
    if (!t->pixels || !isDrawable(m) || t->turnedClips > 0) return false;
    const std::vector<PixelBox>& region = clipRegion(t);

    const pixman_op_t pixmanOp = pixmanOperator(op);
    // The pixels drawn: for an upright picture those whose centres its rect holds, its edge texels repeated
    // up to the edge (so a picture that meets the screen's edge does not fade into the clear there); a
    // turned one fades out over its edge texels instead.
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    const Rect placed = m.applyToRect({0.f, 0.f, static_cast<float>(sw), static_cast<float>(sh)});
    PixelBox box;
    if (upright) {
        box = {static_cast<int>(std::ceil(placed.getMinX() - 0.5f)),
               static_cast<int>(std::ceil(placed.getMinY() - 0.5f)),
               static_cast<int>(std::ceil(placed.getMaxX() - 0.5f)),
               static_cast<int>(std::ceil(placed.getMaxY() - 0.5f))};
    } else {
        const int margin = spillMargin(m);
        box = {static_cast<int>(std::floor(placed.getMinX())) - margin,
               static_cast<int>(std::floor(placed.getMinY())) - margin,
               static_cast<int>(std::ceil(placed.getMaxX())) + margin,
               static_cast<int>(std::ceil(placed.getMaxY())) + margin};
    }
    box = box.intersect({0, 0, t->texture->pixelWidth(), t->texture->pixelHeight()});
    if (box.empty()) return true;

    // Target pixel centres map to texels through the inverse placement; the source is addressed in the
    // target's own pixel coordinates, so a pixel's value never depends on the box or clip it is drawn in.
    pixman_transform_t fixed;
    if (!targetToTexels(m, fixed)) return false;

    pixman_image_t* mask = opacityMask(opacity);
    // cairo may hold drawing of this target that must land first.
    cairo_surface_flush(t->surface);
    if (!t->isFrame) t->touched = t->touched.unite(box);
    // Where this build has no vector kernel, pixman's bilinear path is the faster one.
    if (upright && fixed.matrix[0][1] == 0 && fixed.matrix[1][0] == 0 && widestKernel() != Kernel::Portable) {
        // Sampled by our own code like a turned picture, a row blended down once for all its pixels: pixman's
        // bilinear path costs 1.5 ns a pixel over, and a full-screen picture drawn scaled is 2 M pixels.
        const TurnedSource texels{texture->data() + static_cast<size_t>(y0) * texture->pixelWidth() + x0,
                                  texture->pixelWidth(), sw, sh};
        const ScaledMap map{fixed.matrix[0][0], fixed.matrix[0][2], fixed.matrix[1][1], fixed.matrix[1][2]};
        // An opaque picture drawn over, fully, lands as it is sampled.
        const bool straight = opaque && !mask && pixmanOp == PIXMAN_OP_OVER;
        // A large one that is not opaque may be mostly clear (an overlay, a border): its mask finds where.
        constexpr int kClearTilesFrom = 128 * 128;
        ClearTiles clear;
        if (masks_ && !opaque && sw * sh >= kClearTilesFrom) clear = {&masks_->maskFor(texture), x0, y0};
        const size_t stride = static_cast<size_t>(t->texture->pixelWidth());
        for (const PixelBox& clip : region) {
            const PixelBox b = clip.intersect(box);
            if (b.empty()) continue;
            const int w = b.x1 - b.x0;
            if (straight) {
                scaled_.sample(texels, map, b, t->texture->data() + b.y0 * stride + b.x0, stride);
                continue;
            }
            forEachStrip(b, scratch_, [&](const PixelBox& strip) {
                scaled_.sample(texels, map, strip, scratch_.data(), static_cast<size_t>(w),
                               SamplerWidth::Widest, clear);
                compositeScratch(scratch_, pixmanOp, mask, t->pixels, strip);
            });
        }
    } else if (upright) {
        auto* data =
            const_cast<uint32_t*>(texture->data()) + static_cast<size_t>(y0) * texture->pixelWidth() + x0;
        // An opaque picture said to be one lets pixman draw it over as a copy: its edges are padded, so
        // every pixel it fills is opaque.
        pixman_image_t* source = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, sw, sh,
                                                          data, texture->getStride());
        if (source) {
            pixman_image_set_transform(source, &fixed);
            pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
            for (const PixelBox& clip : region) {
                const PixelBox b = clip.intersect(box);
                if (b.empty()) continue;
                pixman_image_composite32(pixmanOp, source, mask, t->pixels, b.x0, b.y0, 0, 0, b.x0, b.y0,
                                         b.x1 - b.x0, b.y1 - b.y0);
            }
            pixman_image_unref(source);
        }
    } else {
        // Sampled by our own code, box by box into scratch pixels laid on the target: pixman samples a box
        // lying wholly inside a turned picture with other code, rounding differently, and its general path
        // is several times slower.
        const TurnedSource texels{texture->data() + static_cast<size_t>(y0) * texture->pixelWidth() + x0,
                                  texture->pixelWidth(), sw, sh};
        const TurnedMap map{{fixed.matrix[0][0], fixed.matrix[0][1], fixed.matrix[0][2], fixed.matrix[1][0],
                             fixed.matrix[1][1], fixed.matrix[1][2]}};
        for (const PixelBox& clip : region) {
            const PixelBox b = clip.intersect(box);
            if (b.empty()) continue;
            forEachStrip(b, scratch_, [&](const PixelBox& strip) {
                sampleTurned(texels, map, strip, scratch_.data());
                compositeScratch(scratch_, pixmanOp, mask, t->pixels, strip);
            });
        }
    }
    cairo_surface_mark_dirty(t->surface);
    if (mask) pixman_image_unref(mask);
    return true;
}

bool CairoBackend::isOpaquePicture(const Texture* texture) {
    // Only pictures loaded from files: render targets change all the time and are rarely opaque.
    if (texture->getPath().empty()) return false;
    auto it = opaque_.find(texture);
    if (it != opaque_.end() && it->second.version == texture->getVersion() &&
        it->second.path == texture->getPath())
        return it->second.opaque;
    // Entries of freed pictures are never looked up again (the path check catches a reused address); start
    // afresh now and then so they cannot pile up.
    if (opaque_.size() >= 4096) opaque_.clear();
    const bool opaque =
        allOpaque(texture->data(), static_cast<size_t>(texture->pixelWidth()) * texture->pixelHeight());
    opaque_[texture] = OpaqueEntry{texture->getVersion(), texture->getPath(), opaque};
    return opaque;
}

bool CairoBackend::framePending() const {
    return frameClearPending_ || static_cast<bool>(pendingCover_);
}

void CairoBackend::settleFrame() {
    if (!framePending()) return;
    Target* t = frameTarget();
    std::function<void(Target*)> cover = std::move(pendingCover_);
    pendingCover_ = nullptr;
    const bool clear = frameClearPending_;
    frameClearPending_ = false;
    if (!t) return;
    if (cover) {
        cover(t);
    } else if (clear) {
        cairo_surface_flush(t->surface);
        fillTexture(t->texture.get(), clearColor_);
        cairo_surface_mark_dirty(t->surface);
    }
}

void CairoBackend::drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start,
                                const Rgba& end, const Vec2& vector, uint8_t opacity, const Blend& blend) {
    Target* t = current();
    if (!t || opacity == 0 || size.width <= 0.f || size.height <= 0.f || !isDrawable(transform)) return;
    cairo_operator_t op;
    if (!findOperator(blend, op)) noteUnknownBlend(blend);

    const Rect bounds = transform.applyToRect({0.f, 0.f, size.width, size.height});
    const double x0 = std::floor(bounds.getMinX()), y0 = std::floor(bounds.getMinY());
    const double w = std::ceil(bounds.getMaxX()) - x0, h = std::ceil(bounds.getMaxY()) - y0;
    const double targetArea = static_cast<double>(t->texture->pixelWidth()) * t->texture->pixelHeight();
    const bool cacheable = !(start == end) && w * h <= 2.0 * targetArea && w <= 16384 && h <= 16384 &&
                           std::fabs(x0) < 1e7 && std::fabs(y0) < 1e7;
    settleTarget(t);
    if (!cacheable) {
        if (t->isFrame) settleFrame();
        cairo_pattern_t* pattern = createGradient(size, start, end, vector, opacity / 255.0);
        const PixelBox box{static_cast<int>(std::max(-1e7, x0)) - 1, static_cast<int>(std::max(-1e7, y0)) - 1,
                           static_cast<int>(std::min(1e7, x0 + w)) + 1,
                           static_cast<int>(std::min(1e7, y0 + h)) + 1};
        paintClipped(t, box, [&] { fillRect(t->cr, size, transform, pattern, op); });
        cairo_pattern_destroy(pattern);
        return;
    }
    const int targetW = t->texture->pixelWidth(), targetH = t->texture->pixelHeight();
    // An upright opaque gradient whose rect holds every pixel of the frame paints each of them solid.
    const bool covers = t->isFrame && op == CAIRO_OPERATOR_OVER && opacity == 255 && start.a == 255 &&
                        end.a == 255 && t->clipDepth == 0 && std::fabs(transform.b) < 1e-5f &&
                        std::fabs(transform.c) < 1e-5f && bounds.getMinX() <= 0.f &&
                        bounds.getMinY() <= 0.f && bounds.getMaxX() >= static_cast<float>(targetW) &&
                        bounds.getMaxY() >= static_cast<float>(targetH);
    if (t->isFrame && !covers) settleFrame();
    const AffineTransform local =
        AffineTransform::translation(static_cast<float>(-x0), static_cast<float>(-y0)) * transform;
    const RefPtr<Texture>& picture =
        gradients_.picture(size, local, start, end, vector, static_cast<int>(w), static_cast<int>(h));
    if (covers && framePending()) {
        frameClearPending_ = false;
        pendingCover_ = [this, keep = picture, x0, y0, w, h](Target* frame) {
            paintPicture(frame, keep.get(), 0, 0, static_cast<int>(w), static_cast<int>(h),
                         AffineTransform::translation(static_cast<float>(x0), static_cast<float>(y0)),
                         CAIRO_OPERATOR_OVER, 255, false);
        };
        return;
    }
    cairo_surface_t* surface = wrapPixels(picture.get(), 0, 0, static_cast<int>(w), static_cast<int>(h));
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    if (placePattern(pattern, AffineTransform::translation(static_cast<float>(x0), static_cast<float>(y0)))) {
        const PixelBox box{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + w),
                           static_cast<int>(y0 + h)};
        paintClipped(t, box, [&] {
            cairo_set_operator(t->cr, op);
            cairo_set_source(t->cr, pattern);
            if (opacity == 255) {
                cairo_paint(t->cr);
            } else {
                cairo_paint_with_alpha(t->cr, opacity / 255.0);
            }
            cairo_set_source_rgb(t->cr, 0, 0, 0);
        });
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

void CairoBackend::drawQuads(const Texture* texture, const std::vector<Quad>& quads,
                             const AffineTransform& transform, uint8_t opacity, const Blend& blend) {
    Target* t = current();
    if (!t || quads.empty() || opacity == 0 || !isDrawable(transform)) return;
    if (texture && texture == t->texture.get()) return;
    if (t->isFrame) settleFrame();
    settleTarget(t);
    const bool textured = texture && texture->pixelWidth() > 0 && texture->pixelHeight() > 0;
    cairo_operator_t op;
    if (!findOperator(blend, op)) noteUnknownBlend(blend);
    cairo_surface_t* surface = nullptr;
    cairo_pattern_t* mask = nullptr;
    if (textured) {
        surface = wrapPixels(texture, 0, 0, texture->pixelWidth(), texture->pixelHeight());
        mask = cairo_pattern_create_for_surface(surface);
    }
    if (textured && t->pixels && t->turnedClips == 0) {
        compositeQuads(t, texture, quads, transform, op, opacity);
    } else {
        PixelBox bounds;
        for (const Quad& q : quads)
            bounds = bounds.unite(
                quadBounds(texture, q, transform, t->texture->pixelWidth(), t->texture->pixelHeight()));
        paintClipped(t, bounds, [&] {
            cairo_set_operator(t->cr, op);
            for (const Quad& q : quads) {
                if (q.size <= 0.f || q.color.a == 0) continue;
                // The texture's alpha shapes the particle; its colour comes from the quad.
                const float rad = q.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
                const AffineTransform place =
                    transform * AffineTransform{cs, -sn, sn, cs, q.center.x, q.center.y};
                cairo_set_source_rgba(t->cr, q.color.r / 255.0, q.color.g / 255.0, q.color.b / 255.0,
                                      q.color.a / 255.0 * (opacity / 255.0));
                const float half = q.size * 0.5f;
                if (textured) {
                    const float w = static_cast<float>(texture->pixelWidth()),
                                h = static_cast<float>(texture->pixelHeight());
                    const AffineTransform texelToQuad{q.size / w, 0.f, 0.f, -q.size / h, -half, half};
                    if (placePattern(mask, place * texelToQuad)) cairo_mask(t->cr, mask);
                } else if (isDrawable(place)) {
                    cairo_save(t->cr);
                    const cairo_matrix_t m = toCairo(place);
                    cairo_set_matrix(t->cr, &m);
                    cairo_rectangle(t->cr, -half, -half, q.size, q.size);
                    cairo_fill(t->cr);
                    cairo_restore(t->cr);
                }
            }
            cairo_set_source_rgb(t->cr, 0, 0, 0);
        });
    }
    if (mask) cairo_pattern_destroy(mask);
    if (surface) cairo_surface_destroy(surface);
}

void CairoBackend::compositeQuads(Target* t, const Texture* texture, const std::vector<Quad>& quads,
                                  const AffineTransform& transform, int op, uint8_t opacity) {
    const std::vector<PixelBox>& region = clipRegion(t);
    const pixman_op_t pixmanOp = pixmanOperator(op);
    // The picture's alpha shapes each particle, sampled from each pixel's own position like a turned picture
    // (pixman's path for a turned mask costs several times as much); the colour comes from the quad.
    const TurnedSource shape{texture->data(), texture->pixelWidth(), texture->pixelWidth(),
                             texture->pixelHeight()};
    const float w = static_cast<float>(texture->pixelWidth()), h = static_cast<float>(texture->pixelHeight());
    cairo_surface_flush(t->surface);
    for (const Quad& q : quads) {
        if (q.size <= 0.f || q.color.a == 0) continue;
        const float rad = q.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        const float half = q.size * 0.5f;
        const AffineTransform m = transform * AffineTransform{cs, -sn, sn, cs, q.center.x, q.center.y} *
                                  AffineTransform{q.size / w, 0.f, 0.f, -q.size / h, -half, half};
        pixman_transform_t fixed;
        if (!targetToTexels(m, fixed)) continue;
        const TurnedMap map{{fixed.matrix[0][0], fixed.matrix[0][1], fixed.matrix[0][2], fixed.matrix[1][0],
                             fixed.matrix[1][1], fixed.matrix[1][2]}};
        const uint32_t alpha = (q.color.a * opacity + 127) / 255;
        const auto channel = [alpha](uint8_t v) { return static_cast<uint32_t>((v * alpha + 127) / 255); };
        const uint32_t colour =
            alpha << 24 | channel(q.color.r) << 16 | channel(q.color.g) << 8 | channel(q.color.b);
        const PixelBox box =
            quadBounds(texture, q, transform, t->texture->pixelWidth(), t->texture->pixelHeight());
        if (!t->isFrame) t->touched = t->touched.unite(box);
        for (const PixelBox& clip : region) {
            const PixelBox b = clip.intersect(box);
            if (b.empty()) continue;
            const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
            scratch_.resize(static_cast<size_t>(bw) * bh);
            sampleTurned(shape, map, b, scratch_.data());
            tintByAlpha(scratch_.data(), scratch_.size(), colour);
            pixman_image_t* particle =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, scratch_.data(), bw * 4);
            if (!particle) continue;
            pixman_image_composite32(pixmanOp, particle, nullptr, t->pixels, 0, 0, 0, 0, b.x0, b.y0, bw, bh);
            pixman_image_unref(particle);
        }
    }
    cairo_surface_mark_dirty(t->surface);
}

void CairoBackend::pushClip(const Rect& rect, const AffineTransform& transform) {
    Target* t = current();
    if (!t) return;
    if (t->isFrame) settleFrame();
    if (!isDrawable(transform) || rect.size.width <= 0.f || rect.size.height <= 0.f) {
        pushRegion(t, {}, false);
        return;
    }
    const Rect r = transform.applyToRect(rect);
    const bool axisAligned = (std::fabs(transform.b) < 1e-6f && std::fabs(transform.c) < 1e-6f) ||
                             (std::fabs(transform.a) < 1e-6f && std::fabs(transform.d) < 1e-6f);
    if (axisAligned) {
        // The pixels whose centres the rect holds (quarter turns included): bar edges stay crisp.
        const auto edge = [](float v) { return static_cast<int>(std::ceil(static_cast<double>(v) - 0.5)); };
        pushRegion(t, {{edge(r.getMinX()), edge(r.getMinY()), edge(r.getMaxX()), edge(r.getMaxY())}}, false);
        return;
    }
    // A turned rect: cairo clips to it, the boxes to what holds it.
    cairo_save(t->cr);
    const cairo_matrix_t m = toCairo(transform);
    cairo_set_matrix(t->cr, &m);
    cairo_rectangle(t->cr, rect.getMinX(), rect.getMinY(), rect.size.width, rect.size.height);
    cairo_identity_matrix(t->cr);
    cairo_set_antialias(t->cr, CAIRO_ANTIALIAS_NONE);
    cairo_clip(t->cr);
    cairo_set_antialias(t->cr, CAIRO_ANTIALIAS_DEFAULT);
    pushRegion(t,
               {{static_cast<int>(std::floor(r.getMinX())), static_cast<int>(std::floor(r.getMinY())),
                 static_cast<int>(std::ceil(r.getMaxX())), static_cast<int>(std::ceil(r.getMaxY()))}},
               true);
}

void CairoBackend::popClip() {
    popRegion(current());
}

void CairoBackend::beginTarget(Texture* target, bool clear, const Rgba& clearColor) {
    if (!target) {
        log("Renderer: beginTarget without a texture is ignored");
        return;
    }
    // A picture drawn into the frame so far must be in place before its pixels can change.
    settleFrame();
    // The target drawn now may show one of those begun before it.
    for (const auto& t : targets_) settleTarget(t.get());
    pushTarget(target);
    if (clear) {
        current()->clearPending = true;
        current()->clearColor = clearColor;
    }
}

void CairoBackend::endTarget() {
    Target* t = current();
    if (!t || t->isFrame) {
        log("Renderer: endTarget without a matching beginTarget");
        return;
    }
    popTarget();
}

AffineTransform CairoBackend::getTargetRootTransform() const {
    const Texture* texture = current() ? current()->texture.get() : framebuffer_.get();
    const float height = texture ? static_cast<float>(texture->pixelHeight()) : 0.f;
    return {1.f, 0.f, 0.f, -1.f, 0.f, height};
}

void CairoBackend::flush() {
    settleFrame();
    for (const auto& t : targets_) {
        settleTarget(t.get());
        cairo_surface_flush(t->surface);
        noteTouched(t.get());
    }
}

void CairoBackend::noteTouched(Target* t) {
    if (t->isFrame) {
        t->texture->markChanged();
    } else if (!t->touched.empty()) {
        // Only what was drawn: whoever shows the target redraws just that.
        t->texture->markChanged(t->touched);
    }
    t->touched = {};
}

void CairoBackend::paintClipped(Target* t, const PixelBox& bounds, const std::function<void()>& paint) {
    const PixelBox target{0, 0, t->texture->pixelWidth(), t->texture->pixelHeight()};
    const PixelBox drawn = bounds.intersect(target);
    if (drawn.empty()) return;
    if (!t->isFrame) t->touched = t->touched.unite(drawn);
    if (t->regions.empty()) {
        paint();
        return;
    }
    for (const PixelBox& box : clipRegion(t)) {
        const PixelBox b = box.intersect(drawn);
        if (b.empty()) continue;
        cairo_save(t->cr);
        cairo_rectangle(t->cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        cairo_clip(t->cr);
        paint();
        cairo_restore(t->cr);
    }
}

const std::vector<PixelBox>& CairoBackend::clipRegion(Target* t) const {
    if (!t->regions.empty()) return t->regions.back();
    t->whole.assign(1, PixelBox{0, 0, t->texture->pixelWidth(), t->texture->pixelHeight()});
    return t->whole;
}

void CairoBackend::pushRegion(Target* t, const std::vector<PixelBox>& boxes, bool turnedClip) {
    std::vector<PixelBox> region;
    if (t->regions.empty()) {
        const PixelBox target{0, 0, t->texture->pixelWidth(), t->texture->pixelHeight()};
        for (const PixelBox& b : boxes) {
            const PixelBox in = b.intersect(target);
            if (!in.empty()) region.push_back(in);
        }
    } else {
        for (const PixelBox& a : t->regions.back()) {
            for (const PixelBox& b : boxes) {
                const PixelBox both = a.intersect(b);
                if (!both.empty()) region.push_back(both);
            }
        }
    }
    ++t->clipDepth;
    t->regions.push_back(std::move(region));
    t->turned.push_back(turnedClip);
    if (turnedClip) ++t->turnedClips;
}

void CairoBackend::popRegion(Target* t) {
    if (!t || t->clipDepth == 0) return;
    --t->clipDepth;
    if (t->turned.back()) {
        cairo_restore(t->cr);
        --t->turnedClips;
    }
    t->regions.pop_back();
    t->turned.pop_back();
}

bool CairoBackend::beginFrame() {
    if (!framebuffer_) {
        if (!loggedNoTarget_) log("Renderer: no frame size set; nothing is drawn");
        loggedNoTarget_ = true;
        return false;
    }
    // The clear waits for the first drawing: a picture that covers the whole frame makes it unnecessary.
    pendingCover_ = nullptr;
    frameClearPending_ = true;
    gradients_.mark();
    pushTarget(framebuffer_.get());
    current()->isFrame = true;
    return true;
}

CairoBackend::Target* CairoBackend::frameTarget() const {
    const auto frame =
        std::find_if(targets_.begin(), targets_.end(), [](const auto& t) { return t->isFrame; });
    return frame == targets_.end() ? nullptr : frame->get();
}

Texture* CairoBackend::frameTexture() const {
    Target* t = frameTarget();
    return t ? t->texture.get() : nullptr;
}

void CairoBackend::endTargetsAboveFrame() {
    if (!frameTarget()) return;
    while (!current()->isFrame) {
        log("Renderer: a render target begun during the frame was not ended");
        popTarget();
    }
}

void CairoBackend::endFrame() {
    if (!frameTarget()) return;
    settleFrame();
    popTarget();
}

void CairoBackend::clearFrameIn(const std::vector<PixelBox>& boxes) {
    Target* t = frameTarget();
    if (!t || !frameClearPending_) return;
    frameClearPending_ = false;
    Texture* pixels = t->texture.get();
    cairo_surface_flush(t->surface);
    const uint32_t word = premultiplied(clearColor_);
    for (const PixelBox& box : boxes) {
        for (int y = box.y0; y < box.y1; ++y)
            std::fill_n(pixels->data() + static_cast<size_t>(y) * pixels->pixelWidth() + box.x0,
                        box.x1 - box.x0, word);
    }
    cairo_surface_mark_dirty(t->surface);
}

void CairoBackend::startFrameFrom(const Texture* under, const std::vector<PixelBox>& boxes) {
    Target* t = frameTarget();
    if (!t) return;
    pendingCover_ = nullptr;
    frameClearPending_ = false;
    Texture* pixels = t->texture.get();
    const int width = pixels->pixelWidth(), height = pixels->pixelHeight();
    if (!under || under->pixelWidth() != width || under->pixelHeight() != height) {
        log("Renderer: a frame cannot start from a picture of another size");
        return;
    }
    cairo_surface_flush(t->surface);
    for (const PixelBox& b : boxes) {
        const PixelBox box = b.intersect({0, 0, width, height});
        if (box.empty()) continue;
        for (int y = box.y0; y < box.y1; ++y) {
            const size_t at = static_cast<size_t>(y) * width + box.x0;
            std::memcpy(pixels->data() + at, under->data() + at, static_cast<size_t>(box.x1 - box.x0) * 4);
        }
    }
    cairo_surface_mark_dirty(t->surface);
}

void CairoBackend::redrawOnly(const std::vector<PixelBox>& boxes, const std::vector<PixelBox>* shown) {
    Target* t = frameTarget();
    if (!t) return;
    pendingCover_ = nullptr;
    frameClearPending_ = true;
    if (shown) {
        std::vector<PixelBox> cleared;
        for (const PixelBox& box : boxes) {
            for (const PixelBox& part : *shown) {
                const PixelBox both = box.intersect(part);
                if (!both.empty()) cleared.push_back(both);
            }
        }
        clearFrameIn(cleared);
    } else {
        clearFrameIn(boxes);
    }
    frameClearPending_ = false;
    if (!boxes.empty()) pushPixelClip(boxes);
}

void CairoBackend::pushPixelClip(const std::vector<PixelBox>& boxes) {
    if (Target* t = frameTarget()) pushRegion(t, boxes, false);
}

void CairoBackend::popPixelClip() {
    popRegion(frameTarget());
}

void CairoBackend::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Renderer: frame size %dx%d refused", width, height);
        return;
    }
    if (framebuffer_ && framebuffer_->pixelWidth() == width && framebuffer_->pixelHeight() == height) return;
    if (frameTarget()) {
        log("Renderer: the frame size cannot change while a frame is drawn");
        return;
    }
    framebuffer_ = Texture::create(width, height);
    if (framebuffer_) fillTexture(framebuffer_.get(), clearColor_);
}

}  // namespace engine
