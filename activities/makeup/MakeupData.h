/*
 * Describes the makeup activity as constant tables, so that a category number from 1 to 11 is
 * enough to find its pictures, positions and rules. Tables sized kCategoryCount + 1 have an unused
 * row 0 and take the category directly, while kItemRows starts at 0 and holds category c at c - 1.
 * The rubbing steps are indexed by cover, which is category - 2. The Apply value of a category
 * tells which further tables hold data for it: tap bursts, rubbing steps or piece drops.
 */
#pragma once
// The makeup activity's tables: the eleven categories, their item rows, the tool tray, the rubbing steps, the
// jewellery drop zones, the hints and the checkpoints.
#include "engine/Math.h"
#include "screens/ItemRows.h"

namespace makeup {

using engine::Vec2;

// Sizes the category tables. Raising it without adding rows still compiles, because missing rows
// at the end of an array are filled with default values, so every table has to be extended by
// hand.
inline constexpr int kCategoryCount = 11;
inline constexpr int kRubCount = 4;  // covers 1..4 = categories 3..6
inline constexpr float kPulseHalf = 0.3f;
inline constexpr float kTouchOffSeconds = 1.5f;

// Decides how a chosen item gets onto the face. Categories 1 and 2 use Tap, 3 to 6 Rub, 7 Earrings
// and 8 to 11 Piece. Earrings stands apart because one choice fills two places, the category's
// preview and kRightEarring.
enum class Apply { Tap, Rub, Earrings, Piece };

// What every category has; index 1..11 (0 unused).
struct Category {
    Apply apply;
    // Has to equal the count of the category's row in kItemRows: category 6 has 20 in both places.
    // The two numbers are written separately and nothing here compares them.
    int items;
    // For the rubbed categories the same point is repeated as appliedInitial in kRubSteps, for
    // instance (323, 534) for the lipstick, so the two should be moved together.
    Vec2 preview;  // the preview sprite, in the character container
    int previewZ;
    // A tap on a locked item already stops the pulse of the item chosen before.
    bool resetBeforeLockTest;
};

// The position in the list is the category number, so a row may not be inserted or dropped without
// renumbering. Designated initialisers must also keep the order in which the fields are declared.
inline constexpr Category kCategories[kCategoryCount + 1] = {
    {.apply = Apply::Tap, .items = 0, .preview = {0, 0}, .previewZ = 0, .resetBeforeLockTest = false},
    // 1 large overlay
    {.apply = Apply::Tap, .items = 10, .preview = {316, 454}, .previewZ = 1, .resetBeforeLockTest = false},
    // 2 eye colour
    {.apply = Apply::Tap, .items = 10, .preview = {318, 681}, .previewZ = 0, .resetBeforeLockTest = false},
    // 3 eyelashes
    {.apply = Apply::Rub, .items = 12, .preview = {321, 692}, .previewZ = 0, .resetBeforeLockTest = true},
    // 4 eyeshadow
    {.apply = Apply::Rub, .items = 10, .preview = {321, 702}, .previewZ = 0, .resetBeforeLockTest = true},
    // 5 blush
    {.apply = Apply::Rub, .items = 10, .preview = {321, 602}, .previewZ = 0, .resetBeforeLockTest = true},
    // 6 lipstick
    {.apply = Apply::Rub, .items = 20, .preview = {323, 534}, .previewZ = 0, .resetBeforeLockTest = true},
    // 7 earrings (left; the right one below)
    {.apply = Apply::Earrings,
     .items = 10,
     .preview = {159, 523},
     .previewZ = 1,
     .resetBeforeLockTest = false},
    // 8 necklace
    {.apply = Apply::Piece, .items = 10, .preview = {328, 317}, .previewZ = 0, .resetBeforeLockTest = false},
    // 9 nath
    {.apply = Apply::Piece, .items = 10, .preview = {416, 611}, .previewZ = 1, .resetBeforeLockTest = false},
    // 10 tika
    {.apply = Apply::Piece, .items = 10, .preview = {326, 861}, .previewZ = 1, .resetBeforeLockTest = false},
    // 11 bindi
    {.apply = Apply::Piece, .items = 15, .preview = {323, 730}, .previewZ = 0, .resetBeforeLockTest = false},
};
// Category has room for one preview, so the second earring gets its own point and depth. The two
// stand almost evenly about x 322.5, at 159 and 486.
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

// The item rows, one per category.
inline constexpr RowSpec kItemRows[kCategoryCount] = {
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2600,
     .first = 135,
     .step = 205,
     .across = 230,
     .picture = "MV_Thumb1_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 1},
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2620,
     .first = 133,
     .step = 203,
     .across = 190,
     .picture = "MV_Thumb2_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 2},
    {.count = 12,
     .vertical = false,
     .viewSize = {1200, 400},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 3130,
     .first = 138,
     .step = 208,
     .across = 260,
     .picture = "MV_Thumb3_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb3_1_%d.png", .offset = {5, 0}, .z = -1}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 3},
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2670,
     .first = 138,
     .step = 208,
     .across = 220,
     .picture = "MV_Thumb4_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb4_1_%d.png", .offset = {20, 0}, .z = 0}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 4},
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2670,
     .first = 138,
     .step = 208,
     .across = 220,
     .picture = "MV_Thumb5_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb5_1_%d.png", .offset = {20, 0}, .z = 0}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 5},
    {.count = 20,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 3760,
     .first = 110,
     .step = 160,
     .across = 240,
     .picture = "MV_Thumb6_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 6},
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2650,
     .first = 145,
     .step = 205,
     .across = 230,
     .picture = "MV_EarringBox.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb7_%d.png", .offset = {-36, 26}, .z = 0},
                     {.picture = "MV_Thumb7_%d.png", .offset = {36, 26}, .z = 0}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 7},
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2650,
     .first = 145,
     .step = 205,
     .across = 230,
     .picture = "MV_NecklashBox.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb8_%d.png", .offset = {0, 6}, .z = 0}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 8},
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2650,
     .first = 145,
     .step = 205,
     .across = 185,
     .picture = "MV_NathBox.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb9_%d.png", .offset = {0, 0}, .z = 0}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 9},
    {.count = 10,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 2650,
     .first = 145,
     .step = 205,
     .across = 225,
     .picture = "MV_TikaBox.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb10_%d.png", .offset = {0, 0}, .z = 0}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 10},
    {.count = 15,
     .vertical = false,
     .viewSize = {1200, 370},
     .viewX = 80,
     .viewY = 50,
     .viewXGap = -1,
     .innerLength = 3650,
     .first = 145,
     .step = 205,
     .across = 170,
     .picture = "MV_BindiBox.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {{.picture = "MV_Thumb11_%d.png", .offset = {0, 0}, .z = 0}},
     .badgeOffset = {0, 0},
     .lockKey = "MakeupLockedItem%d",
     .lockNumber = 11},
};

