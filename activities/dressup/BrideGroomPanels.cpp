/*
 * Builds the main and side panels of a dress-up and switches between the item lists. build creates
 * the nodes and starts the main panel's entry; choose later slides the side panel in and shows the
 * wanted list when the move ends. choose reads the category count, end position and thumbs that
 * build stores, so build has to come first. No field holds the current category here: the thumb
 * with a running pulse marks it.
 */
#include "activities/dressup/BrideGroomPanels.h"

#include <cstdio>
#include <string>

#include "app/state/Layout.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "services/FeedbackEffects.h"

namespace dressup {

void ItemPanels::build(engine::Node* parent, const PanelSpec& setup, std::span<const RowSpec> lists,
                       engine::Widget::TouchCallback onThumb, ItemRows::TapHandler onItem) {
    using namespace engine;
    spec_ = setup;
    // One slot more than there are categories, so that a thumb is found by its category number;
    // slot 0 stays null.
    thumbs_.assign(setup.categories + 1, nullptr);

    mainPanel_ = Sprite::create(kMainPanelPicture);
    mainPanel_->setPosition(kMainPanelStart);
    parent->addChild(mainPanel_, 0);
    // The list appears after 0.6 s of delay and 0.7 s of movement, 1.3 s in all. The last
    // call-back uses categoryList_, which is assigned further down but well before the delay runs
    // out.
    mainPanel_->runAction(Sequence::create(
        Delay::create(kEntryDelay), CallBack::create([] { Audio::instance()->playEffect(kPanelSound); }),
        MoveTo::create(kEntryMove, Vec2(kMainPanelEnd.x - mrXGap, kMainPanelEnd.y)), CallBack::create([this] {
            categoryList_->setVisible(true);
            categoryList_->scrollToTop(kListScroll, true);
        })));

    sidePanel_ = Sprite::create(kSidePanelPicture);
    sidePanel_->setPosition(setup.sidePanelStart);
    parent->addChild(sidePanel_, 0);

    categoryList_ = ScrollView::create();
    categoryList_->setDirection(ScrollView::Direction::VERTICAL);
    categoryList_->setContentSize({kCategoryListWidth, kCategoryListHeight});
    categoryList_->setInnerContainerSize({kCategoryListWidth, setup.categoryInnerHeight});
    categoryList_->setScrollBarEnabled(false);
    categoryList_->setBounceEnabled(true);
    categoryList_->setPosition(kListPosition);
    // The entry shows it once the panel is in.
    categoryList_->setVisible(false);
    mainPanel_->addChild(categoryList_);
    // Starting at the bottom gives the entry's scrollToTop a distance to travel.
    categoryList_->jumpToBottom();
    char name[64];
    for (int c = 1; c <= setup.categories; ++c) {
        std::snprintf(name, sizeof name, setup.mainThumbFormat, c);
        Button* thumb = Button::create(name, "", "");
        thumb->setScale(1.f);
        thumb->setTag(c);
        thumb->setPressedActionEnabled(false);
        // Thumbs run downwards from firstThumbY: for the groom, thumb 1 sits at 630 and thumb 6 at
        // 630 - 5 * 115 = 55, inside the inner height of 700.
        thumb->setPosition(kThumbX, setup.firstThumbY - kThumbStep * static_cast<float>(c - 1));
        thumb->addTouchEventListener(onThumb);
        categoryList_->addChild(thumb);
        thumbs_[c] = thumb;
    }
    lists_.build(sidePanel_, lists, std::move(onItem));
}

bool ItemPanels::choose(int category, const std::function<void()>& tapSound) {
    if (category < 1 || category > spec_.categories) return false;
    // A running action on the thumb is the pulse of the current category, so a repeated tap is
    // refused before the sound. The loop below stops the other pulses, which keeps this test true
    // for one thumb at most.
    if (thumbs_[category]->runningActionCount() > 0) return false;
    tapSound();
    for (int c = 1; c <= spec_.categories; ++c) {
        thumbs_[c]->stopAllActions();
        thumbs_[c]->setScale(1.f);
    }
    lists_.hideAll();
    pulseForever(thumbs_[category], kQuickPulseHalf);
    // A choice made while the panel still moves for the one before replaces it, so only one list ever shows.
    sidePanel_->stopAllActions();
    // With the panel already in place the move covers no distance but still takes its 0.2 s, so
    // the new list shows after the same pause each time.
    sidePanel_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSideMove, Vec2(spec_.sidePanelEnd.x + mrXGap, spec_.sidePanelEnd.y)),
        engine::CallBack::create([this, category] { lists_.show(category, kListScroll); })));
    return true;
}

}  // namespace dressup
