/*
 * Plays the reward effects and keeps the id of the last praise clip in the process state, so that
 * a new praise can cut off the one before.
 */
#include "services/FeedbackEffects.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "state/GameState.h"

namespace {

struct VocalState {
    unsigned effectId = 0;
};

}  // namespace

unsigned& AppriciationVocalID = engine::processPart<VocalState>().effectId;

engine::ParticleSystem* addParticle(const std::string& file, const engine::Vec2& position,
                                    engine::Node* parent, int z, bool stopAtOnce, bool autoRemove) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (!particle) return nullptr;
    if (parent) parent->addChild(particle, z);
    particle->setPosition(position);
    if (stopAtOnce) particle->stopSystem();
    particle->setAutoRemoveOnFinish(autoRemove);
    return particle;
}

void particleSFX(bool quiet) {
    engine::Audio::instance()->playEffect(quiet ? "ParticalSound3.mp3" : "particle1.mp3");
    if (!quiet) appriciationVocal();
}

void appriciationVocal() {
    // Clip 8 belongs to the first level only.
    const int n = engine::randomInt(0, WhichLevel == 1 ? 8 : 7);
    engine::Audio* audio = engine::Audio::instance();
    // Keeps two praises from overlapping; the new id must be stored below, or the next call would
    // stop the wrong clip.
    audio->stopEffect(AppriciationVocalID);
    // The longest name, appriciation_8.mp3, takes 19 bytes with its terminator.
    char file[32];
    std::snprintf(file, sizeof file, "appriciation_%d.mp3", n);
    AppriciationVocalID = audio->playEffect(file);
}

void pulseForever(engine::Node* node, float half) {
    using namespace engine;
    // Both scales are absolute: one pulse lasts twice half (1 s for 0.5), and a node normally
    // shown at another scale still ends each pulse at 1.
    node->run(act::forever(act::sequence(act::scaleTo(half, 0.85f), act::scaleTo(half, 1.f))));
}
