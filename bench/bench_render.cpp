// Frame cost of the rendering test scene, the erase-stamp stroke, a cover refresh and the PNG encoder, with
// the machine's memory bandwidth alongside so results read as ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/PngWriter.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

using namespace engine;

// Packs a colour as alpha, red, green, blue from the top byte down, each channel scaled by alpha.
// Adding 127 rounds to nearest: 200 at alpha 128 is (25600 + 127) / 255 = 100. No channel can end
// up above alpha, as premultiplied pixels require.
uint32_t premultiply(const Color4B& c) {
    const auto mul = [a = c.a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
    return static_cast<uint32_t>(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
}

// Four flat colours, so a flip or rotation shows in the picture. The index is 2 for the second
// half of the rows plus 1 for the right half: in a 96x64 texture, x 50 and y 40 pick colour 3.
Texture2D* quadrants(int w, int h) {
    constexpr Color4B colours[4] = {
        {230, 40, 40, 255}, {40, 200, 60, 255}, {40, 80, 230, 255}, {240, 220, 40, 255}};
    auto* t = Texture2D::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->data()[y * w + x] = premultiply(colours[(y >= h / 2) * 2 + (x >= w / 2)]);
    return t;
}

// A white dot whose alpha falls in a straight line from the centre to zero at the radius.
Texture2D* softDot(int size) {
    auto* t = Texture2D::create(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the texel's centre as a share of the radius. For size 24, texel (12,
            // 12) is at 0.059 and gets alpha 239; the corner (0, 0) is at 1.36, which the clamp
            // turns into 0.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            t->data()[y * size + x] =
                premultiply({255, 255, 255, static_cast<uint8_t>(255.f * std::clamp(1.f - d, 0.f, 1.f))});
        }
    }
    return t;
}

// A director on a frame of the given size, with the cairo renderer and an empty running scene.
Scene* startDirector(float width, float height) {
    // Each benchmark starts from a new director, so nothing set up by the one before carries over.
    Director::reset();
    Director* director = Director::getInstance();
    GLView* view = GLView::createWithFrameSize("bench", {width, height});
    // Scenes are always laid out in 640x1136 units. EXACT_FIT scales the axes separately: a
    // 1080x1920 frame gives 1.6875 across and about 1.690 up.
    view->setDesignResolutionSize(640.f, 1136.f, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->setRenderer(std::make_unique<CairoRenderer>());
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

// The golden test scene: a gradient, eight transformed sprites, a translucent panel and a stretched parent.
void buildTestScene(Scene* scene) {
    scene->addChild(LayerGradient::create({30, 40, 70, 255}, {90, 30, 60, 255}, {0.3f, -1.f}));
    auto* panel = LayerColor::create({250, 250, 250, 255}, 200.f, 300.f);
    panel->setPosition(420.f, 60.f);
    panel->setOpacity(60);
    scene->addChild(panel);
    struct Placement {
        float x, y, sx, sy, rotation;
        bool flipX, flipY;
        uint8_t opacity;
        int z;
    };
    // The last two sprites overlap, and the translucent one has the higher z, so it is blended
    // over the opaque one although it is added first.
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
    // The uneven scale of the parent skews its rotated children, which a plain scale and rotation
    // cannot express. The first child has a negative z and is drawn behind the parent.
    auto* parent = Sprite::createWithTexture(quadrants(80, 80));
    parent->setPosition(320.f, 300.f);
    parent->setScale(2.f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        auto* child = Sprite::createWithTexture(quadrants(32, 32));
        child->setPosition(10.f + 30.f * i, 60.f);
        child->setRotation(30.f * i);
        parent->addChild(child, i == 0 ? -1 : 1);
    }
    scene->addChild(parent);
}

void BM_TestSceneFrame(benchmark::State& state) {
    Scene* scene = startDirector(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    buildTestScene(scene);
    // One untimed step first, so that the work of the first frame stays out of the samples.
    Director::getInstance()->step(1.f / 60.f);
    for (auto _ : state) Director::getInstance()->drawScene();
    Director::reset();
}
BENCHMARK(BM_TestSceneFrame)->Args({640, 1136})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// One quick 200-unit swipe: 200 scaled erase stamps one unit apart at sub-pixel positions, one begin/end.
// Argument 1 puts a clip around the cover, which sends the stamps through cairo instead of the direct path.
void BM_EraseStroke200(benchmark::State& state) {
    startDirector(640.f, 1136.f);
    // Held by RefPtr, like the dot below, because the autorelease pool is emptied in every
    // iteration.
    RefPtr<RenderTexture> cover = RenderTexture::create(640, 1136, gl::DEPTH24_STENCIL8);
    RefPtr<Texture2D> dot = softDot(24);
    Renderer* renderer = Director::getInstance()->getRenderer();
    for (auto _ : state) {
        state.PauseTiming();
        // The stamps erase, so each iteration needs an opaque cover again; the refill is kept out
        // of the time.
        cover->clear(0.8f, 0.5f, 0.4f, 1.f);
        state.ResumeTiming();
        cover->begin();
        // The clip is as large as the cover and cuts nothing off, so both variants draw the same
        // stamps and differ only in the path taken.
        if (state.range(0)) renderer->pushClip({0, 0, 640, 1136}, renderer->getTargetRootTransform());
        for (int i = 0; i < 200; ++i) {
            auto* stamp = Sprite::createWithTexture(dot.get());
            stamp->setBlendFunc(BlendFunc::ERASE);
            stamp->setAnchorPoint({0.f, 1.f});
            stamp->setScale(1.5f);
            // The step (0.8, -0.6) has length 1. The last stamp is at about (359.5, 581.2), well
            // inside the cover.
            stamp->setPosition(200.3f + i * 0.8f, 700.6f - i * 0.6f);
            stamp->visit();
        }
        if (state.range(0)) renderer->popClip();
        cover->end();
        // No director step runs in this loop, so without this the 200 sprites of each iteration
        // would pile up. Freeing them is part of the measured time.
        AutoreleasePool::instance().clear();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    cover.reset();
    Director::reset();
}
BENCHMARK(BM_EraseStroke200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The refresh of a cover: a full-screen background and a character at scale 1 into the texture.
void BM_CoverRefresh(benchmark::State& state) {
    startDirector(640.f, 1136.f);
    RefPtr<RenderTexture> cover = RenderTexture::create(640, 1136, gl::DEPTH24_STENCIL8);
    // These sprites belong to no scene, so the RefPtr is what keeps them alive through the loop.
    RefPtr<Sprite> background = Sprite::createWithTexture(quadrants(640, 1136));
    background->setPosition(320.f, 568.f);
    RefPtr<Sprite> character = Sprite::createWithTexture(quadrants(400, 700));
    character->setPosition(320.f, 500.f);
    for (auto _ : state) {
        cover->beginWithClear(0, 0, 0, 0);
        // The background fills the whole cover and has to come first, or it would hide the
        // character.
        background->visit();
        character->visit();
        cover->end();
    }
    cover.reset();
    Director::reset();
}
BENCHMARK(BM_CoverRefresh)->Unit(benchmark::kMillisecond);

void BM_EncodePngFullHd(benchmark::State& state) {
    // Something like a snapshot: large flat areas with some detail.
    std::vector<uint32_t> pixels(1080 * 1920);
    // Flat blocks of 40x30 pixels. In the far corner the red sum passes 255 and carries into bit
    // 24, which is already set, so alpha stays 255.
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x)
            pixels[y * 1080 + x] = 0xff000000u | ((x / 40) * 0x0a0301u + (y / 30) * 0x010507u);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        encodePng(pixels.data(), 1080, 1920, 1080, out);
        benchmark::DoNotOptimize(out.data());
    }
    // The encoded size goes beside the time, so a faster encoder that compresses worse can be told
    // apart.
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EncodePngFullHd)->Unit(benchmark::kMillisecond);

// Memory bandwidth of this machine: one 64 MB copy.
void BM_MemoryBandwidth(benchmark::State& state) {
    const size_t size = 64u << 20;
    // Filling both buffers touches their pages before the timing starts, so page faults do not
    // count as copy time.
    std::vector<char> a(size, 1), b(size, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), size);
        // Nothing reads b, so without this the compiler could drop the copy.
        benchmark::DoNotOptimize(b.data());
    }
    // Counts the bytes copied once, though each is both read and written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_MemoryBandwidth)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies its own main, so this is a program apart from the suite in bench/main.cpp.
BENCHMARK_MAIN();
