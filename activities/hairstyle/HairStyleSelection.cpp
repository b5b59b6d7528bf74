/*
 * Shows the style choices over a darkened picture of style 1 and leads to the styling scene. Style
 * buttons and the home button both end in ItemtouchEvent(), which stores the tag in HairStyleNo
 * and turns touch off. Home then fades to the level screen at once, while a style first plays an
 * effect and reaches Redirect() after a delay.
 */
#include "activities/hairstyle/HairStyleSelection.h"

#include <cstdio>

#include "activities/hairstyle/HairStyleData.h"
#include "activities/hairstyle/HairStyleView.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace hairstyle;

namespace {

using engine::addSprite;

}  // namespace

engine::Scene* HairStyleSelection::createScene() {
    return engine::sceneWith<HairStyleSelection>();
}

bool HairStyleSelection::init() {
    using namespace engine;
    FrameOptions options;
    // Home is a button widget of this scene's own.
    options.hasHome = false;
    if (!beginFrame(options)) return false;

    addSprite(this, "HairStyleView_BG.jpg", {320, 568});
    addSprite(this, "HairStyleView_Body.png", {316, 177});
    addSprite(this, "HairStyleView_HS1_Step1.png", kStyles[0].hair);
    coverScreen(addSprite(this, "BlackBG.png", {320, 568}));

    styles_.build(this, {&kStyleList, 1}, [this](int, int style) { ItemtouchEvent(style); });
    // The choices show at once, at their far end.
    styles_.view(1)->setVisible(true);

    homeButton_ = Button::create("home.png");
    homeButton_->setScale(1.f);
    homeButton_->setTag(kHomeTag);
    // Moved left by the side gap, so the button keeps to the edge on wider screens.
    homeButton_->setPosition(55 - mrXGap, 973);
    homeButton_->onTap([this](engine::RefCounted*, engine::TapPhase type) {
        if (type == engine::TapPhase::Ended) ItemtouchEvent(kHomeTag);
    });
    addChild(homeButton_, 5);

    // The choices glide in from the right.
    after(
        1.f, [this](float) { styles_.show(1, 1.f); }, "HairStyleSelection.glide");

    endFrame();
    return true;
}

void HairStyleSelection::ItemtouchEvent(int tag) {
    engine::Button* button = styles_.item(1, tag);
    // Home is not in the list, so a null button is accepted for its tag alone; past the home
    // branch, button is certain to be set.
    if (!button && tag != kHomeTag) return;
    TapSound();
    HairStyleNo = tag;
    // Off until the fade to the next scene has ended, so a second choice cannot start a second change.
    TouchDisable();
    if (tag == kHomeTag) {
        engine::fadeToScene(1.f, LevelScreen::createScene());
        return;
    }
    // The button's position is measured inside the list, so the effect is added there and not to
    // the scene.
    addParticle("ToolCompleteNew.plist", button->getPosition(), styles_.view(1), 5, false, true);
    particleSFX(false);
    // Gives the effect 0.7 seconds before the one-second fade starts.
    after(
        0.7f, [this](float) { Redirect(); }, "Redirect");
}

void HairStyleSelection::Redirect() {
    engine::fadeToScene(1.f, HairStyleView::createScene());
}

void HairStyleSelection::touchEnded(const engine::Vec2& point, engine::Touch* touch) {
    (void)touch;
    engine::log("PopupPan[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}
