#pragma once
// A particle emitter node, loaded from an XML property-list definition (gravity and radius emitters).
//
// Particles are free once emitted: each remembers the world point it was emitted from, so moving the emitter
// (or the node it rides on, such as a hand picture) leaves a trail instead of dragging living particles
// along. Their own motion is in the emitter's units. All randomness comes from the engine's random source,
// so a seed and a fixed sequence of frame times repeat exactly.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ParticleDefinition.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
    Vec2 pos;       // from the emission origin, in the emitter's units
    Vec2 startPos;  // the emission origin, in world space
    RgbaF color, deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float rotation = 0.f, deltaRotation = 0.f;  // degrees, clockwise
    float timeToLive = 0.f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.f, tangentialAccel = 0.f;
    // Radius mode (angles in radians).
    Vec2 offset;
    float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
};

// A system left to remove itself when finished whose emitter never stops (duration -1) could never finish,
// and a scene that bursts such a file at every step would pile them up. So it emits for at most
// kMaxUnendingEmission seconds (the game's longest burst lasts one), and while a scene already holds
// kMaxUnendingPerScene of them, a further one emits nothing and leaves at once.
inline constexpr float kMaxUnendingEmission = 1.f;
inline constexpr int kMaxUnendingPerScene = 8;

class ParticleSystem : public Node {
public:
    // Never null. A file that cannot be found or read, is malformed or has no usable texture logs one line
    // and gives an inactive system that shows nothing (and, set to auto-remove, leaves its parent at once).
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition,
                                                Texture* texture = nullptr);
    bool init() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithDefinition(const ParticleDefinition& definition, Texture* texture);
    // Whether a definition was loaded (false for a system made from a bad file).
    bool isValid() const { return valid_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    // The emitter stops; living particles live out.
    void stopSystem();
    // Drops every particle and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Removes itself from its parent once stopped (or finished) with no particle left.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    // Whether its emission is capped: it removes itself when finished but its emitter would never stop.
    bool isUnending() const { return unending_; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Tuning; a change applies to particles emitted from then on.
    float getDuration() const { return def_.duration; }
    void setDuration(float seconds) { def_.duration = seconds; }
    int getTotalParticles() const { return def_.maxParticles; }
    // Capped at kMaxParticlesPerSystem; shrinking drops the surplus particles.
    void setTotalParticles(int count);
    float getEmissionRate() const { return def_.emissionRate; }
    void setEmissionRate(float perSecond) { def_.emissionRate = perSecond; }
    const Vec2& getPosVar() const { return def_.posVar; }
    void setPosVar(const Vec2& variance) { def_.posVar = variance; }
    const RgbaF& getStartColor() const { return def_.startColor; }
    void setStartColor(const RgbaF& color) { def_.startColor = color; }
    const RgbaF& getStartColorVar() const { return def_.startColorVar; }
    void setStartColorVar(const RgbaF& color) { def_.startColorVar = color; }
    const RgbaF& getEndColor() const { return def_.endColor; }
    void setEndColor(const RgbaF& color) { def_.endColor = color; }
    const RgbaF& getEndColorVar() const { return def_.endColorVar; }
    void setEndColorVar(const RgbaF& color) { def_.endColorVar = color; }
    float getLife() const { return def_.life; }
    void setLife(float seconds) { def_.life = seconds; }
    float getLifeVar() const { return def_.lifeVar; }
    void setLifeVar(float seconds) { def_.lifeVar = seconds; }
    const Vec2& getGravity() const { return def_.gravity; }
    void setGravity(const Vec2& gravity) { def_.gravity = gravity; }
    float getSpeed() const { return def_.speed; }
    void setSpeed(float speed) { def_.speed = speed; }
    float getAngle() const { return def_.angle; }
    void setAngle(float degrees) { def_.angle = degrees; }
    float getStartSize() const { return def_.startSize; }
    void setStartSize(float size) { def_.startSize = size; }
    float getEndSize() const { return def_.endSize; }
    void setEndSize(float size) { def_.endSize = size; }
    EmitterMode getEmitterMode() const { return def_.mode; }
    const Blend& getBlendFunc() const { return def_.blend; }
    void setBlendFunc(const Blend& blend) { def_.blend = blend; }
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }
    const ParticleDefinition& getDefinition() const { return def_; }
    // The definition file as resolved; empty for a system made from a definition in code.
    const std::string& getSourceFile() const { return sourceFile_; }

    // The living particles, for inspection.
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where a particle is drawn now, in this node's space and in world space.
    Vec2 getParticlePosition(const Particle& particle) const;
    Vec2 getParticleWorldPosition(const Particle& particle) const;

private:
    bool loadTexture(const ParticleDefinition& definition, const std::string& path);
    void emitParticle(const Vec2& worldOrigin);
    void advance(Particle& p, float dt) const;
    void becomeInert();
    // The capped systems in this one's scene tree, itself included.
    int unendingInTree() const;

    ParticleDefinition def_;
    RefPtr<Texture> texture_;
    std::string sourceFile_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    float emitCounter_ = 0.f;
    float elapsed_ = 0.f;
    bool active_ = false;
    bool valid_ = false;
    bool autoRemoveOnFinish_ = false;
    bool unending_ = false;
};

}  // namespace engine
