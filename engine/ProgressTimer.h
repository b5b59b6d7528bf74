#pragma once
// A bar-type progress timer: shows the part of its sprite given by the percentage, growing from the midpoint
// along the bar change rate.
#include "engine/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // 0..1 in the sprite's content: where the bar starts growing from.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    // Per axis, 1 grows along that axis and 0 leaves it full.
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // The shown part, in the sprite's node space.
    Rect getVisibleRect() const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::BAR;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    float percentage_ = 0.f;
    bool reverse_ = false;
};

}  // namespace engine
