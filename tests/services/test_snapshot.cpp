// The shared picture: screen-sized, without the hidden nodes (which show again at once), written off the
// frame, overwritten by the next share; and the hand-over to the host's share sheet.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>

#include "app/state/Layout.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/PngWriter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "services/Snapshot.h"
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
    engine::Image saved() {
        frames(1);
        engine::PngWriter::instance().waitIdle();
        frames(1);
        engine::Image image;
        const std::string path = (root() / "data" / "Zumbara.png").string();
        EXPECT_TRUE(image.initWithImageData(engine::Files::instance()->readBytes(path), path));
        return image;
    }

    static engine::Rgba at(const engine::Image& image, int x, int y) {
        const uint32_t p = image.getPixels()[static_cast<size_t>(y) * image.getWidth() + x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                static_cast<uint8_t>(p >> 24)};
    }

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
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    // A job ahead in the queue that holds the worker until the test lets it go.
    engine::PngWriter::instance().enqueue(std::vector<uint32_t>(4, 0u), 2, 2,
                                          (root() / "data" / "ahead.png").string(),
                                          [&](const std::string&, const std::string&) {
                                              std::unique_lock<std::mutex> lock(mutex);
                                              released.wait(lock, [&] { return go; });
                                          });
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
    {
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    released.notify_all();
    engine::PngWriter::instance().waitIdle();
    frames(2);
    EXPECT_EQ(completeWhenShared, (std::vector<bool>{true}));
    engine::hostServices().share = &share;
}

TEST_F(SnapshotTest, ShareHandsTheNameToTheHostOrDoesNothing) {
    shareGame("Zumbara.png");
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
    engine::hostServices().share = nullptr;
    shareGame("Zumbara.png");  // no host method: nothing happens
    EXPECT_EQ(share.shared.size(), 1u);
}

}  // namespace
