#pragma once
// Layers: design-sized nodes placed by their bottom-left corner that scale and turn about their centre.
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

class ColorLayer : public Layer {
public:
    static ColorLayer* create();
    static ColorLayer* create(const Rgba& color);
    static ColorLayer* create(const Rgba& color, float width, float height);
    bool init() override;
    bool initWithColor(const Rgba& color, float width, float height);
    void setBlendFunc(const Blend& blend) { blend_ = blend; }
    const Blend& getBlendFunc() const { return blend_; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    Blend blend_ = Blend::Straight;
};

// A linear colour gradient across the layer along a direction vector (normalised when drawn).
class GradientLayer : public ColorLayer {
public:
    static GradientLayer* create(const Rgba& start, const Rgba& end);
    static GradientLayer* create(const Rgba& start, const Rgba& end, const Vec2& vector);
    bool initWithColors(const Rgba& start, const Rgba& end, const Vec2& vector);
    const Rgba& getStartColor() const { return start_; }
    const Rgba& getEndColor() const { return end_; }
    void setStartColor(const Rgba& c) { start_ = c; }
    void setEndColor(const Rgba& c) { end_ = c; }
    const Vec2& getVector() const { return vector_; }
    void setVector(const Vec2& v) { vector_ = v; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    Rgba start_ = Rgba::White;
    Rgba end_ = Rgba::Black;
    Vec2 vector_{0.f, -1.f};
};

}  // namespace engine
