// What the generator writes: real assets win and stay untouched; pictures, sounds and particle files are what
// their names and the manifest say, and the game's own loaders and the desktop mixer accept them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tools/ArtKit.h"
#include "tools/Manifest.h"
#include "tools/SoundSynth.h"

namespace fs = std::filesystem;

// Fontconfig (behind cairo's text) keeps its configuration until exit; that is not a leak of ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    // The leak checker's runtime looks this function up by name and nothing here calls it, so the
    // used attribute keeps it in the binary. The pattern drops only reports whose stack passes
    // through the fontconfig library.
    return "leak:libfontconfig\n";
}

namespace {

// Climbs two levels from the test data directory. The macro must not end in a slash, since the
// first parent_path() would then strip only that slash.
const fs::path kManifest =
    fs::path(ZB_TEST_DATA_DIR).parent_path().parent_path() / "tools" / "assets.manifest";

// A directory of its own for one test, removed with the object. The process id keeps parallel test
// runs apart, the counter keeps apart several directories of one process.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("artkit-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        // Process ids are reused, so a directory left by a run that crashed could bear the same
        // name; the test must start from an empty one.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// A file that cannot be opened gives an empty vector, not an error, so callers notice it by
// comparing the content.
std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Parsed on the first call and kept until exit, so tests may hold pointers to its entries.
const artkit::Manifest& projectManifest() {
    static const artkit::Manifest m = artkit::loadManifest(kManifest.string());
    return m;
}

// Renders one entry of the project's manifest in memory, without touching the disk. ASSERT macros
// need a void function, so an unknown name is reported with EXPECT and returns no bytes, which
// decodeBytes then leaves as Unknown.
std::vector<uint8_t> render(const std::string& name) {
    const auto* assetSpec = projectManifest().find(name);
    EXPECT_NE(assetSpec, nullptr) << name;
    if (!assetSpec) return {};
    std::string error;
    auto bytes = artkit::renderAsset(*assetSpec, error);
    EXPECT_TRUE(error.empty()) << error;
    return bytes;
}

// Decoded the way the game's loaders see files: by signature, premultiplied ARGB32 words.
struct Decoded {
    enum class Format { Unknown, Png, Jpeg } format = Format::Unknown;
    int width = 0, height = 0;
    // Rows follow each other without padding, so pixel (x, y) is at y * width + x. It is empty
    // when decoding failed.
    std::vector<uint32_t> pixels;

    // Alpha is the top byte of the word. The indexes are not checked, so the point must lie inside
    // a picture that was decoded.
    uint8_t alphaAt(int x, int y) const { return uint8_t(pixels[size_t(y) * width + x] >> 24); }
};

// Cairo's read callback. The closure is a pair of the next byte and the number of bytes left,
// advanced by each call. Asking for more than is left is an error, so a cut-off file fails to
// decode instead of reading past the buffer.
cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<std::pair<const uint8_t*, size_t>*>(closure);
    if (cursor->second < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->first, length);
    cursor->first += length;
    cursor->second -= length;
    return CAIRO_STATUS_SUCCESS;
}

// The file's name plays no part, only its first bytes do. Bytes with another signature, or that
// their decoder rejects, give a Decoded with the format Unknown, size 0 x 0 and no pixels.
Decoded decodeBytes(const std::vector<uint8_t>& bytes) {
    Decoded d;
    if (bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P') {
        std::pair<const uint8_t*, size_t> cursor{bytes.data(), bytes.size()};
        // Cairo returns a surface object even on failure, never null, so the status tells the
        // outcome and the surface is destroyed on both paths.
        cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readChunk, &cursor);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            d.format = Decoded::Format::Png;
            d.width = cairo_image_surface_get_width(s);
            d.height = cairo_image_surface_get_height(s);
            // The stride is in bytes and may be larger than the width times four, so the rows are
            // copied one by one to leave out the padding.
            const int stride = cairo_image_surface_get_stride(s);
            for (int y = 0; y < d.height; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride);
                d.pixels.insert(d.pixels.end(), row, row + d.width);
            }
        }
        cairo_surface_destroy(s);
    } else if (bytes.size() > 2 && bytes[0] == 0xff && bytes[1] == 0xd8) {
        tjhandle tj = tjInitDecompress();
        int w = 0, h = 0, sub = 0, space = 0;
        if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &w, &h, &sub, &space) == 0) {
            std::vector<uint32_t> px(size_t(w) * h);
            // BGRA bytes read as words on a little-endian machine give the same ARGB layout as
            // cairo's, with alpha filled in as 255. A pitch of 0 means tightly packed rows, as the
            // pixel index expects.
            if (tjDecompress2(tj, bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(px.data()), w,
                              0, h, TJPF_BGRA, 0) == 0) {
                // The result is set in one go after both calls succeeded, so a damaged JPEG stays
                // Unknown instead of carrying a size without valid pixels.
                d = {Decoded::Format::Jpeg, w, h, std::move(px)};
            }
        }
        tjDestroy(tj);
    }
    return d;
}

