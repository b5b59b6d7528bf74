// The brush mask, checked on the cover's pixels: the snapshot, one-unit stamp spacing, erasing only ever
// lowering alpha, checkpoint counting with both encodings and every counting rule, completion, the trail
// variant, the sound timer, and alignment with the live scene on a screen of another aspect.
#include <gtest/gtest.h>
#include <algorithm>

#include <climits>
#include <cstdlib>

#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "services/BrushMask.h"
#include "services/SoundTimer.h"
#include "state/Layout.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using engine::Vec2;
using worldtest::GameWorld;
using worldtest::writeSolidPng;

constexpr uint32_t kRed = 0xffd02020u;
constexpr uint32_t kGreen = 0xff20c040u;
constexpr uint32_t kBlue = 0xff2040d0u;

// The cells of the cover (design units, origin bottom left) whose alpha differs from full.
struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int cells = 0;
    bool empty() const { return cells == 0; }
    int width() const { return empty() ? 0 : maxX - minX + 1; }
};

class BrushMaskTest : public GameWorld {
protected:
    void writeExtraAssets(const worldtest::fs::path& dir) override {
        writeSolidPng(dir / "Test_BG.png", 640, 1136, kRed);
        writeSolidPng(dir / "Test_Result.png", 100, 100, kGreen);
        writeSolidPng(dir / "Test_Marker.png", 80, 120, kBlue);
        writeSolidPng(dir / "Dummy_Dot.png", 4, 4, 0xffffffffu);
        writeSolidPng(dir / "Soft_Dot.png", 4, 4, 0x80808080u);  // premultiplied white at half alpha
        writeSolidPng(dir / "DummyDraw.png", 4, 4, kBlue);
        writeSolidPng(dir / "Test_Point.png", 10, 10, 0xffffffffu);
    }

    void SetUp() override {
        GameWorld::SetUp();
        buildScene();
    }

    void buildScene() {
        engine::Scene* root = engine::Scene::create();
        scene = engine::Layer::create();
        root->addChild(scene);
        background = addSprite("Test_BG.png", {320.f, 568.f});
        result = addSprite("Test_Result.png", {300.f, 600.f});
        result->setVisible(false);
        scene->setScale(mrXscale, mrYscale);
        run(root);
        frames(1);
    }

    engine::Sprite* addSprite(const char* file, const Vec2& at, int z = 0) {
        engine::Sprite* s = engine::Sprite::create(file);
        s->setPosition(at);
        scene->addChild(s, z);
        return s;
    }

    static BrushMask::Config config(const Vec2& offset = Vec2::Zero) {
        BrushMask::Config c;
        c.offset = offset;
        return c;
    }

    static int alphaAt(const BrushMask& mask, int x, int y) {
        return mask.cover()->getTexture()->colorAt(x, 1135 - y).a;
    }
    static Box erased(const BrushMask& mask) {
        const engine::Texture* t = mask.cover()->getTexture();
        Box box;
        for (int row = 0; row < t->pixelHeight(); ++row) {
            for (int x = 0; x < t->pixelWidth(); ++x) {
                if ((t->pixelAt(x, row) >> 24) == 255) continue;
                const int y = 1135 - row;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
                ++box.cells;
            }
        }
        return box;
    }
    static std::vector<uint32_t> pixels(const BrushMask& mask) {
        const engine::Texture* t = mask.cover()->getTexture();
        return {t->data(), t->data() + static_cast<size_t>(t->pixelWidth()) * t->pixelHeight()};
    }
    void snapshot(BrushMask& mask) {
        mask.refresh({background, result}, [this] { result->setVisible(true); });
    }

    engine::Layer* scene = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* result = nullptr;
};

TEST_F(BrushMaskTest, CoverIsADesignSizedTransparentChildOfTheScene) {
    BrushMask::Config blush = config();
    blush.depthStencil = 0;
    blush.coverZOrder = 2;
    const struct {
        BrushMask::Config config;
        unsigned depth;
        int z;
    } cases[] = {{config(), engine::gl::DEPTH24_STENCIL8, 0}, {blush, 0, 2}};
    for (const auto& c : cases) {
        BrushMask mask(scene, c.config);
        engine::RenderTexture* cover = mask.cover();
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->getParent(), scene);
        EXPECT_EQ(cover->getPosition(), Vec2(320.f, 568.f));
        EXPECT_EQ(cover->depth(), c.z);
        EXPECT_EQ(cover->getDepthStencilFormat(), c.depth);
        EXPECT_EQ(cover->getTexture()->pixelWidth(), 640);
        EXPECT_EQ(cover->getTexture()->pixelHeight(), 1136);
        EXPECT_EQ(alphaAt(mask, 320, 568), 0);
    }
}

