#include <gtest/gtest.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/ProcessState.h"
#include "engine/RefCounted.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using engine::Image;

namespace {

const std::string kImages = std::string(ZB_TEST_DATA_DIR) + "/images/";

// Collects log lines while it lives and then puts the previous sink back, so nested instances must
// end in reverse order. The sink holds a pointer to this object, which therefore must not be
// copied or moved while installed.
struct Lines {
    std::vector<std::string> lines;
    engine::LogSink previous;
    Lines() {
        previous = engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~Lines() { engine::setLogSink(previous); }
};

// A file that cannot be opened yields an empty vector, not an error, so callers must check the
// content before they index into it.
std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream in(kImages + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each channel must be 0 to 255, as nothing is masked and a larger value would spill into its
// neighbour. For example argb(128, 128, 0, 0) is 0x80800000.
uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Largest channel difference between two ARGB words.
int channelDistance(uint32_t p, uint32_t q) {
    int d = 0;
    // One byte per pass, alpha included. The bytes become int before subtracting because an
    // unsigned 10 - 12 would wrap to a huge value instead of giving a distance of 2.
    for (int shift = 0; shift < 32; shift += 8) {
        d = std::max(d,
                     std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
    }
    return d;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::destroyInstance();
        engine::Files::instance()->setResourceRoots({ZB_TEST_DATA_DIR});
        engine::Files::instance()->addSearchPath("images");
    }
    void TearDown() override {
        // Lets go of the textures the test left in the pool, so they do not live on into the next
        // test.
        engine::ReleasePool::instance().clear();
        engine::Files::destroyInstance();
    }
};

// One pixel of one fixture, so a file appears once for each pixel checked. The tolerance is per
// channel: 0 for the plain PNGs, 2 for the interlaced one, and more for JPEG, whose compression
// does not keep exact values.
struct PixelCase {
    const char* file;
    int width, height;
    Image::Format format;
    int x, y;
    uint32_t expected;  // premultiplied ARGB
    int tolerance;
};

TEST_F(ImageTest, DecodesEveryVariantToPremultipliedArgb) {
    // The gradient rows follow red = 16x, green = 16y, blue = 128: pixel (15, 3) gives 240 and 48,
    // pixel (8, 8) gives 128 and 128.
    const PixelCase cases[] = {
        // Half-transparent red premultiplies to half red.
        {"rgba.png", 2, 2, Image::Format::Png, 0, 0, argb(128, 128, 0, 0), 0},
        {"rgba.png", 2, 2, Image::Format::Png, 1, 0, argb(255, 0, 255, 0), 0},
        {"rgba.png", 2, 2, Image::Format::Png, 0, 1, 0, 0},
        {"rgba.png", 2, 2, Image::Format::Png, 1, 1, argb(255, 255, 255, 255), 0},
        // The signature decides, not the name.
        {"png_named.jpg", 2, 2, Image::Format::Png, 0, 0, argb(128, 128, 0, 0), 0},
        {"palette.png", 4, 1, Image::Format::Png, 0, 0, argb(128, 128, 0, 0), 0},
        {"palette.png", 4, 1, Image::Format::Png, 2, 0, argb(255, 0, 0, 255), 0},
        {"grey.png", 2, 1, Image::Format::Png, 1, 0, argb(255, 200, 200, 200), 0},
        {"rgba16.png", 1, 1, Image::Format::Png, 0, 0, argb(255, 128, 64, 255), 0},
        {"gradient.png", 16, 16, Image::Format::Png, 15, 3, argb(255, 240, 48, 128), 0},
        {"gradient_interlaced.png", 16, 16, Image::Format::Png, 15, 3, argb(255, 240, 48, 128), 2},
        {"gradient.jpg", 16, 16, Image::Format::Jpeg, 8, 8, argb(255, 128, 128, 128), 12},
        {"grey.jpg", 16, 16, Image::Format::Jpeg, 0, 0, argb(255, 10, 10, 10), 6},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(c.file));
        EXPECT_EQ(image.getFormat(), c.format);
        ASSERT_EQ(image.getWidth(), c.width);
        ASSERT_EQ(image.getHeight(), c.height);
        // Pixels are stored row by row without padding, so (15, 3) in a 16-wide picture is index
        // 63. The size checks above are fatal because a smaller picture would put this index out
        // of range.
        const uint32_t got = image.getPixels()[static_cast<size_t>(c.y) * c.width + c.x];
        EXPECT_LE(channelDistance(got, c.expected), c.tolerance) << std::hex << got << " vs " << c.expected;
    }
}

// The plain PNG is the reference for the interlaced one, pixel by pixel. The grey JPEG is compared
// with itself, channel against channel, so its exact levels do not matter.
TEST_F(ImageTest, InterlacedMatchesPlainAndGreyJpegStaysGrey) {
    Image plain, interlaced, grey;
    ASSERT_TRUE(plain.initWithImageFile("gradient.png"));
    ASSERT_TRUE(interlaced.initWithImageFile("gradient_interlaced.png"));
    for (size_t i = 0; i < plain.getPixels().size(); ++i) {
        ASSERT_LE(channelDistance(plain.getPixels()[i], interlaced.getPixels()[i]), 2) << "pixel " << i;
    }
    ASSERT_TRUE(grey.initWithImageFile("grey.jpg"));
    for (uint32_t p : grey.getPixels()) {
        ASSERT_EQ(p >> 24, 255u);
        ASSERT_EQ((p >> 16) & 0xff, p & 0xff);
        ASSERT_EQ((p >> 8) & 0xff, p & 0xff);
    }
}

TEST_F(ImageTest, BrokenFilesFailWithOneLineNamingTheFile) {
    // The reason is a fragment to look for in the log line, not the whole message.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"truncated.png", "PNG"},     {"corrupt.png", "PNG"}, {"truncated.jpg", "JPEG"},
        {"corrupt.jpg", "JPEG"},      {"cmyk.jpg", "CMYK"},   {"not_a_picture.png", "neither PNG nor JPEG"},
        {"missing.png", "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Lines log;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(c.file));
        // A failed decode must leave no partial picture behind, even when the file breaks off
        // after a valid header.
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.getWidth(), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

// Rewrites the big-endian 16-bit or 32-bit size fields of a header.
void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    // Highest byte first: 20000 is 0x4e20 and is written as 00 00 4e 20. The caller must make sure
    // that at + 3 is inside the buffer.
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

TEST_F(ImageTest, HostileHeadersAreRefusedBeforeAllocating) {
    Lines log;
    // PNG: IHDR width and height sit at bytes 16 and 20, its CRC (over type and data) at 29.
    std::vector<uint8_t> png = readFixture("gradient.png");
    // The header's CRC occupies bytes 29 to 32, so this size keeps all three patches in range.
    ASSERT_GT(png.size(), 33u);
    // 4097 on one side is refused while 4000 x 4000 gets past the size check and fails later,
    // because the small file runs out of pixel data. That last row shows that the limit does not
    // refuse large pictures that are still allowed.
    const struct {
        uint32_t w, h;
        const char* reason;
    } sizes[] = {{20000, 16, "too large"},
                 {4097, 16, "too large"},
                 {8192, 8192, "too large"},
                 {4000, 4000, "truncated"}};
    for (const auto& s : sizes) {
        put32(png, 16, s.w);
        put32(png, 20, s.h);
        // Without a matching CRC the header could be rejected as corrupt before its size is looked
        // at. The 17 bytes are the 4 of the chunk type and the 13 of its data, from byte 12 up to
        // the CRC at 29.
        put32(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
        Image image;
        EXPECT_FALSE(image.initWithImageData(png, "hostile.png")) << s.w << "x" << s.h;
        EXPECT_NE(image.getError().find(s.reason), std::string::npos) << image.getError();
    }
    // JPEG: the baseline frame header holds height then width after its length and precision.
    std::vector<uint8_t> jpeg = readFixture("gradient.jpg");
    // Zero stands for "not found", since the search starts at 2, after the start-of-image marker.
    // The bound i + 9 keeps the size bytes, up to sof + 8, inside the buffer.
    size_t sof = 0;
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            sof = i;
            break;
        }
    }
    ASSERT_NE(sof, 0u);
    // JPEG headers carry no checksum, so nothing needs recomputing after this patch.
    jpeg[sof + 5] = jpeg[sof + 7] = 0x4e;  // 20000 x 20000
    jpeg[sof + 6] = jpeg[sof + 8] = 0x20;
    Image image;
    EXPECT_FALSE(image.initWithImageData(jpeg, "hostile.jpg"));
    EXPECT_NE(image.getError().find("too large"), std::string::npos) << image.getError();
    // Four PNG sizes and one JPEG, each refused with a single line.
    EXPECT_EQ(log.lines.size(), 5u);
}

TEST_F(ImageTest, TextureTakesThePixelsAndReportsPremultipliedColours) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile("rgba.png"));
    engine::Texture* texture = engine::Texture::createWithImage(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(texture->pixelWidth(), 2);
    EXPECT_EQ(texture->pixelHeight(), 2);
    EXPECT_EQ(texture->colorAt(0, 0), (engine::Rgba{128, 0, 0, 128}));
    EXPECT_EQ(texture->colorAt(1, 1), engine::Rgba::White);
    EXPECT_EQ(texture->colorAt(2, 0), (engine::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(texture->colorAt(-1, 0), (engine::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(engine::Texture::createWithImage(image), nullptr);  // nothing left to take
}

TEST_F(ImageTest, CacheLoadsOncePerPathAndRemembersFailures) {
    engine::TextureCache cache;
    Lines log;
    engine::Texture* a = cache.addImage("rgba.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.addImage("rgba.png"), a);
    EXPECT_EQ(cache.addImage(kImages + "rgba.png"), a);  // the same resolved path
    EXPECT_EQ(cache.getTextureForKey("rgba.png"), a);
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_NE(a->getPath().find("rgba.png"), std::string::npos);

    // Six calls but two lines: each name is reported at its first failure, and the later calls
    // return null quietly.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache.addImage("nope.png"), nullptr);
        EXPECT_EQ(cache.addImage("corrupt.png"), nullptr);
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "TextureCache: cannot find picture nope.png");
    EXPECT_NE(log.lines[1].find("corrupt.png"), std::string::npos);

    // Forgetting everything forgets the failures too, so a picture added since can load.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(cache.addImage("nope.png"), nullptr);
    // The third line proves that nope.png was looked up again rather than answered from the
    // remembered failure.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ImageTest, RemoveUnusedKeepsTexturesSomebodyHolds) {
    engine::TextureCache cache;
    engine::RefPtr<engine::Texture> held(cache.addImage("grey.png"));
    ASSERT_TRUE(held);
    ASSERT_NE(cache.addImage("palette.png"), nullptr);
    engine::ReleasePool::instance().clear();
    cache.releaseUnused();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("grey.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("palette.png"), nullptr);
    // Released by its last holder, it goes on the next sweep.
    held.reset();
    cache.releaseUnused();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(ImageTest, TheBudgetLetsUnusedPicturesGoThenRefusesWithOneLine) {
    engine::TextureCache cache;
    Lines log;
    // The gradients are 16 x 16 (1 KiB of pixels each): room for two, not three.
    cache.setBudgetBytes(2 * 16 * 16 * 4 + 50);
    engine::RefPtr<engine::Texture> held(cache.addImage("gradient.png"));
    ASSERT_TRUE(held);
    ASSERT_EQ(held->pixelWidth(), 16);
    ASSERT_NE(cache.addImage("gradient_interlaced.png"), nullptr);
    engine::ReleasePool::instance().clear();
    // The interlaced one is used by nobody: it makes room for the next.
    engine::RefPtr<engine::Texture> second(cache.addImage(kImages + "../images/gradient.png"));
    EXPECT_EQ(second.get(), held.get());
    engine::RefPtr<engine::Texture> third(cache.addImage("gradient.jpg"));
    ASSERT_TRUE(third);
    EXPECT_EQ(cache.getTextureForKey("gradient_interlaced.png"), nullptr);
    EXPECT_TRUE(log.lines.empty());
    // Both held now: a third picture does not fit, and asking again does not log again.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(cache.addImage("gradient_interlaced.png"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
    EXPECT_LE(cache.getBytes(), cache.getBudgetBytes());
}

// Twelve huge pictures that are next to nothing on disk (4096 x 4096 of one colour), as a level's real art
// might be: each would hold 64 MiB, so together they used to fill the budget and refuse the level's other
// pictures. Each is reduced on load to the most one picture may hold, keeps its size for the layout, and
// every other picture the level needs still fits.
TEST_F(ImageTest, HugePicturesAreReducedOnLoadAndTheRestStillFit) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ZB_TEST_BINARY_DIR) / "image-huge";
    fs::remove_all(dir);
    fs::create_directories(dir / "images");
    {
        const std::vector<uint32_t> pixels(size_t{4096} * 4096, argb(255, 200, 100, 50));
        std::vector<uint8_t> png;
        ASSERT_TRUE(engine::encodePng(pixels.data(), 4096, 4096, 4096, png));
        ASSERT_LT(png.size(), size_t{1} << 20);
        for (int i = 0; i < 12; ++i)
            std::ofstream(dir / "images" / ("huge" + std::to_string(i) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    engine::Files::instance()->setResourceRoots({dir.string(), ZB_TEST_DATA_DIR});
    engine::TextureCache cache;
    Lines log;
    std::vector<engine::RefPtr<engine::Texture>> held;  // all on stage at once
    for (int i = 0; i < 12; ++i) {
        engine::Texture* huge = cache.addImage("huge" + std::to_string(i) + ".png");
        ASSERT_NE(huge, nullptr) << i;
        EXPECT_EQ(huge->size().width, 4096.f);
        EXPECT_EQ(huge->size().height, 4096.f);
        EXPECT_LT(huge->pixelWidth(), 4096);
        EXPECT_EQ(huge->pixelWidth(), huge->pixelHeight());
        EXPECT_LE(size_t(huge->pixelWidth()) * huge->pixelHeight() * 4, cache.kMaxPictureBytes);
        EXPECT_EQ(huge->colorAt(huge->pixelWidth() - 1, huge->pixelHeight() - 1),
                  (engine::Rgba{200, 100, 50, 255}));
        // A sprite's part of the picture, in content units, lands on the same part of the fewer pixels.
        const engine::Rect half = huge->contentToPixels({0.f, 0.f, 2048.f, 4096.f});
        EXPECT_FLOAT_EQ(half.size.width * 2.f, static_cast<float>(huge->pixelWidth()));
        EXPECT_FLOAT_EQ(half.size.height, static_cast<float>(huge->pixelHeight()));
        held.emplace_back(huge);
    }
    // The level's own pictures, each loaded under a path of its own.
    for (int i = 0; i < 56; ++i) {
        const fs::path copy = dir / "images" / ("item" + std::to_string(i) + ".png");
        fs::copy_file(kImages + "rgba.png", copy);
        engine::Texture* item = cache.addImage(copy.filename().string());
        ASSERT_NE(item, nullptr) << i;
        held.emplace_back(item);
        // A picture of a usual size is kept as it is.
        EXPECT_EQ(item->size().width, static_cast<float>(item->pixelWidth()));
    }
    EXPECT_LE(cache.getBytes(), cache.getBudgetBytes());
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    EXPECT_EQ(log.lines.size(), 12u);  // one line for each reduced picture
    held.clear();
    engine::ReleasePool::instance().clear();
    fs::remove_all(dir);
}

// A picture reduced as it is decoded (a plain PNG, row by row) has the pixels of the whole picture reduced
// after decoding, whatever its kind; a broken one fails as cleanly on that path.
TEST_F(ImageTest, APictureReducedWhileDecodedMatchesOneReducedAfterwards) {
    for (const char* name : {"rgba.png", "rgba16.png", "palette.png", "grey.png", "gradient.png",
                             "gradient_interlaced.png", "gradient.jpg"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readFixture(name);
        Image whole;
        ASSERT_TRUE(whole.initWithImageData(bytes, name));
        const int64_t pixels = int64_t{whole.getWidth()} * whole.getHeight();
        for (const int64_t most : {std::max<int64_t>(1, pixels / 4), pixels / 9 + 1}) {
            const int factor = Image::reductionFor(whole.getWidth(), whole.getHeight(), most);
            if (factor < 2) continue;  // a single pixel
            Image expected;
            ASSERT_TRUE(expected.initWithImageData(bytes, name));
            expected.reduce(factor);
            Image reduced;
            ASSERT_TRUE(reduced.initWithImageData(bytes, name, most));
            EXPECT_EQ(reduced.getSourceWidth(), whole.getWidth());
            EXPECT_EQ(reduced.getSourceHeight(), whole.getHeight());
            ASSERT_EQ(reduced.getWidth(), expected.getWidth());
            ASSERT_EQ(reduced.getHeight(), expected.getHeight());
            EXPECT_LE(int64_t{reduced.getWidth()} * reduced.getHeight(), most);
            int worst = 0;
            for (size_t i = 0; i < reduced.getPixels().size(); ++i)
                worst = std::max(worst, channelDistance(reduced.getPixels()[i], expected.getPixels()[i]));
            EXPECT_EQ(worst, 0);
        }
    }
    Lines log;
    for (const char* broken : {"truncated.png", "corrupt.png"}) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(readFixture(broken), broken, 4)) << broken;
        EXPECT_TRUE(image.empty());
    }
    EXPECT_EQ(log.lines.size(), 2u);
}

// A picture refused for want of room is not a broken file: once room is made, it loads.
TEST_F(ImageTest, ARefusedPictureLoadsOnceThereIsRoom) {
    engine::TextureCache cache;
    Lines log;
    cache.setBudgetBytes(16 * 16 * 4 + 50);
    engine::RefPtr<engine::Texture> held(cache.addImage("gradient.png"));
    ASSERT_TRUE(held);
    for (int use = 0; use < 3; ++use) EXPECT_EQ(cache.addImage("gradient_interlaced.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    held.reset();
    engine::ReleasePool::instance().clear();
    EXPECT_NE(cache.addImage("gradient_interlaced.png"), nullptr);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(ZB_TESTS_UNDER_EMULATOR)
size_t residentMiB() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) >> 20;
}
#endif

// A scene's pictures are let go when it is left, and their memory must leave the process with them. After
// one large block has come and gone (a full-screen picture does), glibc serves blocks of that size from its
// heap and keeps what is freed there: scene after scene the freed pictures stayed resident.
TEST_F(ImageTest, ThePicturesOfASceneLeftGiveTheirMemoryBack) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(ZB_TESTS_UNDER_EMULATOR)
    // The sanitizer's allocator keeps freed blocks in quarantine on purpose; an emulator's resident memory is
    // its own, not the target's.
    GTEST_SKIP() << "glibc's allocator";
#else
    {
        // A 16 MiB block, mapped on its own and freed: from now on glibc keeps blocks up to that size.
        std::vector<uint8_t> large(size_t{16} << 20, 1);
    }
    engine::TextureCache cache;
    malloc_trim(0);  // what earlier tests freed is not this scene's
    const size_t start = residentMiB();
    std::vector<engine::RefPtr<engine::Texture>> scene;
    // Things that outlive the scene, one above each picture in the heap, so that freeing the pictures leaves
    // holes that no free() can give back by itself.
    std::vector<std::unique_ptr<std::vector<char>>> kept;
    for (int i = 0; i < 8; ++i) {
        engine::Texture* picture = engine::Texture::create(1024, 1024);  // 4 MiB each, every page touched
        ASSERT_NE(picture, nullptr);
        scene.emplace_back(cache.addTexture(picture, "picture" + std::to_string(i)));
        kept.push_back(std::make_unique<std::vector<char>>(size_t{64} << 10, 'k'));
    }
    engine::ReleasePool::instance().clear();
    ASSERT_GE(residentMiB(), start + 24);
    scene.clear();
    cache.releaseUnused();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_LE(residentMiB(), start + 4);
    EXPECT_EQ(kept.back()->back(), 'k');
#endif
}

// The scene left frees more than the cache's pictures: a render target of its own goes back to the system
// too, though the cache lets go of nothing (a level replayed keeps its pictures for the next round).
TEST(SceneMemory, ASceneLeftGivesBackWhatItFreedBesidesPictures) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(ZB_TESTS_UNDER_EMULATOR)
    GTEST_SKIP() << "glibc's allocator";
#else
    engine::HostInstall install;
    install.viewName = "memory";
    install.screenWidth = 640;
    install.screenHeight = 1136;
    install.logSink = [](const std::string&) {};
    engine::installHost(std::move(install));
    engine::SceneManager* manager = engine::SceneManager::instance();
    {
        std::vector<uint8_t> large(size_t{16} << 20, 1);  // from now on glibc keeps blocks this size
    }
    manager->runScene(engine::Scene::create());
    manager->step(1.f / 60.f);
    malloc_trim(0);
    const size_t start = residentMiB();
    engine::Scene* scene = engine::Scene::create();
    std::vector<std::unique_ptr<std::vector<char>>> kept;  // one above each target, as in the picture test
    for (int i = 0; i < 6; ++i) {
        engine::RenderTexture* target = engine::RenderTexture::create(1024, 1024);  // 4 MiB, not the cache's
        ASSERT_NE(target, nullptr);
        target->beginCleared(1.f, 0.f, 0.f, 1.f);
        target->end();
        scene->addChild(target);
        kept.push_back(std::make_unique<std::vector<char>>(size_t{64} << 10, 'k'));
    }
    manager->replaceScene(scene);
    manager->step(1.f / 60.f);
    ASSERT_GE(residentMiB(), start + 18);
    manager->replaceScene(engine::Scene::create());
    manager->step(1.f / 60.f);
    manager->step(1.f / 60.f);
    EXPECT_LE(residentMiB(), start + 6);
    EXPECT_EQ(kept.back()->back(), 'k');
    engine::resetProcessState();
#endif
}

TEST_F(ImageTest, ABrokenRealPictureGivesWayToThePlaceholder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ZB_TEST_BINARY_DIR) / "image-fallback";
    // Clears what an earlier run may have left after stopping at a fatal assertion, since
    // copy_file fails when its target exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "real" / "images");
    fs::create_directories(dir / "placeholders" / "images");
    fs::copy_file(kImages + "truncated.png", dir / "real" / "images" / "x.png");
    fs::copy_file(kImages + "rgba.png", dir / "placeholders" / "images" / "x.png");
    // This replaces the roots but keeps the images search path from SetUp, so x.png is found first
    // in real, where it is truncated, and then in placeholders.
    engine::Files::instance()->setResourceRoots({(dir / "real").string(), (dir / "placeholders").string()});
    engine::TextureCache cache;
    Lines log;
    engine::Texture* texture = cache.addImage("x.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->getPath().find("placeholders"), std::string::npos) << texture->getPath();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("real/images/x.png"), std::string::npos) << log.lines[0];
    // The placeholder is now cached under the request, so the broken file is not decoded or logged
    // a second time.
    EXPECT_EQ(cache.addImage("x.png"), texture);
    EXPECT_EQ(log.lines.size(), 1u);
    fs::remove_all(dir);
}

}  // namespace
