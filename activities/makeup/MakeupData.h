#pragma once
// The makeup activity's tables: the eleven categories, their item rows, the tool tray, the rubbing steps, the
// jewellery drop zones, the hints and the checkpoints.
#include "engine/Math.h"
#include "screens/ItemRows.h"

namespace makeup {

using engine::Vec2;

inline constexpr int kCategoryCount = 11;
inline constexpr int kRubCount = 4;  // covers 1..4 = categories 3..6
inline constexpr float kPulseHalf = 0.3f;
inline constexpr float kTouchOffSeconds = 1.5f;

enum class Apply { Tap, Rub, Earrings, Piece };

// What every category has; index 1..11 (0 unused).
struct Category {
    Apply apply;
    int items;
    Vec2 preview;  // the preview sprite, in the character container
    int previewZ;
    // A tap on a locked item already stops the pulse of the item chosen before.
    bool resetBeforeLockTest;
    // Input goes off for 1.5 s only once the lock test has passed (else at every tap).
    bool touchOffAfterLockTest;
};

// clang-format off
// apply, items, preview, preview z, reset before lock test, input off after lock test
inline constexpr Category kCategories[kCategoryCount + 1] = {
    {Apply::Tap,      0,  {0, 0},     0, false, false},
    {Apply::Tap,      10, {316, 454}, 1, false, false},  // 1 large overlay
    {Apply::Tap,      10, {318, 681}, 0, false, false},  // 2 eye colour
    {Apply::Rub,      12, {321, 692}, 0, true,  false},  // 3 eyelashes
    {Apply::Rub,      10, {321, 702}, 0, true,  false},  // 4 eyeshadow
    {Apply::Rub,      10, {321, 602}, 0, true,  false},  // 5 blush
    {Apply::Rub,      20, {323, 534}, 0, true,  false},  // 6 lipstick
    {Apply::Earrings, 10, {159, 523}, 1, false, true},   // 7 earrings (left; the right one below)
    {Apply::Piece,    10, {328, 317}, 0, false, true},   // 8 necklace
    {Apply::Piece,    10, {416, 611}, 1, false, false},  // 9 nath
    {Apply::Piece,    10, {326, 861}, 1, false, false},  // 10 tika
    {Apply::Piece,    15, {323, 730}, 0, false, false},  // 11 bindi
};
// clang-format on
inline constexpr Vec2 kRightEarring{486, 526};
inline constexpr int kRightEarringZ = 2;

// The category list in the side panel: thumb c on its box, from the top.
inline constexpr RowSpec kCategoryList{.count = kCategoryCount,
                                       .vertical = true,
                                       .viewSize = {200, 540},
                                       .viewY = 50,
                                       .innerLength = 1200,
                                       .first = 1140,
                                       .step = -105,
                                       .across = 88,
                                       .picture = "MV_MainThumb%d.png",
                                       .box = "MV_PanelBox.png"};

// clang-format off
// The item rows, one per category: count, vertical, view size, view x, y, x gap, inner width, first x, step,
// y, button picture, scale, rotation, pictures on the button, badge offset, lock key, key number.
inline constexpr RowSpec kItemRows[kCategoryCount] = {
    {10, false, {1200, 370}, 80, 50, -1, 2600, 135, 205, 230, "MV_Thumb1_%d.png", 1, 0, {}, {0, 0}, "MakeupLockedItem%d", 1},
    {10, false, {1200, 370}, 80, 50, -1, 2620, 133, 203, 190, "MV_Thumb2_%d.png", 1, 0, {}, {0, 0}, "MakeupLockedItem%d", 2},
    {12, false, {1200, 400}, 80, 50, -1, 3130, 138, 208, 260, "MV_Thumb3_%d.png", 1, 0, {{"MV_Thumb3_1_%d.png", {5, 0}, -1}}, {0, 0}, "MakeupLockedItem%d", 3},
    {10, false, {1200, 370}, 80, 50, -1, 2670, 138, 208, 220, "MV_Thumb4_%d.png", 1, 0, {{"MV_Thumb4_1_%d.png", {20, 0}, 0}}, {0, 0}, "MakeupLockedItem%d", 4},
    {10, false, {1200, 370}, 80, 50, -1, 2670, 138, 208, 220, "MV_Thumb5_%d.png", 1, 0, {{"MV_Thumb5_1_%d.png", {20, 0}, 0}}, {0, 0}, "MakeupLockedItem%d", 5},
    {20, false, {1200, 370}, 80, 50, -1, 3760, 110, 160, 240, "MV_Thumb6_%d.png", 1, 0, {}, {0, 0}, "MakeupLockedItem%d", 6},
    {10, false, {1200, 370}, 80, 50, -1, 2650, 145, 205, 230, "MV_EarringBox.png", 1, 0, {{"MV_Thumb7_%d.png", {-36, 26}, 0}, {"MV_Thumb7_%d.png", {36, 26}, 0}}, {0, 0}, "MakeupLockedItem%d", 7},
    {10, false, {1200, 370}, 80, 50, -1, 2650, 145, 205, 230, "MV_NecklashBox.png", 1, 0, {{"MV_Thumb8_%d.png", {0, 6}, 0}}, {0, 0}, "MakeupLockedItem%d", 8},
    {10, false, {1200, 370}, 80, 50, -1, 2650, 145, 205, 185, "MV_NathBox.png", 1, 0, {{"MV_Thumb9_%d.png", {0, 0}, 0}}, {0, 0}, "MakeupLockedItem%d", 9},
    {10, false, {1200, 370}, 80, 50, -1, 2650, 145, 205, 225, "MV_TikaBox.png", 1, 0, {{"MV_Thumb10_%d.png", {0, 0}, 0}}, {0, 0}, "MakeupLockedItem%d", 10},
    {15, false, {1200, 370}, 80, 50, -1, 3650, 145, 205, 170, "MV_BindiBox.png", 1, 0, {{"MV_Thumb11_%d.png", {0, 0}, 0}}, {0, 0}, "MakeupLockedItem%d", 11},
};
// clang-format on

// The tool tray for categories 3..11: pictures ("%d" = item), z-orders (-1 keeps the box's), positions in the
// tray's own space.
struct TrayFill {
    const char* box;
    const char* tool;
    int boxZ, toolZ;
    Vec2 toolHome, boxPosition;
};
// clang-format off
// box picture, tool picture, box z, tool z, tool home, box position
inline constexpr TrayFill kTrayFills[kCategoryCount + 1] = {
    {nullptr, nullptr, 0, 0, {0, 0}, {0, 0}},
    {nullptr, nullptr, 0, 0, {0, 0}, {0, 0}},
    {nullptr, nullptr, 0, 0, {0, 0}, {0, 0}},
    {"MV_Thumb3_%d.png",   "MV_Thumb3_1_%d.png", 1,  0, {419, 318}, {419, 318}},
    {"MV_Thumb4_%d.png",   "MV_Thumb4_1_%d.png", 1,  2, {440, 293}, {432, 258}},
    {"MV_Thumb5_%d.png",   "MV_Thumb5_1_%d.png", 1,  2, {451, 297}, {434, 263}},
    {"MV_Thumb6_%d.png",   "MV_Thumb6_%d.png",   1,  2, {446, 313}, {5000, 5000}},
    {"MV_EarringBox.png",  "MV_Thumb7_%d.png",   -1, 5, {467, 303}, {425, 283}},
    {"MV_NecklashBox.png", "MV_Thumb8_%d.png",   -1, 5, {433, 283}, {436, 278}},
    {"MV_NathBox.png",     "MV_Thumb9_%d.png",   -1, 5, {403, 230}, {397, 229}},
    {"MV_TikaBox.png",     "MV_Thumb10_%d.png",  -1, 5, {434, 282}, {435, 278}},
    {"MV_BindiBox.png",    "MV_Thumb11_%d.png",  -1, 5, {435, 213}, {436, 213}},
};
// clang-format on
inline constexpr Vec2 kTrayInUse{320, 34};
inline constexpr Vec2 kTrayAway{320, -1200};
inline constexpr Vec2 kSecondEarringHome{387, 306};
inline constexpr int kTrayChildZ = 3;
inline constexpr int kHeldZ = 10;

// The checkpoint sets, in scene design units.
inline constexpr Vec2 kEyelashPoints[] = {
    {182, 696}, {203, 705}, {229, 709}, {252, 707}, {274, 688}, {192, 671}, {214, 657},
    {240, 655}, {268, 659}, {281, 668}, {366, 683}, {383, 705}, {413, 713}, {439, 709},
    {458, 699}, {453, 679}, {434, 666}, {414, 657}, {391, 656}, {369, 664},
};
inline constexpr Vec2 kEyeshadowPoints[] = {
    {181, 708}, {192, 722}, {201, 734}, {213, 727}, {234, 725}, {259, 718}, {280, 708},
    {286, 693}, {288, 671}, {172, 688}, {356, 681}, {364, 704}, {377, 715}, {402, 723},
    {425, 724}, {444, 732}, {453, 716}, {461, 712}, {450, 732}, {349, 672},
};
inline constexpr Vec2 kBlushPoints[] = {
    {183, 612}, {209, 606}, {190, 573}, {218, 567}, {205, 538}, {235, 537}, {227, 513},
    {250, 506}, {232, 597}, {208, 583}, {467, 629}, {445, 612}, {466, 601}, {424, 586},
    {450, 573}, {413, 558}, {443, 549}, {418, 535}, {404, 509}, {449, 590},
};
inline constexpr Vec2 kLipsPoints[] = {
    {269, 546}, {288, 548}, {311, 550}, {332, 549}, {352, 550}, {374, 549}, {280, 532}, {297, 531},
    {319, 531}, {343, 530}, {360, 532}, {337, 514}, {317, 516}, {297, 517}, {352, 521},
};

// The rubbing steps, one per cover (k = category - 2).
struct RubStep {
    int category;
    const Vec2* points;
    int pointCount;
    int threshold;
    Vec2 tipOffset;    // from the tray point, placed among the scene's children
    Vec2 stampOffset;  // from the scene point
    const char* sound;
    float soundPeriod;
    bool raisesTool;         // the eyelash tool draws above the face while held
    bool writesChoiceEarly;  // the lipstick keeps its choice from the first counted checkpoint on
    bool secondHint;         // hint layer 2 is shown and hidden with layer 1
    Vec2 appliedInitial;
    bool appliedVisible;
    Vec2 bursts[2];
    int burstCount;  // 0: one burst at the applied sprite's position
};
// clang-format off
// category, points, count, threshold, tip offset, stamp offset, sound, period, raises tool, writes early,
// second hint, applied sprite position, applied visible, bursts, burst count
inline constexpr RubStep kRubSteps[kRubCount + 1] = {
    {0, nullptr, 0, 0, {0, 0}, {0, 0}, nullptr, 0, false, false, false, {0, 0}, false, {}, 0},
    {3, kEyelashPoints,   20, 14, {-120, 80}, {-10, 185}, "sfx_towel_rub.mp3", 0.78f, true,  false, true,  {321, 692}, true,  {{236, 685}, {413, 684}}, 2},
    {4, kEyeshadowPoints, 20, 18, {-180, 70}, {-80, 175}, "sfx_towel_rub.mp3", 0.78f, false, false, true,  {321, 702}, false, {{210, 723}, {436, 718}}, 2},
    {5, kBlushPoints,     20, 18, {-180, 70}, {-80, 175}, "sfx_towel_rub.mp3", 0.78f, false, false, true,  {321, 602}, false, {{206, 591}, {436, 595}}, 2},
    {6, kLipsPoints,      15, 14, {-180, 70}, {-80, 175}, "lazer.mp3",         0.5f,  false, true,  false, {323, 534}, false, {}, 0},
};
// clang-format on
inline constexpr int kCheckpointTotal = 75;

// The single pieces (categories 8..11): the drop zone is a 10 x 10 square whose lower-left corner is the
// preview's centre + (70, dy).
struct PieceDrop {
    float dy;
    bool burstAtPreview;
    Vec2 burst;
};
// clang-format off
// dy, burst at the preview's position, else at
inline constexpr PieceDrop kPieceDrops[kCategoryCount + 1] = {
    {}, {}, {}, {}, {}, {}, {}, {},
    {200, true,  {0, 0}},      // 8 necklace
    {70,  false, {369, 587}},  // 9 nath
    {70,  true,  {0, 0}},      // 10 tika
    {90,  true,  {0, 0}},      // 11 bindi
};
// clang-format on
inline constexpr float kPieceZone = 10.f;
inline constexpr float kEarZone = 25.f;
inline constexpr Vec2 kZoneOffset{70, 70};

// The hints of ShowHint: tap hints on one or two layers (rubbing), or a moving hand on layer 1 towards the
// category's preview (jewellery; the earrings to the left earring).
struct Hint {
    bool glide;
    Vec2 first;
    int firstDirection;
    Vec2 second;  // tap hints only; (0, 0) = none
    int secondDirection;
};
// clang-format off
// glide, layer 1 point (glides: from), direction, layer 2 point, direction
inline constexpr Hint kHints[kCategoryCount + 1] = {
    {}, {}, {},
    {false, {229, 707}, 0, {424, 708}, 0},
    {false, {229, 747}, 0, {424, 747}, 0},
    {false, {191, 552}, 6, {458, 553}, 2},
    {false, {324, 503}, 4, {0, 0},     0},
    {true,  {281, 179}, 0, {0, 0},     0},
    {true,  {329, 162}, 0, {0, 0},     0},
    {true,  {346, 141}, 0, {0, 0},     0},
    {true,  {322, 165}, 0, {0, 0},     0},
    {true,  {329, 118}, 0, {0, 0},     0},
};
// clang-format on

// The tap categories' bursts.
struct TapBurst {
    const char* file;
    Vec2 points[2];
    int count;
};
// clang-format off
// file, points, count
inline constexpr TapBurst kTapBursts[3] = {
    {nullptr, {}, 0},
    {"ToolCompleteNew.plist", {{326, 946}, {0, 0}},     1},
    {"EarringParticle.plist", {{236, 685}, {413, 684}}, 2},
};
// clang-format on

// The side panel and its category list.
inline constexpr float kSidePanelAwayX = 1100.f;  // minus mrXGap
inline constexpr float kSidePanelInX = 578.f;     // plus mrXGap
inline constexpr float kSidePanelY = 680.f;
inline constexpr Vec2 kSidePanelOut{1400, 680};
inline constexpr Vec2 kBottomPanelIn{320, 34};
inline constexpr Vec2 kBottomPanelOut{320, -800};

}  // namespace makeup