// The format check does not stop the test, so a caller that reads pixels relies on the picture
// having decoded.
Decoded decode(const std::string& name) {
    Decoded d = decodeBytes(render(name));
    EXPECT_NE(d.format, Decoded::Format::Unknown) << name << " does not decode";
    return d;
}

TEST(Generator, RealAssetWinsAndIsNeverTouched) {
    TempDir tmp;
    const fs::path resources = tmp.path() / "resources", out = tmp.path() / "out";
    fs::create_directories(resources / "images");
    fs::create_directories(out / "images");
    const fs::path real = resources / "images" / "home.png";
    const std::vector<uint8_t> realBytes = {'r', 'e', 'a', 'l', 0, 1, 2};
    std::ofstream(real, std::ios::binary)
        .write(reinterpret_cast<const char*>(realBytes.data()), realBytes.size());
    // With the time set back a day, even rewriting the file with identical bytes would show as a
    // changed time.
    const auto oldTime = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(real, oldTime);
    // A placeholder left from before the real picture arrived.
    std::ofstream(out / "images" / "home.png") << "stale";

    const auto manifest = artkit::parseManifest(
        "home.png - 90x90 button\nnext.png - 90x90 button\nTapButton.mp3 - 0.1s click\n"
        "ToolCompleteNew.plist - burst\nZumbara.png - - runtime\n");
    ASSERT_TRUE(manifest.ok());
    const auto report = artkit::generateAssets(manifest, {resources.string(), out.string(), false, 2});
    ASSERT_TRUE(report.ok()) << report.errors.front();
    // Of the five entries next.png, TapButton.mp3 and ToolCompleteNew.plist are written. home.png
    // counts as real and its stale placeholder as removed, while the runtime entry Zumbara.png is
    // not made at all.
    EXPECT_EQ(report.written, 3u);
    EXPECT_EQ(report.keptReal, 1u);
    EXPECT_EQ(report.removedShadowed, 1u);

    EXPECT_EQ(readFile(real), realBytes);
    EXPECT_EQ(fs::last_write_time(real), oldTime);
    EXPECT_EQ(fs::directory_iterator(resources / "images")->path(), real);  // nothing added beside it
    EXPECT_FALSE(fs::exists(out / "images" / "home.png"));
    EXPECT_FALSE(fs::exists(out / "images" / "Zumbara.png"));
    for (const char* made : {"next.png", "ToolCompleteNew.plist"})
        EXPECT_GT(fs::file_size(out / "images" / made), 40u) << made;
    // Sounds go to the root, which is searched before any search path exists.
    EXPECT_GT(fs::file_size(out / "TapButton.mp3"), 40u);

    // A second run that only fills gaps keeps what is there.
    const auto again = artkit::generateAssets(manifest, {resources.string(), out.string(), true, 1});
    // The third option is now true, so the three files of the first run are counted as existing
    // and not written again.
    EXPECT_EQ(again.written, 0u);
    EXPECT_EQ(again.keptExisting, 3u);
    EXPECT_EQ(readFile(real), realBytes);
}

TEST(Generator, PicturesHaveTheirSizeAndKind) {
    struct Case {
        const char* name;
        int width, height;
        Decoded::Format format;
    };
    const Case cases[] = {
        {"SpaView_BG.jpg", 640, 1136, Decoded::Format::Jpeg},
        {"BlackBG.png", 640, 1136, Decoded::Format::Png},
        {"Dummy_Dot.png", 40, 40, Decoded::Format::Png},
        {"SpaView_PTool10.png", 50, 50, Decoded::Format::Png},
        {"LevelScreen_Level10.png", 600, 800, Decoded::Format::Png},
        {"SpaView_UTool6.png", 544, 1700, Decoded::Format::Png},
    };
    for (const auto& c : cases) {
        const auto image = decode(c.name);
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
        EXPECT_EQ(image.format, c.format) << c.name;
    }
    const auto black = decode("BlackBG.png");
    // Premultiplied black has zero in all colour channels, so the whole word is just the alpha 160
    // in the top byte.
    EXPECT_EQ(black.pixels.front(), 160u << 24);
    EXPECT_EQ(black.pixels.back(), 160u << 24);
    // The erase stamp: opaque middle, soft rim, clear corners.
    const auto dot = decode("Dummy_Dot.png");
    // The picture is 40 x 40 with its centre at (20, 20). The point (20, 3) is 17 pixels from it,
    // within the soft rim, and the corner is about 28 away, outside the dot.
    EXPECT_GE(dot.alphaAt(20, 20), 250);
    EXPECT_GT(dot.alphaAt(20, 3), 0);
    EXPECT_LT(dot.alphaAt(20, 3), 128);
    EXPECT_EQ(dot.alphaAt(0, 0), 0);
    // Backgrounds are opaque; neighbouring items differ in colour.
    EXPECT_EQ(decode("MV_BG.jpg").alphaAt(5, 5), 255);
    // Pixel (30, 55) of each picture; the index takes them to be 60 pixels wide.
    EXPECT_NE(decode("MV_UseItem7_1.png").pixels[55 * 60 + 30],
              decode("MV_UseItem7_2.png").pixels[55 * 60 + 30]);
}

