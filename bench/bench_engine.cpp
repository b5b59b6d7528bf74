// The machine's copy floor and the engine-level figures: the rubbing stroke (through the real brush mask and
// as a plain pixman loop over the same stamps), the checkpoint test, a settings write with flush, the PNG
// encoder, and the rendering test scene.
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "bench/SdlPeer.h"
#include "engine/Layer.h"
#include "engine/PngWriter.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/render/cairo/TurnedSampler.h"
#include "services/BrushMask.h"

namespace bench {
namespace {

using namespace engine;

// A screen size in pixels. The string from name(), such as 640x1136, is built into the figure
// names, so a change of format renames the figures.
struct FrameSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr FrameSize kSizes[] = {{640, 1136}, {1080, 1920}};

// One frame's worth of RGBA copied once: nothing that draws a whole frame can beat it.
void copyFloor(benchmark::State& state, FrameSize size) {
    // The cast comes before the multiplication, so the product is worked out in size_t and not in
    // int. A 1080 by 1920 frame gives 2073600 words, or 8294400 bytes.
    const size_t words = static_cast<size_t>(size.width) * size.height;
    // Filling both buffers here writes to their memory before the clock runs, so the first copy
    // does not pay for pages touched for the first time.
    std::vector<uint32_t> from(words, 0xff336699u), to(words, 0);
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::memcpy(to.data(), from.data(), words * sizeof(uint32_t));
        // Nothing reads the copy, so without these two calls the compiler would be free to drop
        // the memcpy and time an empty loop.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ms.push_back(msSince(start));
        // The samples are kept in milliseconds, while SetIterationTime takes seconds.
        state.SetIterationTime(ms.back() / 1000.0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * words * sizeof(uint32_t)));
    // carriedFrame in bench_game.cpp names this floor in relativeTo for its 1080-wide screen, so
    // both must go on building the name through floorName.
    record(floorName(size.name()), ms, "").note = "memcpy of one RGBA frame, one core";
}

// The Spa's twenty water drops, which are the checkpoints of its mask steps.
constexpr Vec2 kDrops[20] = {{241, 761}, {277, 786}, {305, 747}, {349, 783}, {391, 759},
                             {325, 704}, {324, 628}, {203, 588}, {248, 572}, {222, 531},
                             {263, 496}, {383, 598}, {432, 599}, {420, 558}, {397, 516},
                             {356, 487}, {316, 469}, {272, 594}, {395, 564}, {354, 610}};
// Added to the finger's position to get the place of the stamp: 100 units left and 160 up, as y
// grows upwards here. The finger at (420.3, 400.6) stamps at (320.3, 560.6).
constexpr Vec2 kStampOffset{-100.f, 160.f};
// A quick 200-unit swipe down and to the left, at sub-pixel positions.
constexpr Vec2 kStrokeCurrent{420.3f, 400.6f};
// A unit vector (0.64 + 0.36 = 1) that points from the current position back to the previous one,
// so multiplying it by a length gives a distance of that length.
constexpr Vec2 kStrokeDirection{-0.8f, 0.6f};
// The half unit keeps the count at 200. The pixman loop cuts the distance to a whole number, and
// an exact 200 could come out of the float arithmetic as 199.99 and lose a stamp.
constexpr float kStrokeLength = 200.5f;

// The Spa's brush as its mask steps set it up.
BrushMask::Config spaConfig() {
    BrushMask::Config config;
    config.offset = kStampOffset;
    config.threshold = 20;
    return config;
}

// The drops as checkpoints and the hidden tip, in the scene as the Spa has them.
std::vector<Node*> addDrops(Scene* scene) {
    // The result keeps the order of kDrops. It holds plain pointers to nodes placed in the scene,
    // so callers use it only while their EngineWorld is alive.
    std::vector<Node*> drops;
    for (const Vec2& p : kDrops) {
        Sprite* drop = Sprite::create("spaDrop.png");
        drop->setPosition(p);
        scene->addChild(drop);
        drops.push_back(drop);
    }
    return drops;
}

// The scale of 1.5 is the same one pixmanStroke applies to its dot. The caller has to place the
// tip before counting, since no position is set here.
Sprite* addTip(Scene* scene) {
    Sprite* tip = Sprite::create("Dummy_Dot.png");
    tip->setScale(1.5f);
    tip->setVisible(false);
    scene->addChild(tip, 10);
    return tip;
}

// Times one touch move: the stamps along the stroke, then the tip moved to the stroke's current
// end and tested against the drops. It is the figure that pixmanStroke is the yardstick for.
void rubbingStroke(benchmark::State& state) {
    EngineWorld world(640, 1136);
    BrushMask brush(world.scene(), spaConfig());
    std::vector<Node*> drops = addDrops(world.scene());
    Sprite* tip = addTip(world.scene());
    // With the constants above this is (420.3 - 160.4, 400.6 + 120.3) = (259.9, 520.9).
    const Vec2 previous = kStrokeCurrent + kStrokeDirection * kStrokeLength;
    std::vector<double> ms;
    for (auto _ : state) {
        // The cover is painted afresh and the drops are handed to the brush before the clock
        // starts, so the samples begin from the same cover and leave out the cost of resetting it.
        brush.cover()->clear(0.8f, 0.5f, 0.4f, 1.f);
        brush.complete(drops);
        const Clock::time_point start = Clock::now();
        brush.stamp(kStrokeCurrent, previous);
        tip->setPosition(kStrokeCurrent + kStampOffset);
        brush.count(tip, drops, {});
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    Figure& f = record("rubbing stroke, 200 stamps + 20 checkpoints", ms, "640x1136");
    f.budget = Budget{0.6};
    // This must match, letter for letter, the name pixmanStroke records under. The factor sets the
    // stroke against twice that loop's time, beside the fixed budget of 0.6 ms.
    f.relativeTo = "pixman loop, same 200 stamps";
    f.relativeFactor = 2.0;
}

// The main screen's title turned as its wobble turns it, sampled into its box with nothing else: what one
// turned picture costs a frame, by the sampler the processor runs and by the portable one.
void turnedTitle(benchmark::State& state, SamplerWidth width, const std::string& name) {
    EngineWorld world(640, 1136);
    Texture* title = SceneManager::instance()->getTextureCache()->addImage("MainScreen_Title.png");
    if (!title) {
        state.SkipWithError("MainScreen_Title.png is missing");
        recordSkipped(name, "MainScreen_Title.png is missing");
        return;
    }
    const double w = title->pixelWidth(), h = title->pixelHeight();
    const double r = 8.0 * 3.14159265358979 / 180.0, c = std::cos(r), sn = std::sin(r);
    const int bw = static_cast<int>(std::ceil(w * c + h * sn)),
              bh = static_cast<int>(std::ceil(w * sn + h * c));
    // Box pixels to texels: turned about the box's centre, which is the picture's.
    const double inv[6] = {c,   sn, w / 2 - (c * bw / 2 + sn * bh / 2),
                           -sn, c,  h / 2 - (-sn * bw / 2 + c * bh / 2)};
    TurnedMap map;
    for (int k = 0; k < 6; ++k) map.m[k] = static_cast<int32_t>(std::lround(inv[k] * 65536.0));
    const TurnedSource source{title->data(), title->pixelWidth(), title->pixelWidth(), title->pixelHeight()};
    std::vector<uint32_t> out(static_cast<size_t>(bw) * bh);
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        sampleTurned(source, map, PixelBox{0, 0, bw, bh}, out.data(), width);
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
        benchmark::DoNotOptimize(out.data());
    }
    Figure& f = record(name, ms, "");
    char note[96];
    std::snprintf(note, sizeof note, "%d x %d box, %.2f ns a pixel", bw, bh, f.median * 1e6 / (bw * bh));
    f.note = note;
}

// What the stamps cost with nothing around them: pixman compositing the same scaled dot 200 times.
void pixmanStroke(benchmark::State& state) {
    EngineWorld world(640, 1136);
    Texture* dot = SceneManager::instance()->getTextureCache()->addImage("Dummy_Dot.png");
    if (!dot) {
        state.SkipWithError("Dummy_Dot.png is missing");
        recordSkipped("pixman loop, same 200 stamps", "Dummy_Dot.png is missing");
        return;
    }
    const int dw = dot->pixelWidth(), dh = dot->pixelHeight();
    std::vector<uint32_t> cover(640 * 1136);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, 640, 1136, cover.data(), 640 * sizeof(uint32_t));
    // The dot scaled by 1.5 once, nearest, as the stamps show it; each stamp is then a plain composite.
    const int sw = static_cast<int>(std::lround(dw * 1.5)), sh = static_cast<int>(std::lround(dh * 1.5));
    std::vector<uint32_t> scaled(static_cast<size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            scaled[static_cast<size_t>(y) * sw + x] = dot->pixelAt(
                std::min(dw - 1, static_cast<int>(x / 1.5)), std::min(dh - 1, static_cast<int>(y / 1.5)));
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, scaled.data(),
                                                      sw * static_cast<int>(sizeof(uint32_t)));
    const Vec2 previous = kStrokeCurrent + kStrokeDirection * kStrokeLength;
    const Vec2 delta = previous - kStrokeCurrent;
    const float distance = delta.length();
    std::vector<double> ms;
    for (auto _ : state) {
        std::fill(cover.begin(), cover.end(), 0xffcc8066u);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < static_cast<int>(distance); ++i) {
            const Vec2 p = kStrokeCurrent + delta * (static_cast<float>(i) / distance) + kStampOffset;
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, source, nullptr, target, 0, 0, 0, 0,
                                     static_cast<int>(std::lround(p.x)),
                                     static_cast<int>(std::lround(1136.f - p.y)), sw, sh);
        }
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    record("pixman loop, same 200 stamps", ms, "640x1136").note = "reference, no budget";
}

