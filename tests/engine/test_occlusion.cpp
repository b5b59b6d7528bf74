// Leaving out what an opaque picture drawn later hides: the coverage geometry, and whole frames drawn with
// and without it, which must match pixel for pixel.
#include <cmath>

#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/render/cairo/Occlusion.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

using engine::AffineTransform;
using engine::CoverageGrid;
using engine::OpaqueTileMask;
using engine::PixelBox;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;

// Which 16-pixel tiles of a 128 x 64 frame a 64 x 64 picture covers, placed by `place`.
std::vector<int> coveredColumns(const Texture& picture, const AffineTransform& place) {
    OpaqueTileMask mask;
    mask.build(picture);
    CoverageGrid grid;
    grid.reset(128, 64);
    grid.addPicture(mask, 0, 0, picture.pixelWidth(), picture.pixelHeight(), place);
    std::vector<int> columns;
    for (int c = 0; c < 8; ++c) {
        if (grid.classify({c * 16, 16, c * 16 + 16, 32}, nullptr) == CoverageGrid::Visibility::Hidden)
            columns.push_back(c);
    }
    return columns;
}

TEST_F(RenderTest, CoverageCoversOnlyTilesWhosePixelsAllSampleOpaqueTexels) {
    RefPtr<Texture> opaque = solidTexture(64, 64, {10, 20, 30, 255});
    RefPtr<Texture> holed = solidTexture(64, 64, {10, 20, 30, 255});
    holed->data()[20 * 64 + 40] = 0xfe0a141e;  // one texel short of opaque, in tile column 2
    struct Case {
        const char* name;
        const Texture* picture;
        AffineTransform place;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"whole pixels", opaque.get(), AffineTransform::translation(16, 0), {1, 2, 3, 4}},
        {"a fraction past a tile edge", opaque.get(), AffineTransform::translation(8.4f, 0), {1, 2, 3}},
        {"one texel short of opaque", holed.get(), AffineTransform::translation(0, 0), {0, 1, 3}},
        {"scaled up", opaque.get(), AffineTransform::scale(1.6875f, 1.f), {0, 1, 2, 3, 4, 5}},
        {"flipped", opaque.get(), AffineTransform{-1, 0, 0, 1, 80, 0}, {1, 2, 3, 4}},
        {"hanging off the left edge", opaque.get(), AffineTransform::translation(-20, 0), {0, 1}},
        {"turned", opaque.get(), AffineTransform{0.f, 1.f, -1.f, 0.f, 64.f, 0.f}, {}},
        {"transparent texels", Texture::create(64, 64), AffineTransform::translation(0, 0), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(coveredColumns(*c.picture, c.place), c.columns) << c.name;
}

TEST_F(RenderTest, CoverageShownBoxesHoldEveryUncoveredPixelAndNoCoveredTile) {
    RefPtr<Texture> picture = solidTexture(64, 64, {10, 20, 30, 255});
    picture->data()[40 * 64 + 8] = 0;  // tile (0, 2) stays uncovered
    OpaqueTileMask mask;
    mask.build(*picture);
    CoverageGrid grid;
    grid.reset(128, 64);
    grid.addPicture(mask, 0, 0, 64, 64, AffineTransform::IDENTITY);
    std::vector<PixelBox> shown;
    EXPECT_EQ(grid.classify({4, 4, 60, 30}, &shown), CoverageGrid::Visibility::Hidden);
    EXPECT_EQ(grid.classify({70, 4, 100, 30}, &shown), CoverageGrid::Visibility::Visible);
    ASSERT_EQ(grid.classify({5, 5, 100, 60}, &shown), CoverageGrid::Visibility::Partial);
    // Right of the picture (all rows) and the holed tile, merged where rows repeat, clipped to the box.
    const std::vector<PixelBox> expected = {
        {64, 5, 100, 32}, {5, 32, 16, 48}, {64, 32, 100, 48}, {64, 48, 100, 60}};
    EXPECT_EQ(shown, expected);
}

struct FrameCase {
    const char* name;
    float width, height;
    uint8_t coverOpacity;
    float coverRotation;
    bool coverFlipped;
    bool expectHidden;  // whether anything can be left out
};

// The Spa's arrangement: a full-screen snapshot with rubbed-out spots over the background and the character,
// with tools above it.
constexpr FrameCase kFrames[] = {
    {"design size", 640, 1136, 255, 0.f, false, true},
    {"scaled", 1080, 1920, 255, 0.f, false, true},
    {"scaled unevenly", 750, 1334, 255, 0.f, false, true},
    {"tall screen", 1080, 2340, 255, 0.f, false, true},
    {"flipped cover", 1080, 1920, 255, 0.f, true, true},
    {"half-transparent cover", 1080, 1920, 254, 0.f, false, false},
    {"turned cover", 640, 1136, 255, 0.5f, false, false},
};

class OcclusionFrameTest : public RenderTest {
protected:
    void build(const FrameCase& c) {
        startFrame(c.width, c.height);
        scene->addChild(engine::GradientLayer::create({30, 40, 70, 255}, {90, 30, 60, 255}, {1.f, 1.f}));
        // Not opaque itself, so that only the cover can hide anything.
        auto* background = Sprite::createWithTexture(quadrantTexture(
            640, 1136, {230, 40, 40, 200}, {40, 200, 60, 200}, {40, 80, 230, 200}, {240, 220, 40, 200}));
        background->setPosition(320.f, 568.f);
        scene->addChild(background);
        auto* character = engine::Node::create();
        scene->addChild(character);
        auto* face = Sprite::createWithTexture(standardQuadrants(200, 240));
        face->setPosition(301.3f, 640.6f);
        face->setRotation(12.f);
        character->addChild(face);
        auto* veil = Sprite::createWithTexture(solidTexture(120, 90, {255, 255, 255, 140}));
        veil->setPosition(380.f, 520.f);
        character->addChild(veil);
        cover_ = engine::RenderTexture::create(640, 1136);
        cover_->setPosition(320.f, 568.f);
        cover_->setRotation(c.coverRotation);
        cover_->getSprite()->setFlippedX(c.coverFlipped);
        cover_->getSprite()->setOpacity(c.coverOpacity);
        scene->addChild(cover_);
        auto* tool = Sprite::createWithTexture(standardQuadrants(90, 60));
        tool->setPosition(330.f, 600.f);
        scene->addChild(tool);

        cover_->beginCleared(0.2f, 0.3f, 0.4f, 1.f);
        background->visit();
        character->visit();
        cover_->end();
        rub({{250.f, 700.f}, {262.5f, 690.25f}, {380.f, 560.f}, {600.f, 100.f}});
    }
    // Erase stamps of a soft dot at the points, as a rubbing finger leaves them.
    void rub(const std::vector<engine::Vec2>& points) {
        RefPtr<Texture> dot = Texture::create(24, 24);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const float d = std::hypot(x - 11.5f, y - 11.5f);
                const auto a = static_cast<uint32_t>(std::clamp(255.f - d * 20.f, 0.f, 255.f));
                dot->data()[y * 24 + x] = a << 24 | a << 16 | a << 8 | a;
            }
        }
        RefPtr<Sprite> stamp = Sprite::createWithTexture(dot.get());
        stamp->setBlendFunc(engine::Blend::Erase);
        stamp->setScale(1.5f);
        cover_->begin();
        for (const engine::Vec2& p : points) {
            stamp->setPosition(p);
            stamp->visit();
        }
        cover_->end();
    }
    // The frame with and without leaving out hidden drawing; true when they match pixel for pixel.
    void expectSameFrame(const std::string& what, bool expectHidden) {
        renderer()->setOcclusionCulling(false);
        const PixelBuffer plain = drawFrame();
        renderer()->setOcclusionCulling(true);
        const PixelBuffer culled = drawFrame();
        const Comparison c = compare(plain, culled, 0);
        EXPECT_TRUE(c.sameSize) << what;
        EXPECT_EQ(c.beyond, 0u) << what << ": max diff " << c.maxDiff;
        EXPECT_EQ(renderer()->getHiddenDrawCount() > 0, expectHidden) << what;
    }
    engine::RenderTexture* cover_ = nullptr;
};

