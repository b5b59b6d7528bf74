/*
 * Builds the bride from a scaled head layer, a neck and a dress, and lets the player change her
 * through category thumbs and item lists. init draws the figure, puts the remembered choices on it
 * and then builds the panels, whose call-backs lead back here. A thumb tap sets the current
 * category; an item tap is checked against that category and the item's lock, then apply changes
 * the sprite, stores the item in global state and marks the category done. allChosen is the
 * completion test over those marks.
 */
#include "activities/dressup/GirlDressup.h"

#include <cstdio>
#include <string>

#include "app/state/GameState.h"
#include "app/state/Layout.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"

using engine::Vec2;
using namespace dressup;

namespace {

std::string lookPicture(int k, int item) {
    char name[64];
    std::snprintf(name, sizeof name, kLookFormat, k, item);
    return name;
}

std::string dressPicture(int dress) {
    char name[64];
    std::snprintf(name, sizeof name, kDressFormat, dress);
    return name;
}

using engine::addSprite;

}  // namespace

engine::Scene* GirlDressup::createScene() {
    return engine::sceneWith<GirlDressup>();
}

bool GirlDressup::init() {
    FrameOptions options;
    // The banner the scene before left stays as it is.
    options.showBanner = false;
    options.hasNext = true;
    options.nextVisibleAtStart = true;
    options.hasShare = true;
    options.shareVisibleAtStart = true;
    options.buttonZ = kButtonZ;
    options.homePosition = Vec2(kHomeButton.x - mrXGap, kHomeButton.y);
    options.nextPosition = Vec2(kNextButton.x + mrXGap, kNextButton.y);
    options.sharePosition = Vec2(kShareButton.x - mrXGap, kShareButton.y);
    if (!beginFrame(options)) return false;
    logCounter_ = 1;

    // The order matters: applyStoredLook only changes sprites that addFigure has created.
    addFigure();
    applyStoredLook();

    panels_.build(
        this, kBridePanels, kBrideRows,
        [this](engine::RefCounted* sender, engine::Widget::TouchEventType type) { touchEvent(sender, type); },
        [this](int category, int item) { ItemtouchEvent(category, item); });

    // The done flags start at zero and applyStoredLook leaves them so. A remembered look therefore
    // does not count, and each category needs a choice in this visit.
    startPhaseComplete([this] { return allChosen(); });
    endFrame();
    increaseLevel();
    return true;
}

void GirlDressup::addFigure() {
    background_ = addSprite(this, "GirlDressup_BG.jpg", {320, 568});
    coverScreen(background_);
    head_ = engine::Layer::create();
    head_->setContentSize({zumbara::kDesignWidth, zumbara::kDesignHeight});
    head_->setPosition(kHeadLayerPosition);
    head_->setScale(kHeadScale);
    addChild(head_, 1);
    addSprite(head_, "MV_CharecterWhitePart.png", kWhitePart);
    addSprite(head_, "GirlDressup_Face.png", kFace);
    // look_ is 1-based with slot 0 left null, while kLook is 0-based, hence k - 1.
    for (int k = 1; k <= kLookSprites; ++k) {
        look_[k] = addSprite(head_, lookPicture(k, 1), kLook[k - 1].position, kLook[k - 1].z);
    }
    rightEarring_ = addSprite(head_, lookPicture(kEarringLook, 1), kRightEarring, kRightEarringZ);
    neck_ = addSprite(this, "GirlDressup_Neck.png", kNeck);
    dress_ = addSprite(this, dressPicture(1), kDress);
}

// A stored value below 1 means no choice yet: the sprite gets item 1's picture and is shown only
// if its table row says ShowItem1. The dress falls back to picture 1 and is not hidden.
void GirlDressup::applyStoredLook() {
    for (int k = 1; k <= kLookSprites; ++k) {
        const int m = MaintainItem[k];
        look_[k]->setTexture(lookPicture(k, m >= 1 ? m : 1));
        look_[k]->setVisible(m >= 1 || kLook[k - 1].unset == WhenUnset::ShowItem1);
    }
    // The right earring has no stored value of its own. It copies the picture and visibility of
    // the other earring, so this must come after the loop.
    rightEarring_->setTexture(look_[kEarringLook]->getFileName());
    rightEarring_->setVisible(look_[kEarringLook]->isVisible());
    dress_->setTexture(dressPicture(DressMaintain >= 1 ? DressMaintain : 1));
}

void GirlDressup::touchEvent(engine::RefCounted* sender, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    auto* thumb = dynamic_cast<engine::Node*>(sender);
    if (!thumb) return;
    currentCategory_ = thumb->getTag();
    panels_.choose(currentCategory_, [this] { TapSound(); });
}

void GirlDressup::ItemtouchEvent(int category, int n) {
    // Only the list on show answers: an item of a list hidden under the finger meanwhile does nothing.
    const int c = currentCategory_;
    if (c == 0 || category != c) return;
    ItemRows& rows = panels_.lists();
    // Category 1 clicks even when its chosen item is tapped again; the other categories stay
    // silent then.
    if (c == 1) {
        TapSound();
        if (rows.isChosen(c, n)) return;
    } else {
        if (rows.isChosen(c, n)) return;
        TapSound();
    }
    // A tap on a locked item only brings the reward offer: the choice, the bride and done_ stay as
    // they were.
    if (rows.isLocked(c, n)) {
        offerRewardedUnlock(rows.unlocker(c));
        return;
    }
    rows.choose(c, n, kQuickPulseHalf);
    apply(c, n);
}

// A table row with look 0 stands for the dress; another value is the index of the look sprite to
// change. The category must be 1..8, as it indexes kBride unchecked.
void GirlDressup::apply(int category, int item) {
    const BrideCategory& setup = kBride[category - 1];
    if (setup.look == 0) {
        dress_->setVisible(true);
        dress_->setTexture(dressPicture(item));
        DressMaintain = item;
    } else {
        look_[setup.look]->setVisible(true);
        look_[setup.look]->setTexture(lookPicture(setup.look, item));
        if (setup.look == kEarringLook) {
            rightEarring_->setVisible(true);
            rightEarring_->setTexture(lookPicture(setup.look, item));
        }
        MaintainItem[setup.look] = item;
    }
    for (int b = 0; b < setup.bursts; ++b)
        addParticle(setup.particle, setup.burstAt[b], this, kSparkleZ, false, true);
    particleSFX(false);
    done_[category] = 1;
}

bool GirlDressup::allChosen() const {
    for (int c = 1; c <= kBrideCategories; ++c) {
        if (!done_[c]) return false;
    }
    return true;
}

void GirlDressup::touchEnded(const Vec2& point, engine::Touch*) {
    engine::log("WaterDrop[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

std::vector<engine::Node*> GirlDressup::shareHiddenNodes() {
    std::vector<engine::Node*> nodes = ActivityScene::shareHiddenNodes();
    // The casts give the braced list one element type, which the loop needs to deduce it. Panels
    // already hidden are left out.
    for (engine::Node* node :
         {static_cast<engine::Node*>(panels_.sidePanel()), static_cast<engine::Node*>(panels_.categoryList()),
          static_cast<engine::Node*>(panels_.mainPanel())}) {
        if (node->isVisible()) nodes.push_back(node);
    }
    return nodes;
}