// The tip against the twenty checkpoints when it meets none of them (the common case of a move).
void checkpointTest(benchmark::State& state) {
    EngineWorld world(640, 1136);
    BrushMask brush(world.scene(), spaConfig());
    std::vector<Node*> drops = addDrops(world.scene());
    Sprite* tip = addTip(world.scene());
    // The drops lie between x 203 and 432 and y 469 and 786, so the tip is 143 units to the left
    // of the nearest column and 214 above the highest drop.
    tip->setPosition(60.f, 1000.f);
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(brush.count(tip, drops, {}));
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    record("checkpoint test, 20 checkpoints", ms, "640x1136").note = "part of the stroke";
}

// The game flushes after every write.
void settingsWrite(benchmark::State& state) {
    EngineWorld world(640, 1136);
    SettingsStore* store = SettingsStore::instance();
    // A store as full as the game's: the first-run lock keys and the levels.
    for (int i = 1; i <= 40; ++i) store->setFloat("LockedItem" + std::to_string(i), 0.f);
    // The comparison stores 1 for levelNum1 and 0 for the other nine.
    for (int i = 1; i <= 10; ++i) store->setInt("levelNum" + std::to_string(i), i == 1);
    // Written out before the timing, so the first sample does not carry the cost of saving the
    // fifty keys set above.
    store->flush();
    std::vector<double> ms;
    int value = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // The value goes up with each pass, so a write is never a repeat of the number already
        // stored.
        store->setInt("levelNum2", ++value);
        const bool ok = store->flush();
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
        // SkipWithError does not leave the loop by itself, so the break is needed to stop after a
        // failed write.
        if (!ok) {
            state.SkipWithError("the settings file could not be written");
            break;
        }
    }
    record("settings write with flush", ms, "640x1136").budget = Budget{1.0, Stat::P99};
}

