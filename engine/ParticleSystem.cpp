/*
 * Loads particle emitters, moves their particles and hands them to the renderer as coloured
 * squares. Loading goes from the cached definition through loadTexture to initWithDefinition, and
 * both loading methods start from becomeInert, so a failed load leaves an empty, inactive node. In
 * a frame, update first emits, then ages and moves the particles, and last may take the node out
 * of its parent; draw turns the particles left into quads. Emission points are kept in world space
 * and particle motion in node units, so drawing has to go through the node's current transform.
 */
#include "engine/ParticleSystem.h"

#include "engine/ParticleCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Channels may drift outside 0 to 1 while a particle lives, so they are limited here. Halves round
// away from zero: 0.5 gives 127.5 and so 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f));
}

// Each channel drawn separately so the order of random draws is fixed.
RgbaF varyColor(const RgbaF& base, const RgbaF& variance) {
    RgbaF c;
    c.r = clamp01(base.r + variance.r * randomMinus1To1());
    c.g = clamp01(base.g + variance.g * randomMinus1To1());
    c.b = clamp01(base.b + variance.b * randomMinus1To1());
    c.a = clamp01(base.a + variance.a * randomMinus1To1());
    return c;
}

// Uniform spread on both sides of the base: 100 with a variance of 20 gives 80 to 120. A number is
// drawn even for a variance of 0, so the count of draws does not depend on it.
float vary(float base, float variance) {
    return base + variance * randomMinus1To1();
}

bool finite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// The result of initWithFile is ignored: after a failure the caller still gets the node, in the
// state becomeInert left.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* system = make<ParticleSystem>();
    if (system) system->initWithFile(plistFile);
    return system;
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition, Texture* texture) {
    ParticleSystem* system = make<ParticleSystem>();
    if (system) system->initWithDefinition(definition, texture);
    return system;
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    becomeInert();
    return true;
}

// Back to a system without definition, texture or particles. autoRemoveOnFinish_ is kept, so a
// system set to remove itself still does so at its next update when loading failed.
void ParticleSystem::becomeInert() {
    def_ = ParticleDefinition();
    texture_.reset();
    sourceFile_.clear();
    particles_.clear();
    valid_ = false;
    active_ = false;
    unending_ = false;
    emitCounter_ = 0.f;
    elapsed_ = 0.f;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    becomeInert();
    // Each failure of the file itself has been logged once by the cache.
    const ParticleCache::Entry* entry = SceneManager::instance()->getParticleCache()->find(plistFile);
    if (!entry) return false;
    const ParticleDefinition& definition = entry->definition;
    const std::string& path = entry->path;
    if (!loadTexture(definition, path)) return false;
    // A second reference: initWithDefinition resets texture_ through becomeInert before it assigns
    // the pointer passed here.
    const RefPtr<Texture> texture = texture_;
    if (!initWithDefinition(definition, texture.get())) return false;
    // Set last, because becomeInert inside initWithDefinition clears it.
    sourceFile_ = path;
    return true;
}

// The texture file beside the definition first, then through the search paths, then the embedded picture.
// Each failure has been logged once per particle file when this returns false.
bool ParticleSystem::loadTexture(const ParticleDefinition& definition, const std::string& path) {
    TextureCache* cache = SceneManager::instance()->getTextureCache();
    ParticleCache* particles = SceneManager::instance()->getParticleCache();
    Files* files = Files::instance();
    // Read once, before any attempt. An earlier failure skips the embedded picture and the log
    // line, but the texture file is still looked up, so one that has appeared since is used.
    const bool failedBefore = particles->textureFailed(path);
    if (!definition.textureFileName.empty()) {
        // For "fx/a.plist" and "b.png" this tries "fx/b.png". A path without a slash has no folder
        // to try and goes straight to the plain file name.
        const size_t slash = path.find_last_of('/');
        const std::string beside =
            slash == std::string::npos
                ? ""
                : files->fullPathFor(path.substr(0, slash + 1) + definition.textureFileName);
        const std::string found = beside.empty() ? files->fullPathFor(definition.textureFileName) : beside;
        if (!found.empty()) {
            texture_ = cache->addImage(found);
            if (texture_) return true;
        }
    }
    if (!definition.textureImageData.empty() && !failedBefore) {
        // The unpacked picture is cached under a key made from the definition's path, so later
        // systems from the same file find it there instead of decoding it again.
        const std::string key = path + "#textureImageData";
        texture_ = cache->getTextureForKey(key);
        if (texture_) return true;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!decodeEmbeddedTexture(definition.textureImageData, bytes, error)) {
            log("ParticleSystem: bad particle file %s: %s", path.c_str(), error.c_str());
            particles->noteTextureFailure(path);
            return false;
        }
        Image image;
        // The image logs its own failure, naming the particle file.
        if (!image.initWithImageData(bytes, path + " (textureImageData)")) {
            particles->noteTextureFailure(path);
            return false;
        }
        if (Texture* texture = Texture::createWithImage(image)) {
            texture->setPath(key);
            texture_ = cache->addTexture(texture, key);
            return true;
        }
    }
    // Also reached when both kinds of texture are absent, or when no texture could be made from a
    // good image.
    if (!failedBefore) {
        particles->noteTextureFailure(path);
        log("ParticleSystem: particle file %s has no usable texture (textureFileName \"%s\")", path.c_str(),
            definition.textureFileName.c_str());
    }
    return false;
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition, Texture* texture) {
    becomeInert();
    def_ = definition;
    // The definition may come from code rather than the parser, so the range is enforced here too;
    // a negative count becomes 0.
    def_.maxParticles = std::clamp(def_.maxParticles, 0, kMaxParticlesPerSystem);
    texture_ = texture;
    // Only a first guess at the room needed: a limit of 10000 reserves 512 and the vector grows if
    // more particles live at once.
    particles_.reserve(static_cast<size_t>(std::min(def_.maxParticles, 512)));
    setPosition(def_.sourcePosition);
    valid_ = true;
    active_ = true;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    startUpdates();
}

