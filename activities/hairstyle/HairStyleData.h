#pragma once
// The hairstyle activity's fixed data: the eight styles, the three arrow shapes, every stroke of every style,
// and the accessory categories with their panels and controls.
#include "engine/Math.h"
#include "screens/ItemRows.h"

namespace hairstyle {

using engine::Vec2;

inline constexpr int kStyleCount = 8;
inline constexpr int kCategoryCount = 3;

// Marker opacities: usable, and used (a button that started a scene change).
inline constexpr unsigned char kActive = 255;
inline constexpr unsigned char kSpent = 254;

struct Style {
    Vec2 hair;        // the hair sprite's position
    int pictures;     // N: hair pictures 1..N, so N - 1 strokes
    bool turnedComb;  // the comb and the first arrow start turned by -60 degrees
};
// Index = style - 1.
// clang-format off
inline constexpr Style kStyles[kStyleCount] = {
    // hair        N   turned
    {{314, 447}, 19, false},
    {{317, 387}, 24, false},
    {{316, 382}, 10, false},
    {{270, 456}, 21, true},
    {{318, 387}, 21, false},
    {{351, 378}, 21, true},
    {{315, 358}, 32, true},
    {{321, 388}, 18, false},
};
// clang-format on

// The selection scene's style buttons inside the list's content, before the side inset is added.
// clang-format off
inline constexpr Vec2 kStyleButtons[kStyleCount] = {
    {164, 708}, {487, 708}, {168, 342}, {483, 342}, {894, 708}, {1217, 708}, {898, 342}, {1213, 342},
};
// clang-format on
// The choice of style: one horizontal list, its buttons moved right by mrXGap as the list is moved left.
inline constexpr RowSpec kStyleList{.count = kStyleCount,
                                    .viewSize = {2200, 1500},
                                    .viewXGap = -1,
                                    .innerLength = 2930,
                                    .picture = "HairStyleSelect_Style%d.png",
                                    .positions = kStyleButtons,
                                    .itemXGap = 1};

// A straight arrow, a curved one, and the curved one mirrored. A-prime is the straight arrow drawn while the
// picture is still mirrored from an earlier C: the straight shape never sets the mirroring itself.
enum class Shape { A, APrime, B, C };

struct ShapeInfo {
    const char* picture;
    Vec2 start;  // start dot, in the arrow's own space
    Vec2 end;    // end dot
};
inline constexpr ShapeInfo shapeInfo(Shape shape) {
    switch (shape) {
        case Shape::B:
            return {"Arrow_2.png", {127, 207}, {49, 49}};
        case Shape::C:
            return {"Arrow_2.png", {73, 204}, {151, 52}};
        case Shape::A:
        case Shape::APrime:
        default:
            return {"Arrow_1.png", {101, 241}, {100, 26}};
    }
}

// A rotation a stroke does not set: the arrow keeps the one the previous stroke left.
inline constexpr float kKeep = 1000.f;

struct StrokeRow {
    int style;
    int stroke;
    Shape shape;
    Vec2 position;   // the arrow's position in the scene
    float rotation;  // degrees, clockwise; kKeep to keep the previous one
};
// Stroke 1 of each style is the arrow's starting layout.
// clang-format off
inline constexpr StrokeRow kStrokes[] = {
    // style stroke shape   arrow position  rotation
    {1,  1, Shape::A, {238, 598}, kKeep},
    {1,  2, Shape::B, {227, 607}, kKeep},
    {1,  3, Shape::C, {202, 403}, kKeep},
    {1,  4, Shape::B, {180, 303}, kKeep},
    {1,  5, Shape::B, {180, 303}, kKeep},
    {1,  6, Shape::C, {113, 250}, kKeep},
    {1,  7, Shape::B, {205, 296}, kKeep},
    {1,  8, Shape::B, {96, 170}, kKeep},
    {1,  9, Shape::A, {428, 627}, kKeep},
    {1, 10, Shape::C, {424, 577}, kKeep},
    {1, 11, Shape::B, {420, 503}, kKeep},
    {1, 12, Shape::C, {443, 419}, kKeep},
    {1, 13, Shape::C, {449, 300}, kKeep},
    {1, 14, Shape::B, {485, 261}, kKeep},
    {1, 15, Shape::C, {415, 256}, kKeep},
    {1, 16, Shape::APrime, {224, 339}, -90.f},
    {1, 17, Shape::APrime, {418, 332}, 120.f},
    {1, 18, Shape::APrime, {225, 347}, -120.f},
    {2,  1, Shape::A, {238, 598}, kKeep},
    {2,  2, Shape::B, {227, 607}, kKeep},
    {2,  3, Shape::C, {202, 403}, kKeep},
    {2,  4, Shape::B, {180, 303}, kKeep},
    {2,  5, Shape::B, {180, 303}, kKeep},
    {2,  6, Shape::C, {113, 250}, kKeep},
    {2,  7, Shape::B, {100, 256}, kKeep},
    {2,  8, Shape::B, {70, 126}, kKeep},
    {2,  9, Shape::A, {428, 627}, kKeep},
    {2, 10, Shape::C, {524, 577}, kKeep},
    {2, 11, Shape::B, {520, 503}, kKeep},
    {2, 12, Shape::C, {543, 419}, kKeep},
    {2, 13, Shape::C, {549, 300}, kKeep},
    {2, 14, Shape::B, {512, 261}, kKeep},
    {2, 15, Shape::C, {530, 256}, kKeep},
    {2, 16, Shape::B, {512, 161}, kKeep},
    {2, 17, Shape::A, {224, 339}, -90.f},
    {2, 18, Shape::A, {331, 331}, -180.f},
    {2, 19, Shape::A, {331, 280}, -180.f},
    {2, 20, Shape::A, {331, 420}, -180.f},
    {2, 21, Shape::A, {331, 470}, -180.f},
    {2, 22, Shape::A, {418, 332}, 120.f},
    {2, 23, Shape::A, {225, 347}, -120.f},
    {3,  1, Shape::A, {238, 598}, kKeep},
    {3,  2, Shape::A, {324, 421}, kKeep},
    {3,  3, Shape::B, {320, 579}, kKeep},
    {3,  4, Shape::B, {257, 476}, kKeep},
    {3,  5, Shape::A, {324, 481}, kKeep},
    {3,  6, Shape::B, {257, 476}, kKeep},
    {3,  7, Shape::A, {324, 481}, kKeep},
    {3,  8, Shape::B, {357, 476}, kKeep},
    {3,  9, Shape::A, {324, 581}, 180.f},
    {4,  1, Shape::A, {438, 698}, -60.f},
    {4,  2, Shape::B, {372, 698}, -60.f},
    {4,  3, Shape::A, {324, 581}, 30.f},
    {4,  4, Shape::A, {324, 581}, -30.f},
    {4,  5, Shape::A, {324, 581}, 30.f},
    {4,  6, Shape::A, {324, 581}, kKeep},
    {4,  7, Shape::A, {324, 481}, kKeep},
    {4,  8, Shape::B, {322, 698}, kKeep},
    {4,  9, Shape::B, {270, 698}, kKeep},
    {4, 10, Shape::B, {290, 698}, kKeep},
    {4, 11, Shape::A, {273, 388}, 90.f},
    {4, 12, Shape::A, {223, 460}, 90.f},
    {4, 13, Shape::A, {223, 460}, 90.f},
    {4, 14, Shape::B, {240, 608}, 60.f},
    {4, 15, Shape::B, {220, 550}, kKeep},
    {4, 16, Shape::A, {119, 499}, 120.f},
    {4, 17, Shape::B, {58, 631}, kKeep},
    {4, 18, Shape::B, {82, 700}, kKeep},
    {4, 19, Shape::B, {144, 795}, kKeep},
    {4, 20, Shape::B, {253, 762}, kKeep},
    {5,  1, Shape::A, {238, 598}, kKeep},
    {5,  2, Shape::A, {317, 440}, kKeep},
    {5,  3, Shape::B, {253, 402}, kKeep},
    {5,  4, Shape::B, {321, 510}, kKeep},
    {5,  5, Shape::A, {321, 510}, kKeep},
    {5,  6, Shape::B, {253, 402}, kKeep},
    {5,  7, Shape::B, {321, 510}, kKeep},
    {5,  8, Shape::A, {321, 510}, kKeep},
    {5,  9, Shape::A, {321, 510}, kKeep},
    {5, 10, Shape::A, {321, 410}, kKeep},
    {5, 11, Shape::B, {278, 333}, kKeep},
    {5, 12, Shape::B, {319, 528}, kKeep},
    {5, 13, Shape::A, {321, 410}, kKeep},
    {5, 14, Shape::A, {324, 281}, kKeep},
    {5, 15, Shape::B, {322, 317}, kKeep},
    {5, 16, Shape::C, {322, 317}, kKeep},
    {5, 17, Shape::B, {322, 217}, kKeep},
    {5, 18, Shape::C, {322, 217}, kKeep},
    {5, 19, Shape::B, {322, 170}, kKeep},
    {5, 20, Shape::C, {322, 170}, kKeep},
    {6,  1, Shape::A, {438, 698}, -60.f},
    {6,  2, Shape::B, {372, 698}, -60.f},
    {6,  3, Shape::B, {253, 402}, -60.f},
    {6,  4, Shape::B, {304, 618}, -60.f},
    {6,  5, Shape::A, {338, 459}, -60.f},
    {6,  6, Shape::A, {338, 459}, -60.f},
    {6,  7, Shape::A, {338, 459}, -60.f},
    {6,  8, Shape::B, {252, 481}, -60.f},
    {6,  9, Shape::B, {272, 508}, -60.f},
    {6, 10, Shape::A, {338, 459}, -60.f},
    {6, 11, Shape::A, {338, 459}, -60.f},
    {6, 12, Shape::B, {310, 344}, -60.f},
    {6, 13, Shape::C, {310, 344}, -60.f},
    {6, 14, Shape::B, {310, 344}, -60.f},
    {6, 15, Shape::C, {310, 344}, -60.f},
    {6, 16, Shape::B, {310, 344}, -60.f},
    {6, 17, Shape::C, {310, 344}, -60.f},
    {6, 18, Shape::A, {224, 341}, 120.f},
    {6, 19, Shape::B, {310, 374}, 120.f},
    {6, 20, Shape::B, {252, 514}, kKeep},
    {7,  1, Shape::A, {438, 698}, -60.f},
    {7,  2, Shape::B, {372, 698}, -60.f},
    {7,  3, Shape::A, {185, 484}, 30.f},
    {7,  4, Shape::A, {147, 593}, 10.f},
    {7,  5, Shape::B, {100, 586}, kKeep},
    {7,  6, Shape::C, {100, 586}, kKeep},
    {7,  7, Shape::B, {100, 586}, kKeep},
    {7,  8, Shape::C, {100, 586}, kKeep},
    {7,  9, Shape::A, {149, 477}, -120.f},
    {7, 10, Shape::A, {450, 549}, -30.f},
    {7, 11, Shape::A, {503, 582}, -30.f},
    {7, 12, Shape::B, {555, 572}, kKeep},
    {7, 13, Shape::C, {555, 572}, kKeep},
    {7, 14, Shape::B, {555, 572}, kKeep},
    {7, 15, Shape::C, {555, 572}, kKeep},
    {7, 16, Shape::A, {533, 472}, 120.f},
    {7, 17, Shape::A, {310, 709}, 90.f},
    {7, 18, Shape::A, {239, 399}, 20.f},
    {7, 19, Shape::B, {186, 282}, kKeep},
    {7, 20, Shape::C, {186, 282}, kKeep},
    {7, 21, Shape::B, {186, 282}, kKeep},
    {7, 22, Shape::C, {186, 282}, kKeep},
    {7, 23, Shape::B, {186, 282}, kKeep},
    {7, 24, Shape::A, {396, 365}, kKeep},
    {7, 25, Shape::B, {445, 352}, kKeep},
    {7, 26, Shape::C, {445, 352}, kKeep},
    {7, 27, Shape::B, {445, 352}, kKeep},
    {7, 28, Shape::C, {445, 352}, kKeep},
    {7, 29, Shape::B, {445, 352}, kKeep},
    {7, 30, Shape::A, {240, 278}, -120.f},
    {7, 31, Shape::A, {424, 254}, 120.f},
    {8,  1, Shape::A, {238, 598}, kKeep},
    {8,  2, Shape::A, {317, 465}, kKeep},
    {8,  3, Shape::B, {255, 352}, kKeep},
    {8,  4, Shape::B, {233, 444}, kKeep},
    {8,  5, Shape::A, {345, 397}, kKeep},
    {8,  6, Shape::A, {269, 294}, 120.f},
    {8,  7, Shape::A, {246, 379}, -120.f},
    {8,  8, Shape::A, {127, 417}, 20.f},
    {8,  9, Shape::B, {91, 488}, kKeep},
    {8, 10, Shape::C, {91, 488}, kKeep},
    {8, 11, Shape::B, {91, 488}, kKeep},
    {8, 12, Shape::A, {125, 384}, -120.f},
    {8, 13, Shape::A, {511, 457}, -20.f},
    {8, 14, Shape::B, {545, 426}, kKeep},
    {8, 15, Shape::C, {545, 426}, kKeep},
    {8, 16, Shape::B, {545, 426}, kKeep},
    {8, 17, Shape::A, {492, 382}, 120.f},
};
// clang-format on

// The row of a style's stroke, or null (a step after the last stroke, or an unknown style).
inline const StrokeRow* strokeRow(int style, int stroke) {
    for (const StrokeRow& row : kStrokes) {
        if (row.style == style && row.stroke == stroke) return &row;
    }
    return nullptr;
}

// The starting layout of the comb (a prop) and the arrow.
inline constexpr Vec2 kCombAt{238, 762};
inline constexpr Vec2 kCombTurnedAt{316, 732};
inline constexpr Vec2 kArrowAt{238, 598};
inline constexpr Vec2 kArrowTurnedAt{438, 698};
inline constexpr float kTurn = -60.f;
// Where the comb goes after the first stroke.
inline constexpr Vec2 kCombLeaves{0, -1200};
inline constexpr Vec2 kCombTurnedLeaves{700, -200};

// ---- Accessories ----

struct Category {
    int items;
    const char* accessory;  // new accessory picture, %d = item
    Vec2 placedAt;          // where a new accessory appears
    int tagBase;            // accessory tag = base + running count
    float scaleLimit;       // scale up works only below it
    const char* icon;       // the category box's icon on the main panel
};
// Index = category - 1.
// clang-format off
inline constexpr Category kCategories[kCategoryCount] = {
    // items accessory                        placed      tag    limit  icon
    {15, "HairStyleView_UseItem1_%d.png", {312, 704}, 1000,  1.2f, "HairStyleView_Thumb1_12.png"},
    {10, "HairStyleView_UseItem2_%d.png", {320, 550}, 10000, 1.0f, "HairStyleView_Thumb2_9.png"},
    {10, "HairStyleView_UseItem3_%d.png", {281, 651}, 16000, 1.0f, "HairStyleView_Thumb3_2.png"},
};
// The side panel's item lists, row = category: vertical lists of 260 x 550 at (0, 50) in the panel, item n at
// (100, first - 130 * (n - 1)), turned -90 degrees against the panel's 90, the even items locked by the
// category's key.
inline constexpr RowSpec kItemLists[kCategoryCount] = {
    // n  vertical view         x   y    gap inner  first  step   across picture                       scale rotation decorations badge      lock key                 number
    {15, true, {260.f, 550.f}, 0.f, 50.f, 0.f, 2020.f, 1910.f, -130.f, 100.f, "HairStyleView_Thumb1_%d.png", 0.9f, -90.f, {}, {0.f, 0.f},  "HairstyleLockedItem%d", 1},
    {10, true, {260.f, 550.f}, 0.f, 50.f, 0.f, 1300.f, 1230.f, -130.f, 100.f, "HairStyleView_Thumb2_%d.png", 0.9f, -90.f, {}, {0.f, 20.f}, "HairstyleLockedItem%d", 2},
    {10, true, {260.f, 550.f}, 0.f, 50.f, 0.f, 1300.f, 1230.f, -130.f, 100.f, "HairStyleView_Thumb3_%d.png", 0.8f, -90.f, {}, {0.f, 30.f}, "HairstyleLockedItem%d", 3},
};
// clang-format on
// Scale down works only above it; scale steps are 0.2, rotation steps 10 degrees.
inline constexpr float kScaleFloor = 0.3f;
inline constexpr float kScaleStep = 0.2f;
inline constexpr float kRotateStep = 10.f;

// The main panel: off screen until the style is finished, then at (inset + 577, 555).
inline constexpr Vec2 kMainPanelAway{1500, 555};
inline constexpr float kMainPanelX = 577.f;
inline constexpr float kMainPanelY = 555.f;
inline constexpr Vec2 kCategoryBoxes[kCategoryCount] = {{96, 378}, {96, 248}, {96, 118}};
// The side panel (turned 90 degrees): away below the screen, or up at (317, 68 - bottom room).
inline constexpr Vec2 kSidePanelAway{317, -1200};
inline constexpr float kSidePanelUpY = 68.f;

// The selection frame's four controls, from the frame's position.
enum Control { kDelete, kRotate, kScaleUp, kScaleDown, kControlCount };
inline constexpr const char* kControlPictures[kControlCount] = {
    "HairStyleViewBtnDelete.png", "HairStyleViewBtnRotate.png", "HairStyleViewBtnSCale.png",
    "HairStyleViewBtnSCaleOut.png"};
inline constexpr Vec2 kControlOffsets[kControlCount] = {{115, 110}, {115, 40}, {115, -30}, {115, -100}};
inline constexpr float kControlScale = 0.5f;
// An accessory being dragged hangs this far above the finger.
inline constexpr Vec2 kDragLift{0, 80};

}  // namespace hairstyle