// The tool tray for categories 3..11: pictures ("%d" = item), z-orders (-1 keeps the box's), positions in the
// tray's own space.
struct TrayFill {
    // Null for rows 0 to 2, which have no tray, so it must not be used as a format there. The
    // jewellery boxes have no "%d" and look the same for every item, while the boxes of categories
    // 3 to 6 change with it.
    const char* box;
    const char* tool;
    // The eyelash row is the one with the tool below its box, 0 against 1. In the other filled
    // rows the tool has the higher number.
    int boxZ, toolZ;
    // The lipstick's box position of (5000, 5000) lies far outside the tray, which leaves just the
    // tool in view. Its box and tool name the same picture.
    Vec2 toolHome, boxPosition;
};
inline constexpr TrayFill kTrayFills[kCategoryCount + 1] = {
    {.box = nullptr, .tool = nullptr, .boxZ = 0, .toolZ = 0, .toolHome = {0, 0}, .boxPosition = {0, 0}},
    {.box = nullptr, .tool = nullptr, .boxZ = 0, .toolZ = 0, .toolHome = {0, 0}, .boxPosition = {0, 0}},
    {.box = nullptr, .tool = nullptr, .boxZ = 0, .toolZ = 0, .toolHome = {0, 0}, .boxPosition = {0, 0}},
    {.box = "MV_Thumb3_%d.png",
     .tool = "MV_Thumb3_1_%d.png",
     .boxZ = 1,
     .toolZ = 0,
     .toolHome = {419, 318},
     .boxPosition = {419, 318}},
    {.box = "MV_Thumb4_%d.png",
     .tool = "MV_Thumb4_1_%d.png",
     .boxZ = 1,
     .toolZ = 2,
     .toolHome = {440, 293},
     .boxPosition = {432, 258}},
    {.box = "MV_Thumb5_%d.png",
     .tool = "MV_Thumb5_1_%d.png",
     .boxZ = 1,
     .toolZ = 2,
     .toolHome = {451, 297},
     .boxPosition = {434, 263}},
    {.box = "MV_Thumb6_%d.png",
     .tool = "MV_Thumb6_%d.png",
     .boxZ = 1,
     .toolZ = 2,
     .toolHome = {446, 313},
     .boxPosition = {5000, 5000}},
    {.box = "MV_EarringBox.png",
     .tool = "MV_Thumb7_%d.png",
     .boxZ = -1,
     .toolZ = 5,
     .toolHome = {467, 303},
     .boxPosition = {425, 283}},
    {.box = "MV_NecklashBox.png",
     .tool = "MV_Thumb8_%d.png",
     .boxZ = -1,
     .toolZ = 5,
     .toolHome = {433, 283},
     .boxPosition = {436, 278}},
    {.box = "MV_NathBox.png",
     .tool = "MV_Thumb9_%d.png",
     .boxZ = -1,
     .toolZ = 5,
     .toolHome = {403, 230},
     .boxPosition = {397, 229}},
    {.box = "MV_TikaBox.png",
     .tool = "MV_Thumb10_%d.png",
     .boxZ = -1,
     .toolZ = 5,
     .toolHome = {434, 282},
     .boxPosition = {435, 278}},
    {.box = "MV_BindiBox.png",
     .tool = "MV_Thumb11_%d.png",
     .boxZ = -1,
     .toolZ = 5,
     .toolHome = {435, 213},
     .boxPosition = {436, 213}},
};
// Equal to kBottomPanelIn, so the tray and the bottom panel would cover each other if both were in
// at once. kTrayAway has the same x, which makes the way in and out a straight vertical move.
inline constexpr Vec2 kTrayInUse{320, 34};
inline constexpr Vec2 kTrayAway{320, -1200};
// The first earring's home is toolHome in the tray row for category 7, at (467, 303), so this one
// lies 80 to its left.
inline constexpr Vec2 kSecondEarringHome{387, 306};
inline constexpr int kTrayChildZ = 3;
// Above every toolZ in kTrayFills, the highest of which is 5.
inline constexpr int kHeldZ = 10;

