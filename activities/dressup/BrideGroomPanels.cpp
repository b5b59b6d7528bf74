/*
 * Puts a category list on one sliding panel and a set of item lists on another, and switches which
 * item list shows. build has to run first, as choose reads the spec and moves the side panel that
 * build stored. A category tap is only passed on to the caller's handler; nothing here opens an
 * item list until that caller calls choose.
 */
#include "activities/dressup/BrideGroomPanels.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "services/FeedbackEffects.h"
#include "state/Layout.h"

namespace dressup {

void ItemPanels::build(engine::Node* parent, const PanelSpec& setup, std::span<const RowSpec> lists,
                       std::function<void(int category)> onThumb, ItemRows::TapHandler onItem) {
    using namespace engine;
    spec_ = setup;

    mainPanel_ = Sprite::create(kMainPanelPicture);
    mainPanel_->setPosition(kMainPanelStart);
    parent->addChild(mainPanel_, 0);
    mainPanel_->run(act::sequence(act::wait(kEntryDelay),
                                  act::call([] { Audio::instance()->playEffect(kPanelSound); }),
                                  act::moveTo(kEntryMove, Vec2(kMainPanelEnd.x - mrXGap, kMainPanelEnd.y)),
                                  act::call([this] { categories_.show(1, kListScroll); })));

    sidePanel_ = Sprite::create(kSidePanelPicture);
    sidePanel_->setPosition(setup.sidePanelStart);
    parent->addChild(sidePanel_, 0);

    // The entry shows the category list once the panel is in.
    RowSpec list;
    list.count = setup.categories;
    list.vertical = true;
    list.viewSize = {kCategoryListWidth, kCategoryListHeight};
    list.viewX = kListPosition.x;
    list.viewY = kListPosition.y;
    list.innerLength = setup.categoryInnerHeight;
    list.first = setup.firstThumbY;
    // Thumbs run downwards from firstThumbY: the groom's six start at 630 and end at 630 - 5 * 115
    // = 55.
    list.step = -kThumbStep;
    list.across = kThumbX;
    list.picture = setup.mainThumbFormat;
    // The list is a single row, so its row number is dropped and the item number is the category.
    categories_.build(mainPanel_, {&list, 1}, [onThumb = std::move(onThumb)](int, int c) { onThumb(c); });
    lists_.build(sidePanel_, lists, std::move(onItem));
}

bool ItemPanels::choose(int category, const std::function<void()>& tapSound) {
    if (category < 1 || category > spec_.categories) return false;
    if (categories_.isChosen(1, category)) return false;
    tapSound();
    lists_.hideAll();
    categories_.choose(1, category, kQuickPulseHalf);
    // A choice made while the panel still moves for the one before replaces it, so only one list ever shows.
    sidePanel_->stopActions();
    // The target is absolute, so a panel stopped halfway carries on from where it is.
    sidePanel_->run(engine::act::sequence(
        engine::act::moveTo(kSideMove, Vec2(spec_.sidePanelEnd.x + mrXGap, spec_.sidePanelEnd.y)),
        engine::act::call([this, category] { lists_.show(category, kListScroll); })));
    return true;
}

}  // namespace dressup
