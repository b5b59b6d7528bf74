#pragma once
// The mehndi scenes' fixed layout and progression as tables: the kitchen counter of the paste making with
// its containers, pours and stirrings, and the hand and leg of the application with their tray, tools,
// painting steps and water drops.
#include <cstdint>

#include "engine/Math.h"
#include "services/DropWipe.h"
#include "services/Pour.h"
#include "services/Stir.h"
#include "services/TrayTool.h"

namespace mehndi {

using engine::Vec2;

// Marker opacities: 255 ready, 254 used (or not yet usable), then the later states of the knob, the oil
// bottle and the cone.
inline constexpr uint8_t kReady = traytool::kUsable;
inline constexpr uint8_t kUsed = traytool::kUsed;
inline constexpr uint8_t kKnobToTurnOff = 253;
inline constexpr uint8_t kConeReady = 253;
inline constexpr uint8_t kOilSecond = 253;
inline constexpr uint8_t kOilThird = 252;
inline constexpr uint8_t kOilDone = 251;

// ---- Paste making -------------------------------------------------------------------------------------

inline constexpr Vec2 kSkipAt{587, 973};  // + mrXGap
inline constexpr Vec2 kKnobAt{486, 161};
inline constexpr Vec2 kSmallBowlAt{312, 437};
inline constexpr Vec2 kBowlLayerAt{211, 163};  // the layers inside the small bowl
inline constexpr Vec2 kBigBowlLayerAt{239, 187};
inline constexpr Vec2 kBowlContentAt{163, 107};  // the content of the mehndi, sugar and lemon bowls
inline constexpr Vec2 kBigBowlIn{328, 305};
inline constexpr Vec2 kSpoonHome{503, 774};
inline constexpr Vec2 kConeSpoonHome{234, 436};
inline constexpr Vec2 kConeSpoonAway{-900, 436};
inline constexpr Vec2 kConeIn{463, 479};
inline constexpr Vec2 kConeSpoonPut{520, 904};
// The cone's mouth, where a spoonful counts: origin and size.
inline constexpr engine::Rect kConeMouth{401, 717, 70, 70};
inline constexpr int kScoops = 3;
inline constexpr int kOilDrops = 3;

// The containers that pour when tapped, in touch-down order.
enum Container { kWaterJug, kTeaBowl, kMehndiBowl, kSugarBowl, kLemonBowl, kContainerCount };
// What slides in once a container has poured.
enum class Arrival { TeaBowl, StirSpoon, SugarBowl, LemonBowl, OilBottle };
// Where a container's pour ends with its burst.
enum class BurstAt { SmallBowl, TeaBowl, BigBowl };

// A tapped container tilts after 0.2 s, pours for 2 s, tilts back and leaves to the right.
inline constexpr PourMotion kPourMotion{0.2f, -80.f, 0.5f, 2.0f, 0.5f, false, {800, 0}, 1.0f};
inline constexpr float kArrivalDelay = 3.5f;

struct ContainerRow {
    PourStep pour;
    BurstAt burst;
    Arrival next;
    Vec2 nextTo;
    int hint;
};
// clang-format off
// {sound, picture while pouring, picture after, fill delay, fill time, empty delay, empty by, empty time},
// burst at, then slides in, to, hint.
inline constexpr ContainerRow kContainers[kContainerCount] = {
    {{"sfx_liquid pour.mp3", "MahendiMacking_WaterJug2.png", "MahendiMacking_WaterJug.png", 0.7f, 2.f, -1.f, {0, 0}, 2.f}, BurstAt::SmallBowl, Arrival::TeaBowl, {345, 660}, 3},
    {{"flour pour.mp3", nullptr, nullptr, 0.7f, 2.f, 0.7f, {-20, -20}, 2.f}, BurstAt::TeaBowl, Arrival::StirSpoon, kSpoonHome, 4},
    {{"flour pour.mp3", nullptr, nullptr, 1.0f, 2.f, 1.0f, {-50, -20}, 2.f}, BurstAt::BigBowl, Arrival::SugarBowl, {368, 630}, 6},
    {{"flour pour.mp3", nullptr, nullptr, 1.0f, 2.f, 1.0f, {-50, -20}, 2.f}, BurstAt::BigBowl, Arrival::LemonBowl, {368, 630}, 7},
    {{"flour pour.mp3", nullptr, nullptr, 1.0f, 2.f, 1.0f, {-50, -20}, 2.f}, BurstAt::BigBowl, Arrival::OilBottle, {419, 609}, 8},
};
// clang-format on

// The stirrings: the tea water in the small bowl, then the paste in the big bowl.
// clang-format off
// spoon offset, tip offset, spoon in the bowl, spoon outside, sound, sound period, stroke delay, strokes,
// stroke picture, last picture.
inline constexpr StirSpec kTeaStir{{-30, -70}, {-90, -150}, "MahendiMacking_Spoon2.png", "MahendiMacking_Spoon.png", "PourSound.mp3", 1.5f, 1.0f, 5, "MahendiMacking_BowlTea%d.png", 5};
inline constexpr StirSpec kMixStir{{-30, -70}, {-90, -150}, "MahendiMacking_Spoon2.png", "MahendiMacking_Spoon.png", "PourSound.mp3", 1.5f, 1.0f, 5, "MahendiMacking_Mix%d.png", 7};
// clang-format on
// The cone spoon hangs from the finger as the stirring spoon does.
inline constexpr Vec2 kConeSpoonOffset{-30, -70};
inline constexpr Vec2 kConeSpoonTip{-90, -150};

// ---- Application --------------------------------------------------------------------------------------

inline constexpr int kDesignCount = 10;
inline constexpr int kDropCount = 92;
inline constexpr int kTrayCount = 6;
inline constexpr int kHandToolCount = 5;

// The limb and its pictures for the hand (isHandMendi) and the leg.
struct LimbVariant {
    const char* limb;
    Vec2 at;
    const char* pasteAtStart;
    const char* colourAtStart;
    const char* paste;   // "%d" = design
    const char* colour;  // the faint and the full colour layers
    const char* thumb;
};
inline constexpr LimbVariant kHand{"MahendiView_Hand.png",        {324, 825},
                                   "MahendiView_UseItem1.png",    "MahendiView_UseItem1_1.png",
                                   "MahendiView_UseItem%d.png",   "MahendiView_UseItem1_%d.png",
                                   "MahendiView_PanelThumb%d.png"};
inline constexpr LimbVariant kLeg{"MahendiView_Leg.png",
                                  {316, 699},
                                  "MahendiView_UseItemLeg1.png",
                                  "MahendiView_UseItemLeg1.png",
                                  "MahendiView_UseItemLeg%d.png",
                                  "MahendiView_UseItemLeg1_%d.png",
                                  "MahendiView_PanelThumbLeg%d.png"};

// Tray slots 1..6 (index = slot - 1); y is lowered by mrYMaxGap.
inline constexpr Vec2 kTraySlots[kTrayCount] = {{198, 140}, {453, 133}, {173, 152},
                                                {460, 151}, {301, 168}, {295, 198}};
inline constexpr float kTrayStartDx = 1500.f;
inline constexpr Vec2 kShowerHome{256, -600};

// The held tools, in the move and put-down order: shower, towel, paste, lemon, finishing.
enum Tool { kShower, kTowel, kPaste, kLemon, kFinishing, kToolCount };
struct ToolRow {
    int tray;  // tray tool number
    int hand;  // in-hand tool number
    TrayToolSpec hold;
};
// clang-format off
// tray tool, in-hand tool, {hand offset, hide tray, moves tip, tip offset, tip scale}
inline constexpr ToolRow kTools[kToolCount] = {
    {1, 1, {{150, -650}, true, false, {0, 0}, 0.f}},
    {2, 2, {{0, 50}, true, true, {0, 50}, 1.7f}},
    {3, 3, {{10, 50}, true, true, {-20, 235}, 0.f}},
    {4, 4, {{0, 50}, false, true, {0, 50}, 1.7f}},
    {6, 5, {{0, 50}, true, true, {0, 50}, 1.7f}},
};
// clang-format on

inline constexpr int kShowerMoves = 300;
inline constexpr DropWipeSpec kTowelWipe{"sfx_towel_rub.mp3", 0.79f, 80};

// The three painting steps (VisitMethod 1..3): paste, lemon, finishing.
struct PaintRow {
    Tool tool;
    Vec2 stampOffset;
};
inline constexpr PaintRow kPaint[3] = {{kPaste, {-30, 240}}, {kLemon, {-30, 140}}, {kFinishing, {-30, 100}}};
inline constexpr int kPaintCheckpoints = 80;
inline constexpr int kPaintMoves = 650;
inline constexpr float kPaintSoundPeriod = 1.06f;

// The 92 water drops of each limb, which are also the checkpoints of the painting steps.
inline constexpr Vec2 kHandDrops[kDropCount] = {
    {86, 911},  {126, 914}, {164, 914}, {186, 910}, {99, 875},  {46, 943},  {92, 940},  {144, 942},
    {198, 941}, {245, 943}, {301, 943}, {344, 943}, {399, 940}, {453, 943}, {502, 943}, {547, 943},
    {600, 943}, {67, 852},  {117, 858}, {174, 862}, {219, 861}, {267, 860}, {322, 851}, {374, 855},
    {426, 858}, {467, 856}, {528, 853}, {573, 861}, {42, 771},  {90, 775},  {147, 769}, {189, 768},
    {245, 775}, {291, 770}, {349, 770}, {401, 770}, {453, 771}, {500, 769}, {550, 768}, {600, 767},
    {64, 680},  {119, 685}, {169, 678}, {223, 688}, {275, 687}, {326, 688}, {372, 682}, {425, 681},
    {477, 687}, {529, 684}, {580, 684}, {42, 599},  {99, 602},  {147, 592}, {196, 597}, {246, 601},
    {293, 599}, {342, 593}, {401, 595}, {452, 592}, {494, 599}, {544, 598}, {600, 597}, {70, 504},
    {120, 511}, {170, 509}, {218, 516}, {265, 504}, {327, 506}, {367, 507}, {426, 515}, {467, 509},
    {519, 507}, {571, 512}, {42, 420},  {93, 418},  {139, 429}, {191, 422}, {248, 428}, {301, 420},
    {348, 429}, {392, 426}, {452, 422}, {496, 425}, {549, 420}, {600, 422}, {66, 337},  {109, 337},
    {162, 337}, {205, 337}, {254, 337}, {600, 476},
};
inline constexpr Vec2 kLegDrops[kDropCount] = {
    {107, 1090}, {145, 1094}, {196, 1101}, {250, 1089}, {119, 1039}, {66, 1101},  {174, 1100}, {286, 1101},
    {347, 1101}, {396, 1101}, {456, 1098}, {516, 1101}, {567, 1101}, {88, 1014},  {151, 1013}, {202, 1006},
    {258, 1012}, {319, 1017}, {370, 1015}, {424, 1015}, {483, 1005}, {542, 1010}, {66, 923},   {112, 921},
    {179, 918},  {228, 925},  {283, 922},  {339, 927},  {402, 920},  {450, 919},  {511, 926},  {562, 922},
    {93, 832},   {150, 831},  {208, 832},  {259, 830},  {316, 830},  {372, 828},  {423, 827},  {484, 833},
    {539, 826},  {65, 746},   {123, 745},  {179, 746},  {231, 740},  {289, 738},  {346, 745},  {403, 742},
    {460, 742},  {510, 743},  {567, 746},  {94, 646},   {148, 651},  {204, 655},  {255, 654},  {310, 648},
    {374, 649},  {431, 646},  {479, 653},  {533, 652},  {67, 561},   {120, 555},  {176, 562},  {231, 560},
    {285, 567},  {337, 555},  {404, 557},  {450, 558},  {514, 566},  {561, 560},  {85, 468},   {143, 473},
    {200, 467},  {258, 465},  {310, 477},  {367, 469},  {430, 475},  {488, 467},  {541, 477},  {62, 383},
    {122, 379},  {171, 382},  {230, 377},  {286, 380},  {343, 381},  {396, 379},  {459, 378},  {512, 375},
    {567, 379},  {82, 291},   {135, 296},  {405, 508},
};

}  // namespace mehndi
