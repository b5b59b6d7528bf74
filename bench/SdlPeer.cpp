#include "bench/SdlPeer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/BenchWorld.h"
#include "bench/Figures.h"
#include "engine/PngWriter.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/render/Renderer.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "engine/render/cairo/Occlusion.h"

namespace bench {

using engine::AffineTransform;
using engine::Rgba;
using engine::Texture;

namespace {

// A zero determinant flattens the picture to a line or a point, which covers no pixels and cannot
// be inverted. The finite checks are needed beside it, because a NaN determinant is also != 0.
bool drawable(const AffineTransform& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && m.a * m.d - m.b * m.c != 0.f;
}

// Our pictures are premultiplied; SDL's blend modes take straight alpha.
uint32_t straight(uint32_t p) {
    const uint32_t a = p >> 24;
    // Alpha 0 has no colour to recover and would divide by zero below; alpha 255 is the same in
    // both forms.
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    // Rounded division: alpha 128 with a channel of 64 gives (64 * 255 + 64) / 128 = 128. The min
    // holds a channel larger than its alpha at 255, so that it cannot spill into its neighbour.
    const auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return a << 24 | un(p >> 16 & 0xff) << 16 | un(p >> 8 & 0xff) << 8 | un(p & 0xff);
}

// The way back from straight(), for comparing SDL's frame with ours: alpha 128 with a channel of
// 128 gives (128 * 128 + 127) / 255 = 64.
uint32_t premultiplied(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | mul(p >> 16 & 0xff) << 16 | mul(p >> 8 & 0xff) << 8 | mul(p & 0xff);
}

// Multiplies two bytes as fractions of 255, to the nearest: 255 leaves the other value as it is,
// and 128 by 128 gives 64.
uint8_t scaled(uint8_t v, uint8_t by) {
    return static_cast<uint8_t>((v * by + 127) / 255);
}

// Null when SDL cannot make the texture, so callers check. ARGB8888 is the layout of the packed a
// << 24 | r << 16 | g << 8 | b words used here, which lets the buffers go up without reordering.
SDL_Texture* makeTexture(SDL_Renderer* renderer, int access, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// "Title, SDL2 software" becomes "Title--SDL2-software.png". The cast matters because isalnum is
// undefined for a negative char; names that differ only in punctuation share a file.
std::string fileNameFor(const std::string& figure) {
    std::string out;
    for (char c : figure) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return out + ".png";
}

}  // namespace

// The draw list of one frame, written as the scene visits it. Nothing is drawn here: the list is what the
// peer replays.
class SdlPeer::Recorder : public engine::Renderer {
public:
    explicit Recorder(SdlPeer& peer) : peer_(peer) {}

    void drawTexture(const engine::TextureDraw& draw) override {
        const Texture* texture = draw.texture;
        if (!texture || draw.opacity == 0 || draw.size.width <= 0.f || draw.size.height <= 0.f) return;
        // A target cannot be the source of its own drawing, so a picture of the innermost open
        // target is left out.
        if (!targets_.empty() && targets_.back() == texture) return;
        // Whole texels, clamped to the picture, as our renderer takes them.
        const engine::TexelPlacement placed = engine::placeTexels(draw);
        if (!placed.valid || !drawable(draw.transform)) return;
        Command c;
        c.blend = blendOf(draw.blend);
        // Erasing is replayed as a multiplication of the ground by the source's colour, so the
        // source has to hold 255 - alpha: an opaque texel multiplies by 0, a transparent one by 1.
        c.source = c.blend == Blend::Erase ? Source::Inverse : Source::Colors;
        // The const is cast away to fit the command's pointer; the replay reads the texture's
        // pixels and version and writes neither.
        c.texture = const_cast<Texture*>(texture);
        c.sx = placed.x0;
        c.sy = placed.y0;
        c.sw = placed.sw;
        c.sh = placed.sh;
        c.place = placed.texelToTarget;
        // Our renderer leaves a sprite's colour out, so the peer does too.
        c.color = {255, 255, 255, draw.opacity};
        peer_.list_.push_back(std::move(c));
    }

