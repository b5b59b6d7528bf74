// PNG encoding (straight alpha from premultiplied pixels), atomic files, the worker, and screenshots.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and removes it afterwards, so files from one test cannot
// satisfy another.
class PngTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The counter separates tests within one process, and the process id separates runs that
        // go on side by side.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("zb-png-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The worker has to finish first, or it could still be writing into the folder while it is
        // removed.
        engine::PngWriter::instance().waitIdle();
        fs::remove_all(dir_);
        RenderTest::TearDown();
    }
    fs::path dir_;
};

TEST_F(PngTest, RoundTripKeepsColourAndAlpha) {
    // Straight colours at alphas from clear to opaque; premultiplying loses precision only at low alpha.
    const Rgba colours[] = {{0, 0, 0, 0},        {255, 255, 255, 255}, {200, 100, 50, 255},
                            {200, 100, 50, 128}, {10, 250, 130, 64},   {255, 0, 0, 1},
                            {90, 90, 200, 200}};
    PixelBuffer in;
    in.width = 7;
    in.height = 3;
    for (int y = 0; y < 3; ++y)
        for (const Rgba& c : colours) in.argb.push_back(premultiply(c));
    ASSERT_TRUE(engine::savePixelsAsPng(in, (dir_ / "a.png").string()));
    const PixelBuffer out = readPng((dir_ / "a.png").string());
    ASSERT_EQ(out.width, 7);
    ASSERT_EQ(out.height, 3);
    for (size_t i = 0; i < in.argb.size(); ++i) {
        EXPECT_EQ(out.argb[i] >> 24, in.argb[i] >> 24) << "alpha is exact, pixel " << i;
        // Red 200 at alpha 128 is held premultiplied as 100, written straight as 100 * 255 / 128,
        // about 199, and comes back as 100. Rounding on the way may cost one step.
        EXPECT_LE(pixelDiff(out.argb[i], in.argb[i]), 1) << "pixel " << i;
    }
    // A file holding premultiplied bytes would come back darker here (premultiplied twice).
    EXPECT_NEAR(readPng((dir_ / "a.png").string()).colorAt(3, 0).r, 200, 1);
}

TEST_F(PngTest, EncoderRejectsEmptyPicturesAndWriterLeavesNoTemporaryFile) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(engine::encodePng(nullptr, 0, 0, 0, bytes, 1, &error));
    EXPECT_FALSE(error.empty());
    const uint32_t pixel = 0xff00ff00;
    // The parent folder is missing, so the write must fail, and the message has to name the path.
    const fs::path blocked = dir_ / "no-such-folder" / "b.png";
    EXPECT_FALSE(engine::writePngFile(blocked.string(), &pixel, 1, 1, 1, 1, &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    // An existing file is replaced whole.
    const fs::path target = dir_ / "c.png";
    // The stream is a temporary that closes at the end of this statement, so the old contents are
    // on disk before the replacement.
    std::ofstream(target) << "old";
    ASSERT_TRUE(engine::writePngFile(target.string(), &pixel, 1, 1, 1));
    EXPECT_EQ(readPng(target.string()).argb, std::vector<uint32_t>{pixel});
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST_F(PngTest, WorkerWritesEveryQueuedJobAndReportsFailures) {
    // The counters are atomic because the callbacks run on the worker. They are captured by
    // reference, so waitIdle has to return before this scope ends.
    std::atomic<int> ok{0}, failed{0};
    for (int i = 0; i < 5; ++i) {
        // Job 3 is sent to a folder that does not exist. Job 4 comes after it, so its file shows
        // that a failure does not stop the queue.
        const std::string path =
            (i == 3 ? dir_ / "missing" / "x.png" : dir_ / ("w" + std::to_string(i) + ".png")).string();
        engine::PngWriter::instance().enqueue(std::vector<uint32_t>(64 * 32, 0x80402010u), 64, 32, path,
                                              [&](const std::string& written, const std::string& error) {
                                                  (written.empty() && !error.empty() ? failed : ok)++;
                                              });
    }
    engine::PngWriter::instance().waitIdle();
    EXPECT_EQ(engine::PngWriter::instance().pendingJobs(), 0u);
    // Four successes and one failure add up to the five jobs: each reported once, and before
    // waitIdle returned.
    EXPECT_EQ(ok.load(), 4);
    EXPECT_EQ(failed.load(), 1);
    EXPECT_EQ(readPng((dir_ / "w4.png").string()).width, 64);
}

TEST_F(PngTest, ScreenshotSavesTheLastFrame) {
    LogCapture log;
    EXPECT_FALSE(engine::saveScreenshot((dir_ / "early.png").string())) << "no frame drawn yet";
    EXPECT_EQ(log.count("not saved"), 1u);
    startFrame(1080.f, 1920.f);
    // The layer is opaque, so converting to straight alpha and back loses nothing and the saved
    // words can be compared exactly.
    scene->addChild(engine::ColorLayer::create({10, 200, 30, 255}));
    const PixelBuffer frame = drawFrame();
    ASSERT_TRUE(engine::saveScreenshot((dir_ / "shot.png").string()));
    const PixelBuffer saved = readPng((dir_ / "shot.png").string());
    EXPECT_EQ(saved.width, 1080);
    EXPECT_EQ(saved.height, 1920);
    EXPECT_EQ(saved.argb, frame.argb);
    EXPECT_EQ(frame.colorAt(500, 900), (Rgba{10, 200, 30, 255}));
}

}  // namespace
}  // namespace rendertest
