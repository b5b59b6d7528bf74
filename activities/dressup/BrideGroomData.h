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

inline constexpr PanelSpec kBridePanels{
    "GirlDressup_MainThumb%d.png", kBrideCategories, 930.f, 860.f, {1200, 529}, {585, 529}};

// clang-format off
// The item list of category c = row c, in the side panel: items, vertical, view, view x, y, x gap, inner
// height, y of item 1, step, x, picture, scale, rotation, decorations, badge offset, lock key and number
inline constexpr RowSpec kBrideRows[kBrideCategories] = {
    {10, true, {200, 543}, 0, 50, 0, 1350, 1270, -130, 90, "GirlDressup_Thumb1_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 1},
    {10, true, {200, 543}, 0, 50, 0, 1400, 1341, -139, 90, "GirlDressup_Thumb2_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 2},
    {20, true, {200, 543}, 0, 50, 0, 2200, 2140, -110, 90, "GirlDressup_Thumb3_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 3},
    {10, true, {200, 543}, 0, 50, 0, 1100, 1050, -110, 90, "GirlDressup_Thumb4_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 4},
    {10, true, {200, 543}, 0, 50, 0, 1100, 1050, -110, 90, "GirlDressup_Thumb5_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 5},
    {10, true, {200, 543}, 0, 50, 0, 1100, 1050, -110, 90, "GirlDressup_Thumb6_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 6},
    {10, true, {200, 543}, 0, 50, 0, 1100, 1050, -110, 90, "GirlDressup_Thumb7_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 7},
    {15, true, {200, 543}, 0, 50, 0, 1650, 1600, -110, 90, "GirlDressup_Thumb8_%d.png", 1, 0, {}, {0, 0}, "GirlDressupLockedItem%d", 8},
};

// What a bride category changes: the dress (look 0) or makeup look sprite k and element k of MaintainItem;
// and the sparkles it plays.
struct BrideCategory {
    int look;
    const char* particle;
    int bursts;
    Vec2 burstAt[2];
};

// category c = index + 1: look, sparkle, where
inline constexpr BrideCategory kBride[kBrideCategories] = {
    { 1, "ToolCompleteNew.plist", 1, {{306, 939}}},              // large overlay
    { 0, "ToolCompleteNew.plist", 1, {{318, 491}}},              // dress
    { 6, "ToolCompleteNew.plist", 1, {{306, 828}}},              // lipstick
    { 7, "EarringParticle.plist", 2, {{258, 839}, {355, 840}}},  // earrings
    { 8, "EarringParticle.plist", 1, {{297, 780}}},              // necklace
    { 9, "EarringParticle.plist", 1, {{328, 846}}},              // nath
    {10, "EarringParticle.plist", 1, {{305, 933}}},              // tika
    {11, "EarringParticle.plist", 1, {{306, 887}}},              // bindi
};
// clang-format on

// Look sprite k = index + 1 on the head layer ("MV_UseItem%d_%d.png", k, item): position, z-order, and how
// the sprite shows at creation when nothing is stored (item 1, or hidden).
enum class WhenUnset { ShowItem1, Hide };
struct LookSprite {
    Vec2 position;
    int z;
    WhenUnset unset;
};
// clang-format off
inline constexpr LookSprite kLook[kLookSprites] = {
    {{316, 454}, 1, WhenUnset::ShowItem1},  // large overlay
    {{318, 681}, 0, WhenUnset::ShowItem1},  // eye colour
    {{321, 692}, 1, WhenUnset::ShowItem1},  // eyelashes
    {{321, 702}, 0, WhenUnset::Hide},       // eyeshadow
    {{321, 602}, 0, WhenUnset::Hide},       // blush
    {{323, 534}, 0, WhenUnset::Hide},       // lipstick
    {{159, 523}, 1, WhenUnset::Hide},       // left earring (the right one follows it)
    {{328, 317}, 0, WhenUnset::Hide},       // necklace
    {{416, 611}, 0, WhenUnset::Hide},       // nath
    {{326, 861}, 1, WhenUnset::Hide},       // tika
    {{323, 730}, 0, WhenUnset::Hide},       // bindi
};
// clang-format on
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

inline constexpr PanelSpec kGroomPanels{
    "BoyDressupMainThumb%d.png", kGroomCategories, 700.f, 630.f, {1300, 529}, {583, 529}};

// clang-format off
// The item list of category c = row c, in the side panel: items, vertical, view, view x, y, x gap, inner
// height, y of item 1, step, x, picture, scale, rotation, decorations, badge offset, lock key and number
inline constexpr RowSpec kGroomRows[kGroomCategories] = {
    {kGroomItems, true, {200, 543}, 0, 50, 0, 1370, 1320, -140, 90, "BoyDressupThumb1_%d.png", 1, 0, {}, {0, 0}, "BoyDressupLockedItem%d", 1},
    {kGroomItems, true, {200, 543}, 0, 50, 0, 1370, 1320, -140, 90, "BoyDressupThumb2_%d.png", 1, 0, {}, {0, 0}, "BoyDressupLockedItem%d", 2},
    {kGroomItems, true, {200, 543}, 0, 50, 0, 1370, 1320, -140, 90, "BoyDressupThumb3_%d.png", 1, 0, {}, {0, 0}, "BoyDressupLockedItem%d", 3},
    {kGroomItems, true, {200, 543}, 0, 50, 0, 1370, 1320, -140, 90, "BoyDressupThumb4_%d.png", 1, 0, {}, {0, 0}, "BoyDressupLockedItem%d", 4},
    {kGroomItems, true, {200, 543}, 0, 50, 0, 1370, 1320, -140, 90, "BoyDressupThumb5_%d.png", 1, 0, {}, {0, 0}, "BoyDressupLockedItem%d", 5},
    {kGroomItems, true, {200, 543}, 0, 50, 0, 1370, 1320, -140, 90, "BoyDressupThumb6_%d.png", 1, 0, {}, {0, 0}, "BoyDressupLockedItem%d", 6},
};

// Look sprite of category c = index + 1 ("BoyDressupUseItem%d_%d.png", c, item).
struct GroomLook {
    Vec2 position;
    int z;
    bool visibleWhenUnset;  // shown with item 1 while nothing is stored
};

// position, z-order, shown when nothing is stored
inline constexpr GroomLook kGroom[kGroomCategories] = {
    {{320, 413}, 0, true},
    {{324, 929}, 0, true},
    {{325, 840}, 0, false},
    {{327, 840}, 0, false},
    {{326, 886}, 1, false},
    {{339, 973}, 0, false},
};
// clang-format on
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
