// Picture quality on a tall phone (1080 x 2340, where the design is drawn about twice its size): the key
// moment of every built scene drawn with the bilinear filter the game uses must agree with cairo's best
// filter, and the nearest-pixel drawing the game used to ship must fail the same bound, so the bound is shown
// to tell the blocky look from the smooth one.
//
// The three drawings are of one and the same moment: the scene settles once (its frames run in full but the
// screen is not painted; render textures are, the game's way), then the whole frame is painted with each
// filter without the clock moving. The best filter draws with occlusion culling off, so the reference is
// every draw as issued.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/dressup/CardWriting.h"
#include "activities/dressup/Dressup.h"
#include "activities/dressup/MandapDecoration.h"
#include "activities/hairstyle/HairStyleSelection.h"
#include "activities/haldi/HaldiView.h"
#include "activities/makeup/MakeupView.h"
#include "activities/mehndi/MahendiMacking.h"
#include "activities/spa/SpaView.h"
#include "engine/SceneManager.h"
#include "engine/Screenshot.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "engine/render/cairo/KeyFrameRenderer.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/SceneRegistry.h"
#include "state/GameState.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using engine::CairoRenderer;
using engine::PixelBuffer;
using Filter = CairoRenderer::PictureFilter;
namespace fs = std::filesystem;

// Largest step of any premultiplied channel between two pixels.
int largestStep(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int step = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        d = std::max(d, step < 0 ? -step : step);
    }
    return d;
}

// A pixel is on an edge when some channel of the reference steps by this much or more to one of its four
// neighbours. Drawn at about twice the design's size, a hard outline of the art is spread over two or three
// pixels by either smooth filter, so a step of 24 in 255 still finds every outline and letter while leaving
// out the JPEG noise and the gentle shading of the flat areas (it marks 1.5 to 8 % of a frame).
constexpr int kEdgeStep = 24;

// The bound, over the edge pixels. Bilinear and the best filter differ there only in how steep the ramp
// across an outline is: 32.5 to 37 dB over the scenes (an RMS error of 3.6 to 6 in 255, not visible at a
// phone's density). The nearest-pixel drawing puts outlines up to a design pixel (two screen pixels) out of
// place along every staircase: 19.5 to 24.7 dB (an RMS error of 15 to 27). 29 dB, an RMS error of 9, sits
// between with 3.5 dB of room above the worst bilinear scene and 4 dB below the best nearest one.
constexpr double kMinEdgePsnr = 29.0;
// Over the whole frame bilinear stays close to the reference everywhere (43 to 53 dB), which also catches a
// picture placed a pixel off. This bound cannot tell the nearest drawing (33 to 42 dB: its flat areas are
// exact and outweigh its edges), which is why the edge bound exists.
constexpr double kMinFramePsnr = 38.0;

std::vector<uint8_t> edgesOf(const PixelBuffer& reference) {
    const int w = reference.width, h = reference.height;
    const uint32_t* p = reference.argb.data();
    std::vector<uint8_t> edge(reference.argb.size(), 0);
    for (int y = 0; y < h; ++y) {
        const size_t row = static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const size_t i = row + static_cast<size_t>(x);
            if (x + 1 < w && largestStep(p[i], p[i + 1]) >= kEdgeStep) edge[i] = edge[i + 1] = 1;
            if (y + 1 < h && largestStep(p[i], p[i + w]) >= kEdgeStep) edge[i] = edge[i + w] = 1;
        }
    }
    return edge;
}

struct Psnr {
    double edge = 0.0;
    double frame = 0.0;
};

double toDb(uint64_t squares, uint64_t count) {
    if (squares == 0 || count == 0) return 99.0;
    return 10.0 * std::log10(255.0 * 255.0 * static_cast<double>(count) / static_cast<double>(squares));
}

// Over the colour channels (every frame is opaque).
Psnr measure(const PixelBuffer& drawn, const PixelBuffer& reference, const std::vector<uint8_t>& edge) {
    uint64_t edgeSquares = 0, frameSquares = 0, edgeCount = 0;
    for (size_t i = 0; i < reference.argb.size(); ++i) {
        const uint32_t a = drawn.argb[i], b = reference.argb[i];
        uint64_t squares = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int e = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
            squares += static_cast<uint64_t>(e * e);
        }
        frameSquares += squares;
        if (edge[i]) {
            edgeSquares += squares;
            ++edgeCount;
        }
    }
    return {toDb(edgeSquares, 3 * edgeCount), toDb(frameSquares, 3 * reference.argb.size())};
}

// A key moment: the scene as its level's router (or the launch) creates it, after `settle` seconds.
struct Moment {
    const char* name;
    std::function<engine::Scene*()> create;
    double settle;
    bool openFirstCategory = false;  // the bride's first category panel out as well
};

// Test names and failures name the moment.
void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

// The level's first scene as the router creates it.
std::function<engine::Scene*()> level(int n) {
    return [n] {
        WhichLevel = n;
        return zumbara::createLevelScene(n);
    };
}

const Moment kMoments[] = {
    {"Loading", [] { return LoadingScreen::createScene(); }, 2.5},  // the bar half full
    {"Main", [] { return MainScreen::createScene(); }, 2.5},
    {"Levels", [] { return LevelScreen::createScene(); }, 2.2},
    {"Spa", level(1), 2.5},     // the tray's tools glided in
    {"Makeup", level(2), 5.0},  // its side panel in
    {"MehndiHand", level(3), 2.2},
    {"MehndiLeg", level(4), 2.2},
    {"Hairstyle", level(5), 2.5},
    {"Haldi", level(6), 2.0},
    {"Card", level(7), 2.0},
    {"Mandap", level(8), 2.0},
    {"Bride", level(9), 2.5, true},
    {"Groom", level(10), 2.5},
};

