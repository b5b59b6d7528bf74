#pragma once
// The item panels the bride and the groom are dressed from: the main panel with the category list, which
// slides in from the left as the scene starts, and the side panel with one item list per category, which
// slides in from the right at the first category choice. Even items carry a lock badge while their
// category's lock key reads false.
#include <functional>
#include <string>
#include <vector>

#include "activities/dressup/BrideGroomData.h"
#include "engine/Widget.h"

namespace engine {
class Button;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

namespace dressup {

class ItemPanels {
public:
    using Callback = engine::Widget::TouchCallback;

    // Builds both panels on `parent` and starts the main panel's entry. `lists` has one entry per category.
    void build(engine::Node* parent, const PanelSpec& spec, const ItemListSpec* lists, Callback onThumb,
               Callback onItem);

    // Makes `category` the one whose list shows (the thumb pulses, the side panel comes in); false when it
    // already was, so nothing at all happens. `tapSound` runs before anything moves.
    bool choose(int category, const std::function<void()>& tapSound);

    // The item a sender (an item button or its badge) stands for in `category`'s list, or 0 when the sender
    // belongs to another list.
    int itemOf(int category, engine::RefCounted* sender) const;
    bool isPulsing(int category, int item) const;
    bool isLocked(int category, int item) const;
    // Stops every item of the list and lets `item` pulse.
    void pulseItem(int category, int item);
    // The category's lock key, formatted.
    std::string lockKey(int category) const;
    // The reward: stores the unlock and hides every badge of the list.
    void unlock(int category);

    engine::Sprite* mainPanel() const { return mainPanel_; }
    engine::Sprite* sidePanel() const { return sidePanel_; }
    engine::ScrollView* categoryList() const { return categoryList_; }
    engine::Button* thumb(int category) const { return thumbs_[category]; }
    engine::ScrollView* itemList(int category) const { return lists_[category]; }
    engine::Button* item(int category, int item) const { return items_[category][item]; }
    engine::Button* badge(int category, int item) const { return badges_[category][item]; }
    int categories() const { return spec_.categories; }
    int itemCount(int category) const { return static_cast<int>(items_[category].size()) - 1; }

private:
    void addItemList(int category, const ItemListSpec& list, const Callback& onItem);

    PanelSpec spec_{};
    engine::Sprite* mainPanel_ = nullptr;
    engine::Sprite* sidePanel_ = nullptr;
    engine::ScrollView* categoryList_ = nullptr;
    // Indexed from 1: thumbs and lists by category, items and badges by category and item.
    std::vector<engine::Button*> thumbs_;
    std::vector<engine::ScrollView*> lists_;
    std::vector<std::vector<engine::Button*>> items_;
    std::vector<std::vector<engine::Button*>> badges_;
};

}  // namespace dressup
