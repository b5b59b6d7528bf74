#include "activities/dressup/BrideGroomPanels.h"

#include <cstdio>

#include "app/state/GameState.h"
#include "app/state/Layout.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "services/FeedbackEffects.h"

namespace dressup {
namespace {

std::string format(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

engine::Button* addButton(engine::Node* parent, const std::string& picture, int tag, const Vec2& position,
                          const ItemPanels::Callback& callback) {
    engine::Button* button = engine::Button::create(picture, "", "");
    button->setScale(1.f);
    button->setTag(tag);
    button->setPressedActionEnabled(false);
    button->setPosition(position);
    button->addTouchEventListener(callback);
    parent->addChild(button);
    return button;
}

engine::ScrollView* addList(engine::Node* parent, float width, float height, float innerHeight) {
    engine::ScrollView* list = engine::ScrollView::create();
    list->setDirection(engine::ScrollView::Direction::VERTICAL);
    list->setContentSize({width, height});
    list->setInnerContainerSize({width, innerHeight});
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    list->setPosition(kListPosition);
    list->setVisible(false);
    parent->addChild(list);
    list->jumpToBottom();
    return list;
}

}  // namespace

void ItemPanels::build(engine::Node* parent, const PanelSpec& spec, const ItemListSpec* lists,
                       Callback onThumb, Callback onItem) {
    using namespace engine;
    spec_ = spec;
    const int count = spec.categories;
    thumbs_.assign(count + 1, nullptr);
    lists_.assign(count + 1, nullptr);
    items_.assign(count + 1, {});
    badges_.assign(count + 1, {});

    mainPanel_ = Sprite::create(kMainPanelPicture);
    mainPanel_->setPosition(kMainPanelStart);
    parent->addChild(mainPanel_, 0);
    mainPanel_->runAction(Sequence::create(
        Delay::create(kEntryDelay), CallBack::create([] { Audio::instance()->playEffect(kPanelSound); }),
        MoveTo::create(kEntryMove, Vec2(kMainPanelEnd.x - mrXGap, kMainPanelEnd.y)), CallBack::create([this] {
            categoryList_->setVisible(true);
            categoryList_->scrollToTop(kListScroll, true);
        })));

    sidePanel_ = Sprite::create(kSidePanelPicture);
    sidePanel_->setPosition(spec.sidePanelStart);
    parent->addChild(sidePanel_, 0);

    categoryList_ = addList(mainPanel_, kCategoryListWidth, kCategoryListHeight, spec.categoryInnerHeight);
    for (int c = 1; c <= count; ++c) {
        const Vec2 at(kThumbX, spec.firstThumbY - kThumbStep * static_cast<float>(c - 1));
        thumbs_[c] = addButton(categoryList_, format(spec.mainThumbFormat, c), c, at, onThumb);
        addItemList(c, lists[c - 1], onItem);
    }
}

void ItemPanels::addItemList(int category, const ItemListSpec& list, const Callback& onItem) {
    lists_[category] = addList(sidePanel_, kItemListWidth, kItemListHeight, list.innerHeight);
    items_[category].assign(list.items + 1, nullptr);
    badges_[category].assign(list.items + 1, nullptr);
    const bool unlocked = getUDbool(lockKey(category));
    for (int n = 1; n <= list.items; ++n) {
        const Vec2 at(kItemX, list.firstY - list.step * static_cast<float>(n - 1));
        engine::Button* item = addButton(lists_[category], format(list.thumbFormat, n), n, at, onItem);
        const engine::Size size = item->getContentSize();
        engine::Button* badge =
            addButton(item, kLockBadgePicture, n, Vec2(size.width * 0.5f, size.height * 0.5f), onItem);
        badge->setVisible(false);
        // Odd items are always free; even ones wait for the category's rewarded video.
        if (n % 2 == 0 && !unlocked) badge->setVisible(true);
        items_[category][n] = item;
        badges_[category][n] = badge;
    }
}

bool ItemPanels::choose(int category, const std::function<void()>& tapSound) {
    if (category < 1 || category > spec_.categories) return false;
    if (thumbs_[category]->runningActionCount() > 0) return false;
    tapSound();
    for (int c = 1; c <= spec_.categories; ++c) {
        thumbs_[c]->stopAllActions();
        thumbs_[c]->setScale(1.f);
        lists_[c]->jumpToBottom();
        lists_[c]->setVisible(false);
    }
    pulseForever(thumbs_[category], kQuickPulseHalf);
    // A choice made while the panel still moves for the one before replaces it, so only one list ever shows.
    sidePanel_->stopAllActions();
    engine::ScrollView* list = lists_[category];
    sidePanel_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSideMove, Vec2(spec_.sidePanelEnd.x + mrXGap, spec_.sidePanelEnd.y)),
        engine::CallBack::create([list] {
            list->setVisible(true);
            list->scrollToTop(kListScroll, true);
        })));
    return true;
}

int ItemPanels::itemOf(int category, engine::RefCounted* sender) const {
    if (category < 1 || category > spec_.categories) return 0;
    const int count = itemCount(category);
    for (int n = 1; n <= count; ++n) {
        if (sender == items_[category][n] || sender == badges_[category][n]) return n;
    }
    return 0;
}

bool ItemPanels::isPulsing(int category, int item) const {
    return items_[category][item]->runningActionCount() > 0;
}

bool ItemPanels::isLocked(int category, int item) const {
    return badges_[category][item]->isVisible();
}

void ItemPanels::pulseItem(int category, int item) {
    const int count = itemCount(category);
    for (int n = 1; n <= count; ++n) {
        items_[category][n]->stopAllActions();
        items_[category][n]->setScale(1.f);
    }
    pulseForever(items_[category][item], kQuickPulseHalf);
}

std::string ItemPanels::lockKey(int category) const {
    return format(spec_.lockKeyFormat, category);
}

void ItemPanels::unlock(int category) {
    setUDfloat(lockKey(category), 1.f);
    const int count = itemCount(category);
    for (int n = 1; n <= count; ++n) badges_[category][n]->setVisible(false);
}

}  // namespace dressup