TEST_F(OcclusionFrameTest, FramesMatchPixelForPixel) {
    for (const FrameCase& c : kFrames) {
        build(c);
        expectSameFrame(c.name, c.expectHidden);
    }
}

TEST_F(OcclusionFrameTest, ChangesToTheCoverAreSeenByTheNextFrame) {
    build(kFrames[1]);
    expectSameFrame("before", true);
    rub({{100.f, 900.f}, {500.f, 300.f}});
    expectSameFrame("after more rubbing", true);
    // Frame after frame with culling on, as the game draws: the cover's mask follows each rub.
    drawFrame();
    rub({{320.f, 568.f}, {200.f, 700.f}});
    const PixelBuffer culled = drawFrame();
    renderer()->setOcclusionCulling(false);
    const PixelBuffer plain = drawFrame();
    renderer()->setOcclusionCulling(true);
    EXPECT_EQ(compare(plain, culled, 0).beyond, 0u) << "rubbed between two culled frames";
    cover_->clear(0, 0, 0, 0);
    expectSameFrame("after clearing", false);
    cover_->setVisible(false);
    engine::CairoRenderer::fillTexture(cover_->getTexture(), {0, 0, 0, 255});
    expectSameFrame("hidden cover", false);
}

// A large opaque board slid a step at a time, across and down: each frame it hides where it is now, not
// where it was (what a picture hides is kept from frame to frame for the places it was drawn at).
TEST_F(RenderTest, AMovingOpaquePictureHidesOnlyWhereItIsNow) {
    for (const engine::Vec2 step : {engine::Vec2(37.f, 0.f), engine::Vec2(0.f, 23.f)}) {
        startFrame(640.f, 1136.f);
        auto* background = Sprite::createWithTexture(standardQuadrants(640, 1136));
        background->setPosition(320.f, 568.f);
        scene->addChild(background);
        auto* board = Sprite::createWithTexture(solidTexture(320, 320, {200, 120, 30, 255}));
        board->setPosition(200.f, 400.f);
        scene->addChild(board);
        drawFrame();
        for (int k = 0; k < 6; ++k) {
            board->setPosition(board->getPosition() + step);
            const PixelBuffer culled = drawFrame();
            EXPECT_GT(renderer()->getHiddenDrawCount(), 0u) << "the background is drawn only where it shows";
            renderer()->setOcclusionCulling(false);
            const PixelBuffer plain = drawFrame();
            renderer()->setOcclusionCulling(true);
            EXPECT_EQ(compare(plain, culled, 0).beyond, 0u)
                << "step " << k << " by " << step.x << ", " << step.y;
        }
    }
}