TEST_F(BrushMaskTest, RefreshHoldsTheOldLookAndShowsTheResultUnderIt) {
    BrushMask mask(scene, config());
    snapshot(mask);
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(erased(mask).empty()) << "the snapshot covers the whole design";
    const engine::Rgba inResult = mask.cover()->getTexture()->colorAt(300, 1135 - 600);
    EXPECT_GT(inResult.r, 150) << "the result was shown after it was drawn, so the cover keeps the old red";
    EXPECT_LT(inResult.g, 80);
    EXPECT_FLOAT_EQ(scene->getScaleX(), mrXscale);
    EXPECT_FLOAT_EQ(scene->getScaleY(), mrYscale);
}

TEST_F(BrushMaskTest, ShortMovesLeaveTheCoverAsItWas) {
    BrushMask mask(scene, config({-100.f, 160.f}));
    snapshot(mask);
    const std::vector<uint32_t> before = pixels(mask);
    mask.stamp({200.f, 300.f}, {200.f, 300.f});
    mask.stamp({200.f, 300.f}, {201.f, 300.f});
    mask.stamp({200.f, 300.f}, {200.6f, 300.8f});  // exactly one unit diagonally
    EXPECT_EQ(pixels(mask), before);
}

TEST_F(BrushMaskTest, OneAndAHalfUnitsStampOnceAtTheCurrentPointPlusOffset) {
    BrushMask mask(scene, config({-100.f, 160.f}));
    snapshot(mask);
    mask.stamp({200.f, 300.f}, {201.5f, 300.f});
    const Box box = erased(mask);
    // A 4-pixel dot at scale 1.5 hangs below and right of its top-left anchor at (100, 460).
    EXPECT_EQ(box.minX, 100);
    EXPECT_EQ(box.maxX, 105);
    EXPECT_EQ(box.maxY, 459);
    EXPECT_EQ(box.minY, 454);
    EXPECT_EQ(box.cells, 36);
    EXPECT_EQ(alphaAt(mask, 102, 457), 0);
}

TEST_F(BrushMaskTest, StrokeOfTenPointNineStampsTenTimesOneUnitApart) {
    BrushMask mask(scene, config({10.f, 20.f}));
    snapshot(mask);
    mask.stamp({100.f, 300.f}, {110.9f, 300.f});
    const Box box = erased(mask);
    // Ten stamps at x = 110 ... 119, each six cells wide: columns 110 to 124; an eleventh would reach 125.
    EXPECT_EQ(box.minX, 110);
    EXPECT_EQ(box.width(), 15);
    EXPECT_EQ(box.cells, 15 * 6);
}

TEST_F(BrushMaskTest, StampsGoFromTheCurrentPointTowardsThePreviousOne) {
    BrushMask mask(scene, config());
    snapshot(mask);
    mask.stamp({400.f, 500.f}, {400.f, 450.f});  // finger moved up: stamps run back down the path
    const Box box = erased(mask);
    EXPECT_EQ(box.maxY, 499);
    EXPECT_EQ(box.minY, 451 - 6 + 0);
    EXPECT_EQ(box.width(), 6);
}

TEST_F(BrushMaskTest, ErasingNeverMakesTheCoverMoreOpaque) {
    BrushMask::Config soft = config();
    soft.stampImage = "Soft_Dot.png";
    BrushMask mask(scene, soft);
    snapshot(mask);
    // Half-alpha stamps over one spot: each pass multiplies alpha by about one half.
    int last = 255;
    for (int pass = 0; pass < 4; ++pass) {
        mask.stamp({300.f, 300.f}, {301.5f, 300.f});
        const int a = alphaAt(mask, 302, 297);
        EXPECT_LT(a, last) << "pass " << pass;
        last = a;
    }
    // Over an already transparent cover nothing appears, colour included.
    mask.clear();
    mask.stamp({100.f, 100.f}, {160.f, 100.f});
    for (uint32_t p : pixels(mask)) ASSERT_EQ(p, 0u);
}

TEST_F(BrushMaskTest, TrailVariantDrawsVisibleCentredStamps) {
    BrushMask trail(scene, BrushMask::trailConfig());
    EXPECT_EQ(trail.config().stampImage, "DummyDraw.png");
    trail.stamp({200.f, 200.f}, {203.5f, 200.f});
    const engine::Rgba c = trail.cover()->getTexture()->colorAt(200, 1135 - 200);
    EXPECT_EQ(c.a, 255);
    EXPECT_GT(c.b, 150);
    // Centred 4-unit dots at x = 200, 201, 202: columns 198 to 203, nothing from the previous point on.
    EXPECT_EQ(trail.cover()->getTexture()->colorAt(197, 1135 - 200).a, 0);
    EXPECT_EQ(trail.cover()->getTexture()->colorAt(203, 1135 - 200).a, 255);
    EXPECT_EQ(trail.cover()->getTexture()->colorAt(204, 1135 - 200).a, 0);
}