// The illustrations: no names written on them unless asked, and the bride's features where the layers that
// paint on them expect them.
TEST(Generator, IllustrationsCarryNoLabelUnlessAsked) {
    const auto* spec = projectManifest().find("SpaView_PTool2.png");
    ASSERT_NE(spec, nullptr);
    std::string error;
    const auto plain = decodeBytes(artkit::renderAsset(*spec, error));
    const auto labelled = decodeBytes(artkit::renderAsset(*spec, error, true));
    // Pictures of different sizes would differ anyway, so equal sizes are required first; the
    // inequality then speaks of the drawing.
    ASSERT_EQ(plain.pixels.size(), labelled.pixels.size());
    EXPECT_NE(plain.pixels, labelled.pixels);
    // A labelled picture is the same picture with the name written over it: a kind's shape shows too.
    const auto* box = projectManifest().find("MV_PanelBox.png");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(decodeBytes(artkit::renderAsset(*box, error)).pixels,
              decodeBytes(artkit::renderAsset(*box, error, true)).pixels);
}

// Every subject the manifest names draws something inside its picture (a drawing placed off the picture is
// a blank sprite in the game).
TEST(Generator, EverySubjectDrawsInsideItsPicture) {
    // Subject and kind together form the key, so each pair is rendered once however many entries
    // share it. Entries without an art attribute are skipped.
    std::set<std::string> seen;
    for (const auto& assetSpec : projectManifest().assets) {
        const auto it = assetSpec.attrs.find("art");
        if (it == assetSpec.attrs.end() || !seen.insert(it->second + assetSpec.kind).second) continue;
        std::string error;
        const auto image = decodeBytes(artkit::renderAsset(assetSpec, error));
        ASSERT_EQ(image.width, assetSpec.width) << assetSpec.name;
        size_t drawn = 0;
        for (uint32_t p : image.pixels) drawn += (p >> 24) > 0;
        // More than one pixel in 500 must not be fully transparent: a 100 x 100 picture needs at
        // least 21. Multiplying avoids the rounding of an integer division.
        EXPECT_GT(drawn * 500, image.pixels.size()) << assetSpec.name << " (" << it->second << ")";
    }
    // Guards the loop itself: if the art attributes were lost, it would skip everything and pass
    // without having checked a picture.
    EXPECT_GT(seen.size(), 100u);
}

