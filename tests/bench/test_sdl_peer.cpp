// The benchmarks' SDL2 peer: how it places a copy, that its replay shows the picture our renderer draws,
// which uploads it counts, and that its frames are timed apart from ours and held only against like frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/Figures.h"
#include "bench/SdlPeer.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/render/cairo/CairoRenderer.h"

namespace {

using bench::SdlPeer;
using engine::AffineTransform;
using engine::Rgba;
using engine::Vec2;

uint32_t premultiply(const Rgba& c) {
    const auto mul = [a = c.a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
    return static_cast<uint32_t>(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
}

// Four colours, one per quadrant, so that a wrong flip or turn shows.
engine::Texture* quadrants(int w, int h, uint8_t alpha = 255) {
    constexpr Rgba colours[4] = {{230, 40, 40, 0}, {40, 200, 60, 0}, {40, 80, 230, 0}, {240, 220, 40, 0}};
    auto* t = engine::Texture::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba c = colours[(y >= h / 2) * 2 + (x >= w / 2)];
            c.a = alpha;
            t->data()[y * w + x] = premultiply(c);
        }
    }
    return t;
}

// A soft round dot: particles take their shape from its alpha.
engine::Texture* dot(int size) {
    auto* t = engine::Texture::create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f) / (size / 2.f);
            const auto a = static_cast<uint8_t>(255.f * std::clamp(1.f - d, 0.f, 1.f));
            t->data()[y * size + x] = premultiply({255, 255, 255, a});
        }
    }
    return t;
}

// SDL's own placement of a copy: the source scaled into the rect, mirrored, then turned about its centre.
Vec2 sdlMaps(const SdlPeer::Placement& p, int w, int h, Vec2 texel) {
    float x = (texel.x - w * 0.5f) * p.w / static_cast<float>(w);
    float y = (texel.y - h * 0.5f) * p.h / static_cast<float>(h);
    if (p.flipX) x = -x;
    if (p.flipY) y = -y;
    const double rad = p.angle * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    return {p.x + p.w * 0.5f + x * cs - y * sn, p.y + p.h * 0.5f + x * sn + y * cs};
}

TEST(SdlPeerPlacement, PutsEveryCornerWhereTheTransformDoes) {
    struct Case {
        const char* name;
        float sx, sy, degrees;
        bool mirrorX, mirrorY;
        bool expectFlipX, expectFlipY;
        double expectAngle;
    };
    const Case cases[] = {
        {"plain", 1.f, 1.f, 0.f, false, false, false, false, 0.0},
        {"scaled unevenly", 1.7f, 0.6f, 0.f, false, false, false, false, 0.0},
        {"turned", 1.f, 1.f, 30.f, false, false, false, false, 30.0},
        {"turned back, scaled", 0.8f, 1.2f, -45.f, false, false, false, false, -45.0},
        // A mirrored picture is a flip, never a half turn: SDL copies it without rotating.
        {"mirrored across", 1.5f, 1.5f, 0.f, true, false, true, false, 0.0},
        {"mirrored up and down", 1.f, 2.f, 0.f, false, true, false, true, 0.0},
        {"mirrored and turned", 1.f, 1.f, 20.f, true, false, true, false, 20.0},
        {"mirrored both ways", 1.f, 1.f, 0.f, true, true, false, false, 180.0},
    };
    const int w = 96, h = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float rad = c.degrees * engine::kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        const AffineTransform m = AffineTransform::translation(500.f, 700.f) *
                                  AffineTransform{cs, sn, -sn, cs, 0.f, 0.f} *
                                  AffineTransform::scale(c.mirrorX ? -c.sx : c.sx, c.mirrorY ? -c.sy : c.sy) *
                                  AffineTransform::translation(-w / 2.f, -h / 2.f);
        const SdlPeer::Placement p = SdlPeer::place(m, w, h);
        EXPECT_EQ(p.flipX, c.expectFlipX);
        EXPECT_EQ(p.flipY, c.expectFlipY);
        EXPECT_NEAR(std::fabs(p.angle), std::fabs(c.expectAngle), 1e-3);
        for (const Vec2& corner : {Vec2(0.f, 0.f), Vec2(w, 0.f), Vec2(0.f, h), Vec2(w, h)}) {
            const Vec2 want = m.apply(corner), got = sdlMaps(p, w, h, corner);
            EXPECT_NEAR(got.x, want.x, 1e-2f);
            EXPECT_NEAR(got.y, want.y, 1e-2f);
        }
    }
}

class SdlPeerFrame : public ::testing::Test {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;