class CheckpointTest : public BrushMaskTest {
protected:
    void SetUp() override {
        BrushMaskTest::SetUp();
        tip = addSprite("Test_Point.png", {-100.f, -100.f}, 10);
        tip->setVisible(false);
        for (int i = 0; i < 4; ++i) {
            engine::Sprite* cp = addSprite("Test_Point.png", {100.f + 40.f * i, 700.f}, -5);
            cp->setTag(-1);
            points.push_back(cp);
        }
    }
    // Counts with the tip at `at`, recording what the hooks saw.
    bool rub(BrushMask& mask, const Vec2& at) {
        tip->setPosition(at);
        BrushMask::CountHooks hooks;
        hooks.onHit = [&] { hitCounters.push_back(mask.counter()); };
        hooks.onComplete = [&] {
            ++completions;
            mask.complete(points);
        };
        return mask.count(tip, points, hooks);
    }
    engine::Sprite* tip = nullptr;
    std::vector<engine::Node*> points;
    std::vector<int> hitCounters;
    int completions = 0;
};

TEST_F(CheckpointTest, EachCheckpointCountsOnceUntilTheStepCompletes) {
    for (auto encoding : {BrushMask::CheckpointEncoding::TAG, BrushMask::CheckpointEncoding::OPACITY}) {
        BrushMask::Config c = config();
        c.encoding = encoding;
        c.threshold = 3;
        BrushMask mask(scene, c);
        completions = 0;
        hitCounters.clear();
        for (engine::Node* p : points) mask.markCounted(p, false);
        snapshot(mask);

        EXPECT_FALSE(rub(mask, {100.f, 700.f}));
        EXPECT_TRUE(mask.isCounted(points[0]));
        if (encoding == BrushMask::CheckpointEncoding::TAG) {
            EXPECT_EQ(points[0]->getTag(), 1);
        } else {
            EXPECT_EQ(points[0]->getOpacity(), 254);
        }
        EXPECT_FALSE(rub(mask, {100.f, 700.f})) << "passing over a counted checkpoint adds nothing";
        EXPECT_EQ(mask.counter(), 1);
        EXPECT_FALSE(rub(mask, {140.f, 700.f}));
        EXPECT_TRUE(rub(mask, {180.f, 700.f}));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(mask.counter(), 0);
        for (engine::Node* p : points) EXPECT_FALSE(mask.isCounted(p));
        EXPECT_EQ(hitCounters, (std::vector<int>{0, 1, 2})) << "hooks run before the count goes up";
        // After completion the whole cover is clear, also where nobody rubbed; the checkpoints count again.
        for (uint32_t px : pixels(mask)) ASSERT_EQ(px >> 24, 0u);
        EXPECT_FALSE(rub(mask, {100.f, 700.f}));
        EXPECT_EQ(mask.counter(), 1);
    }
}

TEST_F(CheckpointTest, CountingRulesDifferOnlyWhereAPassCrossesTheThreshold) {
    // The tip covers checkpoints 0 and 1 at once, then 2 and 3; threshold 3.
    const struct {
        const char* rule;
        bool afterPass;
        int completionsAfterFirst, completionsAfterSecond, hitsAfterSecond;
    } cases[] = {
        // The completion at checkpoint 2 ends the pass: checkpoint 3 is not counted for the next step.
        {"at each count", false, 0, 1, 3},
        {"after the pass", true, 0, 1, 4},
    };
    for (const auto& c : cases) {
        BrushMask::Config cfg = config();
        cfg.threshold = 3;
        cfg.completeAfterPass = c.afterPass;
        BrushMask mask(scene, cfg);
        for (engine::Node* p : points) p->setTag(-1);
        completions = 0;
        hitCounters.clear();
        tip->setScale(5.f);
        rub(mask, {120.f, 700.f});
        EXPECT_EQ(completions, c.completionsAfterFirst) << c.rule;
        EXPECT_EQ(mask.counter(), 2) << c.rule;
        rub(mask, {200.f, 700.f});
        EXPECT_EQ(completions, c.completionsAfterSecond) << c.rule;
        EXPECT_EQ(static_cast<int>(hitCounters.size()), c.hitsAfterSecond) << c.rule;
        // Nothing of the pass that completed the step carries into the next one.
        EXPECT_EQ(mask.counter(), 0) << c.rule;
        for (engine::Node* p : points) EXPECT_FALSE(mask.isCounted(p)) << c.rule;
        tip->setScale(1.f);
    }
}

