#include "engine/CairoRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Log.h"
#include "engine/Occlusion.h"

namespace engine {

struct CairoRenderer::Target {
    RefPtr<Texture> texture;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int clipDepth = 0;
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

bool findOperator(const BlendFunc& blend, cairo_operator_t& op) {
    for (const BlendMapping& m : kBlendMappings) {
        if (m.src == blend.src && m.dst == blend.dst) {
            op = m.op;
            return true;
        }
    }
    op = CAIRO_OPERATOR_OVER;
    return false;
}

cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// cairo puts a context or pattern into a permanent error state when handed a singular matrix, and nodes
// scaled to zero are common, so every matrix is checked first.
bool isDrawable(const AffineTransform& t) {
    const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(t.tx) && std::isfinite(t.ty);
}

bool isPureTranslation(const AffineTransform& t) {
    constexpr float eps = 1e-5f;
    return std::fabs(t.a - 1.f) < eps && std::fabs(t.d - 1.f) < eps && std::fabs(t.b) < eps &&
           std::fabs(t.c) < eps;
}

uint32_t premultiplied(const Rgba& c) {
    const auto mul = [a = c.a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
    return static_cast<uint32_t>(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
}

// A cairo view of part of a texture's pixels; the texture keeps the memory.
// An opaque picture is wrapped as RGB24, which pixman knows needs no blending: OVER becomes a copy.
cairo_surface_t* wrapPixels(const Texture* texture, int x, int y, int width, int height,
                            bool opaque = false) {
    auto* data =
        const_cast<uint32_t*>(texture->data()) + static_cast<size_t>(y) * texture->getPixelsWide() + x;
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(data),
                                               opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
                                               height, texture->getStride());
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

// A pixel centre that falls exactly on a texel edge is sampled by pixman from one side and clipped by the
// picture's extents from the other; a tiny nudge (in texels) settles it the same way everywhere, so a cover
// snapshot shown through a scale lines up with the live pictures it was taken from.
constexpr double kEdgeNudge = 1.0 / 1024.0;

// Applies `texelToTarget` as the pattern's placement; false when it cannot be drawn.
bool placePattern(cairo_pattern_t* pattern, AffineTransform texelToTarget) {
    if (!isDrawable(texelToTarget)) return false;
    cairo_filter_t filter = CAIRO_FILTER_FAST;
    if (isPureTranslation(texelToTarget)) {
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

// (x * y) / 255, rounded as pixman rounds, so both ways of erasing give the same bytes.
inline uint32_t mulUn8(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Each byte of `d` times the matching byte of `keep`, / 255 rounded; two channels per multiply.
inline uint32_t multiplyBytes(uint32_t d, uint32_t keep) {
    uint32_t rb = (d & 0x00ff00ffu) * (keep & 0xffu) + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((d >> 8) & 0x00ff00ffu) * (keep & 0xffu) + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// dst[i] = dst[i] * keep[i] / 255 per byte, where every byte of keep[i] holds the same factor; the same
// rounding as multiplyBytes, four pixels at a time.
void multiplyRow(uint32_t* dst, const uint32_t* keep, int count) {
    int i = 0;
#if defined(__SSE2__)
    // (t + (t >> 8)) >> 8 equals the high half of t * 257 for every 16-bit t.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80),
                  scale = _mm_set1_epi16(static_cast<short>(257));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + i));
        __m128i lo =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(k, zero)), half);
        __m128i hi =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(k, zero)), half);
        lo = _mm_mulhi_epu16(lo, scale);
        hi = _mm_mulhi_epu16(hi, scale);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#else
    using Bytes16 = uint8_t __attribute__((vector_size(16)));
    using Words16 = uint16_t __attribute__((vector_size(32)));
    for (; i + 4 <= count; i += 4) {
        Bytes16 d, k;
        std::memcpy(&d, dst + i, sizeof d);
        std::memcpy(&k, keep + i, sizeof k);
        Words16 t = __builtin_convertvector(d, Words16) * __builtin_convertvector(k, Words16) + 0x80;
        t = (t + (t >> 8)) >> 8;
        const Bytes16 r = __builtin_convertvector(t, Bytes16);
        std::memcpy(dst + i, &r, sizeof r);
    }
#endif
    for (; i < count; ++i) dst[i] = multiplyBytes(dst[i], keep[i]);
}

// Where a pixel centre lands in the picture, as placePattern's nearest filter and nudge sample it: the texel
// index, or -1 outside the `texels`. `scale` is texels per pixel.
inline int sampleTexel(int pixel, double origin, double scale, int texels) {
    const double u = std::floor((pixel + 0.5 - origin) * scale + kEdgeNudge);
    return u >= 0 && u < texels ? static_cast<int>(u) : -1;
}

// Stamps larger than this on a side are erased texel by texel rather than kept as a sampling.
constexpr int kMaxSampledSide = 256;
constexpr size_t kSamplingCacheSize = 16;

// How one axis of a stamp's box samples the picture. Positions and origins are exact in doubles, so boxes
// with the same phase (first pixel minus origin), scale and length sample the same texels.
struct AxisSampling {
    double phase = 0, scale = 0;
    int length = 0, texels = 0;
    bool operator==(const AxisSampling&) const = default;
};

}  // namespace

// Erase stamps come by the hundred per touch move; for small pictures cairo's set-up per paint costs more
// than the pixels, so upright DEST_OUT paints are composited here, sampled exactly as placePattern samples
// them. A stroke repeats a handful of samplings of one dot (one per sub-pixel phase), so each is kept as the
// factor every pixel under it is multiplied by, and a stamp is one straight multiply of rows.
class EraseStamps {
public:
    // False when the transform is not upright.
    bool erase(Texture* target, const Texture* source, int x0, int y0, int sw, int sh, AffineTransform m,
               uint8_t opacity);

private:
    struct Sampling {
        RefPtr<Texture> source;  // held, so that its address cannot come back as another picture
        unsigned version = 0;
        int x0 = 0, y0 = 0;
        uint8_t opacity = 0;
        AxisSampling x, y;
        std::vector<uint32_t> keep;              // per pixel of the box, 255 - alpha in every byte
        std::vector<std::pair<int, int>> spans;  // per row, the columns [first, last) that change
        uint64_t lastUse = 0;
    };
    const Sampling& sampling(const Texture* source, int x0, int y0, uint8_t opacity, const AxisSampling& x,
                             double originX, int boxX, const AxisSampling& y, double originY, int boxY);
    void eraseTexels(Texture* target, const Texture* source, int x0, int y0, int px0, int px1, int py0,
                     int py1, const AffineTransform& m, int sw, int sh, uint8_t opacity);

