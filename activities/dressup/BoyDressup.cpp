/*
 * Runs the scene in which the groom is dressed. A thumb tap records the current category and has
 * the panels bring in its list; an item tap from that list then goes through apply, which changes
 * the look sprite, stores the item in BoyDressupMaintain and marks the category done. The figure
 * is first built with item 1 in each category and then brought up to date from the stored items,
 * so addFigure has to run before applyStoredLook. The done_ flags are not filled from the stored
 * look, so the level asks for fresh choices each time the scene is built.
 */
#include "activities/dressup/BoyDressup.h"

#include <cstdio>
#include <string>

#include "app/state/GameState.h"
#include "app/state/Layout.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"

using engine::Vec2;
using namespace dressup;

namespace {

// The result is a std::string, so it outlives the local buffer. For example, category 3 with item
// 7 gives "BoyDressupUseItem3_7.png".
std::string lookPicture(int k, int item) {
    char name[64];
    std::snprintf(name, sizeof name, kGroomLookFormat, k, item);
    return name;
}

using engine::addSprite;

}  // namespace

engine::Scene* BoyDressup::createScene() {
    return engine::sceneWith<BoyDressup>();
}

bool BoyDressup::init() {
    FrameOptions options;
    options.showBanner = true;
    options.hasNext = false;
    options.hasShare = true;
    options.shareVisibleAtStart = true;
    options.buttonZ = kButtonZ;
    options.homePosition = Vec2(kHomeButton.x - mrXGap, kHomeButton.y);
    options.sharePosition = Vec2(kShareButton.x - mrXGap, kShareButton.y);
    if (!beginFrame(options)) return false;
    logCounter_ = 1;

    addFigure();
    applyStoredLook();

    panels_.build(
        this, kGroomPanels, kGroomRows,
        [this](engine::RefCounted* sender, engine::Widget::TouchEventType type) { touchEvent(sender, type); },
        [this](int category, int item) { ItemtouchEvent(category, item); });

    endFrame();
    increaseLevel();
    // The last level has no next button: home pulses instead. The check is asked until it holds, so the
    // pulse starts once, with the celebration (unless home already pulses on its way out).
    startPhaseComplete([this] {
        if (!allChosen()) return false;
        if (home_->runningActionCount() == 0) pulseForever(home_, kQuickPulseHalf);
        return true;
    });
    return true;
}

void BoyDressup::addFigure() {
    coverScreen(addSprite(this, "BoyDressup.jpg", {320, 568}));
    addSprite(this, "BoyDressupShadow.png", kGroomShadow);
    addSprite(this, "BoyDressupNeck.png", kGroomNeck);
    addSprite(this, "BoyDressupFace.png", kGroomFace);
    // look_ is indexed by the category itself and its slot 0 stays null, while the kGroom table
    // starts at 0, hence k - 1.
    for (int k = 1; k <= kGroomCategories; ++k) {
        look_[k] = addSprite(this, lookPicture(k, 1), kGroom[k - 1].position, kGroom[k - 1].z);
        look_[k]->setVisible(kGroom[k - 1].visibleWhenUnset);
    }
}

void BoyDressup::applyStoredLook() {
    for (int k = 1; k <= kGroomCategories; ++k) {
        // A stored 0 means no choice: the sprite goes back to item 1 and the table decides whether
        // it shows. With 0 stored, category 1 is visible in item 1 and category 3 stays hidden.
        const int m = BoyDressupMaintain[k];
        look_[k]->setTexture(lookPicture(k, m >= 1 ? m : 1));
        look_[k]->setVisible(m >= 1 || kGroom[k - 1].visibleWhenUnset);
    }
}

void BoyDressup::touchEvent(engine::RefCounted* sender, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    auto* thumb = dynamic_cast<engine::Node*>(sender);
    if (!thumb) return;
    currentCategory_ = thumb->getTag();
    panels_.choose(currentCategory_, [this] { TapSound(); });
}

void BoyDressup::ItemtouchEvent(int category, int n) {
    // Only the list on show answers: an item of a list hidden under the finger meanwhile does nothing.
    const int c = currentCategory_;
    if (c == 0 || category != c) return;
    ItemRows& rows = panels_.lists();
    // Tapping the item already chosen ends here, without a second burst or another write to the
    // store.
    if (rows.isChosen(c, n)) return;
    // A locked item leaves the look, the row's choice and the store as they were; only the unlock
    // offer for this category is made.
    if (rows.isLocked(c, n)) {
        offerRewardedUnlock(rows.unlocker(c));
        return;
    }
    rows.choose(c, n, kQuickPulseHalf);
    apply(c, n);
}

void BoyDressup::apply(int category, int item) {
    engine::Sprite* look = look_[category];
    look->setVisible(true);
    look->setTexture(lookPicture(category, item));
    addParticle("ToolCompleteNew.plist", look->getPosition(), this, kSparkleZ, false, true);
    particleSFX(false);
    done_[category] = true;
    BoyDressupMaintain[category] = item;
    // Clearing the stored item as well as hiding the sprite keeps the piece off when the look is
    // next applied from the store. Choosing item 4 in category 2 leaves BoyDressupMaintain[2] at 4
    // and BoyDressupMaintain[6] at 0.
    if (category == kGroomRemovingCategory) {
        look_[kGroomRemovedCategory]->setVisible(false);
        BoyDressupMaintain[kGroomRemovedCategory] = 0;
    }
}

bool BoyDressup::allChosen() const {
    // Stops at kGroomNeeded (5), so the flag of category 6 has no say in completion.
    for (int c = 1; c <= kGroomNeeded; ++c) {
        if (!done_[c]) return false;
    }
    return true;
}

void BoyDressup::touchBegan(const Vec2& point, engine::Touch*) {
    // Home is asked first, and a touch it takes is not passed on to share.
    if (handleHome(point)) {
        // Home pulses while the fade runs (it already does once the level is complete).
        if (home_->runningActionCount() == 0) pulseForever(home_, kQuickPulseHalf);
        return;
    }
    handleShare(point);
}

void BoyDressup::touchEnded(const Vec2& point, engine::Touch*) {
    engine::log("WaterDrop[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

std::vector<engine::Node*> BoyDressup::shareHiddenNodes() {
    std::vector<engine::Node*> nodes = ActivityScene::shareHiddenNodes();
    for (engine::Node* node :
         {static_cast<engine::Node*>(panels_.mainPanel()), static_cast<engine::Node*>(panels_.sidePanel()),
          static_cast<engine::Node*>(panels_.categoryList())}) {
        // A node that is already invisible is left out, as the category list is until the main
        // panel has slid in.
        if (node->isVisible()) nodes.push_back(node);
    }
    return nodes;
}
