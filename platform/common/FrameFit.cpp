/*
 * Scales a frame into an output and maps points back; outputToFrame needs the frame size that
 * fitFrame was given, as the fit does not hold it.
 */
#include "platform/common/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace host {

FrameFit fitFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight) {
    FrameFit fit;
    // The default fit has width and height 0: contains() is then false for every point and
    // outputToFrame answers 0, 0.
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return fit;
    const float sx = static_cast<float>(outputWidth) / static_cast<float>(frameWidth);
    const float sy = static_cast<float>(outputHeight) / static_cast<float>(frameHeight);
    // 1024 x 768 in 1920 x 1080: of the ratios 1.875 and 1.40625 the smaller wins, giving 1440 x
    // 1080 at x 240.
    fit.scale = std::min(sx, sy);
    // The constrained axis fills the output exactly; rounding only ever touches the other one.
    fit.width = sx <= sy ? outputWidth
                         : std::clamp(static_cast<int>(std::lround(frameWidth * fit.scale)), 1, outputWidth);
    fit.height = sy <= sx
                     ? outputHeight
                     : std::clamp(static_cast<int>(std::lround(frameHeight * fit.scale)), 1, outputHeight);
    // An odd remainder leaves its extra pixel on the right or below: 5 over gives 2 before and 3
    // after.
    fit.x = (outputWidth - fit.width) / 2;
    fit.y = (outputHeight - fit.height) / 2;
    return fit;
}

engine::Vec2 outputToFrame(const FrameFit& fit, int frameWidth, int frameHeight, float outX, float outY) {
    if (fit.width <= 0 || fit.height <= 0) return {0.f, 0.f};
    // Dividing by the fitted size instead of scale makes the rounded rectangle span the whole
    // frame: with 1024 shown as 1440 at x 240, output 960 gives 512.
    const float fx =
        (outX - static_cast<float>(fit.x)) * static_cast<float>(frameWidth) / static_cast<float>(fit.width);
    const float fy =
        (outY - static_cast<float>(fit.y)) * static_cast<float>(frameHeight) / static_cast<float>(fit.height);
    return {std::clamp(fx, 0.f, static_cast<float>(frameWidth)),
            std::clamp(fy, 0.f, static_cast<float>(frameHeight))};
}

void windowSizeFor(int frameWidth, int frameHeight, int maxWidth, int maxHeight, int& width, int& height) {
    width = std::max(frameWidth, 1);
    height = std::max(frameHeight, 1);
    if (maxWidth <= 0 || maxHeight <= 0) return;
    // 2048 x 1536 in 1280 x 1000: the smaller of 0.625 and 0.651 gives 1280 x 960.
    const double scale =
        std::min({1.0, static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height});
    width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, std::max(maxWidth, 1));
    height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, std::max(maxHeight, 1));
}

}  // namespace host
