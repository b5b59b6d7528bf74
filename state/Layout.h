#pragma once
// The layout globals: how the 640 x 1136 design is fitted to the screen. Written once at launch, read by
// every scene.
#include "engine/Math.h"

// The window size in pixels as the engine reports it at launch.
extern engine::Size& SCREEN_SIZE;
// Compensation factors (at most one is below 1) that keep the stretched design in proportion.
extern float& mrXscale;
extern float& mrYscale;
// Extra room, in design units, on each side (x) or above and below (y) of the compensated design.
extern float& mrXMaxGap;
extern float& mrYMaxGap;
// Inset for items that hug the side edges.
extern float& mrXGap;

namespace zumbara {

inline constexpr float kDesignWidth = 640.f;
inline constexpr float kDesignHeight = 1136.f;

// Sets SCREEN_SIZE and computes the other layout globals from it.
void computeLayout(const engine::Size& screen);

}  // namespace zumbara
