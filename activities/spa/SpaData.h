#pragma once
// The Spa's fixed layout and progression, as tables: tray slots, hand pictures, face overlay positions,
// fruits, the tray stages and the per-tool settings of the mask, shower and towel steps.
#include <cstdint>

#include "engine/Math.h"
#include "services/DropWipe.h"

namespace spa {

using engine::Vec2;

inline constexpr int kToolCount = 23;
inline constexpr int kDropCount = 20;
inline constexpr int kHairCount = 4;
inline constexpr int kCreamCount = 5;
inline constexpr int kMaskCount = 4;
inline constexpr int kJewelCount = 3;
inline constexpr int kFruitCount = 4;

// Marker opacities: a usable item and a used (or not yet usable) one.
inline constexpr uint8_t kActive = 255;
inline constexpr uint8_t kSpent = 254;

// Tray slot of each tool, index = tool number - 1.
inline constexpr Vec2 kTrayPositions[kToolCount] = {
    {316, 209}, {179, 130}, {449, 127}, {454, 144}, {194, 172}, {460, 152}, {165, 140}, {487, 133},
    {325, 130}, {299, 149}, {353, 151}, {102, 180}, {324, 154}, {561, 142}, {325, 130}, {165, 174},
    {475, 134}, {325, 129}, {158, 169}, {471, 133}, {318, 131}, {325, 184}, {325, 164},
};
// Tools that wait in the tray until the tool before them is finished.
inline constexpr int kSpentAtStart[] = {4, 6, 8, 13, 14, 17, 20};

// The hand pictures by entry (index = entry - 1). Entries 11..13 are created but no tool shows them.
inline constexpr const char* kHandImageNames[kToolCount] = {
    "SpaView_UTool1.png",  "SpaView_UTool2.png",  "SpaView_PTool4.png",  "SpaView_UTool4.png",
    "SpaView_UTool5.png",  "SpaView_UTool6.png",  "SpaView_UTool7.png",  "SpaView_UTool8.png",
    "SpaView_UTool9.png",  "SpaView_UTool4.png",  "SpaView_UTool4.png",  "SpaView_UTool10.png",
    "SpaView_UTool11.png", "SpaView_UTool6.png",  "SpaView_UTool7.png",  "SpaView_UTool4.png",
    "SpaView_UTool6.png",  "SpaView_UTool7.png",  "SpaView_UTool4.png",  "SpaView_UTool6.png",
    "SpaView_UTool7.png",  "SpaView_UTool12.png", "SpaView_UTool13.png",
};

// Index = jewel - 1: left earring, right earring, necklace.
inline constexpr Vec2 kJewelHome[kJewelCount] = {{166, 538}, {481, 538}, {321, 332}};
inline constexpr Vec2 kJewelBowlHome{321, 149};
inline constexpr Vec2 kBowlItemPositions[kJewelCount] = {{132, 89}, {99, 91}, {107, 71}};

// The water drops, which are also the checkpoints of the mask steps.
inline constexpr Vec2 kDropPositions[kDropCount] = {
    {241, 761}, {277, 786}, {305, 747}, {349, 783}, {391, 759}, {325, 704}, {324, 628},
    {203, 588}, {248, 572}, {222, 531}, {263, 496}, {383, 598}, {432, 599}, {420, 558},
    {397, 516}, {356, 487}, {316, 469}, {272, 594}, {395, 564}, {354, 610},
};

inline constexpr Vec2 kEyebrowLeft[kHairCount] = {{273, 723}, {261, 726}, {239, 728}, {227, 729}};
inline constexpr Vec2 kEyebrowRight[kHairCount] = {{366, 722}, {385, 727}, {400, 727}, {437, 731}};

inline constexpr Vec2 kCreamDab[kCreamCount] = {{313, 776}, {411, 589}, {232, 593}, {323, 622}, {308, 480}};
inline constexpr Vec2 kCreamFull[kCreamCount] = {{328, 743}, {403, 595}, {236, 590}, {314, 654}, {329, 503}};

// Pictures of the fruit slices and the eye slices per fruit bowl tag (index = tag - 1).
struct Fruit {
    const char* left;
    const char* right;
};
inline constexpr Fruit kFruits[kFruitCount] = {
    {.left = "SpaView_UTool10.png", .right = "SpaView_UTool11.png"},
    {.left = "SpaView_UTool10_2.png", .right = "SpaView_UTool11_2.png"},
    {.left = "SpaView_UTool10_1.png", .right = "SpaView_UTool11_1.png"},
    {.left = "SpaView_UTool10_4.png", .right = "SpaView_UTool11_4.png"},
};
inline constexpr Vec2 kFruitBowlPositions[kFruitCount] = {{198, 694}, {444, 671}, {194, 509}, {456, 519}};
inline constexpr Vec2 kFruitSliceRest[2] = {{291, 160}, {367, 160}};
inline constexpr Vec2 kEyeSlicePositions[2] = {{235, 691}, {407, 692}};
inline constexpr Vec2 kSecondBowlHome{331, 149};

// One tray move: after `delay`, optionally the entry sound, then the 1.5 s glide; when the glide ends, the
// pulse of up to two tools (0 = none).
struct TrayMove {
    int tool = 0;
    float delay = 0.f;
    bool sound = false;
    int pulse[2] = {0, 0};
};
enum class BowlExit { None, JewelBowl, SecondBowl };
struct TrayStage {
    TrayMove leaves[3];
    TrayMove enters[3];
    BowlExit bowl = BowlExit::None;
};
inline constexpr float kTrayGlide = 1.5f;
inline constexpr float kTrayLeaveDx = -900.f;
inline constexpr float kTrayStartDx = 1300.f;

// Index = stage - 1.
inline constexpr TrayStage kTrayStages[13] = {
    {.leaves = {},
     .enters = {{.tool = 1, .delay = 2, .sound = true, .pulse = {1}}},
     .bowl = BowlExit::JewelBowl},
    {.leaves = {{.tool = 1, .delay = 1, .sound = true}},
     .enters = {{.tool = 2, .delay = 2, .sound = true, .pulse = {2}},
                {.tool = 3, .delay = 2},
                {.tool = 4, .delay = 2}}},
    {.leaves = {{.tool = 2, .delay = 1, .sound = true}, {.tool = 3, .delay = 1}, {.tool = 4, .delay = 1}},
     .enters = {{.tool = 5, .delay = 2, .sound = true, .pulse = {5}}, {.tool = 6, .delay = 2}}},
    {.leaves = {{.tool = 5, .delay = 1, .sound = true}, {.tool = 6, .delay = 1}},
     .enters = {{.tool = 7, .delay = 2, .sound = true, .pulse = {7}}, {.tool = 8, .delay = 2}}},
    {.leaves = {{.tool = 7, .delay = 1, .sound = true}, {.tool = 8, .delay = 1}},
     .enters = {{.tool = 9, .delay = 2, .sound = true, .pulse = {10, 11}},
                {.tool = 10, .delay = 2},
                {.tool = 11, .delay = 2}}},
    {.leaves = {{.tool = 9, .delay = 1, .sound = true}, {.tool = 10, .delay = 1}, {.tool = 11, .delay = 1}},
     .enters = {{.tool = 12, .delay = 5, .sound = true, .pulse = {12}},
                {.tool = 13, .delay = 5},
                {.tool = 14, .delay = 5}}},
    {.leaves = {{.tool = 12, .delay = 1, .sound = true}, {.tool = 14, .delay = 1}},
     .enters = {{.tool = 15, .delay = 2, .sound = true, .pulse = {15}}},
     .bowl = BowlExit::SecondBowl},
    {.leaves = {{.tool = 15, .delay = 1, .sound = true}},
     .enters = {{.tool = 16, .delay = 2, .sound = true, .pulse = {16}}, {.tool = 17, .delay = 2}}},
    {.leaves = {{.tool = 16, .delay = 1, .sound = true}, {.tool = 17, .delay = 1}},
     .enters = {{.tool = 18, .delay = 2, .sound = true, .pulse = {18}}}},
    {.leaves = {{.tool = 18, .delay = 1, .sound = true}},
     .enters = {{.tool = 19, .delay = 2, .sound = true, .pulse = {19}}, {.tool = 20, .delay = 2}}},
    {.leaves = {{.tool = 19, .delay = 1, .sound = true}, {.tool = 20, .delay = 1}},
     .enters = {{.tool = 21, .delay = 2, .sound = true, .pulse = {21}}}},
    {.leaves = {{.tool = 21, .delay = 2, .sound = true}},
     .enters = {{.tool = 22, .delay = 2, .sound = true, .pulse = {22}}}},
    {.leaves = {{.tool = 22, .delay = 2, .sound = true}},
     .enters = {{.tool = 23, .delay = 2, .sound = true, .pulse = {23}}}},
};

// The mask brushes and the glow wand: the mask they reveal, the picture their hand image takes at take-up
// (null: keep), the stamp offset, the rub sound and its period, dirt overlay 2 afterwards, and the tool made
// active next (0: the finale follows instead).
struct MaskStep {
    int tool;
    int mask;
    const char* handPicture;
    Vec2 stampOffset;
    const char* sound;
    float soundPeriod;
    uint8_t dirtOpacity;
    int nextTool;
};
inline constexpr MaskStep kMaskSteps[] = {
    {.tool = 12,
     .mask = 1,
     .handPicture = nullptr,
     .stampOffset = {-100, 160},
     .sound = "spreading mask.mp3",
     .soundPeriod = 1.06f,
     .dirtOpacity = 200,
     .nextTool = 13},
    {.tool = 16,
     .mask = 2,
     .handPicture = "SpaView_UTool4_1.png",
     .stampOffset = {-100, 160},
     .sound = "spreading mask.mp3",
     .soundPeriod = 1.06f,
     .dirtOpacity = 150,
     .nextTool = 17},
    {.tool = 19,
     .mask = 3,
     .handPicture = "SpaView_UTool4_2.png",
     .stampOffset = {-100, 160},
     .sound = "spreading mask.mp3",
     .soundPeriod = 1.06f,
     .dirtOpacity = 0,
     .nextTool = 20},
    {.tool = 23,
     .mask = 4,
     .handPicture = nullptr,
     .stampOffset = {-20, 220},
     .sound = "lazer.mp3",
     .soundPeriod = 0.5f,
     .dirtOpacity = 0,
     .nextTool = 0},
};
// Counted checkpoints that finish a mask step (tested before the increment: the count was above 16).
inline constexpr int kMaskThreshold = 18;

// Showers 2..4: the mask each one washes and the stage that follows.
struct ShowerStep {
    int tool;
    int mask;
    int nextStage;
};
inline constexpr ShowerStep kShowerSteps[] = {{.tool = 14, .mask = 1, .nextStage = 7},
                                              {.tool = 17, .mask = 2, .nextStage = 9},
                                              {.tool = 20, .mask = 3, .nextStage = 11}};
// A shower washes while the mask is at this opacity or above, and the step ends at it or below.
inline constexpr uint8_t kWashFloor = 11;

// Towels: the stage each one leads to.
struct TowelStep {
    int tool;
    int nextStage;
};
inline constexpr TowelStep kTowelSteps[] = {{.tool = 8, .nextStage = 5},
                                            {.tool = 15, .nextStage = 8},
                                            {.tool = 18, .nextStage = 10},
                                            {.tool = 21, .nextStage = 12}};
// Every towel dries all the drops a shower or the first rinse left.
inline constexpr DropWipeSpec kTowelWipe{
    .sound = "sfx_towel_rub.mp3", .soundPeriod = 0.79f, .needed = kDropCount};

}  // namespace spa
