// The accessory phase of HairStyleView: the main panel's three categories, the side panel's item lists with
// their locks, accessories put on, picked, dragged and edited with the selection frame's four controls, and
// the celebration once every category has one on.
#include <cstdio>

#include "activities/hairstyle/HairStyleView.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Check.h"
#include "engine/ScrollView.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace hairstyle;

namespace {

// Accessories go in at z 0, so the frame and its controls stay drawn over them however late one is
// added.
constexpr int kSelectionZ = 100;
const char* const kEnableTouchKey = "HairStyleView.EnablleTouch";
const char* const kCelebrateKey = "HairStyleView.celebrate";
// Scales move in steps of 0.2 and pick up float error on the way; the limits are judged with this margin.
constexpr float kScaleSlack = 0.001f;

std::string formatted(const char* pattern, int n) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace

void HairStyleView::addMainPanel() {
    mainPanel_ = engine::Sprite::create("HairStyleView_MainPanel.png");
    mainPanel_->setPosition(kMainPanelAway);
    addChild(mainPanel_);
    for (int c = 1; c <= kCategoryCount; ++c) {
        engine::Sprite* box = engine::Sprite::create("HairStyleView_PanelBox.png");
        box->setPosition(kCategoryBoxes[c - 1]);
        mainPanel_->addChild(box);
        engine::Sprite* icon = engine::Sprite::create(kCategories[c - 1].icon);
        icon->setScale(0.7f);
        icon->setPosition(box->size().width * 0.5f, box->size().height * 0.5f);
        box->addChild(icon);
        boxes_[c - 1] = box;
    }
}

// The lists hang on the panel and slide with it, while done_ is a child of the scene and stays
// put, so openCategory and closeWithDone have to show and hide it separately.
void HairStyleView::addSidePanel() {
    using namespace engine;
    sidePanel_ = Sprite::create("HairStyleView_SidePanel.png");
    sidePanel_->setRotation(90.f);
    sidePanel_->setPosition(kSidePanelAway);
    addChild(sidePanel_);
    rows_.build(sidePanel_, kItemLists, [this](int row, int item) { ItemtouchEvent(row, item); });
    done_ = Sprite::create("done.png");
    done_->setScale(0.7f);
    done_->setPosition(38, 168 - mrYMaxGap);
    done_->setVisible(false);
    addChild(done_);
}

void HairStyleView::addSelection() {
    selectionFrame_ = engine::Sprite::create("HairStyleViewFrame.png");
    selectionFrame_->setScale(kControlScale);
    selectionFrame_->setVisible(false);
    addChild(selectionFrame_, kSelectionZ);
    for (int control = 0; control < kControlCount; ++control) {
        controls_[control] = engine::Sprite::create(kControlPictures[control]);
        controls_[control]->setScale(kControlScale);
        controls_[control]->setVisible(false);
        addChild(controls_[control], kSelectionZ);
        // Drawn over the frame's buttons, so a tap on one is the control's, never the button's under it.
        answersBeforeFrameButtons(controls_[control]);
    }
}

// Null when no child carries the tag, as after a deletion. The search in accessoryTouchBegan walks
// over deleted tags and relies on this.
engine::Sprite* HairStyleView::getAccessory(int tag) const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(tag));
}

// A tag of 0 means nothing has been selected in the category yet. Deleting an accessory leaves its
// tag in place, so the result can be null for a nonzero tag too, and callers have to test it.
engine::Sprite* HairStyleView::getSelectedAccessory(int category) const {
    if (category < 1 || category > kCategoryCount || selectedTag_[category - 1] == 0) return nullptr;
    return getAccessory(selectedTag_[category - 1]);
}

// Copies the position once; nothing here ties the frame to the accessory afterwards, so a moved
// accessory needs another call. No conversion is needed, as accessories, frame and controls are
// all children of the scene.
void HairStyleView::showSelection(const engine::Node* accessory) {
    const Vec2 at = accessory->getPosition();
    selectionFrame_->setPosition(at);
    selectionFrame_->setVisible(true);
    for (int control = 0; control < kControlCount; ++control) {
        controls_[control]->setPosition(at + kControlOffsets[control]);
        controls_[control]->setVisible(true);
    }
}