// A scene drawn into a render target, as a snapshot draws it: what is hidden there is left out too, and the
// target holds the pixels of drawing everything as issued.
TEST_F(OcclusionFrameTest, RenderTargetsLeaveOutWhatIsHiddenInThem) {
    for (const FrameCase& c : {kFrames[0], kFrames[1], kFrames[5]}) {
        build(c);
        const auto shot = [&](bool culled) {
            renderer()->setOcclusionCulling(false);
            drawFrame();  // a frame that leaves nothing out, so the count is the target's alone
            renderer()->setOcclusionCulling(culled);
            RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(640, 1136);
            target->beginCleared(0.f, 0.f, 0.f, 0.f);
            scene->visit();
            target->end();
            renderer()->setOcclusionCulling(true);
            const Texture* pixels = target->getTexture();
            return PixelBuffer{
                pixels->pixelWidth(), pixels->pixelHeight(), {pixels->data(), pixels->data() + 640 * 1136}};
        };
        const PixelBuffer plain = shot(false);
        EXPECT_EQ(renderer()->getHiddenDrawCount(), 0u) << c.name;
        const PixelBuffer culled = shot(true);
        EXPECT_EQ(renderer()->getHiddenDrawCount() > 0, c.expectHidden) << c.name;
        EXPECT_EQ(compare(plain, culled, 0).beyond, 0u) << c.name;
    }
}

}  // namespace
}  // namespace rendertest
