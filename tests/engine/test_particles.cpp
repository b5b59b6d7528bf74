#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "tests/engine/EngineTestSupport.h"

namespace fs = std::filesystem;
using engine::ParticleDefinition;
using engine::ParticleSystem;
using engine::Vec2;

namespace {

// Read straight from disk by readText, not through the engine's file lookup, so that tests get the
// raw text to edit.
const std::string kParticles = std::string(ZB_TEST_DATA_DIR) + "/particles/";

std::string readText(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, which withValue then reports as a missing key.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects log lines for as long as it is in scope. The sink holds a pointer to this object, so it
// must not be copied or moved, and nested instances must end in reverse order to restore the right
// sink.
struct Lines {
    std::vector<std::string> lines;
    engine::LogSink previous;
    Lines() {
        // setLogSink returns the sink it replaces, which the destructor puts back so that later
        // tests do not write into a dead object.
        previous = engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~Lines() { engine::setLogSink(previous); }
};

// Keeps what the system hands to the backend.
class QuadRecorder : public engine::Renderer {
public:
    void drawQuads(const engine::Texture* texture, const std::vector<engine::Quad>& quads,
                   const engine::AffineTransform&, uint8_t opacity, const engine::Blend& blend) override {
        lastTexture = texture;
        lastQuads = quads;
        lastOpacity = opacity;
        lastBlend = blend;
        ++calls;
    }
    void drawTexture(const engine::TextureDraw&) override {}
    void drawGradient(const engine::Size&, const engine::AffineTransform&, const engine::Rgba&,
                      const engine::Rgba&, const Vec2&, uint8_t, const engine::Blend&) override {}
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

    const engine::Texture* lastTexture = nullptr;
    std::vector<engine::Quad> lastQuads;
    uint8_t lastOpacity = 0;
    engine::Blend lastBlend;
    int calls = 0;
};

// A plain emitter in code: no variance, so each particle's path can be computed by hand.
ParticleDefinition plainGravity() {
    ParticleDefinition d;
    d.mode = engine::EmitterMode::Gravity;
    // Ten per second living one second each gives at most ten at a time, so this limit does not
    // hold back emission.
    d.maxParticles = 10;
    d.duration = ParticleDefinition::kForever;
    d.life = 1.f;
    // One particle every 0.1 s, which is six frames of 1/60 s. The frame counts in the tests
    // follow from this.
    d.emissionRate = 10.f;
    d.gravity = {0.f, -100.f};
    // With a life of 1 s the size at age t is 20 - 10t, and the alpha, running from 1 to 0 below,
    // is 1 - t.
    d.startSize = 20.f;
    d.endSize = 10.f;
    d.startColor = {1.f, 1.f, 1.f, 1.f};
    d.endColor = {1.f, 1.f, 1.f, 0.f};
    return d;
}

class ParticleTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running side by side, and the counter separates
        // the tests within one process.
        tmp_ = fs::temp_directory_path() /
               ("zb-particles-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(tmp_ / "particles");
        EngineTest::SetUp();
        // Both roots are searched, so a bare name finds the checked-in fixtures as well as files
        // made by writeDefinition. The search path added next supplies the "particles" folder in
        // either root.
        engine::Files::instance()->setResourceRoots({ZB_TEST_DATA_DIR, tmp_.string()});
        engine::Files::instance()->addSearchPath("particles");
        // A fixed seed makes emitters with variance behave the same on each run.
        engine::seedRandom(7);
    }
    void TearDown() override {
        // The engine is torn down first, and the directory it reads from is deleted only
        // afterwards.
        EngineTest::TearDown();
        fs::remove_all(tmp_);
    }
    // Writes a definition into the temporary root and returns its name.
    std::string writeDefinition(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is closed and flushed at the end of this statement and
        // the file is complete before a test loads it.
        std::ofstream(tmp_ / "particles" / name, std::ios::binary) << text;
        return name;
    }
    // Returns its argument so that creating, adding and naming a system fit in one statement. The
    // pointer is good only while something, usually the scene, still holds the system.
    ParticleSystem* addToScene(ParticleSystem* system) {
        scene->addChild(system);
        return system;
    }

    fs::path tmp_;
};

TEST_F(ParticleTest, LoadsBothEmitterTypesWithTheirTextures) {
    const struct {
        const char* file;
        engine::EmitterMode mode;
        int maxParticles;
        float duration;
        const char* texturePath;  // part of the texture's cache path
    } cases[] = {
        {"gravity_embedded.plist", engine::EmitterMode::Gravity, 50, 0.5f,
         "gravity_embedded.plist#textureImageData"},
        {"radius_file.plist", engine::EmitterMode::Radius, 30, -1.f, "particles/spark.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Lines log;
        ParticleSystem* system = ParticleSystem::create(c.file);
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_TRUE(system->isValid());
        EXPECT_TRUE(system->isActive());
        EXPECT_EQ(system->getEmitterMode(), c.mode);
        EXPECT_EQ(system->getTotalParticles(), c.maxParticles);
        EXPECT_FLOAT_EQ(system->getDuration(), c.duration);
        EXPECT_EQ(system->getPosition(), Vec2(160.f, 240.f));
        EXPECT_EQ(system->getBlendFunc(), engine::Blend::Additive);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(system->getTexture()->pixelWidth(), 8);
        EXPECT_NE(system->getTexture()->getPath().find(c.texturePath), std::string::npos)
            << system->getTexture()->getPath();
        // The file's emission rate: maxParticles / particleLifespan.
        EXPECT_FLOAT_EQ(system->getEmissionRate(), c.maxParticles / system->getLife());
    }
    // A second system from the same file shares the texture.
    EXPECT_EQ(ParticleSystem::create("radius_file.plist")->getTexture(),
              ParticleSystem::create("radius_file.plist")->getTexture());
}

TEST_F(ParticleTest, GravityEmitterFollowsTheMotionAndFadesAsDefined) {
    ParticleSystem* system = addToScene(ParticleSystem::createWithDefinition(plainGravity(), nullptr));
    system->setPosition(100.f, 500.f);
    frames(1);
    ASSERT_EQ(system->getParticleCount(), 0);  // 1/60 s < one emission interval of 0.1 s
    // Seven frames in all make about 0.117 s, past the first emission at 0.1 s and short of the
    // second at 0.2 s. Stopping at exactly six frames would leave the result to rounding.
    frames(6);
    ASSERT_EQ(system->getParticleCount(), 1);
    // Advance the first particle to 0.6 s of age, frame by frame.
    const engine::Particle first = system->getParticles().front();
    // The life is 1 s, so the age is what has been used up of it. An age of 1/60 s would leave 35
    // frames to reach 0.6 s.
    const float age = 1.f - first.timeToLive;
    frames(static_cast<int>(std::lround((0.6f - age) * 60.f)));
    // Fetched again after the frames, since the earlier copy does not advance. The front is still
    // the same particle: none has reached its 1 s life, and newer ones go to the back.
    const engine::Particle& p = system->getParticles().front();
    const float t = 1.f - p.timeToLive;
    EXPECT_NEAR(t, 0.6f, 1e-3f);
    // Semi-implicit steps: v_n = g n dt, y_n = g dt^2 n (n + 1) / 2.
    const float n = std::round(t * 60.f);
    // For n = 36 this is -100 * 36 * 37 / 2 / 3600 = -18.5. The continuous formula g t^2 / 2 would
    // give -18, which is outside the tolerance, so the check pins down the integration order too.
    EXPECT_NEAR(p.pos.y, -100.f * n * (n + 1.f) / 2.f / 3600.f, 0.05f);
    EXPECT_NEAR(p.pos.x, 0.f, 1e-4f);
    // At 0.6 s the size is 14 and the alpha 0.4.
    EXPECT_NEAR(p.size, 20.f - 10.f * t, 0.01f);
    EXPECT_NEAR(p.color.a, 1.f - t, 0.01f);
    EXPECT_EQ(system->getParticleWorldPosition(p), Vec2(100.f, 500.f) + p.pos);
}

TEST_F(ParticleTest, RadiusEmitterSpiralsFromMaxToMinRadius) {
    ParticleSystem* system = addToScene(ParticleSystem::create("radius_file.plist"));
    // Removes the position variance so that no start offset can enter the length check below.
    system->setPosVar({0.f, 0.f});
    // One second is half the 2 s life, so no particle has expired and the oldest are near radius
    // 50.
    frames(60);
    ASSERT_GT(system->getParticleCount(), 0);
    for (const engine::Particle& p : system->getParticles()) {
        // A particle 0.5 s old has 1.5 s left and should be at radius 75. The stored radius and
        // the distance computed from pos must both agree with this.
        const float age = 2.f - p.timeToLive;
        // maxRadius 100 to minRadius 0 over a life of 2 s.
        EXPECT_NEAR(p.pos.length(), 100.f - 50.f * age, 0.05f);
        EXPECT_NEAR(p.radius, 100.f - 50.f * age, 0.05f);
    }
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    // Each run starts from a new scene manager and scene. Seeding comes after start, so random
    // numbers drawn during the setup cannot shift the sequence, and before create, so the whole
    // life of the system is covered.
    const auto run = [this](uint64_t seed) {
        engine::SceneManager::reset();
        start(640.f, 1136.f);
        engine::seedRandom(seed);
        ParticleSystem* system = addToScene(ParticleSystem::create("gravity_embedded.plist"));
        frames(20);
        std::vector<float> state;
        for (const engine::Particle& p : system->getParticles()) {
            const Vec2 at = system->getParticlePosition(p);
            state.insert(state.end(),
                         {at.x, at.y, p.size, p.rotation, p.color.r, p.color.g, p.color.b, p.color.a});
        }
        return state;
    };
    const std::vector<float> a = run(42);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, run(42));
    // A different seed has to change the outcome; otherwise the equality above would also hold for
    // an emitter that ignores the seed.
    EXPECT_NE(a, run(43));
}

TEST_F(ParticleTest, EmittedParticlesStayWhereTheyWereWhenTheEmitterMoves) {
    // The system rides on a hand picture, as the shower spray does.
    engine::Node* hand = engine::Node::create();
    scene->addChild(hand);
    hand->setPosition(200.f, 300.f);
    ParticleSystem* system = ParticleSystem::createWithDefinition(plainGravity(), nullptr);
    // Without gravity the particles stand still, so a change in position can come only from moving
    // the emitter.
    system->setGravity({0.f, 0.f});
    hand->addChild(system);
    system->setPosition(10.f, 20.f);
    // Nine frames are 0.15 s, midway between the first emission at 0.1 s and the second at 0.2 s.
    frames(9);
    ASSERT_EQ(system->getParticleCount(), 1);
    const engine::Particle& p = system->getParticles().front();
    // The start is kept in world coordinates: hand (200, 300) plus system offset (10, 20).
    EXPECT_EQ(p.startPos, Vec2(210.f, 320.f));
    const Vec2 before = system->getParticleWorldPosition(p);

    hand->setPosition(500.f, 300.f);
    EXPECT_EQ(system->getParticleWorldPosition(p), before);
    // Relative to the system, the particle shifts the opposite way: the hand went 300 to the
    // right, so the particle appears 300 to the left while its world position holds.
    EXPECT_EQ(system->getParticlePosition(p), Vec2(-300.f, 0.f) + p.pos);
    // Fifteen frames in all reach 0.25 s, so the second particle is emitted from the hand's new
    // place, 500 + 10 = 510.
    frames(6);
    ASSERT_EQ(system->getParticleCount(), 2);
    EXPECT_EQ(system->getParticles().back().startPos, Vec2(510.f, 320.f));
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndResetStartsAgain) {
    ParticleSystem* system = addToScene(ParticleSystem::createWithDefinition(plainGravity(), nullptr));
    frames(30);
    const int living = system->getParticleCount();
    ASSERT_GT(living, 2);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // After half a second the oldest particle is about 0.4 s old, so a single frame cannot end any
    // life, and a drop in the count would mean that stopping kills particles.
    frames(1);
    EXPECT_EQ(system->getParticleCount(), living);  // nothing new, nothing killed
    // Together with the frame before, this is longer than the 1 s life of the youngest particle.
    frames(60);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene);  // not set to remove itself

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // The emission clock starts from zero again: as with a new system, seven frames give exactly
    // one particle.
    frames(7);
    EXPECT_EQ(system->getParticleCount(), 1);
    frames(30);
    // Unlike stopSystem, a reset discards the living particles at once, without waiting for a
    // frame.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleTest, FiniteSystemWithAutoRemoveLeavesTheTreeWhenDone) {
    // 0.5 s of emission, particles living up to 1.25 s.
    engine::RefPtr<ParticleSystem> system(ParticleSystem::create("gravity_embedded.plist"));
    // The RefPtr keeps the system alive after the scene lets go of it, so its parent can still be
    // queried at the end.
    scene->addChild(system.get(), 5);
    system->setAutoRemoveOnFinish(true);
    frames(20);
    EXPECT_TRUE(system->isActive());
    // 35 frames are 0.58 s: emission has ended at 0.5 s, but the system must stay in the tree
    // until its last particle has died.
    frames(15);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene);
    // 115 frames are about 1.92 s, beyond the longest possible case of 0.5 + 1.25 = 1.75 s.
    frames(80);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // Without a handle the tree held the only reference; the removal must not touch freed memory.
    ParticleSystem* loose = ParticleSystem::create("gravity_embedded.plist");
    loose->setAutoRemoveOnFinish(true);
    scene->addChild(loose);
    // Two seconds cover the same 1.75 s. Only the scene is examined afterwards, because loose may
    // no longer point to a living object.
    frames(120);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, StopAtOnceWithAutoRemoveLeavesOnTheNextFrame) {
    ParticleSystem* system = addToScene(ParticleSystem::create("radius_file.plist"));
    // This emitter runs for ever, so only the stop can end it. Stopped before its first frame it
    // has no particles to wait for, and the next update can remove it.
    system->stopSystem();
    system->setAutoRemoveOnFinish(true);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, DrawHandsTheLivingParticlesToTheRenderer) {
    ParticleSystem* system = addToScene(ParticleSystem::create("gravity_embedded.plist"));
    QuadRecorder recorder;
    system->draw(&recorder, {});
    EXPECT_EQ(recorder.calls, 0);  // nothing alive yet
    frames(10);
    system->setOpacity(200);
    system->draw(&recorder, {});
    ASSERT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.lastTexture, system->getTexture());
    EXPECT_EQ(recorder.lastBlend, engine::Blend::Additive);
    EXPECT_EQ(recorder.lastOpacity, 200);
    ASSERT_EQ(recorder.lastQuads.size(), static_cast<size_t>(system->getParticleCount()));
    for (size_t i = 0; i < recorder.lastQuads.size(); ++i) {
        const engine::Particle& p = system->getParticles()[i];
        const engine::Quad& q = recorder.lastQuads[i];
        EXPECT_EQ(q.center, system->getParticlePosition(p));
        EXPECT_FLOAT_EQ(q.size, p.size);
        EXPECT_EQ(q.color.r, 255);  // startColorRed 1 without variance
    }
}