void HairStyleView::hideSelection() {
    selectionFrame_->setVisible(false);
    for (engine::Sprite* control : controls_) control->setVisible(false);
}

// Tests the place only and ignores visibility, so a caller has to check that the control is on
// show.
bool HairStyleView::hitsControl(int control, const Vec2& point) const {
    return controls_[control]->bounds().containsPoint(point);
}

void HairStyleView::pulseControl(engine::Sprite* control) {
    using namespace engine;
    // A tap during the 0.4 second pulse would otherwise add a second pulse to the running one,
    // starting from a half-changed scale.
    control->stopActions();
    control->setScale(kControlScale);
    control->run(act::sequence(act::scaleTo(0.2f, 0.4f), act::scaleTo(0.2f, kControlScale)));
}

void HairStyleView::enableTouchAfter(float seconds) {
    DisableTouch();
    after(
        seconds, [this](float) { EnablleTouch(); }, kEnableTouchKey);
}

// ---- Opening and closing the lists --------------------------------------------------------------------

bool HairStyleView::openCategory(const Vec2& point) {
    using namespace engine;
    // The boxes are children of the panel, so their bounds are in its space and the point has to
    // be brought there first.
    const Vec2 inPanel = mainPanel_->toLocal(toWorld(point));
    for (int c = 1; c <= kCategoryCount; ++c) {
        Sprite* box = boxes_[c - 1];
        if (box->getOpacity() != kActive || !box->bounds().containsPoint(inPanel)) continue;
        TapSound();
        box->run(act::sequence(act::scaleTo(0.2f, 0.85f), act::scaleTo(0.2f, 1.f)));
        currentCategory_ = c;
        mainPanel_->run(act::sequence(act::wait(0.6f), act::moveTo(0.7f, kMainPanelAway)));
        rows_.hideAll();
        sidePanel_->run(act::sequence(act::wait(0.8f),
                                      act::moveTo(0.7f, Vec2(kSidePanelAway.x, kSidePanelUpY - mrYMaxGap))));
        rows_.show(c, 1.f);
        done_->setVisible(true);
        // The side panel settles last, after 0.8 s of waiting and 0.7 s of moving, which is this
        // 1.5 s; the main panel is away at 1.3 s. A longer slide needs a longer lock.
        enableTouchAfter(1.5f);
        hideSelection();
        return true;
    }
    return false;
}

bool HairStyleView::closeWithDone(const Vec2& point) {
    using namespace engine;
    if (!done_->isVisible() || !done_->bounds().containsPoint(point)) return false;
    TapSound();
    // done_ stays visible until hide runs after 0.4 s, and visibility is what the test above goes
    // by; the touch lock set below covers that gap.
    done_->run(act::sequence(act::scaleTo(0.2f, 0.6f), act::scaleTo(0.2f, 0.7f), act::hide()));
    mainPanel_->run(
        act::sequence(act::wait(0.6f), act::moveTo(0.7f, Vec2(mrXGap + kMainPanelX, kMainPanelY))));
    sidePanel_->run(act::sequence(act::wait(0.8f), act::moveTo(0.7f, kSidePanelAway)));
    enableTouchAfter(1.5f);
    hideSelection();
    return true;
}

// ---- Items and their locks ----------------------------------------------------------------------------

void HairStyleView::ItemtouchEvent(int row, int item) {
    // Only the current category's list is on show, so the row is always that category.
    const int h = currentCategory_;
    // The range tests on h have to come first: before a category is opened h is 0, and
    // kCategories[h - 1] would read outside the table.
    if (h < 1 || h > kCategoryCount || row != h || item < 1 || item > kCategories[h - 1].items) return;
    TapSound();
    if (rows_.isLocked(h, item)) {
        // The list of the item touched is the one the reward opens, whenever the reward arrives.
        offerRewardedUnlock(rows_.unlocker(h));
        return;
    }
    addAccessory(h, item);
}

