// Pictures drawn from copies prepared at the size they are shown, on a tall phone's fitted layer: a still
// picture looks as it did drawn from its texels, a carried one lands on whole pixels, a pulsing one keeps its
// own texels, and the copies keep to their budget, follow their picture's pixels and go with it. Every frame
// is also checked against its full redraw.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Files.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

using engine::RefPtr;
using engine::Sprite;
using engine::Texture;
using Filter = engine::CairoRenderer::PictureFilter;

class PreparedTest : public RenderTest {
public:
    void SetUp() override {
        startFrame(1080.f, 2340.f);
        renderer()->setDamageCheck(true);
        layer = engine::Layer::create();
        scene->addChild(layer);
        background = Sprite::createWithTexture(named(standardQuadrants(640, 1136), "background.png"));
        background->setPosition(320.f, 568.f);
        layer->addChild(background);
        // Hard edges inside and round it, and a soft edge of half-transparent texels.
        picture = named(standardQuadrants(60, 44), "badge.png");
        for (int y = 0; y < 44; ++y) picture->data()[y * 60 + 59] = premultiply({255, 255, 255, 128});
        badge = Sprite::createWithTexture(picture.get());
        badge->setPosition(200.37f, 300.71f);
        layer->addChild(badge, 1);
    }
    static Texture* named(Texture* t, const char* path) {
        t->setPath(path);
        return t;
    }
    engine::PreparedPictures& copies() { return renderer()->preparedPictures(); }

    engine::Layer* layer = nullptr;
    Sprite* background = nullptr;
    Sprite* badge = nullptr;
    RefPtr<Texture> picture;
};

TEST_F(PreparedTest, AStillPictureIsDrawnFromItsCopyAndLooksAsItDidDrawnFromItsTexels) {
    const PixelBuffer bilinear = drawFrame();
    EXPECT_EQ(copies().count(), 0u) << "drawn once: not yet settled";
    drawFrame();
    // The background is larger than any copy made; the badge is copied at the end of its second frame.
    EXPECT_EQ(copies().count(), 1u);
    EXPECT_GT(copies().bytes(), 0u);
    const PixelBuffer prepared = drawFrame();
    renderer()->setPictureFilter(Filter::Best);
    renderer()->setOcclusionCulling(false);
    const PixelBuffer best = drawFrame();
    // Over the badge and a few pixels round it (the background, too large to copy, is drawn bilinear).
    engine::SceneManager* manager = engine::SceneManager::instance();
    const engine::Vec2 lo = manager->designToView(badge->toWorld({0.f, 0.f}));
    const engine::Vec2 hi = manager->designToView(badge->toWorld({60.f, 44.f}));
    const auto crop = [&](const PixelBuffer& in) {
        PixelBuffer out;
        const int x0 = static_cast<int>(lo.x) - 3, y0 = static_cast<int>(hi.y) - 3;
        out.width = static_cast<int>(hi.x) + 4 - x0;
        out.height = static_cast<int>(lo.y) + 4 - y0;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.argb.push_back(in.pixelAt(x0 + x, y0 + y));
        return out;
    };
    // The copy is the picture as bilinear drawing showed it, sampled by the same kernel, so taking it up
    // changes nothing to see (its map from pixels to texels is rounded once for the copy's own pixels, so a
    // weight may fall one step apart: 1 at most); both are close to the best filter, which differs along the
    // badge's edges.
    const Comparison c = compare(crop(prepared), crop(bilinear), 1);
    EXPECT_EQ(c.beyond, 0u) << "max diff " << c.maxDiff;
    EXPECT_GT(c.total, 9000u);
    EXPECT_LT(compare(crop(prepared), crop(best), 48).beyond, c.total / 50);
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
}

TEST_F(PreparedTest, ACarriedPictureLandsOnWholePixelsAndAPulsingOneKeepsItsTexels) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    for (int k = 0; k < 12; ++k) {
        badge->setPosition(badge->getPosition() + engine::Vec2(3.37f, -1.91f));
        const PixelBuffer frame = drawFrame();
        // The badge's left edge, where bilinear drawing puts it, and the first column showing its top-left
        // red along a row inside it.
        const engine::Vec2 corner = manager->designToView(badge->toWorld({0.f, 33.f}));
        const int row = static_cast<int>(corner.y);
        int first = -1;
        for (int x = static_cast<int>(corner.x) - 3; x < static_cast<int>(corner.x) + 4; ++x) {
            if (frame.colorAt(x, row).r > 200 && frame.colorAt(x, row).g < 80) {
                first = x;
                break;
            }
        }
        EXPECT_NEAR(static_cast<float>(first) + 0.5f, corner.x, 1.0f) << "frame " << k;
    }
    EXPECT_EQ(copies().count(), 1u) << "one copy, placed wherever the badge goes";
    // Come to rest, the badge gets a copy of its own at the very place it rests.
    drawFrame();
    drawFrame();
    EXPECT_EQ(copies().count(), 2u);

    for (int k = 0; k < 12; ++k) {
        badge->setScale(1.02f + 0.02f * static_cast<float>(k % 5));
        drawFrame();
    }
    EXPECT_EQ(copies().count(), 2u) << "none at the passing scales";
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
}