    void drawGradient(const engine::Size& size, const AffineTransform& transform, const Rgba& start,
                      const Rgba& end, const engine::Vec2& vector, uint8_t opacity,
                      const engine::Blend& blend) override {
        if (opacity == 0 || size.width <= 0.f || size.height <= 0.f || !drawable(transform)) return;
        const engine::Vec2 u = vector.getNormalized();
        // The node's extent along the gradient's direction: 100 x 200 with a vertical vector gives
        // 200. At zero (no direction) the ramp would divide by zero in gradient(), so such a
        // gradient becomes a plain fill of the start colour.
        const float spread = std::fabs(size.width * u.x) + std::fabs(size.height * u.y);
        Command c;
        c.blend = blendOf(blend);
        if (start == end || spread <= 1e-6f) {
            c.kind = Kind::Fill;
            // A fill's source is the unit square with y down. This stretches it over the node and
            // flips it into the node's y-up space: (0, 0) goes to (0, height) and (1, 1) to
            // (width, 0).
            c.place = transform * AffineTransform{size.width, 0.f, 0.f, -size.height, 0.f, size.height};
            c.color = {start.r, start.g, start.b, scaled(start.a, opacity)};
        } else {
            // Prepared as an SDL game prepares its gradients: an upright one at the pixels it covers (then
            // it is a plain copy), a turned one in node units and placed like any picture.
            AffineTransform local;
            int w = 0, h = 0;
            if (std::fabs(transform.b) < 1e-5f && std::fabs(transform.c) < 1e-5f) {
                // Both edges are rounded and the size is taken between them: a box from 10.4 to
                // 50.6 starts at 10 and is 51 - 10 = 41 pixels wide. `local` then takes node units
                // to pixels of the prepared picture, and `place` only moves that picture to its
                // whole-pixel corner.
                const engine::Rect r = transform.applyToRect({0.f, 0.f, size.width, size.height});
                const float x0 = std::round(r.getMinX()), y0 = std::round(r.getMinY());
                w = static_cast<int>(std::round(r.getMaxX()) - x0);
                h = static_cast<int>(std::round(r.getMaxY()) - y0);
                local = AffineTransform::translation(-x0, -y0) * transform;
                c.place = AffineTransform::translation(x0, y0);
            } else {
                // Rounded up to whole pixels, then `local` stretches to fit: a node 100.5 wide
                // gets 101 pixels at a scale of 101 / 100.5. The inverse in `place` takes the
                // stretch and the y flip out again, so the picture lands on the node's true
                // outline.
                w = static_cast<int>(std::ceil(size.width));
                h = static_cast<int>(std::ceil(size.height));
                local = {static_cast<float>(w) / size.width,   0.f, 0.f,
                         -static_cast<float>(h) / size.height, 0.f, static_cast<float>(h)};
                c.place = transform * local.inverse();
            }
            // Nothing is listed for a gradient that rounds away to no pixels or would need a side
            // over 8192.
            if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
            c.source = Source::Prepared;
            // Made while recording, so that computing its pixels stays out of the timed replay.
            // The command borrows the texture: the peer's cache owns it and does not drop one used
            // in the current recording.
            c.prepared = peer_.gradient(size, local, w, h, start, end, vector);
            if (!c.prepared) return;
            // With both ends opaque every mixed pixel is opaque too, which lets copy() skip
            // blending. The node's opacity is applied as the texture's alpha instead of being
            // baked in, so a fade reuses the same prepared picture.
            c.opaque = start.a == 255 && end.a == 255;
            c.sw = w;
            c.sh = h;
            c.color = {255, 255, 255, opacity};
        }
        peer_.list_.push_back(std::move(c));
    }

    void drawQuads(const Texture* texture, const std::vector<engine::Quad>& quads,
                   const AffineTransform& transform, uint8_t opacity, const engine::Blend& blend) override {
        if (quads.empty() || opacity == 0 || !drawable(transform)) return;
        if (texture && !targets_.empty() && targets_.back() == texture) return;
        const bool textured = texture && texture->pixelWidth() > 0 && texture->pixelHeight() > 0;
        const Blend mode = blendOf(blend);
        for (const engine::Quad& q : quads) {
            if (q.size <= 0.f || q.color.a == 0) continue;
            const float rad = q.rotation * engine::kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
            // The quad's own turn and position are applied first, then the node's transform. A
            // positive rotation is clockwise with y up: at 90 degrees (1, 0) goes to (0, -1).
            const AffineTransform placed =
                transform * AffineTransform{cs, -sn, sn, cs, q.center.x, q.center.y};
            const float half = q.size * 0.5f;
            Command c;
            c.blend = mode;
            c.color = {q.color.r, q.color.g, q.color.b, scaled(q.color.a, opacity)};
            if (textured) {
                const int w = texture->pixelWidth(), h = texture->pixelHeight();
                // A quad takes only the texture's alpha, as white, and gets its colour from the
                // tint in c.color; one picture then serves quads of every colour.
                c.source = mode == Blend::Erase ? Source::Inverse : Source::Alpha;
                c.texture = const_cast<Texture*>(texture);
                c.sw = w;
                c.sh = h;
                // Texels to a square centred on the quad's position: texel (0, 0) goes to (-half,
                // half) and (w, h) to (half, -half), which also turns the rows from y down to y
                // up.
                c.place = placed * AffineTransform{q.size / static_cast<float>(w),  0.f,   0.f,
                                                   -q.size / static_cast<float>(h), -half, half};
            } else {
                c.kind = Kind::Fill;
                c.place = placed * AffineTransform{q.size, 0.f, 0.f, -q.size, -half, half};
            }
            peer_.list_.push_back(std::move(c));
        }
    }

