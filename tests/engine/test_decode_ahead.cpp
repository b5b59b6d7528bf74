#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/DecodeAhead.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;

const std::string kImages = std::string(ZB_TEST_DATA_DIR) + "/images/";

struct Lines {
    std::vector<std::string> lines;
    engine::LogSink previous;
    Lines() {
        previous = engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~Lines() { engine::setLogSink(previous); }
};

bool haveWorkers() {
    return engine::DecodeAhead(1, 0).workerCount() > 0;
}

// Waits (boundedly) until the workers have finished `count` pictures; the result is checked by the caller.
void waitFor(const engine::TextureCache& cache, size_t count) {
    for (int i = 0; i < 2000 && cache.decodedAheadCount() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Real pictures in one folder, a broken one before a good one under the same name in another, and one far
// larger than a picture may be, so it is reduced on load.
class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveWorkers()) GTEST_SKIP() << "no threads to decode on";
        // One folder per test: ctest runs them side by side.
        dir_ =
            fs::path(ZB_TEST_BINARY_DIR) /
            ("decode-ahead-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "real");
        fs::create_directories(dir_ / "placeholders");
        for (const char* name :
             {"rgba.png", "palette.png", "grey.png", "gradient.jpg", "corrupt.png", "truncated.png"})
            fs::copy_file(kImages + name, dir_ / "placeholders" / (std::string("Scene_") + name));
        fs::copy_file(kImages + "truncated.png", dir_ / "real" / "Scene_fallback.png");
        fs::copy_file(kImages + "rgba.png", dir_ / "placeholders" / "Scene_fallback.png");
        fs::copy_file(kImages + "rgba.png", dir_ / "placeholders" / "Other_rgba.png");
        const std::vector<uint32_t> pixels(size_t{2100} * 2100, 0xff336699u);
        std::vector<uint8_t> png;
        ASSERT_TRUE(engine::encodePng(pixels.data(), 2100, 2100, 2100, png));
        std::ofstream(dir_ / "placeholders" / "Scene_huge.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        engine::Files::destroyInstance();
        engine::Files::instance()->setResourceRoots(
            {(dir_ / "real").string(), (dir_ / "placeholders").string()});
    }
    void TearDown() override {
        engine::ReleasePool::instance().clear();
        engine::Files::destroyInstance();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    struct Loaded {
        std::vector<std::string> log;
        std::vector<std::vector<uint32_t>> pixels;
        std::vector<engine::Size> sizes;
        size_t bytes = 0;
    };
    // Every picture of the scene as a new cache loads it, the pictures decoded ahead first or not.
    static Loaded load(bool ahead, size_t* takenAhead = nullptr) {
        engine::TextureCache cache;
        Lines log;
        if (ahead) {
            cache.decodeAhead({"Scene_"});
            waitFor(cache, 5);  // the broken ones and the fallback, whose first place is broken, are not kept
        }
        const size_t waiting = cache.decodedAheadCount();
        Loaded out;
        for (const char* name : {"Scene_rgba.png", "Scene_palette.png", "Scene_grey.png",
                                 "Scene_gradient.jpg", "Scene_corrupt.png", "Scene_truncated.png",
                                 "Scene_fallback.png", "Scene_huge.png", "Scene_missing.png"}) {
            engine::Texture* texture = cache.addImage(name);
            if (!texture) {
                out.pixels.emplace_back();
                out.sizes.emplace_back();
                continue;
            }
            out.pixels.emplace_back(texture->data(),
                                    texture->data() + size_t(texture->pixelWidth()) * texture->pixelHeight());
            out.sizes.push_back(texture->size());
        }
        if (takenAhead) *takenAhead = waiting - cache.decodedAheadCount();
        cache.endDecodeAhead();
        EXPECT_EQ(cache.decodedAheadCount(), 0u);
        out.bytes = cache.getBytes();
        out.log = log.lines;
        return out;
    }

    fs::path dir_;
};

// The pictures, their sizes (the reduced one's too), the bytes counted and every log line (the broken files',
// the reduced picture's, the missing one's) are those of a cache that decodes each picture when asked.
TEST_F(DecodeAheadTest, PicturesDecodedAheadAreTheSameToTheByteAndBrokenOnesFailAsBefore) {
    const Loaded now = load(false);
    size_t taken = 0;
    const Loaded ahead = load(true, &taken);
    EXPECT_EQ(taken, 5u);  // rgba, palette, grey, gradient, huge: the broken ones were not kept
    EXPECT_EQ(ahead.log, now.log);
    EXPECT_EQ(now.log.size(), 5u);  // corrupt, truncated, the fallback's real file, reduced, missing
    ASSERT_EQ(ahead.pixels.size(), now.pixels.size());
    for (size_t i = 0; i < now.pixels.size(); ++i) {
        EXPECT_EQ(ahead.pixels[i], now.pixels[i]) << i;
        EXPECT_EQ(ahead.sizes[i].width, now.sizes[i].width) << i;
        EXPECT_EQ(ahead.sizes[i].height, now.sizes[i].height) << i;
    }
    EXPECT_EQ(ahead.bytes, now.bytes);
    EXPECT_EQ(ahead.sizes[7].width, 2100.f);
}

// Only the pictures named for the scene and not loaded yet are decoded; what the scene did not take goes when
// it is built, and a new route drops the old one's pictures.
TEST_F(DecodeAheadTest, ChoosesByPrefixSkipsLoadedPicturesAndDropsWhatIsNotTaken) {
    engine::TextureCache cache;
    Lines log;
    engine::RefPtr<engine::Texture> held(cache.addImage("Scene_rgba.png"));
    ASSERT_TRUE(held);
    cache.decodeAhead({"Scene_rgba", "Scene_gr", "Other_"});
    waitFor(cache, 3);
    EXPECT_EQ(cache.decodedAheadCount(), 3u);  // Scene_grey, Scene_gradient, Other_rgba
    EXPECT_NE(cache.addImage("Scene_grey.png"), nullptr);
    EXPECT_EQ(cache.decodedAheadCount(), 2u);
    cache.decodeAheadNames({"Scene_palette.png", "Scene_gradient.jpg"});
    waitFor(cache, 2);
    EXPECT_EQ(cache.decodedAheadCount(), 2u);  // Other_rgba dropped, Scene_gradient kept
    cache.endDecodeAhead();
    EXPECT_EQ(cache.decodedAheadCount(), 0u);
    EXPECT_TRUE(log.lines.empty());
}

// The pool on its own: beyond its bound the rest are not decoded ahead; a picture asked for again while in
// flight or waiting is taken once; a dropped one is not handed out.
TEST_F(DecodeAheadTest, ThePoolKeepsItsBoundAndHandsEachPictureOutOnce) {
    const std::string rgba = (dir_ / "placeholders" / "Scene_rgba.png").string();
    const std::string grey = (dir_ / "placeholders" / "Scene_grey.png").string();
    const std::string palette = (dir_ / "placeholders" / "Scene_palette.png").string();
    const auto settle = [](const engine::DecodeAhead& p) {
        for (int i = 0; i < 2000 && p.busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    engine::DecodeAhead pool(1, 0, 1);  // the first picture reaches the bound of one byte
    pool.request({rgba, grey, palette});
    settle(pool);
    EXPECT_EQ(pool.waitingCount(), 1u);
    engine::Image image;
    EXPECT_TRUE(pool.take(rgba, image));
    EXPECT_FALSE(image.empty());
    EXPECT_EQ(pool.waitingBytes(), 0u);
    engine::Image again;
    EXPECT_FALSE(pool.take(rgba, again));
    EXPECT_FALSE(pool.take(grey, again));
    EXPECT_FALSE(pool.take(palette, again));

    engine::DecodeAhead roomy(size_t{64} << 20, 0, 2);
    roomy.request({rgba, grey});
    settle(roomy);
    roomy.clear();
    EXPECT_FALSE(roomy.take(rgba, again));
    roomy.request({rgba, grey, rgba});
    settle(roomy);
    EXPECT_EQ(roomy.waitingCount(), 2u);
    EXPECT_TRUE(roomy.take(grey, again));
    EXPECT_TRUE(roomy.take(rgba, again));
    EXPECT_EQ(roomy.waitingBytes(), 0u);
}

}  // namespace