// Living particles are left alone and keep moving in update. Clearing emitCounter_ keeps a
// leftover fraction of a particle from counting after a restart.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = def_.duration;
    emitCounter_ = 0.f;
}

// An inert system stays stopped, since active_ follows valid_. unending_ is kept: a capped system
// is not counted against the scene again, but its emission time starts anew.
void ParticleSystem::resetSystem() {
    active_ = valid_;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::setTotalParticles(int count) {
    def_.maxParticles = std::clamp(count, 0, kMaxParticlesPerSystem);
    // Cuts from the end of the vector, which is not the newest particles, as update fills gaps
    // with the last element. Going from 100 to 40 drops indexes 40 to 99.
    if (particles_.size() > static_cast<size_t>(def_.maxParticles)) particles_.resize(def_.maxParticles);
}

// Climbs to the root, then visits the whole tree with its own stack. That is costly in a large
// scene, but update asks only once per system, when unending_ is first set. A system that has
// stopped emitting still counts while it is in the tree.
int ParticleSystem::unendingInTree() const {
    const Node* root = this;
    while (root->getParent()) root = root->getParent();
    int count = 0;
    std::vector<const Node*> pending{root};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (const auto* system = dynamic_cast<const ParticleSystem*>(node); system && system->unending_)
            ++count;
        for (const Node* child : node->getChildren()) pending.push_back(child);
    }
    return count;
}

void ParticleSystem::update(float dt) {
    // A bad frame time counts as no time, so it cannot spread into positions and lifetimes.
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    // Checked here rather than on entering: the caller sets auto-removal after adding the system.
    if (active_ && !unending_ && autoRemoveOnFinish_ && def_.duration < 0.f) {
        // Set before counting so that this system is included: with eight others in the tree the
        // count is 9, above the limit, and this one stops before emitting.
        unending_ = true;
        if (unendingInTree() > kMaxUnendingPerScene) stopSystem();
    }
    const size_t total = static_cast<size_t>(def_.maxParticles);
    if (active_ && def_.emissionRate > 0.f) {
        // Seconds per particle. At 50 per second this is 0.02: a frame of 0.05 emits two and
        // carries 0.01 over to the next frame.
        const float rate = 1.f / def_.emissionRate;
        // No time is saved up while the system is full, so a freed place is not followed by a
        // burst.
        if (particles_.size() < total) emitCounter_ += dt;
        if (particles_.size() < total && emitCounter_ > rate) {
            // Worked out only when something will be emitted; all particles of one frame share
            // this origin.
            const Vec2 origin = toWorldTransform().apply(Vec2::Zero);
            while (particles_.size() < total && emitCounter_ > rate) {
                emitParticle(origin);
                emitCounter_ -= rate;
            }
        }
        elapsed_ += dt;
        // Tested after emitting, so a system with a duration of 0 still has its first frame to
        // emit in.
        if (def_.duration >= 0.f && def_.duration < elapsed_) stopSystem();
        if (unending_ && elapsed_ > kMaxUnendingEmission) stopSystem();
    }

    // Particles emitted above are aged by the same dt. A dead one is replaced by the last, and i
    // stays put so that the moved particle gets its own step.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) {
            advance(p, dt);
            ++i;
        } else {
            if (i + 1 != particles_.size()) p = particles_.back();
            particles_.pop_back();
        }
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        // Stay alive until the end of the frame: the parent may hold the only reference.
        retain();
        autorelease();
        removeFromParent();
    }
}