TEST_F(ParticleTest, ParticlesReachThePixelsAroundTheEmitter) {
    engine::SceneManager::instance()->setRenderer(std::make_unique<engine::CairoRenderer>());
    ParticleSystem* system = addToScene(ParticleSystem::create("gravity_embedded.plist"));
    system->setPosition(320.f, 568.f);
    frames(20);
    ASSERT_GT(system->getParticleCount(), 0);
    const engine::Texture* frame = engine::SceneManager::instance()->getRenderer()->getFramebuffer();
    ASSERT_NE(frame, nullptr);
    // Additive sparks rise from the emitter (design y up, pixel rows down); the rest stays black.
    int lit = 0;
    for (int y = 468; y < 580; ++y) {
        for (int x = 270; x < 370; ++x) lit += frame->colorAt(x, y).r > 40;
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(frame->colorAt(20, 20), engine::Rgba::Black);
    EXPECT_EQ(frame->colorAt(320, 900), engine::Rgba::Black);
}

// Replaces the value of `key` (the element after its <key>) in a definition, or drops the pair when
// `value` is empty.
std::string withValue(std::string text, const std::string& key, const std::string& value) {
    const std::string tag = "<key>" + key + "</key>";
    const size_t k = text.find(tag);
    // Records a failure without ending the test, since this helper returns a string and cannot use
    // a fatal check.
    if (k == std::string::npos) {
        ADD_FAILURE() << "no key " << key;
        return text;
    }
    // The first '<' after the key's closing tag opens the value element, whatever white space lies
    // between.
    const size_t valueStart = text.find('<', k + tag.size());
    size_t valueEnd = text.find('>', valueStart) + 1;
    // valueEnd is just past the opening tag, so two back is the character before '>'. A slash
    // there means a self-closing element that is already complete. Otherwise the range is extended
    // past the next closing tag: for <real>90</real> it covers the whole element. A value with
    // nested elements would be cut at its first inner closing tag.
    if (text[valueEnd - 2] != '/') {
        valueEnd = text.find('>', text.find("</", valueEnd)) + 1;
    }
    // Because empty means removal, an element without content has to be passed as markup, such as
    // <integer></integer>.
    if (value.empty()) return text.erase(k, valueEnd - k);
    return text.replace(valueStart, valueEnd - valueStart, value);
}

TEST_F(ParticleTest, MalformedFilesLogOneLineAndShowNothing) {
    const std::string radius = readText(kParticles + "radius_file.plist");
    const std::string gravity = readText(kParticles + "gravity_embedded.plist");
    // With the file name gone, the embedded data is the only texture source, so errors in decoding
    // it must surface.
    const std::string embeddedOnly = withValue(gravity, "textureFileName", "");
    // Nearly all cases start from a valid fixture and spoil one value, so the reason logged can be
    // tied to that value.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no_max.plist", withValue(radius, "maxParticles", ""), "missing key maxParticles"},
        {"no_life.plist", withValue(radius, "particleLifespan", ""), "missing key particleLifespan"},
        {"bad_number.plist", withValue(radius, "maxRadius", "<real>fast</real>"), "bad number for maxRadius"},
        {"nan.plist", withValue(radius, "angle", "<real>nan</real>"), "bad number for angle"},
        {"string_number.plist", withValue(radius, "duration", "<string>1</string>"), "not a number"},
        {"bad_type.plist", withValue(radius, "emitterType", "<integer>3</integer>"), "emitterType"},
        {"negative_max.plist", withValue(radius, "maxParticles", "<integer>-5</integer>"), "negative"},
        {"no_texture.plist", withValue(radius, "textureFileName", ""), "no texture"},
        {"missing_texture.plist", withValue(radius, "textureFileName", "<string>gone.png</string>"),
         "no usable texture"},
        {"bad_base64.plist", withValue(embeddedOnly, "textureImageData", "<string>H4sI*!*</string>"),
         "bad base64"},
        // "H4sIAAAA" is the start of a gzip header with nothing after it.
        {"short_gzip.plist", withValue(embeddedOnly, "textureImageData", "<string>H4sIAAAAAAAA</string>"),
         "truncated"},
        {"bad_gzip.plist",
         withValue(embeddedOnly, "textureImageData", "<string>H4sIAAAAAAAA//////8=</string>"),
         "corrupt compressed data"},
        {"not_picture.plist", withValue(embeddedOnly, "textureImageData", "<string>aGVsbG8=</string>"),
         "neither PNG nor JPEG"},
        {"not_xml.plist", "<plist><dict><key>", "not an XML file"},
        {"not_plist.plist", "<svg/>", "not a property list"},
        {"empty.plist", "", "empty"},
        {"absent.plist", "", "cannot find"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The absent file has to stay unwritten. It shares its empty text with empty.plist, which
        // is written, so the two tell a missing file from one without content.
        if (std::string(c.name) != "absent.plist") writeDefinition(c.name, c.text);
        Lines log;
        ParticleSystem* system = ParticleSystem::create(c.name);
        // A failed load still returns an object, one that is invalid and inactive, so callers can
        // add it to a scene as usual.
        ASSERT_NE(system, nullptr);
        // Fatal, because the next checks index the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.name), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
        EXPECT_FALSE(system->isValid());
        EXPECT_FALSE(system->isActive());
        scene->addChild(system);
        frames(3);
        EXPECT_EQ(system->getParticleCount(), 0);
        QuadRecorder recorder;
        system->draw(&recorder, {});
        EXPECT_EQ(recorder.calls, 0);
        // Keeps each case on its own: without this, earlier systems would go on running in the
        // frames of later cases.
        scene->removeChild(system);
    }
}

TEST_F(ParticleTest, NumbersReadAsTheFormatWritesThem) {
    const std::string gravity = readText(kParticles + "gravity_embedded.plist");
    std::string text = withValue(gravity, "maxParticles", "<real>12</real>");
    text = withValue(text, "angle", "<integer></integer>");
    text = withValue(text, "duration", "<integer> -1 </integer>");
    text = withValue(text, "finishParticleSize", "<integer>-1</integer>");
    text = withValue(text, "speed", "<real>+2.5e1</real>");
    text = withValue(text, "blendFuncSource", "");  // absent factors keep the usual blending
    text = withValue(text, "blendFuncDestination", "");
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(
        engine::parseParticleDefinition(reinterpret_cast<const uint8_t*>(text.data()), text.size(), d, error))
        << error;
    EXPECT_EQ(d.maxParticles, 12);
    EXPECT_EQ(d.angle, 0.f);
    EXPECT_EQ(d.duration, ParticleDefinition::kForever);
    EXPECT_EQ(d.endSize, ParticleDefinition::kSameAsStart);
    EXPECT_EQ(d.speed, 25.f);
    EXPECT_EQ(d.blend, engine::Blend::Premultiplied);
    EXPECT_FLOAT_EQ(d.emissionRate, 12.f);  // per particleLifespan of 1 s

    // A hostile particle count is capped rather than allocated.
    text = withValue(gravity, "maxParticles", "<integer>100000000</integer>");
    ASSERT_TRUE(engine::parseParticleDefinition(reinterpret_cast<const uint8_t*>(text.data()), text.size(), d,
                                                error));
    EXPECT_LE(d.maxParticles, engine::kMaxParticlesPerSystem);
    EXPECT_NE(d.clamped.find("maxParticles"), std::string::npos) << d.clamped;
}

// A file that asks for a stall (a billion particles the size of a house, living for ever) is clamped to what
// one system may cost, with one line; a broken one is read and logged once, however often it bursts.
TEST_F(ParticleTest, WhatOneSystemMayCostIsBoundedAndBrokenFilesAreLoggedOnce) {
    const std::string gravity = readText(kParticles + "gravity_embedded.plist");
    std::string text = withValue(gravity, "maxParticles", "<integer>1000000000</integer>");
    text = withValue(text, "startParticleSize", "<real>1000000</real>");
    text = withValue(text, "finishParticleSize", "<real>1000000</real>");
    text = withValue(text, "particleLifespan", "<real>1000000</real>");
    writeDefinition("hostile.plist", text);
    writeDefinition("broken.plist", "<plist><dict><key>");
    Lines log;
    // 70 loads in all, yet one line per file is expected. The hostile file is loaded first, which
    // fixes the order of the two lines.
    for (int burst = 0; burst < 35; ++burst) {
        ASSERT_NE(ParticleSystem::create("hostile.plist"), nullptr);
        EXPECT_FALSE(ParticleSystem::create("broken.plist")->isValid());
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("hostile.plist asks too much"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("broken.plist"), std::string::npos) << log.lines[1];

    // Parsed directly as well, since the log shows only that something was clamped and not the
    // resulting numbers.
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(engine::parseParticleDefinition(reinterpret_cast<const uint8_t*>(text.data()), text.size(), d,
                                                error));
    // The largest side a particle can have at either end of its life. Base and variance may each
    // reach the limit, hence the factor of two below.
    const double largest = std::max(d.startSize + d.startSizeVar, d.endSize + d.endSizeVar);
    EXPECT_LE(largest, 2 * engine::kMaxParticleSize);
    EXPECT_LE(d.life + d.lifeVar, 2 * engine::kMaxParticleLife);
    // Coverage is count times side squared, so individually allowed values can still be too much
    // together. The product is computed in double, which keeps it from overflowing an int.
    EXPECT_LE(d.maxParticles * largest * largest, engine::kMaxParticleCoverage);
    // However large the particles, the reduction must leave at least one.
    EXPECT_GE(d.maxParticles, 1);
    for (const char* what : {"maxParticles", "start size", "end size", "lifespan"})
        EXPECT_NE(d.clamped.find(what), std::string::npos) << what << " in: " << d.clamped;

    // The game's own effects are far inside the bounds and keep every particle.
    const std::string own = readText(kParticles + "gravity_embedded.plist");
    ASSERT_TRUE(
        engine::parseParticleDefinition(reinterpret_cast<const uint8_t*>(own.data()), own.size(), d, error));
    EXPECT_TRUE(d.clamped.empty()) << d.clamped;
}

// A file whose emitter never stops, burst at every step of a scene and left to remove itself, as the game's
// completion bursts are: it must not pile up. Each stops emitting after a second, a scene holds only a few at
// once, and a while after the last burst the scene is empty again; an emitter the game stops itself is not
// touched.
TEST_F(ParticleTest, BurstsThatWouldNeverFinishStayBoundedInLifeAndCount) {
    const std::string gravity = readText(kParticles + "gravity_embedded.plist");
    std::string storm = withValue(gravity, "duration", "<real>-1</real>");
    storm = withValue(storm, "particleLifespan", "<real>2</real>");
    writeDefinition("storm.plist", storm);
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    ParticleSystem* kept = addToScene(ParticleSystem::create("storm.plist"));  // the game's own stream
    size_t mostSystems = 0, mostParticles = 0;
    for (int step = 0; step < 120; ++step) {
        // Two bursts every half second for a minute, one of them deeper in the tree.
        ParticleSystem* a = ParticleSystem::create("storm.plist");
        scene->addChild(a);
        a->setAutoRemoveOnFinish(true);
        ParticleSystem* b = ParticleSystem::create("storm.plist");
        holder->addChild(b);
        b->setAutoRemoveOnFinish(true);
        frames(30);
        size_t systems = 0, particles = 0;
        for (engine::Node* parent : {static_cast<engine::Node*>(scene), holder}) {
            for (engine::Node* child : parent->getChildren()) {
                if (auto* system = dynamic_cast<ParticleSystem*>(child); system && system != kept) {
                    ++systems;
                    particles += static_cast<size_t>(system->getParticleCount());
                }
            }
        }
        mostSystems = std::max(mostSystems, systems);
        mostParticles = std::max(mostParticles, particles);
    }
    EXPECT_LE(mostSystems, static_cast<size_t>(engine::kMaxUnendingPerScene));
    EXPECT_GE(mostSystems, 4u);  // the cap, not a broken file, keeps them few
    EXPECT_LE(mostParticles, static_cast<size_t>(engine::kMaxUnendingPerScene * kept->getTotalParticles()));
    // Each emits for a second, then its last particles live out their two seconds.
    frames(60 * 4);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // the holder and the kept stream
    EXPECT_TRUE(kept->isActive());
    EXPECT_FALSE(kept->isUnending());
}

// A texture the cache refuses (here, a budget too small for it) or that is missing is said once per particle
// file, however often the file bursts; the bursts show nothing and cost no decoding.
TEST_F(ParticleTest, ATextureThatCannotBeHadIsLoggedOncePerParticleFile) {
    const std::string radius = readText(kParticles + "radius_file.plist");
    writeDefinition("gone_texture.plist", withValue(radius, "textureFileName", "<string>gone.png</string>"));
    engine::SceneManager::instance()->getTextureCache()->setBudgetBytes(64);
    Lines log;
    for (int burst = 0; burst < 35; ++burst) {
        EXPECT_FALSE(ParticleSystem::create("radius_file.plist")->isValid());
        EXPECT_FALSE(ParticleSystem::create("gone_texture.plist")->isValid());
    }
    size_t refused = 0, gone = 0;
    for (const std::string& line : log.lines) {
        refused += line.find("radius_file.plist") != std::string::npos ||
                   line.find("spark.png") != std::string::npos;
        gone += line.find("gone_texture.plist") != std::string::npos ||
                line.find("gone.png") != std::string::npos;
    }
    EXPECT_EQ(refused, 2u);  // the cache's refusal and the particle file without its texture
    EXPECT_EQ(gone, 1u);     // the particle file without its picture
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ParticleTest, EmbeddedDataInflatesWithinItsCap) {
    // Base64 round trip with and without padding.
    std::vector<uint8_t> out;
    ASSERT_TRUE(engine::decodeBase64("aGVsbG8=", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello");
    // The line break is skipped, so eight characters give six bytes. The exact match also shows
    // that the output is replaced and not appended to.
    ASSERT_TRUE(engine::decodeBase64("aGVs\nbG8h", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello!");
    // Nothing may follow the padding, and a lone character holds only 6 bits, too few for a byte.
    EXPECT_FALSE(engine::decodeBase64("aGVsbG8=x", out));
    EXPECT_FALSE(engine::decodeBase64("a", out));

    // The fixture's embedded texture unpacks to a PNG.
    const std::string text = readText(kParticles + "gravity_embedded.plist");
    const size_t from = text.find("H4sI");
    std::vector<uint8_t> packed;
    std::string error;
    // The payload runs up to the next '<'. Despite its name, packed receives the inflated bytes,
    // which is why its format can be detected afterwards.
    ASSERT_TRUE(engine::decodeEmbeddedTexture(text.substr(from, text.find('<', from) - from), packed, error))
        << error;
    EXPECT_EQ(engine::Image::detectFormat(packed.data(), packed.size()), engine::Image::Format::Png);

    // A megabyte of zeros compresses to about a kilobyte; a smaller cap refuses it instead of growing.
    const std::vector<uint8_t> zeros(1 << 20, 0);
    // compressBound gives the worst case for the buffer. compress then lowers size to the length
    // really used, and the resize cuts off the unused tail before it is inflated.
    uLongf size = compressBound(zeros.size());
    std::vector<uint8_t> zlibData(size);
    ASSERT_EQ(compress(zlibData.data(), &size, zeros.data(), zeros.size()), Z_OK);
    zlibData.resize(size);
    EXPECT_FALSE(engine::inflateData(zlibData.data(), zlibData.size(), 4096, out, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    // The cap counts inflated bytes, so 2 MiB leaves room for the 1 MiB result, while 4096 did
    // not.
    ASSERT_TRUE(engine::inflateData(zlibData.data(), zlibData.size(), 2 << 20, out, error)) << error;
    EXPECT_EQ(out.size(), zeros.size());
}

}  // namespace
