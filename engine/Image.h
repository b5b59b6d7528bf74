#pragma once
// A decoded picture: premultiplied RGBA as native-endian 32-bit ARGB words (cairo's ARGB32 layout), rows from
// the top. PNG and JPEG are told apart by their signature, never by the file name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    // Checked from the header before anything is allocated: the game's largest picture, a background fitted
    // to a tall phone, is well inside it, and a hostile header cannot ask for more than 64 MiB.
    static constexpr int kMaxDimension = 4096;
    static constexpr int64_t kMaxPixels = int64_t{kMaxDimension} * kMaxDimension;

    static Format detectFormat(const uint8_t* data, size_t size);

    // Decodes a picture held in memory. On failure logs one line naming `name` and the reason, and leaves the
    // image empty. A picture of more than `maxPixels` pixels (0: no limit) is reduced by the smallest whole
    // factor that brings it within them (see reduce); a plain PNG is reduced row by row as it is decoded, so
    // its full size is never held.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& name, int64_t maxPixels = 0);
    bool initWithImageData(const std::vector<uint8_t>& bytes, const std::string& name,
                           int64_t maxPixels = 0) {
        return initWithImageData(bytes.data(), bytes.size(), name, maxPixels);
    }
    // The smallest whole factor that brings a picture of this size within `maxPixels` (1 when it is).
    static int reductionFor(int64_t width, int64_t height, int64_t maxPixels);
    // Reads a file through the search paths and decodes it (logs like initWithImageData when it cannot).
    bool initWithImageFile(const std::string& fileName);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The size the file holds, before any reduction.
    int getSourceWidth() const { return sourceWidth_; }
    int getSourceHeight() const { return sourceHeight_; }
    Format getFormat() const { return format_; }
    bool empty() const { return pixels_.empty(); }
    const std::vector<uint32_t>& getPixels() const { return pixels_; }
    // Shrinks the picture by a whole factor (2 or more) in each direction, each pixel the average of the
    // block of `factor` x `factor` it stands for (fewer at the right and bottom edges).
    void reduce(int factor);
    // Hands the pixels over (to a texture) and leaves the image empty.
    std::vector<uint32_t> takePixels();
    // A quiet image logs no failure (a decode ahead on another thread, whose failure the caller reports when
    // it decodes the file itself); getError still says why.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    // Why the last decode failed; empty after a success.
    const std::string& getError() const { return error_; }

private:
    bool fail(const std::string& name, const std::string& reason);
    bool decodePng(const uint8_t* data, size_t size, int64_t maxPixels);
    bool decodePngReduced(const uint8_t* data, size_t size, int factor);
    bool decodeJpeg(const uint8_t* data, size_t size);

    int width_ = 0;
    int height_ = 0;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    Format format_ = Format::Unknown;
    std::vector<uint32_t> pixels_;
    std::string error_;
    bool quiet_ = false;
};

}  // namespace engine