// The checkpoint sets, in scene design units.
inline constexpr Vec2 kEyelashPoints[] = {
    {182, 696}, {203, 705}, {229, 709}, {252, 707}, {274, 688}, {192, 671}, {214, 657},
    {240, 655}, {268, 659}, {281, 668}, {366, 683}, {383, 705}, {413, 713}, {439, 709},
    {458, 699}, {453, 679}, {434, 666}, {414, 657}, {391, 656}, {369, 664},
};
// Ten points lie on each eye, with x up to 288 on one and from 349 on the other. The threshold is
// 18, so one eye alone cannot finish the step: at least 8 points of the second are needed.
inline constexpr Vec2 kEyeshadowPoints[] = {
    {181, 708}, {192, 722}, {201, 734}, {213, 727}, {234, 725}, {259, 718}, {280, 708},
    {286, 693}, {288, 671}, {172, 688}, {356, 681}, {364, 704}, {377, 715}, {402, 723},
    {425, 724}, {444, 732}, {453, 716}, {461, 712}, {450, 732}, {349, 672},
};
// Ten points on each cheek, again with a threshold of 18, so both cheeks must be rubbed and at
// most two points may be missed.
inline constexpr Vec2 kBlushPoints[] = {
    {183, 612}, {209, 606}, {190, 573}, {218, 567}, {205, 538}, {235, 537}, {227, 513},
    {250, 506}, {232, 597}, {208, 583}, {467, 629}, {445, 612}, {466, 601}, {424, 586},
    {450, 573}, {413, 558}, {443, 549}, {418, 535}, {404, 509}, {449, 590},
};
// A single patch of 15 points with a threshold of 14, so just one may be missed.
inline constexpr Vec2 kLipsPoints[] = {
    {269, 546}, {288, 548}, {311, 550}, {332, 549}, {352, 550}, {374, 549}, {280, 532}, {297, 531},
    {319, 531}, {343, 530}, {360, 532}, {337, 514}, {317, 516}, {297, 517}, {352, 521},
};