// Draws all random values of one particle. Adding, dropping or reordering a draw changes
// everything a given seed produces afterwards.
void ParticleSystem::emitParticle(const Vec2& worldOrigin) {
    Particle p;
    p.timeToLive = std::max(0.f, vary(def_.life, def_.lifeVar));
    // Turns a total change into a change per second. With a life of 2, a size going from 60 to 20
    // gives (20 - 60) * 0.5 = -20 per second. A life of 0 gives rates of 0 instead of a division
    // by zero.
    const float inverseLife = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    const float offsetX = def_.posVar.x * randomMinus1To1();
    const float offsetY = def_.posVar.y * randomMinus1To1();
    p.pos = {offsetX, offsetY};
    p.startPos = worldOrigin;

    const RgbaF start = varyColor(def_.startColor, def_.startColorVar);
    const RgbaF end = varyColor(def_.endColor, def_.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                    (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};

    const float startSize = std::max(0.f, vary(def_.startSize, def_.startSizeVar));
    p.size = startSize;
    // With the marker value deltaSize stays 0, endSizeVar is ignored and no number is drawn for
    // it.
    if (def_.endSize != ParticleDefinition::kSameAsStart) {
        const float endSize = std::max(0.f, vary(def_.endSize, def_.endSizeVar));
        p.deltaSize = (endSize - startSize) * inverseLife;
    }
    const float startSpin = vary(def_.startSpin, def_.startSpinVar);
    const float endSpin = vary(def_.endSpin, def_.endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;

    const float angle = vary(def_.angle, def_.angleVar) * kDegToRad;
    if (def_.mode == EmitterMode::Gravity) {
        const float speed = vary(def_.speed, def_.speedVar);
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = vary(def_.radialAccel, def_.radialAccelVar);
        p.tangentialAccel = vary(def_.tangentialAccel, def_.tangentialAccelVar);
    } else {
        const float startRadius = vary(def_.startRadius, def_.startRadiusVar);
        const float endRadius = def_.endRadius == ParticleDefinition::kSameAsStart
                                    ? startRadius
                                    : vary(def_.endRadius, def_.endRadiusVar);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inverseLife;
        p.angle = angle;
        // Despite its name the field holds radians per second, to match p.angle.
        p.degreesPerSecond = vary(def_.rotatePerSecond, def_.rotatePerSecondVar) * kDegToRad;
        // The random offset is the centre of the spiral. advance rebuilds the position from it at
        // each step, so rounding does not build up in pos.
        p.offset = p.pos;
        // The minus signs put a particle opposite its angle: angle 0 and radius 50 give 50 units
        // to the left of the offset.
        p.pos = p.offset + Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (def_.mode == EmitterMode::Gravity) {
        // Radial acceleration pushes away from the emission origin, tangential turns counter-clockwise about
        // it.
        Vec2 radial = p.pos.getNormalized();
        const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        radial = radial * p.radialAccel;
        // Velocity changes first and the new velocity moves the particle: from rest, gravity of
        // -100 over 0.1 s gives -10, then a move of -1. Gravity is read from def_ at each step, so
        // changing it also bends living particles.
        p.dir += (radial + tangential + def_.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.offset + Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Emitted at world (100, 0) with the unrotated, unscaled emitter now at (130, 0), the origin
// becomes (-30, 0) here, so the particle stays behind. p.pos is added afterwards and follows the
// emitter's present rotation and scale.
Vec2 ParticleSystem::getParticlePosition(const Particle& particle) const {
    return fromWorldTransform().apply(particle.startPos) + particle.pos;
}

Vec2 ParticleSystem::getParticleWorldPosition(const Particle& particle) const {
    return toWorldTransform().apply(getParticlePosition(particle));
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !texture_ || particles_.empty()) return;
    const AffineTransform worldToNode = fromWorldTransform();
    // A member, so its memory is reused from frame to frame.
    quads_.clear();
    for (const Particle& p : particles_) {
        const Vec2 center = worldToNode.apply(p.startPos) + p.pos;
        // Extreme settings can push values to infinity or NaN; such particles are left out of the
        // batch but still live and count.
        if (p.size <= 0.f || !std::isfinite(p.size) || !finite(center) || !std::isfinite(p.rotation))
            continue;
        Quad quad;
        quad.center = center;
        quad.size = p.size;
        quad.rotation = p.rotation;
        quad.color = {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
        quads_.push_back(quad);
    }
    if (!quads_.empty()) renderer->drawQuads(texture_.get(), quads_, nodeToWorld, shownOpacity(), def_.blend);
}

}  // namespace engine
