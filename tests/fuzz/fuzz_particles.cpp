// Reads arbitrary bytes as a particle definition, unpacks its embedded texture and runs the emitter for a
// second, so that hostile numbers reach the simulation and the drawing too.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleDefinition.h"
#include "engine/ParticleSystem.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

namespace {

// Checks what the emitter hands to a backend.
class CheckingRenderer : public engine::Renderer {
public:
    // An infinite or NaN centre or size aborts, which the fuzzer reports as a crash. This is how
    // bad numbers that survived the simulation become visible.
    void drawQuads(const engine::Texture*, const std::vector<engine::Quad>& quads,
                   const engine::AffineTransform&, uint8_t, const engine::Blend&) override {
        for (const engine::Quad& q : quads) {
            if (!std::isfinite(q.center.x) || !std::isfinite(q.center.y) || !std::isfinite(q.size))
                std::abort();
        }
    }
    void drawTexture(const engine::TextureDraw&) override {}
    void drawGradient(const engine::Size&, const engine::AffineTransform&, const engine::Rgba&,
                      const engine::Rgba&, const engine::Vec2&, uint8_t, const engine::Blend&) override {}
    void pushClip(const engine::Rect&, const engine::AffineTransform&) override {}
    void popClip() override {}
    void beginTarget(engine::Texture*, bool, const engine::Rgba&) override {}
    void endTarget() override {}
    engine::AffineTransform getTargetRootTransform() const override { return {}; }
    void flush() override {}
    void beginFrame() override {}
    void endFrame() override {}
    void setFrameSize(int, int) override {}
    const engine::Texture* getFramebuffer() const override { return nullptr; }
};

}  // namespace

// Called once before the first input. The empty sink drops log lines, which rejected inputs would
// otherwise print again and again.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ParticleDefinition definition;
    std::string error;
    if (!engine::parseParticleDefinition(data, size, definition, error)) {
        // A refused definition is a normal result, but it has to come with a reason.
        if (error.empty()) std::abort();
        return 0;
    }
    // The count is checked before an emitter is built from it.
    if (definition.maxParticles < 0 || definition.maxParticles > engine::kMaxParticlesPerSystem) std::abort();

    // The fallback for a definition without a picture, or with one that does not unpack or decode,
    // so the emitter is given a texture in each case.
    engine::RefPtr<engine::Texture> texture(engine::Texture::create(1, 1));
    if (!definition.textureImageData.empty()) {
        std::vector<uint8_t> bytes;
        // Failure at either step is acceptable and keeps the 1 x 1 texture. Only unpacked data
        // above the size limit breaks a rule.
        if (engine::decodeEmbeddedTexture(definition.textureImageData, bytes, error)) {
            if (bytes.size() > engine::kMaxEmbeddedTextureBytes) std::abort();
            engine::Image image;
            if (image.initWithImageData(bytes, "fuzz")) texture = engine::Texture::createWithImage(image);
        }
    }

    {
        // The inner block lets go of the emitter before the pool is cleared below.
        engine::RefPtr<engine::ParticleSystem> system(
            engine::ParticleSystem::createWithDefinition(definition, texture.get()));
        // Enough particles to exercise every path without making each input slow.
        system->setTotalParticles(std::min(system->getTotalParticles(), 64));
        CheckingRenderer renderer;
        for (int frame = 0; frame < 60; ++frame) {
            // Sixty steps of 1/60 make the second; drawing happens at frames 0, 15, 30 and 45
            // only, which keeps an input cheap.
            system->update(1.f / 60.f);
            if (frame % 15 == 0) system->draw(&renderer, engine::AffineTransform::IDENTITY);
        }
    }
    // No main loop runs here to empty the pool, so without this the objects waiting in it would
    // pile up from one input to the next.
    engine::ReleasePool::instance().clear();
    return 0;
}