// The rubbing steps, one per cover (k = category - 2).
struct RubStep {
    // Has to be the row's index plus 2: row 1 is category 3 and row 4 is category 6.
    int category;
    const Vec2* points;
    // The pointer carries no length, so this number is written by hand and must match the array. A
    // larger one would read past its end.
    int pointCount;
    // How many checkpoints finish the step. It must not exceed pointCount, or the step could never
    // be completed.
    int threshold;
    // Added to the tool's place in the tray's space, unlike stampOffset, which is added to a point
    // of the scene. With (-180, 70), a tool at (440, 293) has its tip at (260, 363).
    Vec2 tipOffset;    // from the tray point, placed among the scene's children
    Vec2 stampOffset;  // from the scene point
    const char* sound;
    float soundPeriod;
    // Set for the eyelashes alone, the category whose tool lies below its box in the tray.
    bool raisesTool;         // the eyelash tool draws above the face while held
    bool writesChoiceEarly;  // the lipstick keeps its choice from the first counted checkpoint on
    // Matches kHints: categories 3 to 5 have a second point there and true here, while the
    // lipstick has neither. Change both together.
    bool secondHint;         // hint layer 2 is shown and hidden with layer 1
    Vec2 appliedInitial;
    // True for the eyelashes alone; the other three applied sprites start hidden.
    bool appliedVisible;
    Vec2 bursts[2];
    // Says how many entries of bursts are meant. The lipstick has 0 and leaves the array empty, so
    // the entries must not be read without checking this first.
    int burstCount;  // 0: one burst at the applied sprite's position
};
// Indexed by cover from 1 to 4. Row 0 holds null pointers and zero counts and merely keeps the
// numbering, so a loop over the steps has to start at 1.
inline constexpr RubStep kRubSteps[kRubCount + 1] = {
    {.category = 0,
     .points = nullptr,
     .pointCount = 0,
     .threshold = 0,
     .tipOffset = {0, 0},
     .stampOffset = {0, 0},
     .sound = nullptr,
     .soundPeriod = 0,
     .raisesTool = false,
     .writesChoiceEarly = false,
     .secondHint = false,
     .appliedInitial = {0, 0},
     .appliedVisible = false,
     .bursts = {},
     .burstCount = 0},
    {.category = 3,
     .points = kEyelashPoints,
     .pointCount = 20,
     .threshold = 14,
     .tipOffset = {-120, 80},
     .stampOffset = {-10, 185},
     .sound = "sfx_towel_rub.mp3",
     .soundPeriod = 0.78f,
     .raisesTool = true,
     .writesChoiceEarly = false,
     .secondHint = true,
     .appliedInitial = {321, 692},
     .appliedVisible = true,
     .bursts = {{236, 685}, {413, 684}},
     .burstCount = 2},
    {.category = 4,
     .points = kEyeshadowPoints,
     .pointCount = 20,
     .threshold = 18,
     .tipOffset = {-180, 70},
     .stampOffset = {-80, 175},
     .sound = "sfx_towel_rub.mp3",
     .soundPeriod = 0.78f,
     .raisesTool = false,
     .writesChoiceEarly = false,
     .secondHint = true,
     .appliedInitial = {321, 702},
     .appliedVisible = false,
     .bursts = {{210, 723}, {436, 718}},
     .burstCount = 2},
    {.category = 5,
     .points = kBlushPoints,
     .pointCount = 20,
     .threshold = 18,
     .tipOffset = {-180, 70},
     .stampOffset = {-80, 175},
     .sound = "sfx_towel_rub.mp3",
     .soundPeriod = 0.78f,
     .raisesTool = false,
     .writesChoiceEarly = false,
     .secondHint = true,
     .appliedInitial = {321, 602},
     .appliedVisible = false,
     .bursts = {{206, 591}, {436, 595}},
     .burstCount = 2},
    {.category = 6,
     .points = kLipsPoints,
     .pointCount = 15,
     .threshold = 14,
     .tipOffset = {-180, 70},
     .stampOffset = {-80, 175},
     .sound = "lazer.mp3",
     .soundPeriod = 0.5f,
     .raisesTool = false,
     .writesChoiceEarly = true,
     .secondHint = false,
     .appliedInitial = {323, 534},
     .appliedVisible = false,
     .bursts = {},
     .burstCount = 0},
};
// The sum of the four pointCount values, 20 + 20 + 20 + 15. It is not computed from them, so
// adding or removing a checkpoint means changing it here as well.
inline constexpr int kCheckpointTotal = 75;

