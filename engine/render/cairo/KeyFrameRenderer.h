#pragma once
// A cairo renderer that paints the frame only when asked. Pictures drawn into render textures (covers,
// snapshots) are always drawn, so a scene runs exactly as it does on a screen while frames nobody looks at
// (a contact sheet's tour, a scene settling before a test's key moment) cost next to nothing.
#include <cstdint>
#include <vector>

#include "engine/render/cairo/CairoRenderer.h"

namespace engine {

class KeyFrameRenderer final : public Renderer {
public:
    KeyFrameRenderer() = default;
    KeyFrameRenderer(int width, int height) : cairo_(width, height) {}
    CairoRenderer& cairo() { return cairo_; }
    void setPaintFrames(bool on) { paintFrames_ = on; }

    void drawTexture(const TextureDraw& draw) override {
        if (painting()) cairo_.drawTexture(draw);
    }
    void drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start, const Rgba& end,
                      const Vec2& vector, uint8_t opacity, const Blend& blend) override {
        if (painting()) cairo_.drawGradient(size, transform, start, end, vector, opacity, blend);
    }
    void drawQuads(const Texture* texture, const std::vector<Quad>& quads, const AffineTransform& transform,
                   uint8_t opacity, const Blend& blend) override {
        if (painting()) cairo_.drawQuads(texture, quads, transform, opacity, blend);
    }
    void pushClip(const Rect& rect, const AffineTransform& transform) override {
        if (painting()) cairo_.pushClip(rect, transform);
    }
    void popClip() override {
        if (painting()) cairo_.popClip();
    }
    void beginTarget(Texture* target, bool clear, const Rgba& clearColor) override {
        ++targets_;
        cairo_.beginTarget(target, clear, clearColor);
    }
    void endTarget() override {
        if (targets_ > 0) --targets_;
        cairo_.endTarget();
    }
    AffineTransform getTargetRootTransform() const override { return cairo_.getTargetRootTransform(); }
    void flush() override { cairo_.flush(); }
    void beginFrame() override {
        inFrame_ = true;
        if (paintFrames_) cairo_.beginFrame();
    }
    void endFrame() override {
        if (paintFrames_) cairo_.endFrame();
        inFrame_ = false;
    }
    void setFrameSize(int width, int height) override { cairo_.setFrameSize(width, height); }
    const Texture* getFramebuffer() const override { return cairo_.getFramebuffer(); }

private:
    bool painting() const { return paintFrames_ || !inFrame_ || targets_ > 0; }

    CairoRenderer cairo_;
    bool paintFrames_ = false;
    bool inFrame_ = false;
    int targets_ = 0;
};

}  // namespace engine
