#pragma once
// The item panels the bride and the groom are dressed from: the main panel with the category list, which
// slides in from the left as the scene starts, and the side panel with one item list per category (the
// shared item rows, lock badges included), which slides in from the right at the first category choice.
#include <functional>
#include <span>
#include <vector>

#include "activities/dressup/BrideGroomData.h"
#include "engine/Check.h"
#include "engine/Widget.h"
#include "screens/ItemRows.h"

namespace engine {
class Button;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

namespace dressup {

class ItemPanels {
public:
    // Builds both panels on `parent` and starts the main panel's entry; list c of `lists` is category c's.
    // Keep the panels where they are built: the buttons' call-backs point at them.
    void build(engine::Node* parent, const PanelSpec& setup, std::span<const RowSpec> lists,
               std::function<void(int category)> onThumb, ItemRows::TapHandler onItem);

    // Makes `category` the one whose list shows (its thumb pulses, the side panel comes in); false when it
    // already was, and then nothing at all happens. `tapSound` runs before anything moves.
    bool choose(int category, const std::function<void()>& tapSound);

    ItemRows& lists() { return lists_; }
    const ItemRows& lists() const { return lists_; }
    engine::Sprite* mainPanel() const { return mainPanel_; }
    engine::Sprite* sidePanel() const { return sidePanel_; }
    engine::ScrollView* categoryList() const { return categories_.view(1); }
    engine::Button* thumb(int category) const { return categories_.item(1, category); }
    int categories() const { return spec_.categories; }

private:
    PanelSpec spec_{};
    engine::Sprite* mainPanel_ = nullptr;
    engine::Sprite* sidePanel_ = nullptr;
    ItemRows categories_;  // one row: the category list
    ItemRows lists_;
};

}  // namespace dressup