// Calls the encoder directly on the benchmark's own thread, so the figure is the encoding alone,
// without any hand-over or file writing.
void encodePngFullHd(benchmark::State& state) {
    // Something like a snapshot: large flat areas with some detail.
    std::vector<uint32_t> pixels(1080 * 1920);
    // Gives each block of 40 by 30 pixels one colour: x 80, y 30 makes 2 * 0a0301 + 010507 =
    // 150b09. Towards the far corner the sums carry into the next channel, and a carry out of red
    // meets alpha bits that are already set, so the picture stays opaque.
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x)
            pixels[y * 1080 + x] = 0xff000000u | ((x / 40) * 0x0a0301u + (y / 30) * 0x010507u);
    std::vector<uint8_t> out;
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        encodePng(pixels.data(), 1080, 1920, 1080, out);
        benchmark::DoNotOptimize(out.data());
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    record("PNG encode 1080x1920 (worker thread)", ms, "1080x1920").note =
        "off the frame, part of the PNG wait";
}

// Scales the colour channels by alpha and packs them with alpha in the top byte. Adding 127 before
// dividing by 255 rounds to the nearest value: 230 at alpha 128 is 29567 / 255 = 115, and alpha
// 255 leaves a channel unchanged.
uint32_t premultiply(const Rgba& c) {
    const auto mul = [a = c.a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
    return static_cast<uint32_t>(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
}

// Makes a new texture with a different colour in each quarter, so that a flip or a turn can be
// seen. The two comparisons form the index: in a 96 by 64 texture, x 50, y 10 gives 0 * 2 + 1, the
// green.
Texture* quadrants(int w, int h) {
    constexpr Rgba colours[4] = {
        {230, 40, 40, 255}, {40, 200, 60, 255}, {40, 80, 230, 255}, {240, 220, 40, 255}};
    auto* t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->data()[y * w + x] = premultiply(colours[(y >= h / 2) * 2 + (x >= w / 2)]);
    return t;
}

// The rendering golden scene: a gradient, eight transformed sprites, a translucent panel, a stretched parent.
void buildTestScene(Scene* scene) {
    scene->addChild(GradientLayer::create({30, 40, 70, 255}, {90, 30, 60, 255}, {0.3f, -1.f}));
    auto* panel = ColorLayer::create({250, 250, 250, 255}, 200.f, 300.f);
    panel->setPosition(420.f, 60.f);
    panel->setOpacity(60);
    scene->addChild(panel);
    struct Placement {
        float x, y, sx, sy, rotation;
        bool flipX, flipY;
        uint8_t opacity;
        int z;
    };
    // The last two sprites overlap, and their z values reverse the list order: the
    // half-transparent one has z 2 and is blended over the opaque one at z 1.
    constexpr Placement kSprites[] = {
        {120, 1000, 1, 1, 0, false, false, 255, 0},  {320, 1000, 1.5f, 0.75f, 0, false, false, 255, 0},
        {520, 1000, 1, 1, 30, false, false, 255, 0}, {120, 800, 1, 1, 0, true, false, 255, 0},
        {320, 800, 1, 1, 0, false, true, 255, 0},    {520, 800, 0.8f, 1.2f, -45, true, false, 255, 0},
        {200, 560, 2, 2, 10, false, false, 128, 2},  {260, 600, 2, 2, 0, false, false, 255, 1},
    };
    for (const Placement& p : kSprites) {
        auto* s = Sprite::createWithTexture(quadrants(96, 64));
        s->setPosition(p.x, p.y);
        s->setScale(p.sx, p.sy);
        s->setRotation(p.rotation);
        s->setFlippedX(p.flipX);
        s->setFlippedY(p.flipY);
        s->setOpacity(p.opacity);
        scene->addChild(s, p.z);
    }
    auto* parent = Sprite::createWithTexture(quadrants(80, 80));
    parent->setPosition(320.f, 300.f);
    parent->setScale(2.f, 0.5f);
    // The children stand at x 10, 40 and 70, turned by 0, 30 and 60 degrees. The parent's uneven
    // scale skews the turned ones, and z -1 puts the first behind the parent.
    for (int i = 0; i < 3; ++i) {
        auto* child = Sprite::createWithTexture(quadrants(32, 32));
        child->setPosition(10.f + 30.f * i, 60.f);
        child->setRotation(30.f * i);
        parent->addChild(child, i == 0 ? -1 : 1);
    }
    scene->addChild(parent);
}

void testSceneFrame(benchmark::State& state, FrameSize size) {
    EngineWorld world(size.width, size.height);
    buildTestScene(world.scene());
    SceneManager::instance()->step(1.f / 60.f);
    const std::string name = "frame, rendering test scene " + size.name();
    // Redrawn whole: the scene stands still, so a frame drawn only where it changed draws nothing, and the
    // SDL2 peer redraws it whole.
    const FullRedraws redraws(true);
    std::unique_ptr<PeerFrames> peer = peerFor(name, size.width, size.height);
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        SceneManager::instance()->drawScene();
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    if (peer) peer->sampleApart(ms.size(), [] {});
    Figure& f = record(name, ms, size.name());
    f.note = peer ? "engine only, redrawn whole" : "engine only, redrawn whole, no budget";
    if (peer) peer->finish(f);
}

}  // namespace

void registerMachineAndEngine() {
    for (const FrameSize& size : kSizes)
        add(floorName(size.name()), 400, [size](benchmark::State& s) { copyFloor(s, size); });
    add("pixman loop, same 200 stamps", 300, pixmanStroke);
    add("rubbing stroke, 200 stamps + 20 checkpoints", 300, rubbingStroke);
    add("checkpoint test, 20 checkpoints", 300, checkpointTest);
    add("settings write with flush", 300, settingsWrite);
    add("title turned 8 degrees, sampled", 300,
        [](benchmark::State& s) { turnedTitle(s, SamplerWidth::Widest, "title turned 8 degrees, sampled"); });
    add("title turned 8 degrees, sampled by the portable sampler", 300, [](benchmark::State& s) {
        turnedTitle(s, SamplerWidth::Portable, "title turned 8 degrees, sampled by the portable sampler");
    });
    add("PNG encode 1080x1920 (worker thread)", 10, encodePngFullHd);
    for (const FrameSize& size : kSizes)
        add("frame, rendering test scene " + size.name(), 300,
            [size](benchmark::State& s) { testSceneFrame(s, size); });
}

}  // namespace bench