// The single pieces (categories 8..11): where the burst of a placed piece goes.
struct PieceDrop {
    // When true, the burst goes to the category's preview point and the burst field is just a
    // filler.
    bool burstAtPreview;
    Vec2 burst;
};
// The eight empty rows for 0 to 7 keep the index equal to the category; removing one would give
// the necklace's entry to the earrings. The nath is the one piece with its own burst point, 47 to
// the left of its preview and 24 below it.
inline constexpr PieceDrop kPieceDrops[kCategoryCount + 1] = {
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    // 8 necklace
    {.burstAtPreview = true, .burst = {0, 0}},
    // 9 nath
    {.burstAtPreview = false, .burst = {369, 587}},
    // 10 tika
    {.burstAtPreview = true, .burst = {0, 0}},
    // 11 bindi
    {.burstAtPreview = true, .burst = {0, 0}},
};
// The drop zones: squares centred on the spot where the piece shows once placed, met by the held piece's box
// in the scene's space.
inline constexpr float kPieceZone = 10.f;
// Larger than kPieceZone, so an earring is accepted from further away than the other pieces.
inline constexpr float kEarZone = 25.f;

// The hints of ShowHint: tap hints on one or two layers (rubbing), or a moving hand on layer 1 towards the
// category's preview (jewellery; the earrings to the left earring).
struct Hint {
    // Decides which fields count. When true, first is where the hand starts, its target comes from
    // the preview in kCategories, and the second point is ignored.
    bool glide;
    Vec2 first;
    int firstDirection;
    Vec2 second;  // tap hints only; (0, 0) = none
    int secondDirection;
};
// Rows 0 to 2 are empty because the tap categories have no hint, so an empty row must not be taken
// for a hint at a real point.
inline constexpr Hint kHints[kCategoryCount + 1] = {
    {},
    {},
    {},
    {.glide = false, .first = {229, 707}, .firstDirection = 0, .second = {424, 708}, .secondDirection = 0},
    {.glide = false, .first = {229, 747}, .firstDirection = 0, .second = {424, 747}, .secondDirection = 0},
    {.glide = false, .first = {191, 552}, .firstDirection = 6, .second = {458, 553}, .secondDirection = 2},
    {.glide = false, .first = {324, 503}, .firstDirection = 4, .second = {0, 0}, .secondDirection = 0},
    {.glide = true, .first = {281, 179}, .firstDirection = 0, .second = {0, 0}, .secondDirection = 0},
    {.glide = true, .first = {329, 162}, .firstDirection = 0, .second = {0, 0}, .secondDirection = 0},
    {.glide = true, .first = {346, 141}, .firstDirection = 0, .second = {0, 0}, .secondDirection = 0},
    {.glide = true, .first = {322, 165}, .firstDirection = 0, .second = {0, 0}, .secondDirection = 0},
    {.glide = true, .first = {329, 118}, .firstDirection = 0, .second = {0, 0}, .secondDirection = 0},
};

// The tap categories' bursts.
struct TapBurst {
    const char* file;
    Vec2 points[2];
    // Limits how many of the two points are used. Category 1 has 1, and its second point (0, 0) is
    // a filler that should not burst.
    int count;
};
// Covers the tap categories 1 and 2 and nothing beyond, so the Apply value has to be checked
// before indexing: category 3 would already be out of range.
inline constexpr TapBurst kTapBursts[3] = {
    {.file = nullptr, .points = {}, .count = 0},
    {.file = "ToolCompleteNew.plist", .points = {{326, 946}, {0, 0}}, .count = 1},
    {.file = "EarringParticle.plist", .points = {{236, 685}, {413, 684}}, .count = 2},
};

// The side panel and its category list.
inline constexpr float kSidePanelAwayX = 1100.f;  // minus mrXGap
// The gap works in opposite directions on the two x values. With mrXGap at 20 the panel stands at
// 598 when in and at 1080 when away.
inline constexpr float kSidePanelInX = 578.f;     // plus mrXGap
inline constexpr float kSidePanelY = 680.f;
// Keeps the height of kSidePanelY, so the panel leaves sideways, and ends further out than
// kSidePanelAwayX.
inline constexpr Vec2 kSidePanelOut{1400, 680};
inline constexpr Vec2 kBottomPanelIn{320, 34};
// Straight below kBottomPanelIn, 834 lower, so the panel moves vertically.
inline constexpr Vec2 kBottomPanelOut{320, -800};

}  // namespace makeup
