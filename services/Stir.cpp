/*
 * Turns moves of the spoon into delayed strokes: the tip is tested against the bowl, the sound
 * timer limits how often a stroke may start, and the owner's scheduler runs it later. pending_
 * holds the keys of the strokes not yet run, which is what lets them be cancelled. The scheduled
 * callbacks use this object, so it must outlive them or cancel them first.
 */
#include "services/Stir.h"

#include <algorithm>
#include <cstdio>

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "services/SoundTimer.h"

Stir::Stir(engine::Node* owner, engine::Node* soundTimer, std::string key)
    : owner_(owner), soundTimer_(soundTimer), key_(std::move(key)) {}

Stir::Result Stir::place(const StirSpec& setup, const engine::Vec2& point, engine::Sprite* spoon,
                         engine::Node* tip, const engine::Node* bowl) const {
    if (spoon) spoon->setPosition(point + setup.spoonOffset);
    if (tip) tip->setPosition(point + setup.tipOffset);
    // Without a tip or a bowl the result is Outside, and move() then starts no stroke.
    const bool inside = tip && bowl && tip->bounds().intersectsRect(bowl->bounds());
    if (spoon) spoon->setTexture(inside ? setup.insidePicture : setup.outsidePicture);
    return inside ? Result::Inside : Result::Outside;
}

bool Stir::startStroke(const StirSpec& setup) {
    // A null timer never reads as idle, so without one there are no strokes at all, not merely no
    // sound.
    if (!isSoundTimerIdle(soundTimer_)) return false;
    if (setup.sound) engine::Audio::instance()->playEffect(setup.sound);
    startSoundTimer(soundTimer_, setup.soundPeriod);
    return true;
}

void Stir::scheduleStroke(const StirSpec& setup, std::function<void(float)> stroke) {
    if (!owner_) return;
    // Each stroke has a key of its own, so a long delay never replaces a stroke still waiting.
    std::string key = key_ + "." + std::to_string(++next_);
    pending_.push_back(key);
    owner_->after(
        setup.strokeDelay,
        [this, key, stroke = std::move(stroke)](float dt) {
            // The key goes before the stroke runs, so hasPending() called from inside the last
            // stroke is already false.
            pending_.erase(std::remove(pending_.begin(), pending_.end(), key), pending_.end());
            stroke(dt);
        },
        key);
}

void Stir::advance(const StirSpec& setup, int& counter, engine::Sprite* layer) {
    ++counter;
    // The count rises even when no picture follows: with lastPicture 5, the sixth stroke leaves
    // counter at 6 and picture 5 showing.
    if (counter > setup.lastPicture || !layer || !setup.strokePicture) return;
    char name[128];
    std::snprintf(name, sizeof name, setup.strokePicture, counter);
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
