#pragma once
// The channel arithmetic every pixel kernel must match to the bit, two 8-bit channels to a 32-bit word.
// Free of cairo, so the kernels build on their own. Engine-internal.
#include <cstdint>

namespace engine {

// Each channel of `pixel` times `factor` (0..255), / 255 rounded as pixman rounds; two channels per multiply.
inline uint32_t scaleChannels(uint32_t pixel, uint32_t factor) {
    uint32_t rb = (pixel & 0x00ff00ffu) * factor + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((pixel >> 8) & 0x00ff00ffu) * factor + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// a + (b - a) * w / 256 on all four channels at once, two channels to a 32-bit word; w is 0..256. The
// bilinear samplers blend with it (or with vector code giving the same bits).
inline uint32_t blendChannels(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * v + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

}  // namespace engine
