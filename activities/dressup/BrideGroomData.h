#pragma once
// The tables of the bride (level 9) and groom (level 10) dress-ups: their categories, item lists, look
// sprites and sparkles, and the item-panel layout they share.
#include "engine/Math.h"
#include "screens/ItemRows.h"

namespace dressup {

using engine::Vec2;

// The item-panel pattern of both dress-ups: a category list in the main panel on the left, one item list per
// category in the side panel on the right. Positions of the panels are before the mrXGap offsets.
struct PanelSpec {
    const char* mainThumbFormat;  // category thumb i, "%d" = i
    int categories;
    float categoryInnerHeight;
    float firstThumbY;  // y of thumb 1; each next one is 115 lower
    Vec2 sidePanelStart;
    Vec2 sidePanelEnd;  // x offset by +mrXGap
};

inline constexpr float kThumbX = 94.f;
inline constexpr float kThumbStep = 115.f;
inline constexpr Vec2 kMainPanelStart{-500, 532};
inline constexpr Vec2 kMainPanelEnd{61, 532};  // x offset by -mrXGap
inline constexpr Vec2 kListPosition{0, 50};
inline constexpr float kCategoryListWidth = 200.f, kCategoryListHeight = 470.f;
inline constexpr float kEntryDelay = 0.6f, kEntryMove = 0.7f, kListScroll = 1.0f, kSideMove = 0.2f;
inline constexpr float kQuickPulseHalf = 0.2f;
inline constexpr const char* kMainPanelPicture = "GirlDressup_MainPanel.png";
inline constexpr const char* kSidePanelPicture = "GirlDressup_SidePanel.png";
inline constexpr const char* kPanelSound = "sfx_panel entry.mp3";

// ---- The bride ------------------------------------------------------------------------------------------

inline constexpr int kBrideCategories = 8;
inline constexpr int kLookSprites = 11;  // one per makeup category

inline constexpr PanelSpec kBridePanels{.mainThumbFormat = "GirlDressup_MainThumb%d.png",
                                        .categories = kBrideCategories,
                                        .categoryInnerHeight = 930.f,
                                        .firstThumbY = 860.f,
                                        .sidePanelStart = {1200, 529},
                                        .sidePanelEnd = {585, 529}};

// The item list of category c = row c, in the side panel.
inline constexpr RowSpec kBrideRows[kBrideCategories] = {
    {.count = 10,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1350,
     .first = 1270,
     .step = -130,
     .across = 90,
     .picture = "GirlDressup_Thumb1_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 1},
    {.count = 10,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1400,
     .first = 1341,
     .step = -139,
     .across = 90,
     .picture = "GirlDressup_Thumb2_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 2},
    {.count = 20,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 2200,
     .first = 2140,
     .step = -110,
     .across = 90,
     .picture = "GirlDressup_Thumb3_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 3},
    {.count = 10,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1100,
     .first = 1050,
     .step = -110,
     .across = 90,
     .picture = "GirlDressup_Thumb4_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 4},
    {.count = 10,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1100,
     .first = 1050,
     .step = -110,
     .across = 90,
     .picture = "GirlDressup_Thumb5_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 5},
    {.count = 10,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1100,
     .first = 1050,
     .step = -110,
     .across = 90,
     .picture = "GirlDressup_Thumb6_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 6},
    {.count = 10,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1100,
     .first = 1050,
     .step = -110,
     .across = 90,
     .picture = "GirlDressup_Thumb7_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 7},
    {.count = 15,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1650,
     .first = 1600,
     .step = -110,
     .across = 90,
     .picture = "GirlDressup_Thumb8_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "GirlDressupLockedItem%d",
     .lockNumber = 8},
};

// What a bride category changes: the dress (look 0) or makeup look sprite k and element k of MaintainItem;
// and the sparkles it plays.
struct BrideCategory {
    int look;
    const char* particle;
    int bursts;
    Vec2 burstAt[2];
};

// category c = index + 1
inline constexpr BrideCategory kBride[kBrideCategories] = {
    // large overlay
    {.look = 1, .particle = "ToolCompleteNew.plist", .bursts = 1, .burstAt = {{306, 939}}},
    // dress
    {.look = 0, .particle = "ToolCompleteNew.plist", .bursts = 1, .burstAt = {{318, 491}}},
    // lipstick
    {.look = 6, .particle = "ToolCompleteNew.plist", .bursts = 1, .burstAt = {{306, 828}}},
    // earrings
    {.look = 7, .particle = "EarringParticle.plist", .bursts = 2, .burstAt = {{258, 839}, {355, 840}}},
    // necklace
    {.look = 8, .particle = "EarringParticle.plist", .bursts = 1, .burstAt = {{297, 780}}},
    // nath
    {.look = 9, .particle = "EarringParticle.plist", .bursts = 1, .burstAt = {{328, 846}}},
    // tika
    {.look = 10, .particle = "EarringParticle.plist", .bursts = 1, .burstAt = {{305, 933}}},
    // bindi
    {.look = 11, .particle = "EarringParticle.plist", .bursts = 1, .burstAt = {{306, 887}}},
};

// Look sprite k = index + 1 on the head layer ("MV_UseItem%d_%d.png", k, item): position, z-order, and how
// the sprite shows at creation when nothing is stored (item 1, or hidden).
enum class WhenUnset { ShowItem1, Hide };
struct LookSprite {
    Vec2 position;
    int z;
    WhenUnset unset;
};
inline constexpr LookSprite kLook[kLookSprites] = {
    // large overlay
    {.position = {316, 454}, .z = 1, .unset = WhenUnset::ShowItem1},
    // eye colour
    {.position = {318, 681}, .z = 0, .unset = WhenUnset::ShowItem1},
    // eyelashes
    {.position = {321, 692}, .z = 1, .unset = WhenUnset::ShowItem1},
    // eyeshadow
    {.position = {321, 702}, .z = 0, .unset = WhenUnset::Hide},
    // blush
    {.position = {321, 602}, .z = 0, .unset = WhenUnset::Hide},
    // lipstick
    {.position = {323, 534}, .z = 0, .unset = WhenUnset::Hide},
    // left earring (the right one follows it)
    {.position = {159, 523}, .z = 1, .unset = WhenUnset::Hide},
    // necklace
    {.position = {328, 317}, .z = 0, .unset = WhenUnset::Hide},
    // nath
    {.position = {416, 611}, .z = 0, .unset = WhenUnset::Hide},
    // tika
    {.position = {326, 861}, .z = 1, .unset = WhenUnset::Hide},
    // bindi
    {.position = {323, 730}, .z = 0, .unset = WhenUnset::Hide},
};
inline constexpr const char* kLookFormat = "MV_UseItem%d_%d.png";
inline constexpr int kEarringLook = 7;
inline constexpr Vec2 kRightEarring{486, 526};
inline constexpr int kRightEarringZ = 1;

// The head layer: the makeup face at 30 % above the neck; its point (320, 568) shows at (303, 841).
inline constexpr Vec2 kHeadLayerPosition{-17, 273};
inline constexpr float kHeadScale = 0.3f;
inline constexpr Vec2 kWhitePart{321, 685};
inline constexpr Vec2 kFace{327, 443};
inline constexpr Vec2 kNeck{307, 761};
inline constexpr Vec2 kDress{325, 389};
inline constexpr const char* kDressFormat = "GirlDressup_Dress%d.png";

// ---- The groom ------------------------------------------------------------------------------------------

inline constexpr int kGroomCategories = 6;
inline constexpr int kGroomItems = 10;
// Completion asks for categories 1 to kGroomNeeded; category 6 is optional.
inline constexpr int kGroomNeeded = 5;
// A choice in this category takes the piece of kGroomRemovedCategory off.
inline constexpr int kGroomRemovingCategory = 2;
inline constexpr int kGroomRemovedCategory = 6;

inline constexpr PanelSpec kGroomPanels{.mainThumbFormat = "BoyDressupMainThumb%d.png",
                                        .categories = kGroomCategories,
                                        .categoryInnerHeight = 700.f,
                                        .firstThumbY = 630.f,
                                        .sidePanelStart = {1300, 529},
                                        .sidePanelEnd = {583, 529}};

// The item list of category c = row c, in the side panel.
inline constexpr RowSpec kGroomRows[kGroomCategories] = {
    {.count = kGroomItems,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1370,
     .first = 1320,
     .step = -140,
     .across = 90,
     .picture = "BoyDressupThumb1_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "BoyDressupLockedItem%d",
     .lockNumber = 1},
    {.count = kGroomItems,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1370,
     .first = 1320,
     .step = -140,
     .across = 90,
     .picture = "BoyDressupThumb2_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "BoyDressupLockedItem%d",
     .lockNumber = 2},
    {.count = kGroomItems,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1370,
     .first = 1320,
     .step = -140,
     .across = 90,
     .picture = "BoyDressupThumb3_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "BoyDressupLockedItem%d",
     .lockNumber = 3},
    {.count = kGroomItems,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1370,
     .first = 1320,
     .step = -140,
     .across = 90,
     .picture = "BoyDressupThumb4_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "BoyDressupLockedItem%d",
     .lockNumber = 4},
    {.count = kGroomItems,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1370,
     .first = 1320,
     .step = -140,
     .across = 90,
     .picture = "BoyDressupThumb5_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "BoyDressupLockedItem%d",
     .lockNumber = 5},
    {.count = kGroomItems,
     .vertical = true,
     .viewSize = {200, 543},
     .viewX = 0,
     .viewY = 50,
     .viewXGap = 0,
     .innerLength = 1370,
     .first = 1320,
     .step = -140,
     .across = 90,
     .picture = "BoyDressupThumb6_%d.png",
     .scale = 1,
     .rotation = 0,
     .decorations = {},
     .badgeOffset = {0, 0},
     .lockKey = "BoyDressupLockedItem%d",
     .lockNumber = 6},
};

// Look sprite of category c = index + 1 ("BoyDressupUseItem%d_%d.png", c, item).
struct GroomLook {
    Vec2 position;
    int z;
    bool visibleWhenUnset;  // shown with item 1 while nothing is stored
};

inline constexpr GroomLook kGroom[kGroomCategories] = {
    {.position = {320, 413}, .z = 0, .visibleWhenUnset = true},
    {.position = {324, 929}, .z = 0, .visibleWhenUnset = true},
    {.position = {325, 840}, .z = 0, .visibleWhenUnset = false},
    {.position = {327, 840}, .z = 0, .visibleWhenUnset = false},
    {.position = {326, 886}, .z = 1, .visibleWhenUnset = false},
    {.position = {339, 973}, .z = 0, .visibleWhenUnset = false},
};
inline constexpr const char* kGroomLookFormat = "BoyDressupUseItem%d_%d.png";
inline constexpr Vec2 kGroomShadow{319, 54};
inline constexpr Vec2 kGroomNeck{332, 791};
inline constexpr Vec2 kGroomFace{326, 889};

// ---- Both -----------------------------------------------------------------------------------------------

inline constexpr Vec2 kHomeButton{55, 973};    // x offset by -mrXGap
inline constexpr Vec2 kShareButton{169, 973};  // x offset by -mrXGap
inline constexpr Vec2 kNextButton{587, 973};   // x offset by +mrXGap
inline constexpr int kButtonZ = 5;
inline constexpr int kSparkleZ = 5;

}  // namespace dressup