// The completion hook may leave the reset to the scene: the pass still ends at the completing checkpoint.
TEST_F(CheckpointTest, ACompletionEndsThePassEvenWhenTheSceneResetsLater) {
    BrushMask::Config cfg = config();
    cfg.threshold = 1;
    BrushMask mask(scene, cfg);
    tip->setScale(5.f);
    tip->setPosition({120.f, 700.f});
    int done = 0;
    BrushMask::CountHooks hooks;
    hooks.onComplete = [&] { ++done; };
    EXPECT_TRUE(mask.count(tip, points, hooks));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(mask.isCounted(points[0]));
    EXPECT_FALSE(mask.isCounted(points[1])) << "counted after the completion";
    tip->setScale(1.f);
}

TEST_F(CheckpointTest, SpaRuleCompletesAtItsEighteenthCheckpoint) {
    BrushMask::Config cfg = config();
    cfg.threshold = 18;
    BrushMask mask(scene, cfg);
    for (int i = 4; i < 20; ++i) {
        engine::Sprite* cp = addSprite("Test_Point.png", {20.f * i, 900.f}, -5);
        cp->setTag(-1);
        points.push_back(cp);
    }
    int counted = 0;
    for (engine::Node* p : points) {
        ++counted;
        if (rub(mask, p->getPosition())) break;
    }
    EXPECT_EQ(counted, 18);
    EXPECT_EQ(completions, 1);
}

// Why a scene takes the snapshot once per step (the Spa's and the makeup's cover-ready flags, tested with
// those scenes): a second refresh retakes it, and the erasing of the step so far is gone.
TEST_F(CheckpointTest, ARefreshRetakesTheSnapshotAndLosesTheErasing) {
    BrushMask mask(scene, config());
    snapshot(mask);
    mask.stamp({300.f, 300.f}, {340.f, 300.f});
    ASSERT_FALSE(erased(mask).empty());
    snapshot(mask);
    EXPECT_TRUE(erased(mask).empty());
}

TEST_F(BrushMaskTest, SoundTimerAllowsOneSoundPerPeriod) {
    EXPECT_FALSE(isSoundTimerIdle(nullptr));
    EXPECT_TRUE(isSoundTimerIdle(background));
    startSoundTimer(background, 0.5f);
    EXPECT_FALSE(isSoundTimerIdle(background));
    seconds(0.45);
    EXPECT_FALSE(isSoundTimerIdle(background));
    seconds(0.1);
    EXPECT_TRUE(isSoundTimerIdle(background));
}

// The snapshot on a screen of another aspect: with the live markers hidden, the frame shown through the
// cover must match the frame of the live scene.
TEST_F(BrushMaskTest, CoverLinesUpWithTheLiveSceneOnAnotherAspect) {
    for (const auto& screen : {engine::Size(1080.f, 2340.f), engine::Size(768.f, 1024.f)}) {
        startWorld(static_cast<int>(screen.width), static_cast<int>(screen.height));
        buildScene();
        ASSERT_TRUE(mrXscale != 1.f || mrYscale != 1.f);
        engine::Sprite* marker = addSprite("Test_Marker.png", {150.f, 250.f});
        result->setVisible(true);
        frames(1);
        const engine::PixelBuffer live = engine::captureFrame();

        BrushMask mask(scene, config());
        mask.refresh({background, result, marker}, [&] {
            result->setVisible(false);
            marker->setVisible(false);
        });
        frames(1);
        const engine::PixelBuffer covered = engine::captureFrame();
        ASSERT_EQ(live.width, covered.width);
        // Filtering the composite blends an edge a little differently from filtering each picture, so a
        // pixel of the covered frame must only lie within what the live frame shows around it.
        size_t differing = 0;
        for (int y = 0; y < live.height; ++y) {
            for (int x = 0; x < live.width; ++x) {
                for (int shift : {0, 8, 16}) {
                    int lo = 255, hi = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = std::clamp(x + dx, 0, live.width - 1);
                            const int ny = std::clamp(y + dy, 0, live.height - 1);
                            const int v = static_cast<int>((live.pixelAt(nx, ny) >> shift) & 0xff);
                            lo = std::min(lo, v);
                            hi = std::max(hi, v);
                        }
                    }
                    const int v = static_cast<int>((covered.pixelAt(x, y) >> shift) & 0xff);
                    if (v < lo - 24 || v > hi + 24) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        // A cover off by one unit on the phone differs along the markers' edges (hundreds of pixels).
        EXPECT_LT(differing, 200u) << screen.width << "x" << screen.height;
    }
}

}  // namespace
