#pragma once
// An off-screen RGBA8 pixel buffer that nodes can be drawn into, shown in the scene through its sprite.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    // depthStencilFormat is recorded (0 or gl::DEPTH24_STENCIL8); drawing here has no use for it.
    static RenderTexture* create(int width, int height, unsigned depthStencilFormat = 0);
    using Node::init;
    bool init(int width, int height, unsigned depthStencilFormat);
    ~RenderTexture() override;

    void begin();
    void beginCleared(float r, float g, float b, float a);
    // Node::visit() with no arguments draws a node (and its children) with its own node-to-parent transform
    // into the texture that is begun.
    void end();
    // Clears to a colour at once (outside begin/end).
    void clear(float r, float g, float b, float a);

    // Saves as PNG (alpha kept) in the writable directory, written after the next frame renders and encoded
    // off the main thread; the call-back runs on the main thread once the file exists (or failed: empty
    // path).
    bool saveToFile(const std::string& fileName,
                    std::function<void(RenderTexture*, const std::string&)> done = {});

    // Saves the picture as it is now, stretched over width x height pixels (see stretchPixels), as PNG (alpha
    // kept) in the writable directory. The pixels are copied at once, so the texture may be drawn into again
    // straight away; stretching and encoding run on the encoder thread while the next frames render. The
    // call-back is as for saveToFile; the save keeps the render texture until then.
    bool saveStretchedToFile(const std::string& fileName, int width, int height,
                             std::function<void(RenderTexture*, const std::string&)> done = {});

    // A save to that file (a name in the writable directory) was asked for and is not finished yet: until
    // then the file is missing, old, or being replaced.
    static bool isSavePending(const std::string& fileName);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const;
    unsigned getDepthStencilFormat() const { return depthStencilFormat_; }
    bool isDrawing() const { return drawing_; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

private:
    Sprite* sprite_ = nullptr;
    unsigned depthStencilFormat_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