    void pushClip(const engine::Rect& rect, const AffineTransform& transform) override {
        // A clip that cannot be drawn is still listed, without its edges filled in, so that the
        // popClip that follows takes off its own push and not an outer one.
        Command c;
        c.kind = Kind::PushClip;
        if (drawable(transform) && rect.size.width > 0.f && rect.size.height > 0.f) {
            // SDL clips to an upright box of whole pixels, so the transformed rect is taken as
            // left, top, right and bottom, each rounded: 10.4 to 50.6 becomes 10 to 51.
            const engine::Rect r = transform.applyToRect(rect);
            c.clip[0] = static_cast<int>(std::lround(r.getMinX()));
            c.clip[1] = static_cast<int>(std::lround(r.getMinY()));
            c.clip[2] = static_cast<int>(std::lround(r.getMaxX()));
            c.clip[3] = static_cast<int>(std::lround(r.getMaxY()));
        }
        peer_.list_.push_back(std::move(c));
    }
    void popClip() override {
        Command c;
        c.kind = Kind::PopClip;
        peer_.list_.push_back(std::move(c));
    }

    void beginTarget(Texture* target, bool clear, const Rgba& clearColor) override {
        if (!target) return;
        Command c;
        c.kind = Kind::BeginTarget;
        c.texture = target;
        c.clear = clear;
        c.color = clearColor;
        // The version as the scene begins its drawing; the replay compares it with that of the
        // uploaded copy to tell whether SDL's target still holds the same pixels.
        c.version = target->getVersion();
        if (!clear) {
            const size_t n = static_cast<size_t>(target->pixelWidth()) * target->pixelHeight();
            // Drawing over old content needs that content as it stands now. It is copied because
            // the texture may have changed by the time the list is replayed.
            c.seed = std::make_shared<std::vector<uint32_t>>(target->data(), target->data() + n);
        }
        targets_.push_back(target);
        peer_.list_.push_back(std::move(c));
    }
    void endTarget() override {
        if (targets_.empty()) return;
        Command c;
        c.kind = Kind::EndTarget;
        c.texture = targets_.back();
        targets_.pop_back();
        peer_.list_.push_back(std::move(c));
    }
    // From y up to the frame's y down, about the height of the innermost open target, or of the
    // frame when none is open: at a height of 1920, y = 0 goes to 1920 and y = 1920 to 0.
    AffineTransform getTargetRootTransform() const override {
        const float h = targets_.empty() ? static_cast<float>(frameHeight_)
                                         : static_cast<float>(targets_.back()->pixelHeight());
        return {1.f, 0.f, 0.f, -1.f, 0.f, h};
    }
    void flush() override {}
    void beginFrame() override {}
    // Targets the scene left open are closed here, so that the list ends back on the frame.
    void endFrame() override {
        while (!targets_.empty()) endTarget();
    }
    void setFrameSize(int, int height) override { frameHeight_ = height; }
    const Texture* getFramebuffer() const override { return nullptr; }

private:
    static Blend blendOf(const engine::Blend& blend) {
        using namespace engine::gl;
        // Both additive pairs map to one mode: SDL's ADD multiplies the source by its alpha
        // itself, and the pictures go up in straight alpha.
        if (blend.dst == ONE && (blend.src == SRC_ALPHA || blend.src == ONE)) return Blend::Add;
        if (blend.src == ZERO && blend.dst == ONE_MINUS_SRC_ALPHA) return Blend::Erase;
        // Both "normal" pairs, and whatever our renderer too draws as normal blending.
        return Blend::Normal;
    }

    SdlPeer& peer_;
    // The open targets, innermost last. They decide which pictures are skipped as drawn into
    // themselves and which height the root transform flips about.
    std::vector<Texture*> targets_;
    int frameHeight_ = 0;
};

SdlPeer::SdlPeer(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) white_ = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // One check covers all three steps: when the surface or the renderer fails, the white texture
    // is not made either. SDL's message is kept as the reason the figure is skipped.
    if (!white_) {
        error_ = std::string("SDL2 software renderer: ") + SDL_GetError();
        return;
    }
    // One white texel, stretched and tinted, stands for a turned fill, since SDL's rect fill
    // cannot turn.
    const uint32_t opaqueWhite = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &opaqueWhite, 4);
}

