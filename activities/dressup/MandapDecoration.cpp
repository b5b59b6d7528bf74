/*
 * Builds the mandap scene on DesignCycler, handing it the kMandap row and placing its own pictures
 * between the base class's creation steps. init has to keep those steps in order, from
 * beginDecoration, whose failure ends it, to finishDecoration, which starts the completion check
 * once the whole scene stands. The fire runs as an endless frame animation beside the havan,
 * independent of the design changes.
 */
#include "activities/dressup/MandapDecoration.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/ScreenCover.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace {

// DesignCycler keeps only a reference to this row, so it has to outlive the scene; namespace scope
// gives it that.
constexpr dressup::DecorationSpec kMandap{8,
                                          dressup::kMandapCategories,
                                          "MD_UseItem%d_%d.png",
                                          [] { return &MandapMaintainItem[0]; },
                                          dressup::kMandapStrip,
                                          {169, 973}};

constexpr int kOverlayZ = 3;
constexpr int kHavanZ = 10;

using engine::addSprite;

}  // namespace

engine::Scene* MandapDecoration::createScene() {
    return engine::sceneWith<MandapDecoration>();
}

MandapDecoration::MandapDecoration() : DesignCycler(kMandap) {}

bool MandapDecoration::init() {
    using namespace engine;
    if (!beginDecoration()) return false;
    coverScreen(addSprite(this, "MD_BG.jpg", {320, 568}, 0));
    addCategories();
    showCategories();
    addSprite(this, "MD_BGTop.png", {320, 568}, kOverlayZ);
    addBottomPanel();
    havan_ = addSprite(this, "MD_Hvan.png", {333, 325}, kHavanZ);
    fire_ = addSprite(this, "MD_HvanFire1.png", {313, 422}, kHavanZ);
    fire_->run(act::forever(
        act::animate(Frames::fromFiles({"MD_HvanFire1.png", "MD_HvanFire2.png", "MD_HvanFire3.png",
                                        "MD_HvanFire4.png", "MD_HvanFire5.png", "MD_HvanFire6.png"},
                                       0.2f))));
    finishDecoration();
    return true;
}
