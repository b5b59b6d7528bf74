#pragma once
// The cairo backend of Renderer: draws into premultiplied ARGB32 textures (the framebuffer and render
// targets).
//
// Choices that the interface leaves open:
// - Blend pairs map to operators: (ONE|SRC_ALPHA, ONE_MINUS_SRC_ALPHA) OVER, (ZERO, ONE_MINUS_SRC_ALPHA)
//   DEST_OUT, (SRC_ALPHA|ONE, ONE) ADD; any other pair draws as OVER and is logged once per pair.
// - Pictures are sampled with FAST (nearest) filtering; pure translations are snapped to whole pixels.
// - A sprite's colour tint is not applied (the game tints nothing but particles); quads are tinted.
// - A gradient runs from the start colour on the side the vector points away from to the end colour on the
//   side it points to, spanning the whole rect, so the two extreme corners show the pure colours. Gradients
//   are drawn once into a picture and then painted (a full-screen gradient costs 20 paints).
// - Upright erase stamps outside a clip are composited directly, without cairo's per-paint set-up.
// - Opaque pictures are drawn without blending, and the frame's clear (and any drawing) that an opaque
//   picture or gradient covering the whole frame would hide is skipped.
// - A frame's drawing is recorded and drawn when the frame ends, leaving out what an opaque picture drawn
//   later hides (see Occlusion.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class EraseStamps;

class CairoRenderer final : public Renderer {
public:
    CairoRenderer();
    CairoRenderer(int frameWidth, int frameHeight);
    ~CairoRenderer() override;
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    void drawTexture(const TextureDraw& draw) override;
    void drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start, const Rgba& end,
                      const Vec2& vector, uint8_t opacity, const BlendFunc& blend) override;
    void drawQuads(const Texture* texture, const std::vector<Quad>& quads, const AffineTransform& transform,
                   uint8_t opacity, const BlendFunc& blend) override;
    void pushClip(const Rect& rect, const AffineTransform& transform) override;
    void popClip() override;

    void beginTarget(Texture* target, bool clear, const Rgba& clearColor) override;
    void endTarget() override;
    AffineTransform getTargetRootTransform() const override;
    void flush() override;

    void beginFrame() override;
    void endFrame() override;
    void setFrameSize(int width, int height) override;
    const Texture* getFramebuffer() const override { return framebuffer_.get(); }

    // What each frame starts from (straight colour); opaque black unless set.
    void setClearColor(const Rgba& color) { clearColor_ = color; }
    // Targets begun and not yet ended, the frame included.
    size_t getTargetDepth() const { return targets_.size(); }
    // Leaving out hidden drawing is on unless turned off (which draws every frame exactly as issued).
    void setOcclusionCulling(bool on) { occlusionCulling_ = on; }
    bool isOcclusionCulling() const { return occlusionCulling_; }
    // Draws of the last frame left out or clipped because something drawn later hid them.
    size_t getHiddenDrawCount() const { return hiddenDraws_; }

    // Fills a whole texture with one straight colour (premultiplied on the way in).
    static void fillTexture(Texture* texture, const Rgba& color);

private:
    struct Target;
    struct GradientEntry;
    Target* current() const;
    void pushTarget(Texture* texture);
    void popTarget();
    // Fills a render target with its clear if no drawing has made that unnecessary yet.
    void settleTarget(Target* t);
    void noteUnknownBlend(const BlendFunc& blend);
    void paintPicture(Target* t, const Texture* texture, int x0, int y0, int sw, int sh,
                      const AffineTransform& texelToTarget, int op, uint8_t opacity, bool opaque);
    bool isOpaquePicture(const Texture* texture);
    // The frame's clear, or the one picture that hid everything before it, not yet drawn.
    bool framePending() const;
    void settleFrame();
    struct Occlusion;
    // True while the frame's drawing is being recorded rather than drawn.
    bool recordingFrame() const;
    // Draws what the frame recorded so far, leaving out what is hidden, and draws directly from then on.
    void replayFrame();

    struct OpaqueEntry {
        unsigned version = 0;
        std::string path;
        bool opaque = false;
    };

    RefPtr<Texture> framebuffer_;
    Rgba clearColor_ = Rgba::BLACK;
    std::vector<std::unique_ptr<Target>> targets_;
    std::vector<std::unique_ptr<GradientEntry>> gradients_;
    uint64_t useCounter_ = 0;
    std::unique_ptr<EraseStamps> erase_;  // the upright erase, made on first use
    std::unique_ptr<Occlusion> occlusion_;
    bool occlusionCulling_ = true;
    size_t hiddenDraws_ = 0;
    std::unordered_map<const Texture*, OpaqueEntry> opaque_;
    bool frameClearPending_ = false;
    std::function<void(Target*)> pendingCover_;
    std::set<std::pair<unsigned, unsigned>> loggedBlends_;
    bool loggedNoTarget_ = false;
    bool loggedSelfDraw_ = false;
};

}  // namespace engine