TEST_F(PreparedTest, CopiesKeepToTheirBudgetFollowTheirPictureAndGoWithIt) {
    // The first frame gives the renderer its screen, and the copies their budget for it.
    drawFrame();
    EXPECT_EQ(copies().getBudgetBytes(), size_t{2} * 1080 * 2340 * 4);
    copies().setBudgetBytes(1000);
    for (int k = 0; k < 4; ++k) drawFrame();
    EXPECT_EQ(copies().count(), 0u) << "the badge's copy does not fit";
    EXPECT_LE(copies().bytes(), 1000u);

    copies().setBudgetBytes(size_t{4} << 20);
    // Refused once, the badge stays drawn from its texels while it lives; a new picture is copied.
    RefPtr<Texture> other = named(solidTexture(40, 40, {20, 160, 240, 255}), "other.png");
    auto* second = Sprite::createWithTexture(other.get());
    second->setPosition(450.3f, 800.6f);
    layer->addChild(second, 2);
    for (int k = 0; k < 3; ++k) drawFrame();
    EXPECT_EQ(copies().count(), 1u);

    // Its pixels change in place: the frame shows the new ones, not the stale copy.
    std::fill_n(other->data(), 40 * 40, premultiply({250, 250, 20, 255}));
    other->markChanged();
    const engine::Vec2 centre = engine::SceneManager::instance()->designToView({450.3f, 800.6f});
    const engine::Rgba shown = drawFrame().colorAt(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_EQ(shown.b, 20) << "new pixels drawn";
    for (int k = 0; k < 3; ++k) drawFrame();
    EXPECT_EQ(copies().count(), 1u) << "copied again";

    // Taken off the stage and let go: its copy goes too.
    second->removeFromParent();
    other = nullptr;
    for (int k = 0; k < 3; ++k) drawFrame();
    EXPECT_EQ(copies().count(), 0u);
    EXPECT_EQ(copies().bytes(), 0u);
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
}

// A full budget makes room for a picture now on screen by letting go of copies unused a while (a design
// shown before, still held by its scene), rather than refusing the new one.
TEST_F(PreparedTest, AFullBudgetLetsGoOfCopiesNoLongerDrawnForOneOnScreen) {
    drawFrame();
    // The still share (three quarters) holds the badge's copy or the other's, not both.
    copies().setBudgetBytes(60000);
    for (int k = 0; k < 3; ++k) drawFrame();
    ASSERT_EQ(copies().count(), 1u);
    const size_t badgeBytes = copies().bytes();

    badge->setVisible(false);
    RefPtr<Texture> other = named(solidTexture(40, 40, {20, 160, 240, 255}), "other.png");
    auto* second = Sprite::createWithTexture(other.get());
    second->setPosition(450.3f, 800.6f);
    layer->addChild(second, 2);
    for (int k = 0; k < 3; ++k) drawFrame();
    EXPECT_EQ(copies().bytes(), badgeBytes) << "hidden only a moment, the badge keeps its copy";
    for (int k = 0; k < 15; ++k) drawFrame();
    EXPECT_EQ(copies().count(), 1u);
    EXPECT_LT(copies().bytes(), badgeBytes) << "the shown picture's copy took the hidden badge's place";
    EXPECT_LE(copies().bytes(), 45000u);
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
}

// When the budget is reached, a picture taken off the stage goes before a new one is refused, though the
// renderer still keeps its copy for frames to come.
TEST_F(PreparedTest, AFullBudgetLetsGoOfPicturesOffTheStageBeforeRefusing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zb-prepared-budget-" + std::to_string(::getpid()));
    fs::create_directories(dir / "images");
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        const std::vector<uint32_t> pixels(size_t{500} * 500, premultiply({200, 40, 90, 255}));
        ASSERT_TRUE(engine::writePngFile((dir / "images" / name).string(), pixels.data(), 500, 500, 500));
    }
    engine::Files::instance()->setResourceRoots({dir.string()});
    engine::Files::instance()->addSearchPath("images");
    engine::TextureCache* cache = engine::SceneManager::instance()->getTextureCache();
    cache->setBudgetBytes(cache->getBytes() + size_t{2} * 500 * 500 * 4 + 100);  // two of them

    for (int k = 0; k < 3; ++k) drawFrame();
    const size_t before = copies().count();
    Sprite* shown = Sprite::create("a.png");
    shown->setPosition(300.3f, 500.6f);
    layer->addChild(shown, 3);
    for (int k = 0; k < 3; ++k) drawFrame();
    ASSERT_EQ(copies().count(), before + 1) << "the renderer keeps a copy of a";
    Sprite* next = Sprite::create("b.png");
    next->setPosition(300.3f, 800.6f);
    layer->addChild(next, 3);
    shown->removeFromParent();  // off the stage, the scene goes on
    drawFrame();
    engine::RefPtr<Texture> third(cache->addImage("c.png"));
    EXPECT_TRUE(third) << "refused while a picture off the stage held its room";
    EXPECT_LE(cache->getBytes(), cache->getBudgetBytes());
    EXPECT_NE(cache->getTextureForKey("b.png"), nullptr) << "the picture on the stage stays";
    third = nullptr;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rendertest
