// Without threads (the web build) the PNG writer encodes on the main thread, a band of rows a frame: the file
// it writes is the one the whole encoder makes, and nothing is written before its last slice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/PngWriter.h"
#include "engine/ProcessState.h"
#include "engine/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using engine::PngWriter;

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngSlices, APictureIsSpreadOverFramesAndWrittenWhole) {
    if constexpr (PngWriter::kEncodesOnAThread) GTEST_SKIP() << "this build encodes on a worker thread";
    const fs::path dir = fs::temp_directory_path() / ("zb-png-slices-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Three bands and a part of one: 300 px wide, kPixelsPerSlice / 300 rows a band.
    const int width = 300, band = static_cast<int>(PngWriter::kPixelsPerSlice / 300), height = band * 3 + 7;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    std::vector<uint8_t> whole;
    ASSERT_TRUE(engine::encodePng(pixels.data(), width, height, width, whole));

    std::string written, failure = "not called";
    const fs::path path = dir / "sliced.png";
    PngWriter::instance().enqueue(pixels, width, height, path.string(),
                                  [&](const std::string& p, const std::string& error) {
                                      written = p;
                                      failure = error;
                                  });
    // The header, four bands, then the end and the file: a slice each.
    int slices = 0;
    while (PngWriter::instance().runSlice()) {
        ++slices;
        ASSERT_FALSE(fs::exists(path)) << "after slice " << slices;
    }
    EXPECT_EQ(slices, 5);
    EXPECT_EQ(written, path.string());
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(readBytes(path) == whole) << "not the whole encoder's file";

    // The frame drives it: a save queued before a few frames is on disk after them.
    const fs::path second = dir / "by_frames.png";
    PngWriter::instance().enqueue(pixels, width, height, second.string());
    for (int frame = 0; frame < 6; ++frame) engine::SceneManager::instance()->step(1.f / 60.f);
    EXPECT_EQ(PngWriter::instance().pendingJobs(), 0u);
    EXPECT_TRUE(readBytes(second) == whole) << "not the whole encoder's file";

    // A picture it cannot take fails in its first slice and says so.
    PngWriter::instance().enqueue({}, 0, 0, (dir / "empty.png").string(),
                                  [&](const std::string& p, const std::string& error) {
                                      written = p;
                                      failure = error;
                                  });
    PngWriter::instance().waitIdle();
    EXPECT_EQ(written, "");
    EXPECT_NE(failure, "");
    engine::resetProcessState();
    fs::remove_all(dir);
}

}  // namespace
