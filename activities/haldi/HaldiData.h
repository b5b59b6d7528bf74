#pragma once
// The haldi ceremony's fixed layout and progression, as tables: the scene's pictures and places, the tray,
// the water drops (also the spreading checkpoints), the four ingredients of the paste, the ten pans, and the
// counts and timings of each step.
#include <cstdint>

#include "engine/Math.h"
#include "services/DropWipe.h"
#include "services/Pour.h"
#include "services/Stir.h"
#include "services/TrayTool.h"

namespace haldi {

using engine::Vec2;

// Marker opacities: usable, used (or not yet usable), and the pan tray item's later state (it spreads).
inline constexpr uint8_t kActive = 255;
inline constexpr uint8_t kSpent = 254;
inline constexpr uint8_t kSpreads = 253;

// ---- z-orders -------------------------------------------------------------------------------------------
inline constexpr int kHintZ = 50;
inline constexpr int kOverCoverZ = 1;  // hands, flowers, panel, tray tools and tray items lie above the cover
inline constexpr int kInHandZ = 10;
inline constexpr int kPopupZ = 10;
inline constexpr int kButtonZ = 5;
inline constexpr int kSkipZ = 51;
inline constexpr int kPanBurstZ = 20;

// ---- The scene's own pictures (y values below the design's bottom edge are offset by mrYMaxGap) ---------
// clang-format off
// name,                                 position
inline constexpr const char* kBackground    = "HaldiView_BG.jpg";         inline constexpr Vec2 kBackgroundAt{320, 568};
inline constexpr const char* kBed           = "HaldiView_Bed.png";        inline constexpr Vec2 kBedAt{320, 464};
inline constexpr const char* kCharacter     = "HaldiView_Charecter.png";  inline constexpr Vec2 kCharacterAt{341, 602};
inline constexpr const char* kHaldiMask     = "HaldiView_HaldiMask.png";  // at kCharacterAt, hidden
inline constexpr const char* kCharHands     = "HaldiView_CharHand.png";   // at kCharacterAt, above the cover
inline constexpr const char* kCharFlowers   = "HaldiView_CharFlower.png"; // at kCharacterAt, above the cover
inline constexpr const char* kPanel         = "MahendiMacking_Panel.png"; inline constexpr Vec2 kPanelAt{320, 51};
inline constexpr const char* kDrop          = "spaDrop.png";
inline constexpr const char* kTip           = "Dummy_Dot.png";
inline constexpr const char* kShowerSpray   = "spaShowerParticle.plist";  inline constexpr Vec2 kShowerSprayAt{52, 1640};
inline constexpr const char* kBowlTray      = "HaldiView_MainBowlBack.png"; inline constexpr Vec2 kBowlTrayStart{1500, 185};
inline constexpr const char* kReadyPaste    = "HaldiView_HaldiMix4.png";  inline constexpr Vec2 kReadyPasteAt{114, 102};
inline constexpr const char* kBowlTrayFront = "HaldiView_MainBowlFront.png"; // at kReadyPasteAt in the bowl tray item
inline constexpr const char* kPanTray       = "HaldiView_Pan1.png";       inline constexpr Vec2 kPanTrayStart{1500, 124};
inline constexpr const char* kSkip          = "skip.png";                 inline constexpr Vec2 kSkipAt{169, 973};
inline constexpr Vec2 kHomeAt{55, 973};
inline constexpr Vec2 kNextAt{587, 973};
// clang-format on

// ---- The tray: the shower and the towel -----------------------------------------------------------------
inline constexpr int kTrayToolCount = 2;
struct TrayToolRow {
    const char* trayPicture;
    const char* handPicture;
    Vec2 slot;  // y offset by mrYMaxGap
    uint8_t startMarker;
    TrayToolSpec carried;
    bool returnsToSlot;  // else the in-hand picture leaves below the screen, to kShowerAway
};
inline constexpr TrayToolRow kTrayTools[kTrayToolCount] = {
    {.trayPicture = "MahendiView_Ptool1.png",
     .handPicture = "MahendiView_Utool1.png",
     .slot = {198, 140},
     .startMarker = kActive,
     .carried = {.handOffset = {150, -650},
                 .hideTrayWhileHeld = true,
                 .movesTip = true,
                 .tipOffset = {-150, -50},
                 .tipScale = 0.f},
     .returnsToSlot = false},
    {.trayPicture = "MahendiView_Ptool2.png",
     .handPicture = "MahendiView_Utool2.png",
     .slot = {453, 133},
     .startMarker = kSpent,
     .carried = {.handOffset = {0, 50},
                 .hideTrayWhileHeld = true,
                 .movesTip = true,
                 .tipOffset = {0, 50},
                 .tipScale = 1.7f},
     .returnsToSlot = true},
};
inline constexpr Vec2 kShowerAway{256, -600};
// Tray tools start this far right of their slot (their in-hand pictures as far left) and leave by kTrayLeave.
inline constexpr float kTrayEnterDx = 1500.f;
inline constexpr float kTrayLeaveDx = -1200.f;

// ---- Tray items after the first drying and after the spreading ------------------------------------------
inline constexpr Vec2 kBowlTrayHome{140, 185};  // y offset by mrYMaxGap
inline constexpr Vec2 kPanTrayHome{484, 124};   // y offset by mrYMaxGap
inline constexpr Vec2 kPanRest{131, 214};       // y offset by mrYMaxGap: the chosen pan, ready to spread
inline constexpr Vec2 kTrayItemsLeave{-500, 0};

// ---- Water drops: the wet bride drips; they are also the spreading's checkpoints ------------------------
inline constexpr int kDropCount = 51;
inline constexpr Vec2 kDropPositions[kDropCount] = {
    {302, 914}, {343, 915}, {322, 915}, {321, 873}, {275, 847}, {298, 862}, {286, 807}, {320, 807},
    {354, 807}, {226, 767}, {260, 767}, {294, 767}, {326, 727}, {360, 727}, {394, 727}, {256, 687},
    {290, 687}, {324, 687}, {346, 647}, {380, 647}, {414, 647}, {236, 607}, {270, 607}, {304, 607},
    {306, 567}, {340, 567}, {374, 567}, {216, 527}, {250, 527}, {284, 527}, {336, 487}, {370, 487},
    {404, 487}, {266, 447}, {300, 447}, {334, 447}, {356, 407}, {390, 407}, {424, 407}, {246, 367},
    {280, 367}, {314, 367}, {316, 327}, {350, 327}, {384, 327}, {276, 287}, {310, 287}, {344, 287},
    {281, 239}, {315, 239}, {349, 239},
};

// ---- Counts, floors and timings of the ceremony's steps -------------------------------------------------
inline constexpr int kShowerMoves = 300;       // moves of the shower over the hands that wash her
inline constexpr int kDryDrops = 45;           // wiped drops that dry her
inline constexpr int kSpreadCheckpoints = 50;  // counted checkpoints that spread the paste
inline constexpr uint8_t kWashFrom = 12;       // the paste fades while at this opacity or above ...
inline constexpr uint8_t kWashedAt = 11;       // ... and is gone (opacity 0) once it is down to this
inline constexpr Vec2 kSpreadStampOffset{-30, 60};
inline constexpr Vec2 kPanHeld{0, 50};
// The towel's drying.
inline constexpr DropWipeSpec kDrying{
    .sound = "sfx_towel_rub.mp3", .soundPeriod = 0.79f, .needed = kDryDrops};
inline constexpr float kSpreadSoundPeriod = 1.06f;
inline constexpr float kToolGlide = 0.4f;  // an in-hand picture back to its tray
inline constexpr float kPanGlide = 0.3f;   // the pan back to its rest
inline constexpr float kTrayMove = 1.0f;   // tray tools and tray items in and out
inline constexpr float kFinaleDelay = 1.0f;
inline constexpr float kPulseHalf = 0.2f;

// ---- Sounds and effects ---------------------------------------------------------------------------------
inline constexpr const char* kPanelSound = "sfx_panel entry.mp3";
inline constexpr const char* kShowerSound = "Spa_shower.mp3";
inline constexpr const char* kSpreadSound = "spreading mask.mp3";
inline constexpr const char* kToolBurst = "ToolCompleteNew.plist";
inline constexpr Vec2 kFinaleAt{320, 568};

// ---- The making popup -----------------------------------------------------------------------------------
inline constexpr const char* kBlackBG = "BlackBG.png";
inline constexpr Vec2 kBlackBGAt{320, 568};
inline constexpr const char* kMakingFrame = "HaldiView_HaldiMakeingPopup.png";
inline constexpr const char* kPanFrame = "HaldiView_PandPopup.png";
inline constexpr Vec2 kFrameAt{321, 538};
inline constexpr const char* kMixingBowl = "HaldiView_MainBowlBack.png";
inline constexpr const char* kMixingBowlFront = "HaldiView_MainBowlFront.png";
inline constexpr Vec2 kMixingBowlAt{321, 321};
inline constexpr Vec2 kMixingLayerAt{114, 103};  // in the mixing bowl
inline constexpr Vec2 kContentAt{96, 64};        // an ingredient's content and front in its container

inline constexpr int kIngredientCount = 4;
enum Ingredient { kHaldiBowl, kFlourBowl, kRoseBottle, kWaterBowl };
enum PasteParticle { kHaldiDrops, kGulabJal, kWaterStream, kPasteParticleCount };
struct IngredientRow {
    const char* container;
    const char* content;  // null: the bottle has none
    const char* front;    // null: the bottle has none
    Vec2 home;
    uint8_t startMarker;
    Vec2 pourAt;
    PasteParticle particle;
    bool whitePowder;  // the drop particles turn white before they pour (flour)
    const char* sound;
    int mixingLayer;  // 1..4
};
inline constexpr IngredientRow kIngredients[kIngredientCount] = {
    {.container = "HaldiView_FlorBowlBack.png",
     .content = "HaldiView_Haldi.png",
     .front = "HaldiView_FlorBowlFront.png",
     .home = {214, 779},
     .startMarker = kActive,
     .pourAt = {293, 521},
     .particle = kHaldiDrops,
     .whitePowder = false,
     .sound = "flour pour.mp3",
     .mixingLayer = 1},
    {.container = "HaldiView_FlorBowlBack.png",
     .content = "HaldiView_Flor.png",
     .front = "HaldiView_FlorBowlFront.png",
     .home = {421, 780},
     .startMarker = kSpent,
     .pourAt = {293, 521},
     .particle = kHaldiDrops,
     .whitePowder = true,
     .sound = "flour pour.mp3",
     .mixingLayer = 2},
    {.container = "HaldiView_RoseBottle.png",
     .content = nullptr,
     .front = nullptr,
     .home = {209, 580},
     .startMarker = kSpent,
     .pourAt = {237, 486},
     .particle = kGulabJal,
     .whitePowder = false,
     .sound = "sfx_liquid pour.mp3",
     .mixingLayer = 3},
    {.container = "HaldiView_WaterBowlBack.png",
     .content = "HaldiView_Water.png",
     .front = "HaldiView_WaterBowlFront.png",
     .home = {408, 560},
     .startMarker = kSpent,
     .pourAt = {285, 512},
     .particle = kWaterStream,
     .whitePowder = false,
     .sound = "sfx_liquid pour.mp3",
     .mixingLayer = 4},
};
// file,                       position
struct ParticleRow {
    const char* file;
    Vec2 position;
};
inline constexpr ParticleRow kPasteParticles[kPasteParticleCount] = {
    {.file = "HaldiDropParticle.plist", .position = {289, 455}},
    {.file = "GulabJalParticle.plist", .position = {320, 466}},
    {.file = "WaterBowlParticle.plist", .position = {286, 432}},
};
inline constexpr float kPasteParticleSeconds = 2.0f;
inline constexpr Vec2 kHeldIngredient{0, 50};
// The pour: a tilt of 0.3 s, the container tilts back 3.0 s after the pour began and goes home in 0.4 s (the
// home is the row's own: runPour gets it with the row's motion).
inline constexpr PourMotion kPourMotion{.lead = 0.f,
                                        .tiltAngle = 90.f,
                                        .tiltTime = 0.3f,
                                        .hold = 2.7f,
                                        .tiltBackTime = 0.3f,
                                        .leaveTo = true,
                                        .leave = {0, 0},
                                        .leaveTime = 0.4f};
// The content empties to the right over 2 s from the pour's start; the bowl's layer fills from 0.5 s in 2 s.
inline constexpr PourStep pourStepOf(const char* sound) {
    return PourStep{sound, nullptr, nullptr, 0.5f, 2.0f, 0.f, {60, 0}, 2.0f};
}

// The stirring spoon and the arrow over the bowl (scene children).
inline constexpr const char* kSpoonIdle = "HaldiView_Spoon2.png";
inline constexpr const char* kSpoonInBowl = "HaldiView_Spoon.png";
inline constexpr Vec2 kSpoonAway{1300, 359};
inline constexpr Vec2 kSpoonHome{394, 359};
inline constexpr float kSpoonArrivesAfter = 4.0f;  // after the water pours
inline constexpr Vec2 kSpoonHeld{-40, -50};
inline constexpr Vec2 kSpoonTip{-100, -50};
inline constexpr const char* kArrow = "Arrow_3.png";
inline constexpr Vec2 kArrowAt{331, 350};
inline constexpr float kArrowScale = 0.5f;
inline constexpr Vec2 kOutOfSight{50000, 50000};
inline constexpr int kStirStrokes = 4;
inline constexpr const char* kMixingLayerPicture = "HaldiView_MainBowlItem%d.png";
inline constexpr StirSpec kStirring{.spoonOffset = kSpoonHeld,
                                    .tipOffset = kSpoonTip,
                                    .insidePicture = kSpoonInBowl,
                                    .outsidePicture = kSpoonIdle,
                                    .sound = "PourSound.mp3",
                                    .soundPeriod = 1.5f,
                                    .strokeDelay = 1.0f,
                                    .strokes = kStirStrokes,
                                    .strokePicture = "HaldiView_HaldiMix%d.png",
                                    .lastPicture = kStirStrokes};

// ---- The pan popup --------------------------------------------------------------------------------------
inline constexpr int kPanCount = 10;
inline constexpr const char* kPopupPanPicture = "HaldiView_PopupPan%d.png";
inline constexpr const char* kPanPicture = "HaldiView_Pan%d.png";
inline constexpr const char* kDoneSign = "DoneSign.png";
inline constexpr Vec2 kPanPositions[kPanCount] = {
    {168, 766}, {310, 764}, {463, 762}, {178, 596}, {321, 594},
    {456, 595}, {177, 437}, {328, 431}, {466, 429}, {325, 240},
};
// The done sign sits on the pan's centre, the last pan's a little higher.
inline constexpr Vec2 kLastDoneSignLift{0, 30};

// ---- The rewarded skip ----------------------------------------------------------------------------------
inline constexpr const char* kSkipTitle = "Get for free";
inline constexpr const char* kSkipMessage = "watch video to skip Haldi making process";
inline constexpr int kSkipTag = 3733;

}  // namespace haldi