    void SetUp() override {
        engine::HostInstall install;
        install.viewName = "peer";
        install.screenWidth = kWidth;
        install.screenHeight = kHeight;
        install.logSink = [](const std::string&) {};
        engine::installHost(std::move(install));
        engine::SceneManager* manager = engine::SceneManager::instance();
        manager->getView()->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        scene = engine::Scene::create();
        manager->runScene(scene);
    }
    void TearDown() override { engine::resetProcessState(); }

    // How many pixels of the peer's frame are more than 32 off ours in some channel.
    size_t pixelsOff(const SdlPeer& peer) const {
        const engine::Texture* ours = engine::SceneManager::instance()->getRenderer()->getFramebuffer();
        const std::vector<uint32_t> theirs = peer.framePixels();
        EXPECT_EQ(theirs.size(), static_cast<size_t>(ours->pixelWidth()) * ours->pixelHeight());
        size_t off = 0;
        for (size_t i = 0; i < theirs.size() && i < static_cast<size_t>(kWidth) * kHeight; ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(static_cast<int>(ours->data()[i] >> shift & 0xff) -
                             static_cast<int>(theirs[i] >> shift & 0xff)) > 32) {
                    ++off;
                    break;
                }
            }
        }
        return off;
    }

    engine::Scene* scene = nullptr;
};

// Every kind of drawing a scene sends: a gradient, a translucent fill, pictures scaled, turned, mirrored and
// see-through, a clip, additive particles.
TEST_F(SdlPeerFrame, ReplayShowsThePictureOurRendererDraws) {
    scene->addChild(engine::GradientLayer::create({30, 40, 70, 255}, {90, 30, 60, 255}, {0.3f, -1.f}));
    auto* panel = engine::ColorLayer::create({250, 250, 250, 255}, 200.f, 300.f);
    panel->setPosition(420.f, 60.f);
    panel->setOpacity(90);
    scene->addChild(panel);
    struct Placement {
        float x, y, scale, rotation;
        bool flipX, flipY;
        uint8_t opacity;
    };
    constexpr Placement kSprites[] = {
        {150, 1000, 1.5f, 0, false, false, 255},  {450, 1000, 1.5f, 0, true, false, 255},
        {150, 800, 1.5f, 0, false, true, 255},    {450, 780, 1.5f, 30, true, false, 255},
        {300, 560, 2.5f, -20, false, false, 160},
    };
    for (const Placement& p : kSprites) {
        auto* s = engine::Sprite::createWithTexture(quadrants(96, 64, p.opacity == 255 ? 255 : 200));
        s->setPosition(p.x, p.y);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        s->setFlippedX(p.flipX);
        s->setFlippedY(p.flipY);
        s->setOpacity(p.opacity);
        scene->addChild(s);
    }
    // Half of the picture reaches past the view's right edge and must not show.
    auto* view = engine::ScrollView::create();
    view->setSize({200.f, 200.f});
    view->setPosition(40.f, 100.f);
    view->setClippingEnabled(true);
    auto* clipped = engine::Sprite::createWithTexture(quadrants(200, 200));
    clipped->setPosition(200.f, 100.f);
    view->addChild(clipped);
    scene->addChild(view);

    engine::ParticleDefinition sparks;
    sparks.maxParticles = 60;
    sparks.emissionRate = 60.f;
    sparks.life = 1.f;
    sparks.angle = 90.f;
    sparks.angleVar = 40.f;
    sparks.speed = 150.f;
    sparks.startSize = 40.f;
    sparks.startSpinVar = 90.f;
    sparks.startColor = {1.f, 0.6f, 0.2f, 0.8f};
    sparks.endColor = {1.f, 0.2f, 0.1f, 0.3f};
    sparks.blend = engine::Blend::Additive;
    auto* system = engine::ParticleSystem::createWithDefinition(sparks, dot(32));
    system->setPosition(480.f, 300.f);
    scene->addChild(system);

    for (int i = 0; i < 40; ++i) engine::SceneManager::instance()->step(1.f / 60.f);
    ASSERT_GT(system->getParticleCount(), 10);

    SdlPeer peer(kWidth, kHeight);
    ASSERT_TRUE(peer.ok()) << peer.error();
    peer.record();
    peer.replay();
    // Colour edges are filtered a little differently (about 6 000 pixels here); a mirrored, turned or
    // unclipped picture would put tens of thousands off.
    EXPECT_LT(pixelsOff(peer), static_cast<size_t>(kWidth) * kHeight / 100);
}

// Draws into a picture of its own while the scene is visited, which a sprite then shows.
class TargetPainter : public engine::Node {
public:
    engine::RefPtr<engine::Texture> target, picture;

