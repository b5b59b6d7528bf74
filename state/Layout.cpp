#include "state/Layout.h"

#include "engine/ProcessState.h"

namespace {

// One member per global, with its value before the launch computes it.
struct LayoutGlobals {
    engine::Size SCREEN_SIZE{0.f, 0.f};
    float mrXscale = 1.f;
    float mrYscale = 1.f;
    float mrXMaxGap = 0.f;
    float mrYMaxGap = 0.f;
    float mrXGap = 0.f;
};

LayoutGlobals& layout() {
    return engine::processPart<LayoutGlobals>();
}

}  // namespace

engine::Size& SCREEN_SIZE = layout().SCREEN_SIZE;
float& mrXscale = layout().mrXscale;
float& mrYscale = layout().mrYscale;
float& mrXMaxGap = layout().mrXMaxGap;
float& mrYMaxGap = layout().mrYMaxGap;
float& mrXGap = layout().mrXGap;

namespace zumbara {

void computeLayout(const engine::Size& screen) {
    SCREEN_SIZE = screen;
    const float w = screen.width;
    const float h = screen.height;
    if (w <= 0.f || h <= 0.f) return;
    // All in 32-bit floats, in the order the worked values were computed with.
    mrXscale = (kDesignWidth * h) / (kDesignHeight * w);
    mrYscale = 1.f;
    if (mrXscale > 1.f) {
        mrYscale = 1.f / mrXscale;
        mrXscale = 1.f;
    }
    mrXMaxGap = kDesignWidth * (1.f / mrXscale - 1.f) * 0.5f;
    mrYMaxGap = kDesignHeight * (1.f / mrYscale - 1.f) * 0.5f;
    // The side room less 200 screen pixels in design units; a room narrower than that is used whole.
    if (mrXMaxGap != 0.f) mrXGap = mrXMaxGap - 200.f * (kDesignWidth + 2.f * mrXMaxGap) / w;
    if (mrXGap > mrXMaxGap || mrXGap < 0.f) mrXGap = mrXMaxGap;
}

}  // namespace zumbara
