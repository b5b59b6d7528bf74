// The shared picture: screen-sized, without the hidden nodes (which show again at once), written off the
// frame, overwritten by the next share; and the hand-over to the host's share sheet.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/PngWriter.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "services/Snapshot.h"
#include "state/Layout.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using engine::Vec2;
using worldtest::GameWorld;
using worldtest::writeSolidPng;

class SnapshotTest : public GameWorld {
protected:
    void writeExtraAssets(const worldtest::fs::path& dir) override {
        writeSolidPng(dir / "Shot_BG.png", 640, 1136, 0xffd02020u);
        writeSolidPng(dir / "Shot_BG2.png", 640, 1136, 0xff20c040u);
        writeSolidPng(dir / "Shot_Button.png", 100, 100, 0xff2040d0u);
        writeSolidPng(dir / "Shot_Half.png", 320, 1136, 0xff2020d0u);
    }

    void build() {
        engine::Scene* root = engine::Scene::create();
        layer = engine::Layer::create();
        root->addChild(layer);
        background = engine::Sprite::create("Shot_BG.png");
        background->setPosition(320.f, 568.f);
        layer->addChild(background);
        button = engine::Sprite::create("Shot_Button.png");
        button->setPosition(320.f, 568.f);
        layer->addChild(button, 5);
        layer->setScale(mrXscale, mrYscale);
        run(root);
        frames(1);
    }

    // The file as the host finds it once the frame after the capture has rendered and the worker is done.
    engine::Image saved(const std::string& name = "Zumbara.png") {
        frames(1);
        engine::PngWriter::instance().waitIdle();
        frames(1);
        engine::Image image;
        const std::string path = (root() / "data" / name).string();
        EXPECT_TRUE(image.initWithImageData(engine::Files::instance()->readBytes(path), path));
        return image;
    }

    static engine::Rgba at(const engine::Image& image, int x, int y) {
        const uint32_t p = image.getPixels()[static_cast<size_t>(y) * image.getWidth() + x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                static_cast<uint8_t>(p >> 24)};
    }

    // A job ahead in the encoder's queue that holds the worker until release().
    void holdEncoder() {
        engine::PngWriter::instance().enqueue(std::vector<uint32_t>(4, 0u), 2, 2,
                                              (root() / "data" / "ahead.png").string(),
                                              [this](const std::string&, const std::string&) {
                                                  std::unique_lock<std::mutex> lock(holdMutex);
                                                  holdReleased.wait(lock, [this] { return go; });
                                              });
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(holdMutex);
            go = true;
        }
        holdReleased.notify_all();
    }

    std::mutex holdMutex;
    std::condition_variable holdReleased;
    bool go = false;
    engine::Layer* layer = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* button = nullptr;
};

TEST_F(SnapshotTest, PictureHasTheScreenSizeAndNoHiddenNodes) {
    const struct { int width, height; } screens[] = {{1080, 1920}, {640, 1136}, {1080, 2340}};
    for (const auto& s : screens) {
        startWorld(s.width, s.height);
        build();
        captureScene(layer, {button}, "Zumbara.png");
        EXPECT_TRUE(button->isVisible()) << "hidden nodes are shown again right after the call";
        EXPECT_EQ(engine::SceneManager::instance()->getTextureCache()->getTextureCount(), 0u);
        const engine::Image image = saved();
        ASSERT_EQ(image.getWidth(), s.width);
        ASSERT_EQ(image.getHeight(), s.height);
        const engine::Rgba centre = at(image, s.width / 2, s.height / 2);
        EXPECT_GT(centre.r, 180) << "the background, not the hidden button, is at the centre";
        EXPECT_LT(centre.b, 80);
        EXPECT_EQ(centre.a, 255);
    }
}

// The picture is the screen as it shows, on every shape: a button away from the centre is where the frame
// shows it and as large, to within one of the picture's pixels stretched (it lands on whole pixels there).
TEST_F(SnapshotTest, PictureMatchesTheFrameOnEveryShape) {
    const struct { int width, height; } screens[] = {{1080, 1920}, {1080, 2340}, {768, 1024}, {640, 1136}};
    struct Spot {
        double x = 0, y = 0, count = 0;
    };
    const auto blueSpot = [](int width, int height, const auto& colorAt) {
        Spot spot;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const engine::Rgba c = colorAt(x, y);
                if (c.b <= 150 || c.r >= 100) continue;
                spot.x += x;
                spot.y += y;
                ++spot.count;
            }
        }
        if (spot.count > 0) spot = {spot.x / spot.count, spot.y / spot.count, spot.count};
        return spot;
    };
    for (const auto& s : screens) {
        startWorld(s.width, s.height);
        build();
        button->setPosition(150.f, 900.f);
        frames(1);
        const engine::PixelBuffer frame = engine::captureFrame();
        captureScene(layer, {}, "Zumbara.png");
        const engine::Image image = saved();
        ASSERT_EQ(image.getWidth(), frame.width);
        ASSERT_EQ(image.getHeight(), frame.height);
        const Spot shown =
            blueSpot(frame.width, frame.height, [&](int x, int y) { return frame.colorAt(x, y); });
        const Spot taken = blueSpot(frame.width, frame.height, [&](int x, int y) { return at(image, x, y); });
        const std::string shape = std::to_string(s.width) + "x" + std::to_string(s.height);
        ASSERT_GT(shown.count, 0) << shape;
        EXPECT_NEAR(taken.x, shown.x, 2.0) << shape;
        EXPECT_NEAR(taken.y, shown.y, 2.0) << shape;
        EXPECT_NEAR(taken.count / shown.count, 1.0, 0.03) << shape;
    }
}

