#pragma once
// Layers: design-sized nodes placed by their bottom-left corner that scale and turn about their centre.
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

// A linear colour gradient across the layer along a direction vector (normalised when drawn).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);
    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& vector);
    const Color4B& getStartColor() const { return start_; }
    const Color4B& getEndColor() const { return end_; }
    void setStartColor(const Color4B& c) { start_ = c; }
    void setEndColor(const Color4B& c) { end_ = c; }
    const Vec2& getVector() const { return vector_; }
    void setVector(const Vec2& v) { vector_ = v; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    Color4B start_ = Color4B::WHITE;
    Color4B end_ = Color4B::BLACK;
    Vec2 vector_{0.f, -1.f};
};

}  // namespace engine
