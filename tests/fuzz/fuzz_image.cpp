// Decodes arbitrary bytes as a picture. The input is the file without its signature, which the target puts
// back, so mutations are not wasted on the bytes that choose the decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(std::begin(kSignature), std::end(kSignature));
    bytes.insert(bytes.end(), data, data + size);
    engine::Image image;
    if (image.initWithImageData(bytes, "fuzz")) {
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
