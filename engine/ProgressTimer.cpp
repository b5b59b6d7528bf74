/*
 * Draws the part of a sprite that a percentage uncovers, by clipping rather than by cutting the
 * picture. The sprite is held by reference and not added as a child, so draw() reads its texture,
 * colour and flips afresh and places them with this node's transform. getVisibleRect() supplies
 * the clip.
 */
#include "engine/ProgressTimer.h"

#include "engine/Texture.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return make<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    sprite_ = sprite;
    setAnchor(Vec2::Centre);
    // A null sprite is accepted: the node gets zero size and draw() returns early.
    setSize(sprite ? sprite->size() : Size::Zero);
    return true;
}

// Defined here because releasing the RefPtr needs the complete Sprite type, which the header only
// forward-declares.
ProgressTimer::~ProgressTimer() = default;

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.f, 100.f);
}

Rect ProgressTimer::getVisibleRect() const {
    if (!sprite_) return Rect::Zero;
    const Size size = sprite_->size();
    const float shown = percentage_ / 100.f;
    // Per axis: the shown fraction grows out of the midpoint, splitting in the midpoint's proportion, so
    // midpoint 0 grows from the low edge, 1 from the high edge and 0.5 from the middle outwards.
    const auto span = [shown](float midpoint, float rate, bool reverse) {
        const float m = std::clamp(reverse ? 1.f - midpoint : midpoint, 0.f, 1.f);
        const float r = std::clamp(rate, 0.f, 1.f);
        // Rate 0 gives 1, the full axis, at any percentage. With rate 1, midpoint 0.5 and 40
        // percent, fraction is 0.4 and the span runs from 0.3 to 0.7.
        const float fraction = 1.f - r * (1.f - shown);
        return std::pair<float, float>{m * (1.f - fraction), m + (1.f - m) * fraction};
    };
    const auto [x0, x1] = span(midpoint_.x, barChangeRate_.x, reverse_);
    const auto [y0, y1] = span(midpoint_.y, barChangeRate_.y, reverse_);
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->getTexture()) return;
    if (type_ == Type::RADIAL) {
        // Kept in the process state, so resetProcessState() lets the line be logged again.
        bool& logged = processState().loggedRadialTimer;
        if (!logged) log("ProgressTimer: radial timers are drawn as bars");
        logged = true;
    }
    const Rect visible = getVisibleRect();
    // Leaving before pushClip() keeps pushes and pops paired.
    if (visible.size.width <= 0.f || visible.size.height <= 0.f) return;
    TextureDraw d;
    d.texture = sprite_->getTexture();
    d.source = d.texture ? d.texture->contentToPixels(sprite_->getTextureRect()) : sprite_->getTextureRect();
    d.size = sprite_->size();
    d.transform = nodeToWorld;
    d.opacity = static_cast<uint8_t>(shownOpacity() * sprite_->getOpacity() / 255);
    d.color = sprite_->getColor();
    d.blend = sprite_->getBlendFunc();
    d.flipX = sprite_->isFlippedX();
    d.flipY = sprite_->isFlippedY();
    renderer->pushClip(visible, nodeToWorld);
    renderer->drawTexture(d);
    renderer->popClip();
}

}  // namespace engine