void HairStyleView::addAccessory(int category, int item) {
    const Category& table = engine::at(kCategories, category - 1);
    // The count goes up with each addition and a deletion does not lower it, so tags are not
    // reused: after three additions and one deletion the next accessory gets tagBase + 4. The
    // categories' tagBase values have to lie far enough apart that their tags never meet.
    const int count = ++added_[category - 1];
    engine::Sprite* accessory = engine::Sprite::create(formatted(table.accessory, item));
    accessory->setPosition(table.placedAt);
    accessory->setTag(table.tagBase + count);
    addChild(accessory, 0);
    selectedTag_[category - 1] = accessory->getTag();
    showSelection(accessory);
    hasItem_[category - 1] = true;
    CheclViewComplete();
}

void HairStyleView::CheclViewComplete() {
    for (bool has : hasItem_) {
        if (!has) return;
    }
    if (celebrated_) return;
    // Set before the one second wait, so accessories added meanwhile do not schedule a second
    // celebration.
    celebrated_ = true;
    after(
        1.f,
        [this](float) {
            celebrateAtCentre();
            showNextAndShare();
        },
        kCelebrateKey);
}

// ---- Accessories under the finger ---------------------------------------------------------------------

void HairStyleView::accessoryTouchBegan(const Vec2& point, int finger) {
    // The category boxes and the done button come before the selection controls, and those before
    // the accessories; a touch taken here goes no further.
    if (openCategory(point) || closeWithDone(point)) return;
    const int k = currentCategory_;
    engine::Sprite* selected = getSelectedAccessory(k);
    const auto shown = [this, &point](int control) {
        return controls_[control]->isVisible() && hitsControl(control, point);
    };
    // While k is 0 selected is null, so the limit of 0 is never compared with a scale.
    const float limit = k >= 1 ? kCategories[k - 1].scaleLimit : 0.f;

    if (shown(kDelete)) {
        TapSound();
        if (selected) selected->removeFromParent();
        hideSelection();
    } else if (shown(kRotate)) {
        TapSound();
        pulseControl(controls_[kRotate]);
        if (selected) selected->setRotation(selected->getRotation() + kRotateStep);
    } else if (shown(kScaleUp) && selected && selected->getScale() < limit - kScaleSlack) {
        TapSound();
        pulseControl(controls_[kScaleUp]);
        // With a limit of 1.6, say, a scale that has crept to 1.5999999 already counts as there;
        // without the slack it would take one more step, to about 1.8.
        selected->setScale(selected->getScale() + kScaleStep);
    } else if (shown(kScaleDown) && selected && selected->getScale() > kScaleFloor + kScaleSlack) {
        TapSound();
        pulseControl(controls_[kScaleDown]);
        selected->setScale(selected->getScale() - kScaleStep);
    } else {
        // Every accessory under the finger is tested, oldest first: the newest one hit is the one dragged.
        for (int c = 1; c <= kCategoryCount; ++c) {
            const int base = kCategories[c - 1].tagBase;
            for (int tag = base + 1; tag <= base + added_[c - 1]; ++tag) {
                engine::Sprite* accessory = getAccessory(tag);
                if (!accessory || !accessory->bounds().containsPoint(point)) continue;
                TapSound();
                // Later hits overwrite earlier ones, category by category. With pieces of
                // categories 1 and 3 under the finger, selectedTag_ changes for both, but only
                // dragging_[2] stays set and currentCategory_ ends at 3, even if the category 1
                // piece was added later.
                selectedTag_[c - 1] = tag;
                // One accessory follows the finger, whatever category the ones under it belong to.
                for (bool& flag : dragging_) flag = false;
                dragging_[c - 1] = true;
                dragFinger_ = finger;
                currentCategory_ = c;
            }
        }
    }
}