// The order matters: destroying the renderer frees the textures still belonging to it, so they go
// first, and the surface it draws into goes last.
SdlPeer::~SdlPeer() {
    for (auto& [key, p] : pictures_) {
        if (p.sdl) SDL_DestroyTexture(p.sdl);
    }
    for (Gradient& g : gradients_) SDL_DestroyTexture(g.sdl);
    if (white_) SDL_DestroyTexture(white_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// SDL's copy takes a rect, an angle about its centre and two flips, not a matrix, so the transform
// is taken apart into those.
SdlPeer::Placement SdlPeer::place(const AffineTransform& m, int sourceW, int sourceH) {
    // The linear part as a rotation times a diagonal scale: the x axis's image gives the angle and width.
    double angle = std::atan2(static_cast<double>(m.b), static_cast<double>(m.a));
    const double sx = std::hypot(static_cast<double>(m.a), static_cast<double>(m.b));
    // The height is the y axis's image measured square to the turned x axis; its part along that
    // axis, a shear, has no counterpart in a rect and an angle. A negative value means the picture
    // is mirrored.
    double sy = -std::sin(angle) * m.c + std::cos(angle) * m.d;
    Placement p;
    p.flipY = sy < 0;
    sy = std::fabs(sy);
    angle *= 180.0 / 3.14159265358979323846;
    // Turning half way round and mirroring the other axis is the same picture.
    if (p.flipY && std::fabs(angle) > 90.0) {
        // A sprite mirrored left to right (a = -1, d = 1) arrives as 180 degrees with flipY; here
        // it becomes 0 degrees with flipX, and copy() can treat it as unturned.
        angle += angle > 0 ? -180.0 : 180.0;
        p.flipY = false;
        p.flipX = true;
    }
    // Float noise is snapped to exactly 0, because copy() tests the angle with == to choose
    // rounding, plain fills and unblended copies.
    p.angle = std::fabs(angle) < 1e-4 ? 0.0 : angle;
    // SDL turns the rect about its own centre, so the unturned rect is laid around the point where
    // the picture's centre lands.
    const engine::Vec2 centre = m.apply({sourceW * 0.5f, sourceH * 0.5f});
    p.w = static_cast<float>(sx * sourceW);
    p.h = static_cast<float>(sy * sourceH);
    p.x = centre.x - p.w * 0.5f;
    p.y = centre.y - p.h * 0.5f;
    return p;
}

void SdlPeer::record() {
    list_.clear();
    if (!ok()) return;
    // Counted before the visit: gradients used in it are stamped with this number, and that stamp
    // protects them from being dropped while the list needs them.
    ++records_;
    engine::SceneManager* manager = engine::SceneManager::instance();
    engine::Scene* scene = manager->runningScene();
    engine::ScreenView* view = manager->getView();
    Recorder recorder(*this);
    recorder.setFrameSize(width_, height_);
    recorder.beginFrame();
    if (scene && view) scene->visit(&recorder, view->getDesignToFrameTransform());
    recorder.endFrame();
    // Pictures seen for the first time are loaded now, as a game loads a scene's textures before it runs.
    for (const Command& c : list_) {
        // Prepared gradients were uploaded during the visit. The rest are kept per texture and
        // form, so one texture drawn as a sprite, as a tinted quad and as an eraser has three
        // entries.
        const bool copy = c.kind == Kind::Copy && c.source != Source::Prepared;
        if ((!copy && c.kind != Kind::BeginTarget) || pictures_.count({c.texture.get(), c.source})) continue;
        Picture& p = pictures_[{c.texture.get(), c.source}];
        p.texture = c.texture;
        // Stamped as just used, so that forgetUnused() counts its age from now.
        p.lastUse = replays_;
        if (c.kind == Kind::BeginTarget) {
            // A cleared target needs none of the pixels it had.
            upload(p, c.source, c.seed ? c.seed->data() : nullptr, c.version, true);
        } else {
            upload(p, c.source, c.texture->data(), c.texture->getVersion(), false);
        }
    }
}

// Brings one picture's SDL texture up to date in the form asked for. The texture is remade when
// its size or kind of access changed, and otherwise reused. Returns false when SDL fails.
bool SdlPeer::upload(Picture& p, Source source, const uint32_t* pixels, unsigned version, bool makeTarget) {
    const int w = p.texture->pixelWidth(), h = p.texture->pixelHeight();
    int oldW = 0, oldH = 0;
    if (p.sdl) SDL_QueryTexture(p.sdl, nullptr, nullptr, &oldW, &oldH);
    if (!p.sdl || p.target != makeTarget || oldW != w || oldH != h) {
        if (p.sdl) SDL_DestroyTexture(p.sdl);
        p.sdl =
            makeTexture(renderer_, makeTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
        p.target = makeTarget;
        if (!p.sdl) return false;
    }
    p.version = version;
    p.opaque = false;
    // Without pixels the texture is made but not filled; this is for a target that is cleared
    // before it is drawn into.
    if (!pixels) return true;
    const size_t n = static_cast<size_t>(w) * h;
    scratch_.resize(n);
    // Ands all the pixels together: the top byte stays 0xff only when every alpha is 255, and a
    // single texel of alpha 254 leaves 0xfe.
    uint32_t opaque = 0xff000000u;
    switch (source) {
        case Source::Colors:
            for (size_t i = 0; i < n; ++i) {
                opaque &= pixels[i];
                scratch_[i] = straight(pixels[i]);
            }
            break;
        case Source::Alpha:
            for (size_t i = 0; i < n; ++i) scratch_[i] = (pixels[i] & 0xff000000u) | 0x00ffffffu;
            break;
        case Source::Inverse:
            // The factor the ground is multiplied by: alpha 200 gives 255 - 200 = 55, stored as
            // 0xff373737.
            for (size_t i = 0; i < n; ++i) scratch_[i] = 0xff000000u | (255 - (pixels[i] >> 24)) * 0x010101u;
            break;
        case Source::Prepared:
            break;
    }
    p.opaque = source == Source::Colors && opaque == 0xff000000u;
    return SDL_UpdateTexture(p.sdl, nullptr, scratch_.data(), w * 4) == 0;
}

// Null when the picture was not loaded or SDL could not make its texture; the callers then leave
// out the drawing.
SdlPeer::Picture* SdlPeer::picture(const Texture* texture, Source source) {
    auto it = pictures_.find({texture, source});
    return it == pictures_.end() || !it->second.sdl ? nullptr : &it->second;
}

// Finds or makes the gradient's picture. All that shapes its pixels is compared exactly, so a
// moving upright gradient is reused when its position within the pixel grid is the same.
SDL_Texture* SdlPeer::gradient(const engine::Size& size, const AffineTransform& local, int w, int h,
                               const Rgba& start, const Rgba& end, const engine::Vec2& vector) {
    for (Gradient& g : gradients_) {
        if (g.size == size && g.w == w && g.h == h && g.local.a == local.a && g.local.b == local.b &&
            g.local.c == local.c && g.local.d == local.d && g.local.tx == local.tx &&
            g.local.ty == local.ty && g.start == start && g.end == end && g.vector == vector) {
            g.lastUse = records_;
            return g.sdl;
        }
    }
    // Kept gradients not drawn in this frame make room; those of this frame are in the list already.
    if (gradients_.size() >= 32) {
        // When all the kept ones belong to this recording, none is dropped and the cache grows
        // past 32.
        auto stale = std::find_if(gradients_.begin(), gradients_.end(),
                                  [this](const Gradient& g) { return g.lastUse != records_; });
        if (stale != gradients_.end()) {
            SDL_DestroyTexture(stale->sdl);
            gradients_.erase(stale);
        }
    }
    const engine::Vec2 u = vector.getNormalized();
    const engine::Vec2 corners[4] = {
        {0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    // The ramp runs between the lowest and highest corner along the direction. For 100 x 200 and
    // (0, -1) the corners give 0 and -200, so the top edge (y = 200) has t = 0, the start colour,
    // and the bottom edge t = 1.
    float lo = corners[0].dot(u), hi = lo;
    for (const engine::Vec2& c : corners) {
        lo = std::min(lo, c.dot(u));
        hi = std::max(hi, c.dot(u));
    }
    const AffineTransform toNode = local.inverse();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    const auto mix = [](uint8_t a, uint8_t b, float t) {
        return static_cast<uint32_t>(std::lround(a + (b - a) * t));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre, taken back to node units, where the direction and the
            // corners are measured.
            const engine::Vec2 node =
                toNode.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float t = std::clamp((node.dot(u) - lo) / (hi - lo), 0.f, 1.f);
            // Mixed channel by channel in straight alpha, the form SDL blends, so these pixels go
            // up without conversion.
            pixels[static_cast<size_t>(y) * w + x] = mix(start.a, end.a, t) << 24 |
                                                     mix(start.r, end.r, t) << 16 |
                                                     mix(start.g, end.g, t) << 8 | mix(start.b, end.b, t);
        }
    }
    SDL_Texture* t = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    gradients_.push_back(Gradient{size, local, w, h, start, end, vector, t, records_});
    return t;
}

void SdlPeer::applyClip() {
    // The first box of a level is its whole target, so a lone box means no clipping.
    const Level& level = levels_.back();
    if (level.clips.size() <= 1) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Box& c = level.clips.back();
    // An empty clip would switch SDL's clipping off; such a level draws nothing (see the copies).
    if (c[2] <= c[0] || c[3] <= c[1]) return;
    const SDL_Rect r{c[0], c[1], c[2] - c[0], c[3] - c[1]};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPeer::copy(const Command& c) {
    // What falls wholly outside the target or the clip is not sent: SDL would still scale and turn it.
    const Box& box = levels_.back().clips.back();
    if (box[2] <= box[0] || box[3] <= box[1]) return;
    // Fills may carry no source size; they count as one texel, the unit square their transform
    // expects.
    const float sw = static_cast<float>(std::max(c.sw, 1)), sh = static_cast<float>(std::max(c.sh, 1));
    const engine::Rect bounds = c.place.applyToRect({0.f, 0.f, sw, sh});
    if (bounds.getMaxX() <= static_cast<float>(box[0]) || bounds.getMinX() >= static_cast<float>(box[2]) ||
        bounds.getMaxY() <= static_cast<float>(box[1]) || bounds.getMinY() >= static_cast<float>(box[3]))
        return;
    SDL_BlendMode mode = c.blend == Blend::Add     ? SDL_BLENDMODE_ADD
                         : c.blend == Blend::Erase ? SDL_BLENDMODE_MOD
                                                   : SDL_BLENDMODE_BLEND;
    if (c.blend == Blend::Erase) ++erasesReplayed_;
    const Placement at = place(c.place, std::max(c.sw, 1), std::max(c.sh, 1));
    SDL_FRect dst{at.x, at.y, at.w, at.h};
    if (at.angle == 0.0) {
        // SDL cuts an unturned rect to whole pixels by truncation; rounding keeps the edges where ours are.
        const float x0 = std::round(at.x), y0 = std::round(at.y);
        // For example x = 10.6 and w = 20.2 give edges at 11 and 31, a width of 20. Neighbours
        // that share an edge round it alike, so no gap opens between them.
        dst = {x0, y0, std::round(at.x + at.w) - x0, std::round(at.y + at.h) - y0};
        if (dst.w <= 0.f || dst.h <= 0.f) return;
    }
    if (c.kind == Kind::Fill && at.angle == 0.0) {
        // An opaque fill looks the same written straight over the ground, and then SDL need not
        // read it.
        SDL_SetRenderDrawBlendMode(
            renderer_, c.color.a == 255 && mode == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : mode);
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_Texture* texture = nullptr;
    SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
    bool opaque = false;
    if (c.kind == Kind::Fill) {
        texture = white_;
        src = {0, 0, 1, 1};
    } else if (c.source == Source::Prepared) {
        texture = c.prepared;
        opaque = c.opaque;
    } else {
        Picture* p = picture(c.texture.get(), c.source);
        if (!p) return;
        // A picture changed since its upload (a render target drawn by the game's update) goes up again.
        if (p->version != c.texture->getVersion()) {
            // Done inside the timed span, since a game on SDL would pay for it as well; the count
            // goes into the figure's note. The picture keeps its kind of access, so the texture is
            // remade only when its size changed.
            upload(*p, c.source, c.texture->data(), c.texture->getVersion(), p->target);
            ++uploadsTimed_;
        }
        p->lastUse = replays_;
        texture = p->sdl;
        opaque = p->opaque;
    }
    // What an SDL game does with an opaque picture that is not turned: copy it without blending.
    if (mode == SDL_BLENDMODE_BLEND && opaque && c.color.a == 255 && at.angle == 0.0)
        mode = SDL_BLENDMODE_NONE;
    // Blend mode, alpha and tint stay with the texture from one draw to the next, so all three are
    // set before every copy.
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureAlphaMod(texture, c.color.a);
    SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    const int flip = (at.flipX ? SDL_FLIP_HORIZONTAL : 0) | (at.flipY ? SDL_FLIP_VERTICAL : 0);
    // A null centre makes SDL turn about the middle of dst, which is how place() laid the rect.
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, at.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Draws the recorded list and returns the milliseconds taken, or 0 when the peer could not be set
// up. The list is left as it is, so it can be replayed again.
double SdlPeer::replay() {
    if (!ok()) return 0;
    const Clock::time_point start = Clock::now();
    ++replays_;
    levels_.assign(1, Level{nullptr, {Box{0, 0, width_, height_}}});
    // SDL keeps its target and clip between calls; both are put back so that a clip left on by the
    // last replay cannot cut this one.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Command& c : list_) {
        switch (c.kind) {
            case Kind::Copy:
            case Kind::Fill:
                copy(c);
                break;
            case Kind::PushClip: {
                const Box& outer = levels_.back().clips.back();
                // Nested clips intersect: 0 to 100 inside 50 to 200 leaves 50 to 100. Clips that
                // do not meet give a right edge left of the left one, which copy() takes as empty.
                levels_.back().clips.push_back({std::max(c.clip[0], outer[0]), std::max(c.clip[1], outer[1]),
                                                std::min(c.clip[2], outer[2]),
                                                std::min(c.clip[3], outer[3])});
                applyClip();
                break;
            }
            case Kind::PopClip:
                // The level's first box stays, since copy() and the next push read the last one.
                if (levels_.back().clips.size() > 1) levels_.back().clips.pop_back();
                applyClip();
                break;
            case Kind::BeginTarget: {
                Picture* p = picture(c.texture.get(), Source::Colors);
                if (!p) {
                    // A target SDL could not make takes its drawing nowhere, up to its end.
                    levels_.push_back(Level{levels_.back().target, {Box{0, 0, 0, 0}}});
                    break;
                }
                // Drawn over what it held, that must be what the game last put there; a cleared one only
                // needs to be a target.
                if (!p->target || (c.seed && p->version != c.version)) {
                    // The seed holds the pixels from when the scene began the target, and its
                    // version goes with them. A cleared target passes no pixels and is remade only
                    // if it was not a target before.
                    upload(*p, Source::Colors, c.seed ? c.seed->data() : nullptr, c.version, true);
                    if (c.seed) ++uploadsTimed_;
                }
                p->lastUse = replays_;
                // The target is switched before its clip and clear colour are set, so that both
                // act on the new target.
                SDL_SetRenderTarget(renderer_, p->sdl);
                levels_.push_back(
                    Level{p->sdl, {Box{0, 0, c.texture->pixelWidth(), c.texture->pixelHeight()}}});
                applyClip();
                if (c.clear) {
                    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderClear(renderer_);
                }
                break;
            }
            case Kind::EndTarget:
                if (levels_.size() > 1) {
                    Picture* p = picture(c.texture.get(), Source::Colors);
                    // SDL's copy has now had the same drawing as the game's texture, so it takes
                    // that version; otherwise the next copy of it would upload the pixels again.
                    // The comparison leaves out the level of a target that could not be made.
                    if (p && levels_.back().target == p->sdl) p->version = c.texture->getVersion();
                    levels_.pop_back();
                    SDL_SetRenderTarget(renderer_, levels_.back().target);
                    applyClip();
                }
                break;
        }
    }
    // SDL may queue its drawing; without the flush, inside the timed span, part of the work would
    // fall outside the figure.
    SDL_RenderFlush(renderer_);
    const double ms = msSince(start);
    // After the clock is read, so that freeing textures is not timed.
    forgetUnused();
    return ms;
}

void SdlPeer::forgetUnused() {
    // Pictures the scene stopped drawing a while ago are let go, as the game would have let them go.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A picture last used in replay 10 is still kept at replay 130 and goes at 131.
        if (it->second.lastUse + 120 < replays_) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

// The last replayed frame in our premultiplied form, row after row without gaps; empty when there
// is no surface. Rows are found by the surface's pitch in bytes, which may be more than width * 4.
std::vector<uint32_t> SdlPeer::framePixels() const {
    std::vector<uint32_t> out;
    if (!surface_) return out;
    out.resize(static_cast<size_t>(width_) * height_);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            static_cast<size_t>(y) * surface_->pitch);
        for (int x = 0; x < width_; ++x) out[static_cast<size_t>(y) * width_ + x] = premultiplied(row[x]);
    }
    SDL_UnlockSurface(surface_);
    return out;
}

PeerFrames::PeerFrames(std::string figure, int width, int height)
    : figure_(std::move(figure)), peer_(width, height) {}

// Takes `count` timed samples, after our own frames have been measured. Needs our last frame still
// in the framebuffer, and `advance` to move the scene on by one frame.
void PeerFrames::sampleApart(size_t count, const std::function<void()>& advance) {
    if (!peer_.ok()) return;
    engine::SceneManager* manager = engine::SceneManager::instance();
    const auto* cairo = dynamic_cast<const engine::CairoRenderer*>(manager->getRenderer());
    // A renderer that is not the Cairo one counts as drawing in part, so that an unknown one is
    // not held against a full redraw.
    partial_ = !cairo || cairo->isDamageTracking();
    sampled_ = true;
    // The first frame is replayed before the scene moves on, so it shows the same moment as our
    // last one and the two can be compared. Its time, with the first use of every picture, is
    // thrown away.
    peer_.record();
    peer_.replay();
    compare();
    const bool drawing = manager->isDrawEveryFrame();
    manager->setDrawEveryFrame(false);
    for (size_t i = 0; i < count; ++i) {
        advance();
        // Recording visits the scene and loads new pictures; only the time replay() returns
        // becomes a sample.
        peer_.record();
        ms_.push_back(peer_.replay());
    }
    manager->setDrawEveryFrame(drawing);
    // Our next frame is drawn against the last one we drew, which the scene has long left.
    if (engine::Renderer* renderer = manager->getRenderer()) renderer->forgetLastFrame();
}

// How far the peer's picture is from ours, and both frames on disk when asked for.
void PeerFrames::compare() {
    meanDifference_ = 0;
    const engine::Renderer* renderer = engine::SceneManager::instance()->getRenderer();
    const Texture* ours = renderer ? renderer->getFramebuffer() : nullptr;
    // Without a framebuffer of the peer's size there is nothing to compare, and the mean
    // difference stays 0.
    if (!ours || ours->pixelWidth() != peer_.width() || ours->pixelHeight() != peer_.height()) return;
    const std::vector<uint32_t> theirs = peer_.framePixels();
    double sum = 0;
    size_t different = 0;
    for (size_t i = 0; i < theirs.size(); ++i) {
        const uint32_t a = ours->data()[i], b = theirs[i];
        int worst = 0;
        // Shifts 0, 8 and 16 are blue, green and red; alpha is left out. A pixel counts as
        // different when its worst channel is off by more than 32.
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 32) ++different;
    }
    // The mean over three channels of every pixel: one pixel off by 30 in a single channel adds 30
    // to the sum and 10 to that pixel's mean.
    meanDifference_ = sum / (3.0 * static_cast<double>(theirs.size()));
    shareDifferent_ = static_cast<double>(different) / static_cast<double>(theirs.size());
    if (const char* dir = std::getenv("ZB_BENCH_PEER_PNG"); dir && *dir) {
        // The error code overload does not throw, so a folder that cannot be made does not stop
        // the run.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string base = std::string(dir) + "/";
        engine::writePngFile(base + fileNameFor(figure_), ours->data(), peer_.width(), peer_.height(),
                             peer_.width());
        engine::writePngFile(base + fileNameFor(figure_ + ", SDL2 software"), theirs.data(), peer_.width(),
                             peer_.height(), peer_.width());
    }
}

// Records the samples under the peer's name, with a note on how they compare, and ties our figure
// to them. Called after sampleApart(); a peer that could not be set up is recorded as skipped, and
// ours gets no relative budget.
void PeerFrames::finish(Figure& ours) {
    const std::string name = figure_ + ", SDL2 software";
    if (!peer_.ok()) {
        recordSkipped(name, peer_.error());
        return;
    }
    // A frame drawn in part is no match for a full redraw: it would pass however slow our full redraw is.
    const bool held = heldAgainstOurs();
    if (held) {
        // Our median may be at most 1.0 times the peer's, that is, no slower.
        ours.relativeTo = name;
        ours.relativeFactor = 1.0;
    }
    // Copied, and `ours` finished with, before record() puts in another figure: a reference to a
    // stored figure may not outlast an addition.
    const std::string floor = ours.floor;
    Figure& f = record(name, ms_, floor);
    char note[200];
    std::snprintf(note, sizeof note,
                  "replay only, timed apart from ours; %zu uploads of changed pictures timed; "
                  "%.1f/255 from ours per channel, %.1f%% of pixels by >32",
                  peer_.uploadsTimed(), meanDifference_, 100.0 * shareDifferent_);
    f.note = note;
    if (peer_.erasesReplayed() > 0) f.note += "; erase drawn as darkening (MOD)";
    if (!held) f.note += "; not held against ours, which were drawn in part";
}

// Null for every frame size but 1080 x 1920, so callers check before they sample.
std::unique_ptr<PeerFrames> peerFor(const std::string& figure, int width, int height) {
    if (width != 1080 || height != 1920) return nullptr;
    return std::make_unique<PeerFrames>(figure, width, height);
}

}  // namespace bench