TEST_F(SnapshotTest, VisibleNodesAreInThePicture) {
    startWorld(1080, 1920);
    build();
    captureScene(layer, {}, "Zumbara.png");
    const engine::Rgba centre = at(saved(), 540, 960);
    EXPECT_GT(centre.b, 180);
    EXPECT_LT(centre.r, 80);
}

TEST_F(SnapshotTest, SecondShareOverwritesTheFile) {
    build();
    captureScene(layer, {button}, "Zumbara.png");
    EXPECT_GT(at(saved(), 320, 568).r, 180);
    background->setTexture("Shot_BG2.png");
    captureScene(layer, {button}, "Zumbara.png");
    const engine::Rgba second = at(saved(), 320, 568);
    EXPECT_GT(second.g, 150);
    EXPECT_LT(second.r, 80);
}

// A slow phone: the encoder is still busy with an earlier picture when the quarter second is over. The host
// is asked only once the new file is complete, whatever host it is.
TEST_F(SnapshotTest, ShareWaitsForASlowEncoder) {
    build();
    holdEncoder();
    std::vector<bool> completeWhenShared;
    const std::string path = (root() / "data" / "Zumbara.png").string();
    struct CheckingShare : engine::ShareHost {
        std::function<void()> onShare;
        bool shareImage(const std::string&) override {
            onShare();
            return true;
        }
    } checking;
    checking.onShare = [&] {
        engine::Image image;
        completeWhenShared.push_back(
            image.initWithImageData(engine::Files::instance()->readBytes(path), path));
    };
    engine::hostServices().share = &checking;

    captureScene(layer, {button}, "Zumbara.png");
    seconds(0.25);
    shareGame("Zumbara.png");
    seconds(0.5);
    EXPECT_TRUE(completeWhenShared.empty()) << "shared before the picture was written";
    release();
    engine::PngWriter::instance().waitIdle();
    frames(2);
    EXPECT_EQ(completeWhenShared, (std::vector<bool>{true}));
    engine::hostServices().share = &share;
}

// Two shares in quick succession while the encoder is still busy (two fingers on the button: the same frame,
// or the next): the second draws into the same target before the first picture is written, and each file
// still shows what was on screen at its own call.
TEST_F(SnapshotTest, CapturesOverlappingTheirEncodingKeepTheirOwnPictures) {
    for (const int framesBetween : {0, 1}) {
        SCOPED_TRACE(framesBetween);
        startWorld(1080, 1920);
        build();
        go = false;
        holdEncoder();
        captureScene(layer, {button}, "first.png");
        frames(framesBetween);
        background->setTexture("Shot_BG2.png");
        captureScene(layer, {button}, "Zumbara.png");
        frames(2);
        release();
        const engine::Rgba second = at(saved("Zumbara.png"), 540, 960);
        const engine::Rgba first = at(saved("first.png"), 540, 960);
        EXPECT_GT(first.r, 180);
        EXPECT_LT(first.g, 80);
        EXPECT_GT(second.g, 150);
        EXPECT_LT(second.r, 80);
    }
}

// Stretched with a filter, not by repeating pixels: where a red and a blue picture meet in design units the
// screen pixels blend the two, and the border of an opaque layer stays opaque.
TEST_F(SnapshotTest, PictureIsFilteredAndItsBorderKeepsItsAlpha) {
    startWorld(1080, 1920);
    build();
    layer->setScale(1.f);  // the background then covers every design unit
    engine::Sprite* half = engine::Sprite::create("Shot_Half.png");
    half->setPosition(480.f, 568.f);
    layer->addChild(half, 1);
    captureScene(layer, {button}, "Zumbara.png");
    const engine::Image image = saved();
    int blended = 0;
    for (int x = 500; x < 580; ++x) {
        const engine::Rgba p = at(image, x, 960);
        if (p.r > 50 && p.r < 190 && p.b > 50 && p.b < 190) ++blended;
    }
    EXPECT_GE(blended, 1) << "no pixel between the red and the blue";
    EXPECT_LE(blended, 3) << "the edge is blurred over more than the filter's reach";
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{1079, 0}, std::pair{0, 1919}, std::pair{1079, 1919}})
        EXPECT_EQ(at(image, x, y).a, 255) << x << "," << y;
}

TEST_F(SnapshotTest, ShareHandsTheNameToTheHostOrDoesNothing) {
    shareGame("Zumbara.png");
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
    engine::hostServices().share = nullptr;
    shareGame("Zumbara.png");  // no host method: nothing happens
    EXPECT_EQ(share.shared.size(), 1u);
}

}  // namespace