    std::vector<int> columns_, rows_;  // scratch
    std::vector<std::unique_ptr<Sampling>> samplings_;
    uint64_t useCounter_ = 0;
};

bool EraseStamps::erase(Texture* target, const Texture* source, int x0, int y0, int sw, int sh,
                        AffineTransform m, uint8_t opacity) {
    constexpr float eps = 1e-5f;
    if (std::fabs(m.b) > eps || std::fabs(m.c) > eps || !isDrawable(m)) return false;
    if (isPureTranslation(m)) m = AffineTransform::translation(std::round(m.tx), std::round(m.ty));
    const double left = std::min<double>(m.tx, m.tx + m.a * sw),
                 right = std::max<double>(m.tx, m.tx + m.a * sw);
    const double top = std::min<double>(m.ty, m.ty + m.d * sh),
                 bottom = std::max<double>(m.ty, m.ty + m.d * sh);
    const int W = target->getPixelsWide(), H = target->getPixelsHigh();
    // The stamp's box with a pixel of margin, as doubles until it is known to fit an int.
    const double bx0 = std::floor(left) - 1, bx1 = std::ceil(right) + 1;
    const double by0 = std::floor(top) - 1, by1 = std::ceil(bottom) + 1;
    if (bx1 <= 0 || by1 <= 0 || bx0 >= W || by0 >= H) return true;
    const int px0 = static_cast<int>(std::max(0.0, bx0)), px1 = static_cast<int>(std::min<double>(W, bx1));
    const int py0 = static_cast<int>(std::max(0.0, by0)), py1 = static_cast<int>(std::min<double>(H, by1));
    if (px0 >= px1 || py0 >= py1) return true;
    if (bx1 - bx0 > kMaxSampledSide || by1 - by0 > kMaxSampledSide) {
        eraseTexels(target, source, x0, y0, px0, px1, py0, py1, m, sw, sh, opacity);
        return true;
    }
    // The whole box is sampled (not only its part on the target), so one sampling serves every position.
    const int qx0 = static_cast<int>(bx0), qx1 = static_cast<int>(bx1);
    const int qy0 = static_cast<int>(by0), qy1 = static_cast<int>(by1);
    const AxisSampling ax{qx0 - static_cast<double>(m.tx), 1.0 / m.a, qx1 - qx0, sw};
    const AxisSampling ay{qy0 - static_cast<double>(m.ty), 1.0 / m.d, qy1 - qy0, sh};
    const Sampling& s = sampling(source, x0, y0, opacity, ax, m.tx, qx0, ay, m.ty, qy0);

    const int c0 = px0 - qx0, c1 = px1 - qx0;
    for (int py = py0; py < py1; ++py) {
        const int r = py - qy0;
        const int first = std::max(s.spans[r].first, c0), last = std::min(s.spans[r].second, c1);
        if (first >= last) continue;
        multiplyRow(target->data() + static_cast<size_t>(py) * W + qx0 + first,
                    s.keep.data() + static_cast<size_t>(r) * ax.length + first, last - first);
    }
    return true;
}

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
    s->source = const_cast<Texture*>(source);
    s->version = source->getVersion();
    s->x0 = x0, s->y0 = y0, s->opacity = opacity, s->x = x, s->y = y;
    columns_.resize(static_cast<size_t>(x.length));
    for (int c = 0; c < x.length; ++c) columns_[c] = sampleTexel(boxX + c, originX, x.scale, x.texels);
    s->keep.assign(static_cast<size_t>(x.length) * y.length, 0xffffffffu);
    s->spans.assign(static_cast<size_t>(y.length), {0, 0});
    const int stride = source->getPixelsWide();
    for (int r = 0; r < y.length; ++r) {
        const int v = sampleTexel(boxY + r, originY, y.scale, y.texels);
        if (v < 0) continue;
        const uint32_t* srcRow = source->data() + static_cast<size_t>(v + y0) * stride + x0;
        uint32_t* keepRow = s->keep.data() + static_cast<size_t>(r) * x.length;
        int first = x.length, last = 0;
        for (int c = 0; c < x.length; ++c) {
            if (columns_[c] < 0) continue;
            uint32_t a = srcRow[columns_[c]] >> 24;
            if (opacity != 255) a = mulUn8(a, opacity);
            if (a == 0) continue;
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

void EraseStamps::eraseTexels(Texture* target, const Texture* source, int x0, int y0, int px0, int px1,
                              int py0, int py1, const AffineTransform& m, int sw, int sh, uint8_t opacity) {
    columns_.resize(static_cast<size_t>(px1 - px0));
    for (int px = px0; px < px1; ++px) columns_[px - px0] = sampleTexel(px, m.tx, 1.0 / m.a, sw);
    const int W = target->getPixelsWide(), stride = source->getPixelsWide();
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
            if (a != 0) dstRow[px] = multiplyBytes(dstRow[px], 255 - a);
        }
    }
}

// The frame being recorded, and the opacity masks of the pictures that may hide others.
struct CairoRenderer::Occlusion {
    FrameRecording frame;
    OpaqueTileCache masks;
    std::vector<PixelBox> scratch;
    bool recording = false;
    bool replaying = false;
};

CairoRenderer::CairoRenderer() = default;

CairoRenderer::CairoRenderer(int frameWidth, int frameHeight) {
    setFrameSize(frameWidth, frameHeight);
}

CairoRenderer::~CairoRenderer() {
    while (!targets_.empty()) popTarget();
}

void CairoRenderer::fillTexture(Texture* texture, const Rgba& color) {
    if (!texture) return;
    const size_t count = static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh();
    std::fill_n(texture->data(), count, premultiplied(color));
    texture->markChanged();
}

CairoRenderer::Target* CairoRenderer::current() const {
    return targets_.empty() ? nullptr : targets_.back().get();
}

void CairoRenderer::pushTarget(Texture* texture) {
    auto target = std::make_unique<Target>();
    target->texture = texture;
    target->surface = wrapPixels(texture, 0, 0, texture->getPixelsWide(), texture->getPixelsHigh());
    target->cr = cairo_create(target->surface);
    targets_.push_back(std::move(target));
}

void CairoRenderer::settleTarget(Target* t) {
    if (!t->clearPending) return;
    t->clearPending = false;
    cairo_surface_flush(t->surface);
    fillTexture(t->texture.get(), t->clearColor);
    cairo_surface_mark_dirty(t->surface);
}

void CairoRenderer::popTarget() {
    Target* t = current();
    if (!t) return;
    settleTarget(t);
    while (t->clipDepth > 0) {
        cairo_restore(t->cr);
        --t->clipDepth;
    }
    cairo_destroy(t->cr);
    cairo_surface_flush(t->surface);
    cairo_surface_destroy(t->surface);
    t->texture->markChanged();
    targets_.pop_back();
}

void CairoRenderer::noteUnknownBlend(const BlendFunc& blend) {
    if (loggedBlends_.insert({blend.src, blend.dst}).second) {
        log("Renderer: blend function (0x%x, 0x%x) is not supported; drawn as normal blending", blend.src,
            blend.dst);
    }
}

void CairoRenderer::drawTexture(const TextureDraw& draw) {
    if (recordingFrame()) {
        occlusion_->frame.add(FrameRecording::TextureCmd{draw, const_cast<Texture*>(draw.texture)});
        return;
    }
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
    // Source rects are whole texels; clamp them to the picture.
    const int x0 =
        std::clamp(static_cast<int>(std::lround(draw.source.getMinX())), 0, texture->getPixelsWide());
    const int y0 =
        std::clamp(static_cast<int>(std::lround(draw.source.getMinY())), 0, texture->getPixelsHigh());
    const int x1 =
        std::clamp(static_cast<int>(std::lround(draw.source.getMaxX())), x0, texture->getPixelsWide());
    const int y1 =
        std::clamp(static_cast<int>(std::lround(draw.source.getMaxY())), y0, texture->getPixelsHigh());
    const int sw = x1 - x0, sh = y1 - y0;
    if (sw <= 0 || sh <= 0) return;

    // Texels (y down) onto the destination rect (y up), mirrored per flip.
    const float sx = draw.size.width / static_cast<float>(sw), sy = draw.size.height / static_cast<float>(sh);
    const AffineTransform texelToNode{draw.flipX ? -sx : sx,
                                      0.f,
                                      0.f,
                                      draw.flipY ? sy : -sy,
                                      draw.flipX ? draw.size.width : 0.f,
                                      draw.flipY ? 0.f : draw.size.height};

    cairo_operator_t op;
    if (!findOperator(draw.blend, op)) noteUnknownBlend(draw.blend);
    const AffineTransform texelToTarget = draw.transform * texelToNode;
    const bool opaque = isOpaquePicture(texture);
    if (t->isFrame && framePending()) {
        if (op == CAIRO_OPERATOR_OVER && opaque && draw.opacity == 255 && t->clipDepth == 0 &&
            coversTarget(texelToTarget, sw, sh, t->texture->getPixelsWide(), t->texture->getPixelsHigh())) {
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
            coversTarget(texelToTarget, sw, sh, t->texture->getPixelsWide(), t->texture->getPixelsHigh())) {
            t->clearPending = false;
        } else {
            settleTarget(t);
        }
    }
    if (op == CAIRO_OPERATOR_DEST_OUT && t->clipDepth == 0) {
        // cairo may hold pending drawing of this target: settle it before touching the pixels.
        cairo_surface_flush(t->surface);
        if (!erase_) erase_ = std::make_unique<EraseStamps>();
        if (erase_->erase(t->texture.get(), texture, x0, y0, sw, sh, texelToTarget, draw.opacity)) {
            cairo_surface_mark_dirty(t->surface);
            return;
        }
    }
    paintPicture(t, texture, x0, y0, sw, sh, texelToTarget, op, draw.opacity, opaque);
}

void CairoRenderer::paintPicture(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                                 const AffineTransform& texelToTarget, int op, uint8_t opacity, bool opaque) {
    cairo_surface_t* surface = wrapPixels(texture, x0, y0, sw, sh, opaque);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    if (placePattern(pattern, texelToTarget)) {
        cairo_set_operator(t->cr, static_cast<cairo_operator_t>(op));
        cairo_set_source(t->cr, pattern);
        if (opacity == 255) {
            cairo_paint(t->cr);
        } else {
            cairo_paint_with_alpha(t->cr, opacity / 255.0);
        }
        cairo_set_source_rgb(t->cr, 0, 0, 0);  // drops the context's reference to the pattern
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

bool CairoRenderer::isOpaquePicture(const Texture* texture) {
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
        allOpaque(texture->data(), static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh());
    opaque_[texture] = OpaqueEntry{texture->getVersion(), texture->getPath(), opaque};
    return opaque;
}

bool CairoRenderer::framePending() const {
    return frameClearPending_ || static_cast<bool>(pendingCover_);
}

void CairoRenderer::settleFrame() {
    if (!framePending()) return;
    const auto frame =
        std::find_if(targets_.begin(), targets_.end(), [](const auto& t) { return t->isFrame; });
    std::function<void(Target*)> cover = std::move(pendingCover_);
    pendingCover_ = nullptr;
    const bool clear = frameClearPending_;
    frameClearPending_ = false;
    if (frame == targets_.end()) return;
    Target* t = frame->get();
    if (cover) {
        cover(t);
    } else if (clear) {
        cairo_surface_flush(t->surface);
        fillTexture(t->texture.get(), clearColor_);
        cairo_surface_mark_dirty(t->surface);
    }
}

// A gradient drawn once into a picture of its pixel bounds, keyed by everything but its opacity and a
// whole-pixel shift: pixman's gradients cost about 20 times a plain paint, and gradient layers rarely change.
struct CairoRenderer::GradientEntry {
    Size size;
    AffineTransform local;  // node space to the picture's pixels
    Rgba start, end;
    Vec2 vector;
    RefPtr<Texture> picture;
    uint64_t lastUse = 0;

    bool matches(const Size& s, const AffineTransform& l, const Rgba& a, const Rgba& b, const Vec2& v) const {
        return size == s && local.a == l.a && local.b == l.b && local.c == l.c && local.d == l.d &&
               local.tx == l.tx && local.ty == l.ty && start == a && end == b && vector == v;
    }
};

namespace {

constexpr size_t kGradientCacheSize = 4;

// The linear pattern from start (on the side the vector points away from) to end, across the whole rect.
cairo_pattern_t* createGradient(const Size& size, const Rgba& start, const Rgba& end, const Vec2& vector,
                                double alpha) {
    const Vec2 u = vector.getNormalized();
    const Vec2 corners[4] = {{0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    float lo = corners[0].dot(u), hi = lo;
    for (const Vec2& c : corners) {
        lo = std::min(lo, c.dot(u));
        hi = std::max(hi, c.dot(u));
    }
    if (start == end || hi - lo <= 1e-6f) {
        // One colour (or no direction): a solid fill, which cairo does at paint speed.
        return cairo_pattern_create_rgba(start.r / 255.0, start.g / 255.0, start.b / 255.0,
                                         start.a / 255.0 * alpha);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_linear(u.x * lo, u.y * lo, u.x * hi, u.y * hi);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, start.r / 255.0, start.g / 255.0, start.b / 255.0,
                                      start.a / 255.0 * alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, end.r / 255.0, end.g / 255.0, end.b / 255.0,
                                      end.a / 255.0 * alpha);
    return pattern;
}

void fillRect(cairo_t* cr, const Size& size, const AffineTransform& transform, cairo_pattern_t* pattern,
              cairo_operator_t op) {
    cairo_save(cr);
    const cairo_matrix_t m = toCairo(transform);
    cairo_set_matrix(cr, &m);
    cairo_set_operator(cr, op);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void CairoRenderer::drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start,
                                 const Rgba& end, const Vec2& vector, uint8_t opacity,
                                 const BlendFunc& blend) {
    if (recordingFrame()) {
        occlusion_->frame.add(
            FrameRecording::GradientCmd{size, transform, start, end, vector, opacity, blend});
        return;
    }
    Target* t = current();
    if (!t || opacity == 0 || size.width <= 0.f || size.height <= 0.f || !isDrawable(transform)) return;
    cairo_operator_t op;
    if (!findOperator(blend, op)) noteUnknownBlend(blend);

    const Rect bounds = transform.applyToRect({0.f, 0.f, size.width, size.height});
    const double x0 = std::floor(bounds.getMinX()), y0 = std::floor(bounds.getMinY());
    const double w = std::ceil(bounds.getMaxX()) - x0, h = std::ceil(bounds.getMaxY()) - y0;
    const double targetArea = static_cast<double>(t->texture->getPixelsWide()) * t->texture->getPixelsHigh();
    const bool cacheable = !(start == end) && w * h <= 2.0 * targetArea && w <= 16384 && h <= 16384 &&
                           std::fabs(x0) < 1e7 && std::fabs(y0) < 1e7;
    settleTarget(t);
    if (!cacheable) {
        if (t->isFrame) settleFrame();
        cairo_pattern_t* pattern = createGradient(size, start, end, vector, opacity / 255.0);
        fillRect(t->cr, size, transform, pattern, op);
        cairo_pattern_destroy(pattern);
        return;
    }
    const int targetW = t->texture->getPixelsWide(), targetH = t->texture->getPixelsHigh();
    // An upright opaque gradient whose rect holds every pixel of the frame paints each of them solid.
    const bool covers = t->isFrame && op == CAIRO_OPERATOR_OVER && opacity == 255 && start.a == 255 &&
                        end.a == 255 && t->clipDepth == 0 && std::fabs(transform.b) < 1e-5f &&
                        std::fabs(transform.c) < 1e-5f && bounds.getMinX() <= 0.f &&
                        bounds.getMinY() <= 0.f && bounds.getMaxX() >= static_cast<float>(targetW) &&
                        bounds.getMaxY() >= static_cast<float>(targetH);
    if (t->isFrame && !covers) settleFrame();
    const AffineTransform local =
        AffineTransform::translation(static_cast<float>(-x0), static_cast<float>(-y0)) * transform;
    GradientEntry* entry = nullptr;
    for (const auto& e : gradients_) {
        if (e->matches(size, local, start, end, vector)) entry = e.get();
    }
    if (!entry) {
        if (gradients_.size() >= kGradientCacheSize) {
            gradients_.erase(
                std::min_element(gradients_.begin(), gradients_.end(),
                                 [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; }));
        }
        auto created = std::make_unique<GradientEntry>(GradientEntry{
            size, local, start, end, vector, Texture::create(static_cast<int>(w), static_cast<int>(h)), 0});
        cairo_surface_t* surface =
            wrapPixels(created->picture.get(), 0, 0, static_cast<int>(w), static_cast<int>(h));
        cairo_t* cr = cairo_create(surface);
        cairo_pattern_t* pattern = createGradient(size, start, end, vector, 1.0);
        fillRect(cr, size, local, pattern, CAIRO_OPERATOR_SOURCE);
        cairo_pattern_destroy(pattern);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
        entry = created.get();
        gradients_.push_back(std::move(created));
    }
    entry->lastUse = ++useCounter_;
    if (covers && framePending()) {
        frameClearPending_ = false;
        pendingCover_ = [this, keep = entry->picture, x0, y0, w, h](Target* frame) {
            paintPicture(frame, keep.get(), 0, 0, static_cast<int>(w), static_cast<int>(h),
                         AffineTransform::translation(static_cast<float>(x0), static_cast<float>(y0)),
                         CAIRO_OPERATOR_OVER, 255, false);
        };
        return;
    }
    cairo_surface_t* surface =
        wrapPixels(entry->picture.get(), 0, 0, static_cast<int>(w), static_cast<int>(h));
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    if (placePattern(pattern, AffineTransform::translation(static_cast<float>(x0), static_cast<float>(y0)))) {
        cairo_set_operator(t->cr, op);
        cairo_set_source(t->cr, pattern);
        if (opacity == 255) {
            cairo_paint(t->cr);
        } else {
            cairo_paint_with_alpha(t->cr, opacity / 255.0);
        }
        cairo_set_source_rgb(t->cr, 0, 0, 0);
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

void CairoRenderer::drawQuads(const Texture* texture, const std::vector<Quad>& quads,
                              const AffineTransform& transform, uint8_t opacity, const BlendFunc& blend) {
    if (recordingFrame()) {
        occlusion_->frame.add(
            FrameRecording::QuadsCmd{const_cast<Texture*>(texture), quads, transform, opacity, blend});
        return;
    }
    Target* t = current();
    if (!t || quads.empty() || opacity == 0 || !isDrawable(transform)) return;
    if (texture && texture == t->texture.get()) return;
    if (t->isFrame) settleFrame();
    settleTarget(t);
    const bool textured = texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0;
    cairo_operator_t op;
    if (!findOperator(blend, op)) noteUnknownBlend(blend);
    cairo_surface_t* surface = nullptr;
    cairo_pattern_t* mask = nullptr;
    if (textured) {
        surface = wrapPixels(texture, 0, 0, texture->getPixelsWide(), texture->getPixelsHigh());
        mask = cairo_pattern_create_for_surface(surface);
    }
    cairo_set_operator(t->cr, op);
    for (const Quad& q : quads) {
        if (q.size <= 0.f || q.color.a == 0) continue;
        // The texture's alpha shapes the particle; its colour comes from the quad.
        const float rad = q.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        const AffineTransform place = transform * AffineTransform{cs, -sn, sn, cs, q.center.x, q.center.y};
        cairo_set_source_rgba(t->cr, q.color.r / 255.0, q.color.g / 255.0, q.color.b / 255.0,
                              q.color.a / 255.0 * (opacity / 255.0));
        const float half = q.size * 0.5f;
        if (textured) {
            const float w = static_cast<float>(texture->getPixelsWide()),
                        h = static_cast<float>(texture->getPixelsHigh());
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
    if (mask) cairo_pattern_destroy(mask);
    if (surface) cairo_surface_destroy(surface);
}

void CairoRenderer::pushClip(const Rect& rect, const AffineTransform& transform) {
    if (recordingFrame()) {
        occlusion_->frame.add(FrameRecording::PushClipCmd{rect, transform});
        return;
    }
    Target* t = current();
    if (!t) return;
    if (t->isFrame) settleFrame();
    cairo_save(t->cr);
    ++t->clipDepth;
    if (!isDrawable(transform) || rect.size.width <= 0.f || rect.size.height <= 0.f) {
        cairo_rectangle(t->cr, 0, 0, 0, 0);
    } else {
        const cairo_matrix_t m = toCairo(transform);
        cairo_set_matrix(t->cr, &m);
        cairo_rectangle(t->cr, rect.getMinX(), rect.getMinY(), rect.size.width, rect.size.height);
        cairo_identity_matrix(t->cr);
    }
    // Whole-pixel clips stay a cheap region for upright rects and keep bar edges crisp.
    cairo_set_antialias(t->cr, CAIRO_ANTIALIAS_NONE);
    cairo_clip(t->cr);
    cairo_set_antialias(t->cr, CAIRO_ANTIALIAS_DEFAULT);
}

void CairoRenderer::popClip() {
    if (recordingFrame()) {
        occlusion_->frame.add(FrameRecording::PopClipCmd{});
        return;
    }
    Target* t = current();
    if (!t || t->clipDepth == 0) return;
    cairo_restore(t->cr);
    --t->clipDepth;
}

void CairoRenderer::beginTarget(Texture* target, bool clear, const Rgba& clearColor) {
    if (!target) {
        log("Renderer: beginTarget without a texture is ignored");
        return;
    }
    // A picture drawn into the frame so far must be in place before its pixels can change.
    replayFrame();
    settleFrame();
    // The target drawn now may show one of those begun before it.
    for (const auto& t : targets_) settleTarget(t.get());
    pushTarget(target);
    if (clear) {
        current()->clearPending = true;
        current()->clearColor = clearColor;
    }
}

void CairoRenderer::endTarget() {
    Target* t = current();
    if (!t || t->isFrame) {
        log("Renderer: endTarget without a matching beginTarget");
        return;
    }
    popTarget();
}

AffineTransform CairoRenderer::getTargetRootTransform() const {
    const Texture* texture = current() ? current()->texture.get() : framebuffer_.get();
    const float height = texture ? static_cast<float>(texture->getPixelsHigh()) : 0.f;
    return {1.f, 0.f, 0.f, -1.f, 0.f, height};
}

void CairoRenderer::flush() {
    replayFrame();
    settleFrame();
    for (const auto& t : targets_) {
        settleTarget(t.get());
        cairo_surface_flush(t->surface);
        t->texture->markChanged();
    }
}

void CairoRenderer::beginFrame() {
    if (!framebuffer_) {
        if (!loggedNoTarget_) log("Renderer: no frame size set; nothing is drawn");
        loggedNoTarget_ = true;
        return;
    }
    // The clear waits for the first drawing: a picture that covers the whole frame makes it unnecessary.
    pendingCover_ = nullptr;
    frameClearPending_ = true;
    pushTarget(framebuffer_.get());
    current()->isFrame = true;
    hiddenDraws_ = 0;
    if (occlusionCulling_) {
        if (!occlusion_) occlusion_ = std::make_unique<Occlusion>();
        occlusion_->frame.clear();
        occlusion_->recording = true;
    }
}

void CairoRenderer::endFrame() {
    const auto frame =
        std::find_if(targets_.begin(), targets_.end(), [](const auto& t) { return t->isFrame; });
    if (frame == targets_.end()) return;
    while (!current()->isFrame) {
        log("Renderer: a render target begun during the frame was not ended");
        popTarget();
    }
    replayFrame();
    settleFrame();
    popTarget();
    if (occlusion_) occlusion_->masks.prune();
}

bool CairoRenderer::recordingFrame() const {
    return occlusion_ && occlusion_->recording && !occlusion_->replaying && current() && current()->isFrame;
}

void CairoRenderer::replayFrame() {
    if (!occlusion_ || !occlusion_->recording) return;
    Occlusion& o = *occlusion_;
    o.recording = false;
    const auto frame =
        std::find_if(targets_.begin(), targets_.end(), [](const auto& t) { return t->isFrame; });
    if (o.frame.empty() || frame == targets_.end()) {
        o.frame.clear();
        return;
    }
    Target* t = frame->get();
    Texture* pixels = t->texture.get();
    const FrameRecording::Plan plan =
        o.frame.plan(pixels->getPixelsWide(), pixels->getPixelsHigh(), o.masks, pixels);
    o.replaying = true;
    if (plan.anyCovered && frameClearPending_) {
        // The clear too only where nothing hides it.
        frameClearPending_ = false;
        cairo_surface_flush(t->surface);
        const uint32_t word = premultiplied(clearColor_);
        for (const PixelBox& box : plan.clearShown) {
            for (int y = box.y0; y < box.y1; ++y)
                std::fill_n(pixels->data() + static_cast<size_t>(y) * pixels->getPixelsWide() + box.x0,
                            box.x1 - box.x0, word);
        }
        cairo_surface_mark_dirty(t->surface);
    }
    const auto draw = [this](const FrameRecording::Command& command) {
        if (const auto* c = std::get_if<FrameRecording::TextureCmd>(&command)) {
            drawTexture(c->draw);
        } else if (const auto* g = std::get_if<FrameRecording::GradientCmd>(&command)) {
            drawGradient(g->size, g->transform, g->start, g->end, g->vector, g->opacity, g->blend);
        } else if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&command)) {
            drawQuads(q->texture.get(), q->quads, q->transform, q->opacity, q->blend);
        } else if (const auto* p = std::get_if<FrameRecording::PushClipCmd>(&command)) {
            pushClip(p->rect, p->transform);
        } else {
            popClip();
        }
    };
    const std::vector<FrameRecording::Command>& commands = o.frame.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const FrameRecording::Step& step = plan.steps[i];
        if (step.visibility == CoverageGrid::Visibility::Visible) {
            draw(commands[i]);
            continue;
        }
        ++hiddenDraws_;
        if (step.visibility == CoverageGrid::Visibility::Hidden) continue;
        // A picture still waiting must land whole, not inside this draw's clip.
        settleFrame();
        cairo_save(t->cr);
        ++t->clipDepth;
        for (const PixelBox& box : step.shown)
            cairo_rectangle(t->cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        cairo_clip(t->cr);
        draw(commands[i]);
        cairo_restore(t->cr);
        --t->clipDepth;
    }
    o.replaying = false;
    o.frame.clear();
}

void CairoRenderer::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Renderer: frame size %dx%d refused", width, height);
        return;
    }
    if (framebuffer_ && framebuffer_->getPixelsWide() == width && framebuffer_->getPixelsHigh() == height)
        return;
    if (std::any_of(targets_.begin(), targets_.end(), [](const auto& t) { return t->isFrame; })) {
        log("Renderer: the frame size cannot change while a frame is drawn");
        return;
    }
    framebuffer_ = Texture::create(width, height);
    if (framebuffer_) fillTexture(framebuffer_.get(), clearColor_);
}

}  // namespace engine