class PictureQuality : public worldtest::GameWorld, public ::testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        startWorld(1080, 2340);
        auto owned = std::make_unique<engine::KeyFrameRenderer>();
        renderer_ = owned.get();
        engine::SceneManager::instance()->setRenderer(std::move(owned));
        // The shell's pictures as the art kit draws them, not the world's flat stand-ins of their sizes.
        const fs::path art = fs::path(ZB_TEST_BINARY_DIR).parent_path() / "generated-resources" / "images";
        for (const worldtest::Picture& p : worldtest::kPictures) {
            if (fs::exists(art / p.name)) fs::remove(root() / "res" / "images" / p.name);
        }
        ASSERT_NO_FATAL_FAILURE(usePlaceholderArt("SpaView_BG.jpg"));
        zumbara::clearLevelScenes();
        zumbara::registerLevelScene(1, [] { return SpaView::createScene(); });
        zumbara::registerLevelScene(2, [] { return MakeupView::createScene(); });
        zumbara::registerLevelScene(3, [] { return MahendiMacking::createScene(); });
        zumbara::registerLevelScene(4, [] { return MahendiMacking::createScene(); });
        zumbara::registerLevelScene(5, [] { return HairStyleSelection::createScene(); });
        zumbara::registerLevelScene(6, [] { return HaldiView::createScene(); });
        zumbara::registerLevelScene(7, [] { return CardWriting::createScene(); });
        zumbara::registerLevelScene(8, [] { return MandapDecoration::createScene(); });
        zumbara::registerLevelScene(9, [] { return GirlDressup::createScene(); });
        zumbara::registerLevelScene(10, [] { return BoyDressup::createScene(); });
        for (int n = 1; n <= 10; ++n) setUDint("levelNum" + std::to_string(n), 1);
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }

    // The frame as it stands, drawn once more with `filter`; the clock does not move.
    PixelBuffer drawWith(Filter filter, bool culling) {
        renderer_->setPaintFrames(true);
        renderer_->cairo().setPictureFilter(filter);
        renderer_->cairo().setOcclusionCulling(culling);
        engine::SceneManager::instance()->drawScene();
        return engine::captureFrame();
    }

    engine::KeyFrameRenderer* renderer_ = nullptr;
};

TEST_P(PictureQuality, BilinearAgreesWithTheBestFilterOnEdgesAndNearestDoesNot) {
    const Moment& moment = GetParam();
    run(moment.create());
    seconds(moment.settle);
    if (moment.openFirstCategory) {
        auto* bride = layerIn<GirlDressup>(running());
        ASSERT_NE(bride, nullptr);
        ASSERT_NE(bride->panels().thumb(1), nullptr);
        tapNode(bride->panels().thumb(1));
        seconds(1.3);
    }
    // The reference draws every draw as issued, nothing left out as hidden.
    const PixelBuffer best = drawWith(Filter::Best, false);
    const PixelBuffer nearest = drawWith(Filter::Nearest, true);
    const PixelBuffer bilinear = drawWith(Filter::Bilinear, true);
    // Drawn on with the clock standing, the pictures still come to be drawn from copies prepared at their
    // size, a few each frame, until none is left to make.
    engine::PreparedPictures& copies = renderer_->cairo().preparedPictures();
    PixelBuffer latest = drawWith(Filter::Bilinear, true);
    for (size_t before = 0, frames = 0; frames < 60 && (frames < 2 || copies.count() != before); ++frames) {
        before = copies.count();
        latest = drawWith(Filter::Bilinear, true);
    }
    const PixelBuffer prepared = std::move(latest);
    ASSERT_FALSE(best.empty());
    ASSERT_EQ(bilinear.argb.size(), best.argb.size());
    ASSERT_EQ(nearest.argb.size(), best.argb.size());

    const std::vector<uint8_t> edge = edgesOf(best);
    const double edgeShare =
        static_cast<double>(std::count(edge.begin(), edge.end(), 1)) / static_cast<double>(edge.size());
    const Psnr smooth = measure(bilinear, best, edge), blocky = measure(nearest, best, edge),
               copied = measure(prepared, best, edge);
    std::printf(
        "%-10s edges %.1f %% of the frame; bilinear %.1f dB on edges (%.1f dB over the frame), "
        "%zu prepared copies %.1f dB (%.1f dB), nearest %.1f dB on edges (%.1f dB over the frame)\n",
        moment.name, 100.0 * edgeShare, smooth.edge, smooth.frame, copies.count(), copied.edge, copied.frame,
        blocky.edge, blocky.frame);
    // Every moment has outlines and letters to judge.
    EXPECT_GT(edgeShare, 0.005);
    EXPECT_GE(smooth.edge, kMinEdgePsnr);
    EXPECT_GE(smooth.frame, kMinFramePsnr);
    EXPECT_LT(blocky.edge, kMinEdgePsnr);
    // The copies are the pictures as bilinear drawing shows them, made at the very position each is shown.
    EXPECT_GT(copies.count(), 0u);
    EXPECT_GE(copied.edge, kMinEdgePsnr);
    EXPECT_NEAR(copied.edge, smooth.edge, 1.0);
    EXPECT_GE(copied.frame, kMinFramePsnr);

    // ZB_QUALITY_SHOTS=DIR keeps the three drawings for looking at.
    if (const char* shots = std::getenv("ZB_QUALITY_SHOTS")) {
        for (const auto& [suffix, frame] :
             {std::pair{"best", &best}, std::pair{"bilinear", &bilinear}, std::pair{"prepared", &prepared},
              std::pair{"nearest", &nearest}}) {
            engine::savePixelsAsPng(*frame, std::string(shots) + "/" + moment.name + "_" + suffix + ".png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeyMoments, PictureQuality, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
