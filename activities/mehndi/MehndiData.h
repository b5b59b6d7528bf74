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
inline constexpr PourMotion kPourMotion{.lead = 0.2f,
                                        .tiltAngle = -80.f,
                                        .tiltTime = 0.5f,
                                        .hold = 2.0f,
                                        .tiltBackTime = 0.5f,
                                        .leaveTo = false,
                                        .leave = {800, 0},
                                        .leaveTime = 1.0f};
inline constexpr float kArrivalDelay = 3.5f;

struct ContainerRow {
    PourStep pour;
    BurstAt burst;
    Arrival next;
    Vec2 nextTo;
    int hint;
};
inline constexpr ContainerRow kContainers[kContainerCount] = {
    {.pour = {.sound = "sfx_liquid pour.mp3",
              .pouringPicture = "MahendiMacking_WaterJug2.png",
              .restPicture = "MahendiMacking_WaterJug.png",
              .fillDelay = 0.7f,
              .fillTime = 2.f,
              .emptyDelay = -1.f,
              .emptyBy = {0, 0},
              .emptyTime = 2.f},
     .burst = BurstAt::SmallBowl,
     .next = Arrival::TeaBowl,
     .nextTo = {345, 660},
     .hint = 3},
    {.pour = {.sound = "flour pour.mp3",
              .pouringPicture = nullptr,
              .restPicture = nullptr,
              .fillDelay = 0.7f,
              .fillTime = 2.f,
              .emptyDelay = 0.7f,
              .emptyBy = {-20, -20},
              .emptyTime = 2.f},
     .burst = BurstAt::TeaBowl,
     .next = Arrival::StirSpoon,
     .nextTo = kSpoonHome,
     .hint = 4},
    {.pour = {.sound = "flour pour.mp3",
              .pouringPicture = nullptr,
              .restPicture = nullptr,
              .fillDelay = 1.0f,
              .fillTime = 2.f,
              .emptyDelay = 1.0f,
              .emptyBy = {-50, -20},
              .emptyTime = 2.f},
     .burst = BurstAt::BigBowl,
     .next = Arrival::SugarBowl,
     .nextTo = {368, 630},
     .hint = 6},
    {.pour = {.sound = "flour pour.mp3",
              .pouringPicture = nullptr,
              .restPicture = nullptr,
              .fillDelay = 1.0f,
              .fillTime = 2.f,
              .emptyDelay = 1.0f,
              .emptyBy = {-50, -20},
              .emptyTime = 2.f},
     .burst = BurstAt::BigBowl,
     .next = Arrival::LemonBowl,
     .nextTo = {368, 630},
     .hint = 7},
    {.pour = {.sound = "flour pour.mp3",
              .pouringPicture = nullptr,
              .restPicture = nullptr,
              .fillDelay = 1.0f,
              .fillTime = 2.f,
              .emptyDelay = 1.0f,
              .emptyBy = {-50, -20},
              .emptyTime = 2.f},
     .burst = BurstAt::BigBowl,
     .next = Arrival::OilBottle,
     .nextTo = {419, 609},
     .hint = 8},
};

// The stirrings: the tea water in the small bowl, then the paste in the big bowl.
inline constexpr StirSpec kTeaStir{.spoonOffset = {-30, -70},
                                   .tipOffset = {-90, -150},
                                   .insidePicture = "MahendiMacking_Spoon2.png",
                                   .outsidePicture = "MahendiMacking_Spoon.png",
                                   .sound = "PourSound.mp3",
                                   .soundPeriod = 1.5f,
                                   .strokeDelay = 1.0f,
                                   .strokes = 5,
                                   .strokePicture = "MahendiMacking_BowlTea%d.png",
                                   .lastPicture = 5};
inline constexpr StirSpec kMixStir{.spoonOffset = {-30, -70},
                                   .tipOffset = {-90, -150},
                                   .insidePicture = "MahendiMacking_Spoon2.png",
                                   .outsidePicture = "MahendiMacking_Spoon.png",
                                   .sound = "PourSound.mp3",
                                   .soundPeriod = 1.5f,
                                   .strokeDelay = 1.0f,
                                   .strokes = 5,
                                   .strokePicture = "MahendiMacking_Mix%d.png",
                                   .lastPicture = 7};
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
inline constexpr LimbVariant kHand{.limb = "MahendiView_Hand.png",
                                   .at = {324, 825},
                                   .pasteAtStart = "MahendiView_UseItem1.png",
                                   .colourAtStart = "MahendiView_UseItem1_1.png",
                                   .paste = "MahendiView_UseItem%d.png",
                                   .colour = "MahendiView_UseItem1_%d.png",
                                   .thumb = "MahendiView_PanelThumb%d.png"};
inline constexpr LimbVariant kLeg{.limb = "MahendiView_Leg.png",
                                  .at = {316, 699},
                                  .pasteAtStart = "MahendiView_UseItemLeg1.png",
                                  .colourAtStart = "MahendiView_UseItemLeg1.png",
                                  .paste = "MahendiView_UseItemLeg%d.png",
                                  .colour = "MahendiView_UseItemLeg1_%d.png",
                                  .thumb = "MahendiView_PanelThumbLeg%d.png"};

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
inline constexpr ToolRow kTools[kToolCount] = {
    {.tray = 1,
     .hand = 1,
     .hold = {.handOffset = {150, -650},
              .hideTrayWhileHeld = true,
              .movesTip = false,
              .tipOffset = {0, 0},
              .tipScale = 0.f}},
    {.tray = 2,
     .hand = 2,
     .hold = {.handOffset = {0, 50},
              .hideTrayWhileHeld = true,
              .movesTip = true,
              .tipOffset = {0, 50},
              .tipScale = 1.7f}},
    {.tray = 3,
     .hand = 3,
     .hold = {.handOffset = {10, 50},
              .hideTrayWhileHeld = true,
              .movesTip = true,
              .tipOffset = {-20, 235},
              .tipScale = 0.f}},
    {.tray = 4,
     .hand = 4,
     .hold = {.handOffset = {0, 50},
              .hideTrayWhileHeld = false,
              .movesTip = true,
              .tipOffset = {0, 50},
              .tipScale = 1.7f}},
    {.tray = 6,
     .hand = 5,
     .hold = {.handOffset = {0, 50},
              .hideTrayWhileHeld = true,
              .movesTip = true,
              .tipOffset = {0, 50},
              .tipScale = 1.7f}},
};

inline constexpr int kShowerMoves = 300;
inline constexpr DropWipeSpec kTowelWipe{.sound = "sfx_towel_rub.mp3", .soundPeriod = 0.79f, .needed = 80};

// The three painting steps (VisitMethod 1..3): paste, lemon, finishing.
struct PaintRow {
    Tool tool;
    Vec2 stampOffset;
};
inline constexpr PaintRow kPaint[3] = {{.tool = kPaste, .stampOffset = {-30, 240}},
                                       {.tool = kLemon, .stampOffset = {-30, 140}},
                                       {.tool = kFinishing, .stampOffset = {-30, 100}}};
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
