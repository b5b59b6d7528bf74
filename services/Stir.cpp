#include "services/Stir.h"

#include <algorithm>
#include <cstdio>

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "services/BrushMask.h"

Stir::Stir(engine::Node* owner, engine::Node* soundTimer, std::string key)
    : owner_(owner), soundTimer_(soundTimer), key_(std::move(key)) {}

Stir::Result Stir::place(const StirSpec& spec, const engine::Vec2& point, engine::Sprite* spoon,
                         engine::Node* tip, const engine::Node* bowl) const {
    if (spoon) spoon->setPosition(point + spec.spoonOffset);
    if (tip) tip->setPosition(point + spec.tipOffset);
    const bool inside = tip && bowl && tip->getBoundingBox().intersectsRect(bowl->getBoundingBox());
    if (spoon) spoon->setTexture(inside ? spec.insidePicture : spec.outsidePicture);
    return inside ? Result::Inside : Result::Outside;
}

bool Stir::startStroke(const StirSpec& spec) {
    if (!isSoundTimerIdle(soundTimer_)) return false;
    if (spec.sound) engine::Audio::instance()->playEffect(spec.sound);
    startSoundTimer(soundTimer_, spec.soundPeriod);
    return true;
}

void Stir::scheduleStroke(const StirSpec& spec, std::function<void(float)> stroke) {
    if (!owner_) return;
    // Each stroke has a key of its own, so a long delay never replaces a stroke still waiting.
    std::string key = key_ + "." + std::to_string(++next_);
    pending_.push_back(key);
    owner_->scheduleOnce(
        [this, key, stroke = std::move(stroke)](float dt) {
            pending_.erase(std::remove(pending_.begin(), pending_.end(), key), pending_.end());
            stroke(dt);
        },
        spec.strokeDelay, key);
}

void Stir::advance(const StirSpec& spec, int& counter, engine::Sprite* layer) {
    ++counter;
    if (counter > spec.lastPicture || !layer || !spec.strokePicture) return;
    char name[128];
    std::snprintf(name, sizeof name, spec.strokePicture, counter);
    layer->setTexture(name);
}

void Stir::cancelPending() {
    if (owner_) {
        for (const std::string& key : pending_) owner_->unschedule(key);
    }
    pending_.clear();
}

bool Stir::hasPending() const {
    return !pending_.empty();
}
