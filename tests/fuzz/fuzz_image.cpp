// Decodes arbitrary bytes as a picture. The input is the file without its signature, which the target puts
// back, so mutations are not wasted on the bytes that choose the decoder. For PNG it also mends every whole
// chunk's checksum, so a mutated size or colour type reaches the decoder's checks instead of the CRC test.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "engine/Image.h"
#include "engine/Log.h"

namespace {

#if defined(ZB_FUZZ_PNG)
constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
#elif defined(ZB_FUZZ_JPEG)
constexpr uint8_t kSignature[] = {0xff, 0xd8};
#else
#error "define ZB_FUZZ_PNG or ZB_FUZZ_JPEG"
#endif

#if defined(ZB_FUZZ_PNG)
uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

#endif

// Length, type, data, CRC over type and data: every chunk that is there whole gets its right CRC.
void mendChunkChecksums(std::vector<uint8_t>& bytes) {
#if defined(ZB_FUZZ_PNG)
    size_t at = sizeof kSignature;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = get32(bytes, at);
        if (at + 12 + length > bytes.size()) break;
        const size_t crcAt = at + 8 + static_cast<size_t>(length);
        put32(bytes, crcAt,
              static_cast<uint32_t>(crc32(0, bytes.data() + at + 4, static_cast<uInt>(length + 4))));
        at = crcAt + 4;
    }
#else
    (void)bytes;
#endif
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(std::begin(kSignature), std::end(kSignature));
    bytes.insert(bytes.end(), data, data + size);
    mendChunkChecksums(bytes);
    engine::Image image;
    if (image.initWithImageData(bytes, "fuzz")) {
        // Nothing past the size limit is ever decoded.
        if (image.getWidth() > engine::Image::kMaxDimension ||
            image.getHeight() > engine::Image::kMaxDimension)
            std::abort();
        // A success must describe its buffer exactly, and every pixel must be validly premultiplied.
        if (image.getPixels().size() != static_cast<size_t>(image.getWidth()) * image.getHeight())
            std::abort();
        for (uint32_t p : image.getPixels()) {
            const uint32_t a = p >> 24;
            if (((p >> 16) & 0xff) > a || ((p >> 8) & 0xff) > a || (p & 0xff) > a) std::abort();
        }
    } else if (!image.empty() || image.getError().empty()) {
        std::abort();
    }
    return 0;
}
