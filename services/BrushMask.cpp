/*
 * Keeps an off-screen picture over a scene and edits it as the finger moves: a refresh fills it,
 * stamps change it along the path, and counting measures progress separately from the drawing. If
 * the cover could not be created, stamping and clearing do nothing, yet counting and completion
 * still work. The cover is held by a plain pointer, so it is usable only as long as the scene
 * keeps it.
 */
#include "services/BrushMask.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

// The threshold stays at its default 0, so a trail step only counts until setThreshold gives it a
// goal.
BrushMask::Config BrushMask::trailConfig() {
    Config config;
    config.stampImage = "DummyDraw.png";
    config.stampScale = 1.f;
    config.stampAnchor = engine::Vec2::Centre;
    config.stampBlend = engine::Blend::Premultiplied;
    config.offset = engine::Vec2::Zero;
    return config;
}

BrushMask::BrushMask(engine::Node* scene, const Config& config) : scene_(scene), config_(config) {
    cover_ = engine::RenderTexture::create(640, 1136, config_.depthStencil);
    if (!cover_) {
        engine::log("BrushMask: the cover could not be made; rubbing shows the result at once");
        return;
    }
    // Starts transparent, so a cover not yet in use shows nothing.
    cover_->setPosition(320.f, 568.f);
    if (scene_) scene_->addChild(cover_, config_.coverZOrder);
}

// The scene owns the cover; only the stamp sprite is ours.
BrushMask::~BrushMask() = default;

engine::Sprite* BrushMask::stampSprite() {
    if (!stamp_) stamp_ = engine::Sprite::create(config_.stampImage);
    engine::Sprite* sprite = stamp_.get();
    sprite->setScale(config_.stampScale);
    sprite->setAnchor(config_.stampAnchor);
    sprite->setBlendFunc(config_.stampBlend);
    return sprite;
}

void BrushMask::refresh(const std::vector<engine::Node*>& nodes, const std::function<void()>& showResult) {
    if (!cover_) {
        if (showResult) showResult();
        return;
    }
    cover_->beginCleared(0.f, 0.f, 0.f, 0.f);
    const float scaleX = scene_ ? scene_->getScaleX() : 1.f;
    const float scaleY = scene_ ? scene_->getScaleY() : 1.f;
    // The snapshot is taken in design units; the scene's fitting scale shows it aligned with the live nodes.
    if (scene_) scene_->setScale(1.f);
    for (engine::Node* node : nodes) {
        if (node) node->visit();
    }
    // Runs after the nodes are drawn, so the snapshot still holds the old look; called earlier, it
    // would put the result into the cover as well and rubbing would reveal nothing new.
    if (showResult) showResult();
    cover_->end();
    if (scene_) scene_->setScale(scaleX, scaleY);
}

void BrushMask::stamp(const engine::Vec2& current, const engine::Vec2& previous) {
    if (!cover_) return;
    const engine::Vec2 delta = previous - current;
    const float distance = delta.length();
    cover_->begin();
    if (distance > 1.f) {
        engine::Sprite* sprite = stampSprite();
        const int count = static_cast<int>(std::floor(distance));
        // Walks from the new point back towards the old one. For a distance of 3.5 it stamps 0, 1
        // and 2 units from current; previous itself is never stamped, since the fraction stays
        // below 1.
        for (int i = 0; i < count; ++i) {
            const float fraction = static_cast<float>(i) / distance;
            sprite->setPosition(current + delta * fraction + config_.offset);
            sprite->visit();
        }
    }
    cover_->end();
}

void BrushMask::clear() {
    if (cover_) cover_->clear(0.f, 0.f, 0.f, 0.f);
}

// Any opacity but 255, or any tag but -1, reads as counted, so a checkpoint must start with
// exactly that value or it never counts.
bool BrushMask::isCounted(const engine::Node* checkpoint) const {
    if (config_.encoding == CheckpointEncoding::OPACITY) return checkpoint->getOpacity() != 255;
    return checkpoint->getTag() != -1;
}

void BrushMask::markCounted(engine::Node* checkpoint, bool counted) const {
    if (config_.encoding == CheckpointEncoding::OPACITY) {
        checkpoint->setOpacity(counted ? 254 : 255);
    } else {
        checkpoint->setTag(counted ? 1 : -1);
    }
}

// With a threshold of 5, the hit that finds the counter at 4 completes the step.
bool BrushMask::reachedThreshold(int before) const {
    if (config_.threshold <= 0) return false;  // a step without a threshold only counts
    // Also the Spa's and Haldi's "above threshold - 2 before the increment": the same test.
    return before + 1 >= config_.threshold;
}

bool BrushMask::count(const engine::Node* tip, const std::vector<engine::Node*>& checkpoints,
                      const CountHooks& hooks) {
    if (!tip) return false;
    const engine::Rect tipBox = tip->bounds();
    bool completed = false;
    // An onComplete hook replaces the common completion, so the hook must reset the counter and
    // checkpoints itself (complete does both) if counting is to start afresh.
    const auto finish = [&] {
        completed = true;
        if (hooks.onComplete) {
            hooks.onComplete();
        } else {
            complete(checkpoints);
        }
    };
    for (engine::Node* checkpoint : checkpoints) {
        if (!checkpoint || isCounted(checkpoint) || !tipBox.intersectsRect(checkpoint->bounds())) continue;
        if (hooks.onHit) hooks.onHit();
        markCounted(checkpoint, true);
        const int before = counter_++;
        if (!config_.completeAfterPass && reachedThreshold(before)) {
            finish();
            break;
        }
    }
    // Here all hits of the pass count first: with a threshold of 10 and a counter of 9, three hits
    // give 12 and complete once.
    if (config_.completeAfterPass && config_.threshold > 0 && counter_ >= config_.threshold && !completed)
        finish();
    return completed;
}

void BrushMask::complete(const std::vector<engine::Node*>& checkpoints) {
    clear();
    counter_ = 0;
    for (engine::Node* checkpoint : checkpoints) {
        if (checkpoint) markCounted(checkpoint, false);
    }
}
