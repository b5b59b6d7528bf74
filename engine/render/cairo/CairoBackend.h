#pragma once
// The cairo backend: draws what it is handed into premultiplied ARGB32 textures (the framebuffer and render
// targets), at once. CairoRenderer is its front end, which queues a frame's drawing first. Engine-internal.
//
// Choices that the Renderer interface leaves open are listed in CairoRenderer.h.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/render/cairo/GradientCache.h"
#include "engine/render/cairo/Occlusion.h"
#include "engine/render/cairo/ScaledSampler.h"

namespace engine {

class EraseStamps;

class CairoBackend {
public:
    CairoBackend();
    ~CairoBackend();
    CairoBackend(const CairoBackend&) = delete;
    CairoBackend& operator=(const CairoBackend&) = delete;

    void drawTexture(const TextureDraw& draw);
    void drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start, const Rgba& end,
                      const Vec2& vector, uint8_t opacity, const Blend& blend);
    void drawQuads(const Texture* texture, const std::vector<Quad>& quads, const AffineTransform& transform,
                   uint8_t opacity, const Blend& blend);
    void pushClip(const Rect& rect, const AffineTransform& transform);
    void popClip();

    void beginTarget(Texture* target, bool clear, const Rgba& clearColor);
    void endTarget();
    AffineTransform getTargetRootTransform() const;
    void flush();

    // False (logged once) without a frame size: nothing is drawn then.
    bool beginFrame();
    // Lets go of the gradient pictures the last frame did not draw (its scene was left).
    void releaseUndrawnGradients() { gradients_.releaseUnusedSinceMark(); }
    // The frame's texture while a frame is drawn, else null.
    Texture* frameTexture() const;
    // Ends render targets left begun inside the frame (logged), so the frame is the current target again.
    void endTargetsAboveFrame();
    // Puts what is still pending in place and ends the frame.
    void endFrame();
    void setFrameSize(int width, int height);
    const Texture* getFramebuffer() const { return framebuffer_.get(); }

    // The frame's clear, when it still waits, drawn only into these boxes (the rest is hidden).
    void clearFrameIn(const std::vector<PixelBox>& boxes);
    // The frame's clear, or the one picture that hid everything before it, drawn now if it still waits.
    void settleFrame();
    // The frame keeps what it showed except in these boxes, which are cleared and clipped to (until
    // popPixelClip) for drawing again; with no boxes the frame stays as it is. Given `shown` (the parts of
    // the frame no opaque picture of it hides), the clear is drawn only there.
    void redrawOnly(const std::vector<PixelBox>& boxes, const std::vector<PixelBox>* shown = nullptr);
    // The frame's pixels in `boxes` start as `under`'s (a picture of the frame's size), in place of the
    // clear; the rest are left as they are.
    void startFrameFrom(const Texture* under, const std::vector<PixelBox>& boxes);
    // Clips the frame to the union of the boxes until popPixelClip.
    void pushPixelClip(const std::vector<PixelBox>& boxes);
    void popPixelClip();

    void setClearColor(const Rgba& color) { clearColor_ = color; }
    // How scaled or turned pictures are sampled (bilinear unless set; the best filter for references).
    void setPictureFilter(cairo_filter_t filter) { pictureFilter_ = filter; }
    // The renderer's masks of its pictures' tiles: a large scaled picture skips its wholly clear ones.
    void setTileMasks(OpaqueTileCache* masks) { masks_ = masks; }
    size_t getTargetDepth() const { return targets_.size(); }

    static void fillTexture(Texture* texture, const Rgba& color);

private:
    struct Target;
    Target* current() const;
    Target* frameTarget() const;
    void pushTarget(Texture* texture);
    void popTarget();
    // Fills a render target with its clear if no drawing has made that unnecessary yet.
    void settleTarget(Target* t);
    void noteUnknownBlend(const Blend& blend);
    void paintPicture(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                      const AffineTransform& texelToTarget, int op, uint8_t opacity, bool opaque);
    // A picture placed by a whole-pixel translation, copied through pixman in whole-pixel clip boxes; false
    // (nothing drawn) inside a turned clip.
    bool compositeCopy(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                       const AffineTransform& texelToTarget, int op, uint8_t opacity, bool opaque);
    // A scaled or turned picture drawn through pixman with bilinear filtering, in whole-pixel clip boxes;
    // false (nothing drawn) when the clip is not such boxes.
    bool compositeFiltered(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                           const AffineTransform& texelToTarget, int op, uint8_t opacity, bool opaque);
    // Pushes a clip to `boxes` within what the clip before let through (a turned one is given to cairo too).
    void pushRegion(Target* t, const std::vector<PixelBox>& boxes, bool turnedClip);
    void popRegion(Target* t);
    // What the clip lets through, as boxes (the whole target without a clip).
    const std::vector<PixelBox>& clipRegion(Target* t) const;
    // Paints through cairo once per clip box meeting `bounds` (the pixels the paint may touch).
    void paintClipped(Target* t, const PixelBox& bounds, const std::function<void()>& paint);
    // Particles drawn through pixman, each a solid colour through the picture's alpha, bilinear.
    void compositeQuads(Target* t, const Texture* texture, const std::vector<Quad>& quads,
                        const AffineTransform& transform, int op, uint8_t opacity);
    // Marks the pixels drawn into a target as changed.
    void noteTouched(Target* t);
    bool isOpaquePicture(const Texture* texture);
    bool framePending() const;

    struct OpaqueEntry {
        unsigned version = 0;
        std::string path;
        bool opaque = false;
    };

    RefPtr<Texture> framebuffer_;
    std::vector<uint32_t> scratch_;  // a turned or scaled picture, sampled whole
    ScaledSampler scaled_;
    Rgba clearColor_ = Rgba::Black;
    cairo_filter_t pictureFilter_ = CAIRO_FILTER_BILINEAR;
    OpaqueTileCache* masks_ = nullptr;
    std::vector<std::unique_ptr<Target>> targets_;
    GradientCache gradients_;
    std::unique_ptr<EraseStamps> erase_;  // the upright erase, made on first use
    std::unordered_map<const Texture*, OpaqueEntry> opaque_;
    bool frameClearPending_ = false;
    std::function<void(Target*)> pendingCover_;
    std::set<std::pair<unsigned, unsigned>> loggedBlends_;
    bool loggedNoTarget_ = false;
    bool loggedSelfDraw_ = false;
};

}  // namespace engine
