/*
 * Runs the drying on sprites whose opacity is the only record of being wiped, while the number of
 * wiped drops lives in the caller's counter.
 */
#include "services/DropWipe.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "services/SoundTimer.h"

namespace dropwipe {

void startDripping(std::span<engine::Sprite* const> drops) {
    using namespace engine;
    for (Sprite* drop : drops) {
        const float wait = random01();
        // The wait sits inside the loop, so a drop that drew 0.3 s repeats every 0.8 s. The last
        // pair takes no time and undoes the 15 units, which keeps the drop from drifting down.
        drop->run(act::forever(act::sequence(
            act::wait(wait), act::together(act::scaleTo(0.5f, 0.f), act::moveBy(0.5f, Vec2(0, -15))),
            act::together(act::scaleTo(0.f, 1.f), act::moveBy(0.f, Vec2(0, 15))))));
    }
}

void setAll(std::span<engine::Sprite* const> drops, uint8_t opacity) {
    for (engine::Sprite* drop : drops) drop->setOpacity(opacity);
}

bool wipe(const DropWipeSpec& setup, std::span<engine::Sprite* const> drops, const engine::Node* tip,
          engine::Node* soundTimer, int& counter) {
    if (!tip) return false;
    const engine::Rect tipBox = tip->bounds();
    for (engine::Sprite* drop : drops) {
        if (drop->getOpacity() != kShown || !drop->bounds().intersectsRect(tipBox)) continue;
        if (isSoundTimerIdle(soundTimer)) {
            startSoundTimer(soundTimer, setup.soundPeriod);
            if (setup.sound) engine::Audio::instance()->playEffect(setup.sound);
        }
        drop->setOpacity(kWiped);
        ++counter;
        // An equality test, so the counter must start below needed: from 0 with needed 3, the
        // third wipe returns true.
        if (counter == setup.needed) return true;
    }
    return false;
}

}  // namespace dropwipe
