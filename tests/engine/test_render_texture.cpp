// Render textures: drawing into them, the erase stamp, the cover lining up with the live tree, and saving.
#include <unistd.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::RenderTexture;
using engine::Sprite;
using engine::Texture;

TEST_F(RenderTest, RenderTextureShowsUprightAtItsPosition) {
    auto* rt = RenderTexture::create(640, 1136, engine::gl::DEPTH24_STENCIL8);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getDepthStencilFormat(), engine::gl::DEPTH24_STENCIL8);
    EXPECT_EQ(rt->size(), engine::Size(640.f, 1136.f));
    rt->setPosition(320.f, 568.f);
    scene->addChild(rt);
    // The target has the design's size and is centred in it, so a pixel has the same place in the
    // texture and in the frame. The picture's top edge at y 1050 is row 1136 - 1050 = 86 and its
    // bottom edge row 186, which puts (60, 96) ten pixels inside its top left corner and (140,
    // 176) ten pixels before its bottom right one.
    auto* picture = Sprite::createWithTexture(standardQuadrants(100, 100));
    picture->setPosition(100.f, 1000.f);  // design x 50..150, y 950..1050

    rt->beginCleared(0, 0, 0, 0);
    EXPECT_TRUE(rt->isDrawing());
    picture->visit();
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    // The texture's first row is the design's top.
    EXPECT_EQ(rt->getTexture()->pixelAt(60, 96), premultiply({230, 40, 40, 255}));
    EXPECT_EQ(rt->getTexture()->pixelAt(140, 176), premultiply({240, 220, 40, 255}));

    const PixelBuffer f = drawFrame();
    EXPECT_EQ(f.pixelAt(60, 96), premultiply({230, 40, 40, 255})) << "shown where it was drawn";
    EXPECT_EQ(f.pixelAt(140, 176), premultiply({240, 220, 40, 255}));
    // Opaque black is what the frame holds where nothing is drawn, so this pixel shows that the
    // target's empty part covers nothing.
    EXPECT_EQ(f.pixelAt(300, 600), 0xff000000u) << "the cleared rest is transparent";
}

TEST_F(RenderTest, BeginWithoutClearKeepsAndClearReplaces) {
    auto* rt = RenderTexture::create(8, 8);
    rt->clear(1.f, 0.f, 0.f, 1.f);
    EXPECT_EQ(rt->getTexture()->pixelAt(3, 3), 0xffff0000u);
    // Whoever shows the texture can tell from the version whether to redraw, so an empty begin and
    // end must not raise it.
    const unsigned version = rt->getTexture()->getVersion();
    rt->begin();
    rt->end();
    EXPECT_EQ(rt->getTexture()->pixelAt(3, 3), 0xffff0000u);
    EXPECT_EQ(rt->getTexture()->getVersion(), version) << "nothing drawn, nothing changed";
    // The colour is given unpremultiplied and stored premultiplied: alpha 0.5 becomes 0x80, and
    // full blue times 0.5 becomes 0x80 as well.
    rt->beginCleared(0.f, 0.f, 1.f, 0.5f);
    rt->end();
    EXPECT_EQ(rt->getTexture()->pixelAt(3, 3), 0x80000080u);
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(rt->getTexture()->pixelAt(3, 3), 0u);
}

// A soft dot: opaque core, alpha falling off outside it; its colour is green so any added colour would show.
Texture* softDot(int size) {
    auto* t = Texture::create(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Alpha is full up to half the radius and then falls in a straight line to 0 at the
            // rim. With size 12 the radius is 6, so a texel 4.5 from the middle has d = 0.75 and
            // alpha 127. The clamp keeps the corners, where d is above 1, from going negative.
            const auto a = static_cast<uint8_t>(255.f * std::clamp(2.f * (1.f - d), 0.f, 1.f));
            t->data()[y * size + x] = premultiply({0, 255, 0, a});
        }
    }
    return t;
}

