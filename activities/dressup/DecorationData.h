#pragma once
// The wedding card's and the mandap's categories as tables: where each element sits, how its reveal bar
// grows, how many designs it cycles through, how a new design comes in and where its bursts go; and the
// thumbnail strip of each scene.
#include "engine/Math.h"

namespace dressup {

using engine::Vec2;

inline constexpr int kMaxCategories = 8;

// How a category's new design comes in.
enum class Change {
    Reveal,            // the bar grows over the old design, which stays visible underneath
    HideThenReveal,    // the old design hides, then the bar grows
    Hop,               // element and bar swap at once and hop 30 units in 0.3 s
    SquashThenReveal,  // element and bar squash to 0.8 and back after 0.3 s while the bar grows
};

struct Category {
    Vec2 position;
    int z;
    Vec2 anchor;
    Vec2 midpoint;    // where the bar grows from (0..1 of the picture)
    Vec2 changeRate;  // (0, 1) grows vertically, (1, 0) horizontally
    int designs;      // the cycle runs 1 .. designs - 1
    Change change;
    int burstCount;  // 0: one burst on the element itself
    Vec2 bursts[2];
};

struct StripSpec {
    const char* panelPicture;
    Vec2 panelPosition;     // y is lowered by mrYMaxGap
    Vec2 stripPosition;     // inside the panel; x is moved left by mrXGap
    engine::Size viewSize;  // the clipped view
    float contentWidth;
    const char* thumbFormat;  // "%d" = category
    Vec2 firstThumb;          // category 1, in the strip
    float thumbStep;          // x from one category to the next
    bool thumbHop;            // a tapped thumbnail scales to 0.85 and back
    bool hideStripInShare;    // the strip is named among the nodes left out of a shared picture
};

struct DecorationSpec {
    int categoryCount;
    const Category* categories;  // index = category - 1
    const char* designFormat;    // "%d_%d" = category, design
    int* (*memory)();            // the run's remembered design per category (index = category)
    StripSpec strip;
    Vec2 sharePosition;  // x is moved left by mrXGap
};

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kFromTop{0.f, 1.f};
inline constexpr Vec2 kFromBottom{0.f, 0.f};
inline constexpr Vec2 kVertical{0.f, 1.f};
inline constexpr Vec2 kHorizontal{1.f, 0.f};

// clang-format off
// Wedding card, index = category - 1.
// position, z, anchor, bar midpoint, bar change rate, designs, show, burst count, bursts
inline constexpr Category kCardCategories[7] = {
    {{321, 610}, 1, kCentre, kFromTop, kVertical,   10, Change::Reveal,         0, {}},
    {{317, 610}, 0, kCentre, kFromTop, kVertical,   10, Change::Reveal,         2, {{45, 624}, {598, 614}}},
    {{180, 808}, 2, kCentre, kFromTop, kVertical,   10, Change::HideThenReveal, 0, {}},
    {{323, 339}, 2, kCentre, kFromTop, kVertical,    5, Change::HideThenReveal, 2, {{123, 327}, {519, 326}}},
    {{415, 818}, 2, kCentre, kFromTop, kHorizontal, 10, Change::HideThenReveal, 0, {}},
    {{320, 524}, 2, kCentre, kFromTop, kHorizontal, 10, Change::HideThenReveal, 0, {}},
    {{320, 521}, 2, kCentre, kFromTop, kHorizontal, 10, Change::HideThenReveal, 0, {}},
};

// Mandap, index = category - 1.
// position, z, anchor, bar midpoint, bar change rate, designs, show, burst count, bursts
inline constexpr Category kMandapCategories[8] = {
    {{320, 73},   6, kCentre,      kFromBottom, kVertical, 10, Change::Reveal,           1, {{226, 404}}},
    {{315, 652},  3, kCentre,      kFromTop,    kVertical, 10, Change::Reveal,           1, {{322, 752}}},
    {{318, 1002}, 7, {0.5f, 1.f},  kFromTop,    kVertical, 10, Change::SquashThenReveal, 1, {{345, 962}}},
    {{319, 600},  1, kCentre,      kFromTop,    kVertical, 10, Change::Reveal,           2, {{60, 675}, {599, 687}}},
    {{325, 885},  8, kCentre,      kFromTop,    kVertical, 10, Change::HideThenReveal,   1, {{314, 976}}},
    {{326, 552},  7, kCentre,      kFromTop,    kVertical, 10, Change::Hop,              2, {{232, 558}, {403, 564}}},
    {{320, 568},  5, kCentre,      kFromTop,    kVertical, 10, Change::HideThenReveal,   2, {{158, 756}, {493, 761}}},
    {{318, 390},  7, kCentre,      kFromBottom, kVertical,  5, Change::Hop,              2, {{62, 360}, {560, 351}}},
};
// clang-format on

inline constexpr StripSpec kCardStrip{"CW_Panel.png",   {319, 97}, {60, 0}, {1200, 170}, 1710,
                                      "CW_Thumb%d.png", {135, 95}, 165,     false,       true};
inline constexpr StripSpec kMandapStrip{"MD_BottomPanel.png", {322, 98},  {65, 0}, {1200, 170}, 2230,
                                        "MD_ItemThumb%d.png", {210, 100}, 210,     true,        false};

// The reveal: the bar fills in kRevealFill, waits kRevealHold, then the element takes the design.
inline constexpr float kRevealFill = 0.3f;
inline constexpr float kRevealHold = 0.3f;
// Input stays off this long after a tap.
inline constexpr float kInputPause = 0.5f;
inline constexpr float kHopHeight = 30.f;
inline constexpr float kHopSeconds = 0.3f;

}  // namespace dressup
