#pragma once
// What the bride's (level 9) and the groom's (level 10) dress-ups differ in, as one row each: the frame, the
// figure's pictures and where they stand, the categories and what a choice in each changes.
#include <array>
#include <cstddef>
#include <span>

#include "activities/dressup/BrideGroomData.h"
#include "state/GameState.h"

namespace dressup {

// A picture of the figure that no choice changes, on the scene or on the head layer.
struct FigurePart {
    const char* picture;
    Vec2 position;
    bool onHead;
};

// A look sprite: "%d_%d" of the look format is (look, item).
struct LookSpec {
    Vec2 position;
    int z;
    bool shownUnset;  // shown with item 1 while nothing is stored
};

// What an item tap plays: the bride's first list sounds on every tap, her other lists only on a new choice,
// the groom's lists never.
enum class ItemSound { Always, NewChoice, None };

// What a choice in a category changes.
struct DressupCategory {
    int look;  // the look sprite and its stored item; 0 is the dress
    ItemSound sound;
    const char* particle;
    int bursts;  // 0: one burst where the look sprite stands
    const Vec2* burstAt;
};

// One table's rows in the shape above: convert(row, its 1-based number).
template <class To, class From, std::size_t N, class Convert>
constexpr std::array<To, N> rowsOf(const From (&rows)[N], Convert convert) {
    std::array<To, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = convert(rows[i], static_cast<int>(i) + 1);
    return out;
}

struct DressupSpec {
    bool showBanner;  // false: the banner the scene before left stays as it is
    // The last level: no next button; home pulses at the celebration and on its way out, and is tested
    // before the frame's buttons.
    bool lastLevel;
    const char* background;
    // The head layer (the makeup face drawn small); scale 0: no head layer.
    Vec2 headPosition;
    float headScale;
    int headZ;
    std::span<const FigurePart> under;  // made before the look sprites
    const char* lookFormat;
    std::span<const LookSpec> looks;  // look k = index + 1
    int* (*lookMemory)();             // the stored item per look (index = look)
    // A second sprite that shows whatever this look shows (0: none), on the look's parent.
    int follower;
    Vec2 followerAt;
    int followerZ;
    std::span<const FigurePart> over;  // made after the look sprites
    const char* dressFormat;           // nullptr: no dress
    Vec2 dressAt;
    int& (*dressMemory)();
    const PanelSpec& panels;
    std::span<const RowSpec> rows;                // list c = category c's
    std::span<const DressupCategory> categories;  // category c = index + 1
    int needed;                                   // categories 1 to needed finish the level
    // A choice in category `removing` takes look `removed` off (0: none).
    int removing, removed;
};

// ---- The bride ------------------------------------------------------------------------------------------

inline constexpr FigurePart kBrideUnder[] = {
    {"MV_CharecterWhitePart.png", kWhitePart, true},
    {"GirlDressup_Face.png", kFace, true},
};
inline constexpr FigurePart kBrideOver[] = {{"GirlDressup_Neck.png", kNeck, false}};
inline constexpr int kBrideNeckPart = 2;  // of under then over

inline constexpr auto kBrideLooks = rowsOf<LookSpec>(kLook, [](const LookSprite& look, int) {
    return LookSpec{look.position, look.z, look.unset == WhenUnset::ShowItem1};
});

inline constexpr auto kBrideCategoryRows =
    rowsOf<DressupCategory>(kBride, [](const BrideCategory& c, int category) {
        return DressupCategory{c.look, category == 1 ? ItemSound::Always : ItemSound::NewChoice, c.particle,
                               c.bursts, c.burstAt};
    });

inline constexpr DressupSpec kBrideDressup{
    .showBanner = false,
    .lastLevel = false,
    .background = "GirlDressup_BG.jpg",
    .headPosition = kHeadLayerPosition,
    .headScale = kHeadScale,
    .headZ = 1,
    .under = kBrideUnder,
    .lookFormat = kLookFormat,
    .looks = kBrideLooks,
    .lookMemory = [] { return &MaintainItem[0]; },
    .follower = kEarringLook,
    .followerAt = kRightEarring,
    .followerZ = kRightEarringZ,
    .over = kBrideOver,
    .dressFormat = kDressFormat,
    .dressAt = kDress,
    .dressMemory = []() -> int& { return DressMaintain; },
    .panels = kBridePanels,
    .rows = kBrideRows,
    .categories = kBrideCategoryRows,
    .needed = kBrideCategories,
    .removing = 0,
    .removed = 0,
};

// ---- The groom ------------------------------------------------------------------------------------------

inline constexpr FigurePart kGroomUnder[] = {
    {"BoyDressupShadow.png", kGroomShadow, false},
    {"BoyDressupNeck.png", kGroomNeck, false},
    {"BoyDressupFace.png", kGroomFace, false},
};

inline constexpr auto kGroomLooks = rowsOf<LookSpec>(kGroom, [](const GroomLook& look, int) {
    return LookSpec{look.position, look.z, look.visibleWhenUnset};
});

// Category c changes look c; the sparkle plays where that look stands.
inline constexpr auto kGroomCategoryRows =
    rowsOf<DressupCategory>(kGroom, [](const GroomLook&, int category) {
        return DressupCategory{category, ItemSound::None, "ToolCompleteNew.plist", 0, nullptr};
    });

inline constexpr DressupSpec kGroomDressup{
    .showBanner = true,
    .lastLevel = true,
    .background = "BoyDressup.jpg",
    .headPosition = {},
    .headScale = 0.f,
    .headZ = 0,
    .under = kGroomUnder,
    .lookFormat = kGroomLookFormat,
    .looks = kGroomLooks,
    .lookMemory = [] { return &BoyDressupMaintain[0]; },
    .follower = 0,
    .followerAt = {},
    .followerZ = 0,
    .over = {},
    .dressFormat = nullptr,
    .dressAt = {},
    .dressMemory = nullptr,
    .panels = kGroomPanels,
    .rows = kGroomRows,
    .categories = kGroomCategoryRows,
    .needed = kGroomNeeded,
    .removing = kGroomRemovingCategory,
    .removed = kGroomRemovedCategory,
};

}  // namespace dressup