TEST_F(RenderTest, EraseStampsOnlyEverTakeAway) {
    auto* cover = RenderTexture::create(64, 64);
    cover->setPosition(32.f, 32.f);
    // Left half opaque red, right half half-transparent blue, a transparent strip at the bottom.
    for (int y = 0; y < 64; ++y) {
        // Premultiplied, the blue half holds 128 in both blue and alpha, and the red half 255 in
        // both red and alpha, so on either side the coloured channel has to follow alpha down.
        for (int x = 0; x < 64; ++x) {
            const Rgba c = y >= 56 ? Rgba{} : x < 32 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 128};
            cover->getTexture()->data()[y * 64 + x] = premultiply(c);
        }
    }
    const PixelBuffer before = engine::copyPixels(cover->getTexture());
    engine::RefPtr<Texture> dot = softDot(12);
    cover->begin();
    // A stroke across both halves and the transparent strip, one unit apart, at sub-pixel positions.
    for (int i = 0; i < 40; ++i) {
        auto* stamp = Sprite::createWithTexture(dot.get());
        stamp->setBlendFunc(engine::Blend::Erase);
        // The position is the stamp's top left corner. Scaled to 18 units, stamp i has its middle
        // at x 19.3 + i and, counted from the top, at row 32.4 + i. The last stamps run past the
        // bottom and right edges, so clipping is exercised too.
        stamp->setAnchor({0.f, 1.f});
        stamp->setScale(1.5f);
        stamp->setPosition(10.3f + i, 40.6f - i);
        stamp->visit();
    }
    cover->end();
    const PixelBuffer after = engine::copyPixels(cover->getTexture());
    size_t erased = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint32_t b = before.pixelAt(x, y), a = after.pixelAt(x, y);
            const int oldA = channel(b, 24), newA = channel(a, 24);
            ASSERT_LE(newA, oldA) << x << "," << y << " became more opaque";
            ASSERT_EQ(channel(a, 8), 0) << x << "," << y << ": the stamp's colour was added";
            // Every channel is scaled by the same (1 - stamp alpha).
            for (int s : {0, 16}) {
                // The old colour is scaled by the share of alpha that is left: red 255 with alpha
                // going from 255 to 100 must end near 100. Where the old alpha is 0 there is
                // nothing to divide by, and the colour has to stay 0.
                const int expected = oldA ? channel(b, s) * newA / oldA : 0;
                ASSERT_LE(std::abs(channel(a, s) - expected), 1) << x << "," << y;
            }
            erased += newA < oldA;
        }
    }
    // The checks in the loop would also pass if no stamp had been drawn, so a minimum of erased
    // pixels is asked for.
    EXPECT_GT(erased, 300u);
    // Stamp 10 has its middle at (29.3, 42.4), inside this pixel, so the opaque core lies over it.
    EXPECT_EQ(after.pixelAt(29, 42), 0u) << "the middle of the stroke is fully erased";
    EXPECT_EQ(after.pixelAt(60, 5), before.pixelAt(60, 5)) << "away from the stroke nothing changes";
}

// The frame's size in pixels, and the scale the layer gets on top of the fitting of the 640 x 1136
// design to that frame.
struct Fitting {
    float frameW, frameH, scaleX, scaleY;
};

// Stripes one pixel wide in both directions make any half-pixel shift show everywhere.
Texture* stripes(int w, int h) {
    auto* t = Texture::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red is 40 or 220, changing with each column, and every third row swaps the two: (1,
            // 1) gives 220 and (1, 3) gives 40. Green and blue carry the coordinates, so a shift
            // by a whole period of the stripes still changes the pixel.
            const uint8_t v = static_cast<uint8_t>(((x % 2) ^ (y % 3 == 0)) * 180 + 40);
            t->data()[y * w + x] =
                premultiply({v, static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256), 255});
        }
    }
    return t;
}