TEST(Generator, TheBustsFeaturesMeetTheirLayers) {
    // Scene points (y up) of the makeup layers, mapped into the bust picture centred at (328, 408).
    const auto bust = decode("MV_Charecter.png");
    // The mapping below takes 310 as half the width, so another width would make it sample the
    // wrong places.
    ASSERT_EQ(bust.width, 620);
    // The picture's left edge is at 328 - 310 = 18 and its top at 408 + 410 = 818. As picture rows
    // count downwards, the lips' point (323, 527) becomes pixel (305, 291). Moving the bust in the
    // scene means changing these numbers too.
    const auto at = [&](double x, double y) {
        const int px = int(x - (328 - 310)), py = int((408 + 410) - y);
        const uint32_t p = bust.pixels[size_t(py) * bust.width + px];
        return std::array<int, 3>{int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
    };
    // A brightness from 0 to 255 in whole numbers, with red, green and blue weighted 3, 6 and 1
    // out of 10.
    const auto luma = [](const std::array<int, 3>& c) { return (c[0] * 3 + c[1] * 6 + c[2]) / 10; };
    // The pupils sit at the eyelash layer's two eyes, the lips at the lipstick's point, skin on the cheeks.
    EXPECT_LT(luma(at(321 - 92, 685)), 60);
    EXPECT_LT(luma(at(321 + 92, 685)), 60);
    const auto lips = at(323, 527);
    EXPECT_GT(lips[0], lips[1] + 60);
    const auto cheek = at(215, 600);
    EXPECT_GT(cheek[0], 200);
    EXPECT_GT(cheek[1], 150);
    // The same mapping written out, because at() returns the colour without the alpha. Full alpha
    // also means that premultiplying has not darkened the cheek's colour.
    EXPECT_EQ(bust.alphaAt(int(215 - 18), int(818 - 600)), 255);
}

TEST(Generator, SoundsAreDistinctWavThatTheMixerPlays) {
    // The dummy driver needs no sound device, so the test also runs on a machine without one. It
    // must be set before SDL_Init, which picks the driver.
    ASSERT_EQ(SDL_setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512), 0) << Mix_GetError();
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const auto& assetSpec : projectManifest().assets) {
        if (assetSpec.type != artkit::AssetType::Sound) continue;
        const auto bytes = render(assetSpec.name);
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF") << assetSpec.name;
        // After a 44-byte header come 16-bit mono samples, two bytes each. A sound of 0.1 s at
        // 22050 Hz is 2205 samples, or 4454 bytes in all.
        const size_t samples = (bytes.size() - 44) / 2;
        if (artkit::spokenText(assetSpec.name).empty()) {
            EXPECT_NEAR(samples / 22050.0, assetSpec.seconds, 0.01) << assetSpec.name;
        } else {
            // Spoken lines take the words' own length.
            EXPECT_GT(samples / 22050.0, 0.2) << assetSpec.name;
            EXPECT_LT(samples / 22050.0, 3.0) << assetSpec.name;
        }
        // The bytes themselves are the key, so emplace fails when two names have identical sound
        // data. The message is built only on failure, when seen[bytes] finds the earlier name.
        EXPECT_TRUE(seen.emplace(bytes, assetSpec.name).second)
            << assetSpec.name << " sounds like " << seen[bytes];
        // The closing 1 makes the mixer free the reader even if loading fails. The content is WAV
        // whatever the name's ending says, and the mixer goes by the content.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        EXPECT_NE(chunk, nullptr) << assetSpec.name << ": " << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
    // Unlike a chunk, music may be read from its source while it is in use, so these bytes must
    // outlive m. It is freed before the audio is closed.
    const auto music = render("BgSound.mp3");
    Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromConstMem(music.data(), int(music.size())), 1);
    EXPECT_NE(m, nullptr) << Mix_GetError();
    if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    SDL_Quit();
}

// A plist dict is a flat list in which each key element is followed by its value as the next
// sibling. A missing key fails the test and returns 0, so that it cannot pass for a real zero
// unnoticed.
double number(const pugi::xml_node& dict, const char* key) {
    for (auto k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling().text().as_double();
    ADD_FAILURE() << "no key " << key;
    return 0;
}

// Here a missing key gives an empty string without a failure of its own; the callers compare with
// non-empty text, so the check fails there.
std::string text(const pugi::xml_node& dict, const char* key) {
    for (auto k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling().text().get();
    return "";
}

TEST(Generator, ParticlesLookLikeTheirNames) {
    struct Case {
        const char* name;
        bool finite;      // ends by itself, so auto-remove takes it away
        double angle;     // main direction (90 up, 270 down); -1: any
        int gravitySign;  // of gravityy
    };
    // An angle of -1 means that the direction is not checked. A gravity sign of 0 demands exactly
    // zero gravity, not just any.
    const Case cases[] = {
        {"ToolCompleteNew.plist", true, -1, -1},      {"ViewComplete.plist", true, -1, -1},
        {"EarringParticle.plist", true, -1, 0},       {"spaShowerParticle.plist", false, 270, -1},
        {"SteamParticle.plist", false, 90, 1},        {"WaterJug.plist", false, 270, -1},
        {"LamonMendiParticle.plist", false, 270, -1}, {"GulabJalParticle.plist", false, 270, -1},
    };
    for (const auto& c : cases) {
        const auto bytes = render(c.name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size())) << c.name;
        const auto dict = doc.child("plist").child("dict");
        const double duration = number(dict, "duration");
        if (c.finite) {
            EXPECT_GE(duration, 0.3) << c.name;
            EXPECT_LE(duration, 1.0) << c.name;
        } else {
            // A duration of -1 marks a stream that runs until it is stopped.
            EXPECT_EQ(duration, -1) << c.name;
        }
        if (c.angle >= 0) {
            EXPECT_EQ(number(dict, "angle"), c.angle) << c.name;
        }
        const double gy = number(dict, "gravityy");
        // The difference of the two comparisons is the sign: a negative gravity gives 0 - 1 = -1,
        // zero gives 0.
        EXPECT_EQ((gy > 0) - (gy < 0), c.gravitySign) << c.name;
        EXPECT_GT(number(dict, "maxParticles"), 0) << c.name;
        EXPECT_EQ(text(dict, "textureFileName"), "ParticleDot.png");
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix without scanning the long text. A missing key gives npos and fails.
        EXPECT_EQ(text(dict, "textureImageData").rfind("H4sI", 0), 0u) << c.name;
    }
    // The particle files refer to this picture by name, so the manifest has to list it as well.
    EXPECT_NE(projectManifest().find("ParticleDot.png"), nullptr);
}

}  // namespace
