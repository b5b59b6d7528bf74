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

// Wedding card, index = category - 1.
inline constexpr Category kCardCategories[7] = {
    {.position = {321, 610},
     .z = 1,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::Reveal,
     .burstCount = 0,
     .bursts = {}},
    {.position = {317, 610},
     .z = 0,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::Reveal,
     .burstCount = 2,
     .bursts = {{45, 624}, {598, 614}}},
    {.position = {180, 808},
     .z = 2,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::HideThenReveal,
     .burstCount = 0,
     .bursts = {}},
    {.position = {323, 339},
     .z = 2,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 5,
     .change = Change::HideThenReveal,
     .burstCount = 2,
     .bursts = {{123, 327}, {519, 326}}},
    {.position = {415, 818},
     .z = 2,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kHorizontal,
     .designs = 10,
     .change = Change::HideThenReveal,
     .burstCount = 0,
     .bursts = {}},
    {.position = {320, 524},
     .z = 2,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kHorizontal,
     .designs = 10,
     .change = Change::HideThenReveal,
     .burstCount = 0,
     .bursts = {}},
    {.position = {320, 521},
     .z = 2,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kHorizontal,
     .designs = 10,
     .change = Change::HideThenReveal,
     .burstCount = 0,
     .bursts = {}},
};

// Mandap, index = category - 1.
inline constexpr Category kMandapCategories[8] = {
    {.position = {320, 73},
     .z = 6,
     .anchor = kCentre,
     .midpoint = kFromBottom,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::Reveal,
     .burstCount = 1,
     .bursts = {{226, 404}}},
    {.position = {315, 652},
     .z = 3,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::Reveal,
     .burstCount = 1,
     .bursts = {{322, 752}}},
    {.position = {318, 1002},
     .z = 7,
     .anchor = {0.5f, 1.f},
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::SquashThenReveal,
     .burstCount = 1,
     .bursts = {{345, 962}}},
    {.position = {319, 600},
     .z = 1,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::Reveal,
     .burstCount = 2,
     .bursts = {{60, 675}, {599, 687}}},
    {.position = {325, 885},
     .z = 8,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::HideThenReveal,
     .burstCount = 1,
     .bursts = {{314, 976}}},
    {.position = {326, 552},
     .z = 7,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::Hop,
     .burstCount = 2,
     .bursts = {{232, 558}, {403, 564}}},
    {.position = {320, 568},
     .z = 5,
     .anchor = kCentre,
     .midpoint = kFromTop,
     .changeRate = kVertical,
     .designs = 10,
     .change = Change::HideThenReveal,
     .burstCount = 2,
     .bursts = {{158, 756}, {493, 761}}},
    {.position = {318, 390},
     .z = 7,
     .anchor = kCentre,
     .midpoint = kFromBottom,
     .changeRate = kVertical,
     .designs = 5,
     .change = Change::Hop,
     .burstCount = 2,
     .bursts = {{62, 360}, {560, 351}}},
};

inline constexpr StripSpec kCardStrip{.panelPicture = "CW_Panel.png",
                                      .panelPosition = {319, 97},
                                      .stripPosition = {60, 0},
                                      .viewSize = {1200, 170},
                                      .contentWidth = 1710,
                                      .thumbFormat = "CW_Thumb%d.png",
                                      .firstThumb = {135, 95},
                                      .thumbStep = 165,
                                      .thumbHop = false,
                                      .hideStripInShare = true};
inline constexpr StripSpec kMandapStrip{.panelPicture = "MD_BottomPanel.png",
                                        .panelPosition = {322, 98},
                                        .stripPosition = {65, 0},
                                        .viewSize = {1200, 170},
                                        .contentWidth = 2230,
                                        .thumbFormat = "MD_ItemThumb%d.png",
                                        .firstThumb = {210, 100},
                                        .thumbStep = 210,
                                        .thumbHop = true,
                                        .hideStripInShare = false};

// The reveal: the bar fills in kRevealFill, waits kRevealHold, then the element takes the design.
inline constexpr float kRevealFill = 0.3f;
inline constexpr float kRevealHold = 0.3f;
// Input stays off this long after a tap.
inline constexpr float kInputPause = 0.5f;
inline constexpr float kHopHeight = 30.f;
inline constexpr float kHopSeconds = 0.3f;

}  // namespace dressup
