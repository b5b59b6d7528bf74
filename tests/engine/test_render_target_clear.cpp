// A render target's clear waits for its first drawing and is left out under an opaque picture covering it;
// a save nobody else can see gives its pixels to the writer. Either way the pixels are those of the plain
// path.
#include <unistd.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::RenderTexture;
using engine::Sprite;
using engine::Texture;

// An opaque picture known to be one (only pictures from files are checked for opacity).
Texture* opaquePicture(int w, int h) {
    Texture* t = quadrantTexture(w, h, {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255},
                                 {200, 200, 30, 255});
    t->setPath("opaque-quadrants");
    return t;
}

struct ClearCase {
    const char* name;
    float x, y, scale;
    uint8_t opacity;
};

TEST_F(RenderTest, TargetClearLeftOutOnlyWhereNothingOfItShows) {
    constexpr ClearCase kCases[] = {
        {"covers exactly", 32.f, 24.f, 1.f, 255},  {"covers scaled up", 32.f, 24.f, 1.5f, 255},
        {"one pixel short", 33.f, 24.f, 1.f, 255}, {"half transparent", 32.f, 24.f, 1.f, 128},
        {"scaled down", 32.f, 24.f, 0.5f, 255},
    };
    for (const ClearCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* rt = RenderTexture::create(64, 48);
        // Stale content the clear has to remove wherever the picture leaves a pixel uncovered.
        rt->clear(0.1f, 0.9f, 0.9f, 1.f);
        auto* picture = Sprite::createWithTexture(opaquePicture(64, 48));
        picture->setPosition(c.x, c.y);
        picture->setScale(c.scale);
        picture->setOpacity(c.opacity);
        rt->beginCleared(0.5f, 0.f, 0.5f, 0.5f);
        picture->visit();
        rt->end();

        // The same drawing with the clear done at once, outside the renderer.
        auto* expected = RenderTexture::create(64, 48);
        expected->clear(0.5f, 0.f, 0.5f, 0.5f);
        expected->begin();
        picture->visit();
        expected->end();
        const Comparison cmp =
            compare(engine::copyPixels(rt->getTexture()), engine::copyPixels(expected->getTexture()), 0);
        EXPECT_TRUE(cmp.sameSize);
        EXPECT_EQ(cmp.beyond, 0u);
    }
}

TEST_F(RenderTest, TargetClearLandsBeforeOtherDrawingAndBeforeNestedTargets) {
    auto* rt = RenderTexture::create(16, 16);
    rt->clear(1, 0, 0, 1);
    rt->beginCleared(0, 0, 0, 0);
    // An explicit clear while drawing comes after the begun one, and wins.
    rt->clear(0, 0, 1, 1);
    rt->end();
    EXPECT_EQ(rt->getTexture()->pixelAt(3, 3), 0xff0000ffu);

    // A target begun inside another shows the outer one as cleared, not as it was.
    rt->clear(1, 0, 0, 1);
    auto* inner = RenderTexture::create(16, 16);
    auto* outerPicture = Sprite::createWithTexture(rt->getTexture());
    outerPicture->setPosition(8.f, 8.f);
    rt->beginCleared(0, 1, 0, 1);
    inner->beginCleared(0, 0, 0, 0);
    outerPicture->visit();
    inner->end();
    rt->end();
    EXPECT_EQ(inner->getTexture()->pixelAt(3, 3), 0xff00ff00u);

    // A clear with nothing drawn after it still happens.
    rt->beginCleared(0, 0, 0, 0);
    rt->end();
    EXPECT_EQ(rt->getTexture()->pixelAt(3, 3), 0u);
}

class MoveSaveTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        dir_ = fs::temp_directory_path() / ("zb_move_save_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Files::instance()->setWritablePath(dir_.string());
    }
    void TearDown() override {
        engine::PngWriter::instance().waitIdle();
        RenderTest::TearDown();
        engine::Files::destroyInstance();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(MoveSaveTest, ShownTargetKeepsItsPixelsAndAnUnheldOneIsSavedAlike) {
    const auto paint = [](RenderTexture* rt) {
        rt->beginCleared(0, 0, 0, 0);
        auto* half = Sprite::createWithTexture(solidTexture(20, 10, {20, 120, 250, 128}));
        half->setPosition(15.f, 20.f);
        half->visit();
        rt->end();
    };
    auto* shown = RenderTexture::create(32, 32);
    shown->setPosition(16.f, 16.f);
    scene->addChild(shown);
    paint(shown);
    const PixelBuffer before = engine::copyPixels(shown->getTexture());
    ASSERT_TRUE(shown->saveToFile("shown.png"));
    {
        auto* unheld = RenderTexture::create(32, 32);
        paint(unheld);
        ASSERT_TRUE(unheld->saveToFile("unheld.png"));
    }
    frames(1);
    engine::PngWriter::instance().waitIdle();
    frames(1);

    const Comparison kept = compare(engine::copyPixels(shown->getTexture()), before, 0);
    EXPECT_TRUE(kept.sameSize) << "a target still in the scene is copied, not emptied";
    EXPECT_EQ(kept.beyond, 0u);
    for (const char* name : {"shown.png", "unheld.png"}) {
        SCOPED_TRACE(name);
        const Comparison saved = compare(readPng((dir_ / name).string()), before, 1);
        EXPECT_TRUE(saved.sameSize);
        EXPECT_EQ(saved.beyond, 0u);
    }
}

}  // namespace
}  // namespace rendertest
