#include "engine/Image.h"

#include <algorithm>

#include <png.h>
#include <turbojpeg.h>

#include <bit>
#include <cstring>
#include <memory>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegSignature[3] = {0xff, 0xd8, 0xff};

// Deflate cannot compress better than about 1032:1, so a header that promises more pixels than the data
// could hold is a truncated or hostile file; refusing it early avoids a large allocation.
constexpr uint64_t kMaxDeflateRatio = 1032;

bool checkDimensions(int64_t width, int64_t height, const char* format, std::string& reason) {
    if (width <= 0 || height <= 0) {
        reason = std::string(format) + " without a picture size";
        return false;
    }
    if (width > Image::kMaxDimension || height > Image::kMaxDimension || width * height > Image::kMaxPixels) {
        reason = std::string(format) + " too large (" + std::to_string(width) + " x " +
                 std::to_string(height) + ")";
        return false;
    }
    return true;
}

// x / 255 rounded to nearest, exact for every product of two bytes.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

void premultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        const uint32_t r = div255(((p >> 16) & 0xff) * a);
        const uint32_t g = div255(((p >> 8) & 0xff) * a);
        const uint32_t b = div255((p & 0xff) * a);
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    if (data && size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
        return Format::Png;
    }
    if (data && size >= sizeof kJpegSignature &&
        std::memcmp(data, kJpegSignature, sizeof kJpegSignature) == 0) {
        return Format::Jpeg;
    }
    return Format::Unknown;
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& name) {
    pixels_.clear();
    width_ = height_ = 0;
    error_.clear();
    format_ = detectFormat(data, size);
    bool ok = false;
    switch (format_) {
        case Format::Png:
            ok = decodePng(data, size);
            break;
        case Format::Jpeg:
            ok = decodeJpeg(data, size);
            break;
        case Format::Unknown:
            error_ = size == 0 ? "empty file" : "neither PNG nor JPEG";
            break;
    }
    if (!ok) return fail(name, error_);
    return true;
}

bool Image::initWithImageFile(const std::string& fileName) {
    const std::string path = Files::instance()->fullPathFor(fileName);
    if (path.empty()) {
        pixels_.clear();
        width_ = height_ = 0;
        format_ = Format::Unknown;
        return fail(fileName, "file not found");
    }
    return initWithImageData(Files::instance()->readBytes(path), path);
}

void Image::reduce(int factor) {
    if (factor < 2 || pixels_.empty()) return;
    const int w = (width_ + factor - 1) / factor, h = (height_ + factor - 1) / factor;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    // One row of sums per block row: four channels of the premultiplied words.
    std::vector<uint32_t> sums(static_cast<size_t>(w) * 4);
    for (int by = 0; by < h; ++by) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int y0 = by * factor, y1 = std::min(height_, y0 + factor);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
            for (int x = 0; x < width_; ++x) {
                const uint32_t p = row[x];
                uint32_t* sum = sums.data() + static_cast<size_t>(x / factor) * 4;
                sum[0] += p >> 24;
                sum[1] += (p >> 16) & 0xff;
                sum[2] += (p >> 8) & 0xff;
                sum[3] += p & 0xff;
            }
        }
        for (int bx = 0; bx < w; ++bx) {
            const int x0 = bx * factor, x1 = std::min(width_, x0 + factor);
            const uint32_t n = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
            const uint32_t* sum = sums.data() + static_cast<size_t>(bx) * 4;
            const auto avg = [n](uint32_t v) { return (v + n / 2) / n; };
            out[static_cast<size_t>(by) * w + bx] =
                avg(sum[0]) << 24 | avg(sum[1]) << 16 | avg(sum[2]) << 8 | avg(sum[3]);
        }
    }
    pixels_ = std::move(out);
    width_ = w;
    height_ = h;
}

std::vector<uint32_t> Image::takePixels() {
    std::vector<uint32_t> out;
    out.swap(pixels_);
    width_ = height_ = 0;
    return out;
}

bool Image::fail(const std::string& name, const std::string& reason) {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    error_ = reason;
    log("Image: cannot load %s: %s", name.c_str(), reason.c_str());
    return false;
}

// The simplified libpng API keeps libpng's longjmp inside libpng, and handles palette, grey, 16-bit, tRNS and
// interlaced files.
bool Image::decodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error_ = std::string("corrupt PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    const int64_t w = image.width;
    const int64_t h = image.height;
    if (!checkDimensions(w, h, "PNG", error_)) {
        png_image_free(&image);
        return false;
    }
    // At least one bit per pixel plus a filter byte per row must have been compressed into the file.
    const uint64_t minRaw = static_cast<uint64_t>(h) * (1 + (static_cast<uint64_t>(w) + 7) / 8);
    if (static_cast<uint64_t>(size) * kMaxDeflateRatio < minRaw) {
        error_ = "truncated PNG (too little data for " + std::to_string(w) + " x " + std::to_string(h) + ")";
        png_image_free(&image);
        return false;
    }
    // Without a gamma chunk a 16-bit file is taken as sRGB like an 8-bit one, not as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Byte order that makes each pixel a native-endian ARGB word.
    image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    pixels_.resize(static_cast<size_t>(w * h));
    if (!png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr)) {
        error_ = std::string("corrupt or truncated PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    premultiply(pixels_);
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t size) {
    std::unique_ptr<void, TjDeleter> handle(tjInitDecompress());
    if (!handle) {
        error_ = "JPEG decoder unavailable";
        return false;
    }
    // The decoder takes a non-const buffer but does not write to it.
    auto* src = const_cast<unsigned char*>(data);
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), src, size, &w, &h, &subsampling, &colorspace) != 0) {
        error_ = std::string("corrupt JPEG (") + tjGetErrorStr2(handle.get()) + ")";
        return false;
    }
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        error_ = "CMYK JPEG is not supported";
        return false;
    }
    if (!checkDimensions(w, h, "JPEG", error_)) return false;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const int pixelFormat = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
    // A warning (such as a premature end of data) fails the load: a half-grey picture is worse than none.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), src, size, reinterpret_cast<unsigned char*>(pixels_.data()), w, 0, h,
                      pixelFormat, flags) != 0) {
        error_ = std::string("corrupt or truncated JPEG (") + tjGetErrorStr2(handle.get()) + ")";
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

}  // namespace engine