TEST_F(RenderTest, CoverSnapshotLinesUpWithTheLiveTree) {
    const Fitting fittings[] = {
        {640, 1136, 0.75f, 1.f}, {640, 1136, 1.f, 0.82f}, {768, 1024, 0.75f, 1.f}, {1080, 2340, 1.f, 0.82f}};
    for (const Fitting& fit : fittings) {
        startFrame(fit.frameW, fit.frameH);
        auto* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* background = Sprite::createWithTexture(stripes(640, 1136));
        background->setPosition(320.f, 568.f);
        layer->addChild(background);
        auto* character = engine::Node::create();
        layer->addChild(character);
        auto* face = Sprite::createWithTexture(standardQuadrants(200, 240));
        face->setPosition(301.f, 640.f);
        character->addChild(face);
        auto* veil = Sprite::createWithTexture(solidTexture(120, 90, {255, 255, 255, 140}));
        veil->setPosition(380.f, 520.f);
        character->addChild(veil);
        auto* cover = RenderTexture::create(640, 1136, engine::gl::DEPTH24_STENCIL8);
        cover->setPosition(320.f, 568.f);
        layer->addChild(cover);
        layer->setScale(fit.scaleX, fit.scaleY);

        const PixelBuffer live = drawFrame();

        // The refresh: background and character at scale 1 into the cover.
        cover->beginCleared(0, 0, 0, 0);
        background->visit();
        layer->setScale(1.f);
        character->visit();
        cover->end();
        // The second frame has to be drawn under the same layer scale as the first, or the two
        // could not be compared pixel by pixel.
        layer->setScale(fit.scaleX, fit.scaleY);
        // With the live pictures hidden, what matches in the second frame can only have come from
        // the cover.
        background->setVisible(false);
        character->setVisible(false);

        const PixelBuffer shown = drawFrame();
        // Filtering the composite blends the face's and the veil's edges (and rounds the veil's blend) a
        // little differently from filtering each picture: those areas are left out, and the one-pixel
        // stripes everywhere else show any shift of the cover.
        const auto around = [&](Sprite* sprite) {
            const engine::Rect r = sprite->bounds();
            // The bounds leave out the layer's scale, so it is multiplied in here, about the
            // design's centre (320, 568), which lands on the frame's centre; y is turned over. In
            // the first fitting the face spans x 201 to 401, which gives 320 - 119 * 0.75 = 230.75
            // to 380.75, and so a box from 227 to 384.
            const float sx = fit.frameW / 640.f * fit.scaleX, sy = fit.frameH / 1136.f * fit.scaleY;
            const float left = fit.frameW * 0.5f + (r.getMinX() - 320.f) * sx;
            const float right = fit.frameW * 0.5f + (r.getMaxX() - 320.f) * sx;
            const float top = fit.frameH * 0.5f - (r.getMaxY() - 568.f) * sy;
            const float bottom = fit.frameH * 0.5f - (r.getMinY() - 568.f) * sy;
            // The casts cut off the fraction and the far edges are exclusive, hence 4 there
            // against 3 on the near side: at least three pixels of margin all round.
            return engine::PixelBox{static_cast<int>(left) - 3, static_cast<int>(top) - 3,
                                    static_cast<int>(right) + 4, static_cast<int>(bottom) + 4};
        };
        const Comparison c = compareOutside(live, shown, 0, {around(face), around(veil)});
        // Makes sure the boxes left out have not swallowed most of the picture, which would make
        // the exact match below mean little.
        EXPECT_GT(c.total, live.argb.size() / 2);
        EXPECT_EQ(c.beyond, 0u) << fit.frameW << "x" << fit.frameH << " scale " << fit.scaleX << ","
                                << fit.scaleY << ": max diff " << c.maxDiff;
    }
}

// What is drawn into a target marks only its pixels as changed, so whoever shows the target redraws just
// that.
TEST_F(RenderTest, DrawingIntoATargetMarksWhatItTouched) {
    auto* rt = RenderTexture::create(200, 100);
    const unsigned version = rt->getTexture()->getVersion();
    auto* dot = Sprite::createWithTexture(solidTexture(10, 10, {255, 255, 255, 255}));
    dot->setPosition(50.f, 80.f);  // y up: rows 15 to 25 from the top
    rt->begin();
    dot->visit();
    rt->end();
    const engine::PixelBox changed = rt->getTexture()->changedSince(version);
    EXPECT_FALSE(changed.empty());
    EXPECT_LE(changed.x0, 45);
    EXPECT_GE(changed.x1, 55);
    EXPECT_LE(changed.y0, 15);
    EXPECT_GE(changed.y1, 25);
    // The box may be somewhat larger than the 10 x 10 picture but not by much: four extra pixels
    // on each side give 18 * 18 = 324 and pass, five give 400 and fail.
    EXPECT_LT((changed.x1 - changed.x0) * (changed.y1 - changed.y0), 20 * 20);
    // A clear touches every pixel, so the changes since the same old version now span the whole
    // target.
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(rt->getTexture()->changedSince(version), (engine::PixelBox{0, 0, 200, 100}));
}

class SaveTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter does so
        // for the tests within one process.
        dir_ = fs::temp_directory_path() /
               ("zb-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
        engine::Files::instance()->setWritablePath(dir_.string());
    }
    void TearDown() override {
        // The worker may still be writing into the folder, so it has to be idle before the folder
        // is removed.
        engine::PngWriter::instance().waitIdle();
        RenderTest::TearDown();
        engine::Files::destroyInstance();
        fs::remove_all(dir_);
    }
    // Renders the frame that writes, waits for the worker, and runs the call-back's frame.
    void finishSaves() {
        frames(1);
        engine::PngWriter::instance().waitIdle();
        frames(1);
    }
    fs::path dir_;
};

// Width, height and colour type from the IHDR chunk.
struct PngHeader {
    uint32_t width = 0, height = 0;
    int colorType = -1;
};