    void draw(engine::Renderer* renderer, const AffineTransform&) override {
        renderer->beginTarget(target.get(), true, {20, 40, 200, 255});
        engine::TextureDraw d;
        d.texture = picture.get();
        d.source = {0.f, 0.f, 32.f, 32.f};
        d.size = {32.f, 32.f};
        d.transform = renderer->getTargetRootTransform() * AffineTransform::translation(8.f, 24.f);
        renderer->drawTexture(d);
        renderer->endTarget();
    }
};

// A target drawn during the visit is drawn by SDL too, into an SDL target: nothing goes up again, and the
// sprite that shows it shows what SDL drew.
TEST_F(SdlPeerFrame, DrawsRenderTargetsOfTheVisitItself) {
    auto* painter = engine::make<TargetPainter>();
    painter->target = engine::Texture::create(64, 64);
    painter->picture = quadrants(32, 32);
    scene->addChild(painter);
    auto* shown = engine::Sprite::createWithTexture(painter->target.get());
    shown->setPosition(320.f, 568.f);
    shown->setScale(4.f);
    scene->addChild(shown, 1);

    SdlPeer peer(kWidth, kHeight);
    ASSERT_TRUE(peer.ok()) << peer.error();
    for (int i = 0; i < 3; ++i) {
        engine::SceneManager::instance()->step(1.f / 60.f);
        peer.record();
        peer.replay();
    }
    EXPECT_EQ(peer.uploadsTimed(), 0u);
    // SDL softens the colour edges of a picture it enlarges 6.75 times (about 4 300 pixels here); an empty
    // or stale target would leave the whole square (over 180 000 pixels) off.
    EXPECT_LT(pixelsOff(peer), 10000u);
}

// A picture is uploaded once when first seen (not timed) and again, timed, only after it changed.
TEST_F(SdlPeerFrame, UploadsOnlyPicturesThatChanged) {
    engine::Texture* texture = quadrants(64, 64);
    auto* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(320.f, 568.f);
    sprite->setScale(4.f);
    scene->addChild(sprite);
    engine::SceneManager::instance()->step(1.f / 60.f);

    SdlPeer peer(kWidth, kHeight);
    ASSERT_TRUE(peer.ok()) << peer.error();
    for (int i = 0; i < 2; ++i) {
        peer.record();
        peer.replay();
    }
    EXPECT_EQ(peer.uploadsTimed(), 0u);

    std::fill_n(texture->data(), 64 * 64, premultiply({20, 220, 220, 255}));
    texture->markChanged();
    engine::SceneManager::instance()->drawScene();
    peer.record();
    peer.replay();
    EXPECT_EQ(peer.uploadsTimed(), 1u);
    // The old picture would leave its whole square (over 180 000 pixels) off; edges may differ a little.
    EXPECT_LT(pixelsOff(peer), 3000u);
}

}  // namespace

// The peer's frames are taken after ours, with our drawing off, each after the scene has moved on; only a
// figure of frames redrawn whole is held against them.
TEST_F(SdlPeerFrame, ItsFramesAreTakenApartAndHeldOnlyAgainstFullRedraws) {
    auto* sprite = engine::Sprite::createWithTexture(quadrants(96, 64));
    sprite->setPosition(100.f, 500.f);
    scene->addChild(sprite);
    engine::SceneManager* manager = engine::SceneManager::instance();
    auto* cairo = dynamic_cast<engine::CairoRenderer*>(manager->getRenderer());
    ASSERT_NE(cairo, nullptr);
    for (const bool partial : {true, false}) {
        SCOPED_TRACE(partial ? "drawn in part" : "redrawn whole");
        cairo->setDamageTracking(partial);
        manager->step(1.f / 60.f);
        const engine::Texture* frame = cairo->getFramebuffer();
        const std::vector<uint32_t> before(frame->data(), frame->data() + kWidth * kHeight);

        bench::PeerFrames peer("ours", kWidth, kHeight);
        int advanced = 0;
        peer.sampleApart(4, [&] {
            sprite->setPositionX(sprite->getPositionX() + 40.f);
            manager->step(1.f / 60.f);
            ++advanced;
        });
        EXPECT_EQ(advanced, 4);
        EXPECT_EQ(peer.samples(), 4u);
        EXPECT_TRUE(manager->isDrawEveryFrame());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), frame->data())) << "our frames were drawn";

        peer.finish(bench::record("ours", {1.0, 1.1, 1.2}, ""));
        const bench::Figure* ours = bench::find("ours");
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(ours->relativeTo.empty(), partial);
        ASSERT_NE(bench::find("ours, SDL2 software"), nullptr);
        EXPECT_EQ(bench::find("ours, SDL2 software")->samples, 4u);
    }
}
