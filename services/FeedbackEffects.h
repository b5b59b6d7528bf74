#pragma once
// The standard reward feedback: a particle burst, the particle sound and a spoken word of praise.
#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// The audio id of the praise clip started last.
extern unsigned& AppriciationVocalID;

// The pulse of an item the player should touch next: scale to 0.85 and back, `half` seconds each way,
// forever.
void pulseForever(engine::Node* node, float half);

engine::ParticleSystem* addParticle(const std::string& file, const engine::Vec2& position,
                                    engine::Node* parent, int z, bool stopAtOnce, bool autoRemove);
void particleSFX(bool quiet);
void appriciationVocal();