PngHeader readHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that is missing or too short leaves the rest of these bytes zero, so it reads as 0 by
    // 0 and fails the size checks.
    uint8_t b[26] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    const auto be32 = [&b](int i) {
        // PNG numbers have their highest byte first: 00 00 04 38 is 4 * 256 + 56 = 1080. The bytes
        // are widened before the shift so that a high top byte cannot overflow an int.
        return uint32_t{b[i]} << 24 | uint32_t{b[i + 1]} << 16 | uint32_t{b[i + 2]} << 8 | b[i + 3];
    };
    // The 8 bytes of signature and the chunk's 4 of length and 4 of type come first, so width
    // starts at 16 and height at 20; the bit depth at 24 is passed over.
    return {be32(16), be32(20), b[25]};
}

TEST_F(SaveTest, SavedFullHdTextureIsAFullHdPngWithAlpha) {
    engine::RefPtr<RenderTexture> rt = RenderTexture::create(1080, 1920);
    rt->beginCleared(0.f, 0.f, 0.f, 0.f);
    auto* half = Sprite::createWithTexture(solidTexture(400, 300, {20, 120, 250, 128}));
    half->setPosition(300.f, 1500.f);
    half->visit();
    rt->end();
    // An empty path means a failed save, so the starting text has to be something else to tell
    // that from a call-back that never ran.
    std::string savedPath = "not called";
    RenderTexture* reported = nullptr;
    ASSERT_TRUE(rt->saveToFile("Zumbara.png", [&](RenderTexture* t, const std::string& path) {
        reported = t;
        savedPath = path;
    }));
    EXPECT_FALSE(fs::exists(dir_ / "Zumbara.png")) << "written with the next frame, not at once";
    finishSaves();

    EXPECT_EQ(reported, rt.get());
    EXPECT_EQ(savedPath, (dir_ / "Zumbara.png").string());
    const PngHeader h = readHeader(dir_ / "Zumbara.png");
    EXPECT_EQ(h.width, 1080u);
    EXPECT_EQ(h.height, 1920u);
    EXPECT_EQ(h.colorType, 6) << "RGBA";
    const PixelBuffer read = readPng((dir_ / "Zumbara.png").string());
    // PNG stores colour unpremultiplied, so the way there and back can round a half-transparent
    // channel by one.
    const Comparison c = compare(read, engine::copyPixels(rt->getTexture()), 1);
    EXPECT_TRUE(c.sameSize);
    EXPECT_EQ(c.beyond, 0u);
    EXPECT_EQ(read.pixelAt(300, 420) >> 24, 128u) << "alpha kept";
    EXPECT_EQ(read.pixelAt(10, 10), 0u) << "transparent stays transparent";
    EXPECT_FALSE(fs::exists(dir_ / "Zumbara.png.tmp"));
}

TEST_F(SaveTest, SecondSaveOverwritesAndTheTextureOutlivesItsOwner) {
    // Declared outside the block because the call-backs fill it later, during finishSaves, when
    // the block has ended.
    std::vector<std::string> done;
    {
        auto* rt = RenderTexture::create(16, 16);
        rt->clear(1, 0, 0, 1);
        rt->saveToFile("Zumbara.png", [&](RenderTexture* t, const std::string& p) {
            EXPECT_EQ(t->getTexture()->pixelWidth(), 16);
            done.push_back(p);
        });
    }
    // Nothing holds the first texture any more once this frame's pool drains.
    finishSaves();
    // The first save has finished by now, so this one meets a file already there; a leftover first
    // picture would read as red below.
    auto* second = RenderTexture::create(16, 16);
    second->clear(0, 0, 1, 1);
    second->saveToFile("Zumbara.png", [&](RenderTexture*, const std::string& p) { done.push_back(p); });
    finishSaves();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(readPng((dir_ / "Zumbara.png").string()).pixelAt(5, 5), 0xff0000ffu) << "the second picture";
}

TEST_F(SaveTest, BadNamesAndUnwritableFolders) {
    LogCapture log;
    auto* rt = RenderTexture::create(16, 16);
    // A name leading out of the writable folder is refused at once by the return value, unlike a
    // failed write, which only the call-back reports.
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    // A folder in the way of the temporary file makes the write fail.
    fs::create_directories(dir_ / "x.png.tmp");
    std::string reported = "not called";
    ASSERT_TRUE(rt->saveToFile("x.png", [&](RenderTexture*, const std::string& p) { reported = p; }));
    finishSaves();
    EXPECT_EQ(reported, "") << "failure is reported with an empty path";
    EXPECT_EQ(log.count("x.png not saved"), 1u);
    // The failed write must not leave anything under the final name either.
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

}  // namespace
}  // namespace rendertest
