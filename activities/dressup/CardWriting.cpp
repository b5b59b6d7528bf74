/*
 * Sets up the wedding card scene by giving the base class a table of seven categories and calling
 * its building steps in order.
 */
#include "activities/dressup/CardWriting.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/ScreenCover.h"
#include "state/GameState.h"

namespace {

// The memory is fetched through a function when it is needed, and starts at element 0 so that
// category c is element c.
constexpr dressup::DecorationSpec kCard{7,
                                        dressup::kCardCategories,
                                        "CW_ItemUse%d_%d.png",
                                        [] { return &CardMaintainItem[0]; },
                                        dressup::kCardStrip,
                                        {55, 856}};

using engine::addSprite;

}  // namespace

engine::Scene* CardWriting::createScene() {
    return engine::sceneWith<CardWriting>();
}

CardWriting::CardWriting() : DesignCycler(kCard) {}

bool CardWriting::init() {
    if (!beginDecoration()) return false;
    coverScreen(addSprite(this, "CW_BG.jpg", {320, 568}));
    addSprite(this, "CW_ShadowFrame.png", {331, 223});
    // The elements stay hidden until showCategories below.
    addCategories();
    addSprite(this, "CW_ShadowCard.png", {335, 262});
    showCategories();
    addBottomPanel();
    finishDecoration();
    return true;
}
