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

// The interlace byte of the header: the row-by-row reader takes only plain files.
bool isInterlaced(const uint8_t* data, size_t size) {
    return size < 29 || data[28] != 0;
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

// Averages blocks of factor x factor premultiplied pixels, fed a row at a time from the top (fewer at the
// right and bottom edges).
class BlockReducer {
public:
    BlockReducer(int width, int height, int factor)
        : width_(width),
          height_(height),
          factor_(factor),
          outWidth_((width + factor - 1) / factor),
          outHeight_((height + factor - 1) / factor),
          sums_(static_cast<size_t>(outWidth_) * 4),
          out_(static_cast<size_t>(outWidth_) * outHeight_) {}
    int width() const { return outWidth_; }
    int height() const { return outHeight_; }

    void addRow(const uint32_t* row) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            uint32_t* sum = sums_.data() + static_cast<size_t>(x / factor_) * 4;
            sum[0] += p >> 24;
            sum[1] += (p >> 16) & 0xff;
            sum[2] += (p >> 8) & 0xff;
            sum[3] += p & 0xff;
        }
        ++y_;
        if (y_ % factor_ == 0 || y_ == height_) emitRow();
    }
    std::vector<uint32_t> take() { return std::move(out_); }

private:
    void emitRow() {
        const int by = (y_ - 1) / factor_;
        const int rows = y_ - by * factor_;
        for (int bx = 0; bx < outWidth_; ++bx) {
            const int columns = std::min(width_, (bx + 1) * factor_) - bx * factor_;
            const uint32_t n = static_cast<uint32_t>(columns * rows);
            const uint32_t* sum = sums_.data() + static_cast<size_t>(bx) * 4;
            const auto avg = [n](uint32_t v) { return (v + n / 2) / n; };
            out_[static_cast<size_t>(by) * outWidth_ + bx] =
                avg(sum[0]) << 24 | avg(sum[1]) << 16 | avg(sum[2]) << 8 | avg(sum[3]);
        }
        std::fill(sums_.begin(), sums_.end(), 0u);
    }

    int width_, height_, factor_, outWidth_, outHeight_;
    int y_ = 0;
    std::vector<uint32_t> sums_;
    std::vector<uint32_t> out_;
};

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
    std::string error;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->pos < count) png_error(png, "truncated data");
    std::memcpy(out, source->data + source->pos, count);
    source->pos += count;
}

void pngError(png_structp png, png_const_charp message) {
    static_cast<PngSource*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void premultiplyRow(uint32_t* row, int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t& p = row[i];
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        p = (a << 24) | (div255(((p >> 16) & 0xff) * a) << 16) | (div255(((p >> 8) & 0xff) * a) << 8) |
            div255((p & 0xff) * a);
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

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& name, int64_t maxPixels) {
    pixels_.clear();
    width_ = height_ = 0;
    sourceWidth_ = sourceHeight_ = 0;
    error_.clear();
    format_ = detectFormat(data, size);
    bool ok = false;
    switch (format_) {
        case Format::Png:
            ok = decodePng(data, size, maxPixels);
            break;
        case Format::Jpeg:
            ok = decodeJpeg(data, size);
            break;
        case Format::Unknown:
            error_ = size == 0 ? "empty file" : "neither PNG nor JPEG";
            break;
    }
    if (!ok) return fail(name, error_);
    if (sourceWidth_ == 0) {
        sourceWidth_ = width_;
        sourceHeight_ = height_;
    }
    reduce(reductionFor(width_, height_, maxPixels));
    return true;
}

int Image::reductionFor(int64_t width, int64_t height, int64_t maxPixels) {
    if (maxPixels <= 0) return 1;
    int64_t factor = 1;
    while (factor < std::max(width, height) &&
           ((width + factor - 1) / factor) * ((height + factor - 1) / factor) > maxPixels) {
        ++factor;
    }
    return static_cast<int>(factor);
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
    BlockReducer reducer(width_, height_, factor);
    for (int y = 0; y < height_; ++y) reducer.addRow(pixels_.data() + static_cast<size_t>(y) * width_);
    pixels_ = reducer.take();
    width_ = reducer.width();
    height_ = reducer.height();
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
    if (!quiet_) log("Image: cannot load %s: %s", name.c_str(), reason.c_str());
    return false;
}

// The simplified libpng API keeps libpng's longjmp inside libpng, and handles palette, grey, 16-bit, tRNS and
// interlaced files.
// A plain (not interlaced) PNG read a row at a time with libpng's full interface, each row folded into its
// block as it comes: a huge picture is never held at its full size. False with error_ set on a corrupt file.
bool Image::decodePngReduced(const uint8_t* data, size_t size, int factor) {
    PngSource source{data, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error_ = "PNG decoder unavailable";
        return false;
    }
    // Made before the jump point, so a jump back from libpng leaves nothing of ours half made.
    std::vector<uint32_t> row;
    std::unique_ptr<BlockReducer> reducer;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error_ = "corrupt or truncated PNG (" + source.error + ")";
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette and grey of fewer bits to 8 bits, tRNS to alpha
    if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only where there is no alpha
    // Byte order that makes each pixel a native-endian ARGB word.
    if (std::endian::native == std::endian::little) {
        png_set_bgr(png);
    } else {
        png_set_swap_alpha(png);
    }
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
    row.resize(static_cast<size_t>(w));
    reducer = std::make_unique<BlockReducer>(w, h, factor);
    for (int y = 0; y < h; ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
        premultiplyRow(row.data(), w);
        reducer->addRow(row.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    pixels_ = reducer->take();
    sourceWidth_ = w;
    sourceHeight_ = h;
    width_ = reducer->width();
    height_ = reducer->height();
    return true;
}

bool Image::decodePng(const uint8_t* data, size_t size, int64_t maxPixels) {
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
    const int factor = reductionFor(w, h, maxPixels);
    if (factor > 1 && (image.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) == 0 && !isInterlaced(data, size)) {
        png_image_free(&image);
        return decodePngReduced(data, size, factor);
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
