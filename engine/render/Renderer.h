#pragma once
// What a drawing backend must supply. Nodes describe what they draw with these few primitives; the cairo
// backend is the one we build, and the interface keeps a GPU backend possible.
//
// Transforms map node space (design units, y up) to the pixels of the current target (y down).
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Texture;

struct TextureDraw {
    const Texture* texture = nullptr;
    Rect source;  // in texture pixels, y down
    Size size;    // the destination rect (0, 0, size) in node space
    AffineTransform transform;
    uint8_t opacity = 255;
    Rgb color = Rgb::White;
    Blend blend = Blend::Premultiplied;
    bool flipX = false;
    bool flipY = false;
};

// One textured, tinted, rotated square; particles draw many at once.
struct Quad {
    Vec2 center;           // in node space
    float size = 0.f;      // edge length in node units
    float rotation = 0.f;  // degrees, clockwise
    Rgba color;            // straight (not premultiplied) colour and alpha
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void drawTexture(const TextureDraw& draw) = 0;
    // Fills (0, 0, size) in node space with a linear gradient along `vector` (node space, normalised here).
    virtual void drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start,
                              const Rgba& end, const Vec2& vector, uint8_t opacity, const Blend& blend) = 0;
    virtual void drawQuads(const Texture* texture, const std::vector<Quad>& quads,
                           const AffineTransform& transform, uint8_t opacity, const Blend& blend) = 0;
    // Intersects the clip with a node-space rect until the matching pop.
    virtual void pushClip(const Rect& rect, const AffineTransform& transform) = 0;
    virtual void popClip() = 0;

    // Redirects drawing into a texture until the matching end; the root transform maps design units one to
    // one onto its pixels. Targets nest.
    virtual void beginTarget(Texture* target, bool clear, const Rgba& clearColor) = 0;
    virtual void endTarget() = 0;
    // The transform that maps the current target's root space (design units, y up) to its pixels.
    virtual AffineTransform getTargetRootTransform() const = 0;
    // Makes sure every drawing issued so far has reached its pixels.
    virtual void flush() = 0;

    // Draws a whole frame into the framebuffer, which has the window's size in pixels.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    virtual void setFrameSize(int width, int height) = 0;
    virtual const Texture* getFramebuffer() const = 0;
    // The scene on screen was replaced: what the renderer keeps for frames to come of pictures the last frame
    // did not draw goes now, so that the texture cache can let those pictures go with the scene.
    virtual void releaseUndrawnPictures() {}
    // The next frame is drawn whole: the screen no longer shows the last frame drawn.
    virtual void forgetLastFrame() {}
};

}  // namespace engine
