/*
 * Builds the scene where a hairstyle is picked from a sideways scrolling list and hands the choice
 * on through the global HairStyleNo. The style buttons and the home button share one listener,
 * which tells them apart by tag. Home fades out at once, while a style first plays a burst and
 * then goes through Redirect. HairStyleNo has to be written before the next scene is created,
 * because HairStyleView::init reads it.
 */
#include "activities/hairstyle/HairStyleSelection.h"

#include <cstdio>

#include "activities/hairstyle/HairStyleData.h"
#include "activities/hairstyle/HairStyleView.h"
#include "app/state/GameState.h"
#include "app/state/Layout.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"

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

    styleList_ = ScrollView::create();
    styleList_->setDirection(ScrollView::Direction::HORIZONTAL);
    styleList_->setContentSize({2200, 1500});
    styleList_->setInnerContainerSize({2930, 0});
    styleList_->setScrollBarEnabled(false);
    styleList_->setBounceEnabled(true);
    styleList_->setPosition(-mrXGap, 0);
    addChild(styleList_);

    const auto onTouch = [this](RefCounted* sender, Widget::TouchEventType type) {
        ItemtouchEvent(sender, type);
    };
    for (int n = 1; n <= kStyleCount; ++n) {
        char file[40];
        std::snprintf(file, sizeof file, "HairStyleSelect_Style%d.png", n);
        Button* button = Button::create(file);
        button->setScale(1.f);
        // Tags run from 1 and become HairStyleNo unchanged, while the arrays count from 0: style 3
        // has tag 3 and sits in styles_[2].
        button->setTag(n);
        button->setPressedActionEnabled(false);
        // The list itself is shifted left by mrXGap, so adding the gap here cancels that: with a
        // gap of 40, a button at x 200 sits at 240 in a list placed at -40.
        button->setPosition(kStyleButtons[n - 1] + Vec2(mrXGap, 0));
        button->addTouchEventListener(onTouch);
        styleList_->addChild(button);
        styles_[n - 1] = button;
    }

    homeButton_ = Button::create("home.png");
    homeButton_->setScale(1.f);
    homeButton_->setTag(kHomeTag);
    homeButton_->setPosition(55 - mrXGap, 973);
    homeButton_->addTouchEventListener(onTouch);
    addChild(homeButton_, 5);

    // The choices glide in from the right.
    styleList_->jumpToRight();
    scheduleOnce([this](float) { styleList_->scrollToLeft(1.f, true); }, 1.f, "HairStyleSelection.glide");

    endFrame();
    return true;
}

void HairStyleSelection::ItemtouchEvent(engine::RefCounted* sender, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    auto* button = static_cast<engine::Node*>(sender);
    const int tag = button->getTag();
    TapSound();
    // Stored before the home check, so leaving by home puts 9 here; HairStyleView::init replaces
    // such out-of-range values with style 1.
    HairStyleNo = tag;
    // Off until the fade to the next scene has ended, so a second choice cannot start a second change.
    TouchDisable();
    if (tag == kHomeTag) {
        engine::fadeToScene(1.f, LevelScreen::createScene());
        return;
    }
    // The burst is parented to the list because the button's position is in the list's
    // coordinates, not the scene's.
    addParticle("ToolCompleteNew.plist", button->getPosition(), styleList_, 5, false, true);
    particleSFX(false);
    scheduleOnce([this](float) { Redirect(); }, 0.7f, "Redirect");
}

void HairStyleSelection::Redirect() {
    engine::fadeToScene(1.f, HairStyleView::createScene());
}

void HairStyleSelection::touchEnded(const engine::Vec2& point, engine::Touch* touch) {
    (void)touch;
    engine::log("PopupPan[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}
