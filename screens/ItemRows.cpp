/*
 * Turns a table of row specs into scroll views full of item buttons, then answers questions about
 * them by row and item number. The build step creates the views, buttons and badges and sends taps
 * on both to one handler. Afterwards the widgets themselves hold the state: a visible badge means
 * locked and a running action means chosen, so no separate flags need keeping in step. The stored
 * lock key outlives the rows and decides which badges show when they are built or refreshed.
 */
#include "screens/ItemRows.h"

#include <cstdio>

#include "engine/Sprite.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace {

// The pattern may hold at most one "%d"; without one, the number is ignored and the text comes
// back as it is. Results longer than 127 characters are cut off.
std::string numbered(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

engine::Vec2 centreOf(const engine::Node* node) {
    return {node->size().width * 0.5f, node->size().height * 0.5f};
}

}  // namespace

void ItemRows::build(engine::Node* parent, std::span<const RowSpec> rows, TapHandler onTap) {
    using namespace engine;
    onTap_ = std::move(onTap);
    rows_.clear();
    rows_.reserve(rows.size());
    for (const RowSpec& setup : rows) {
        // Taken before the row is appended, so the first row gets 1, and captured by value in the
        // tap handler below.
        const int rowNumber = static_cast<int>(rows_.size()) + 1;
        Row& row = rows_.emplace_back();
        row.setup = setup;

        ScrollView* view = ScrollView::create();
        view->setDirection(setup.vertical ? ScrollView::Direction::VERTICAL
                                          : ScrollView::Direction::HORIZONTAL);
        view->setSize(setup.viewSize);
        view->setScrolledSize(setup.vertical ? Size(setup.viewSize.width, setup.innerLength)
                                             : Size(setup.innerLength, 0.f));
        view->setScrollBarEnabled(false);
        view->setBounceEnabled(true);
        view->setPosition(setup.viewX + setup.viewXGap * mrXGap, setup.viewY);
        parent->addChild(view);
        row.view = view;

        // Captures this, so the ItemRows object must stay alive and at the same address for as
        // long as its buttons can be tapped.
        const auto report = [this, rowNumber](RefCounted* sender, engine::TapPhase type) {
            if (type != engine::TapPhase::Ended || !onTap_) return;
            onTap_(rowNumber, static_cast<Node*>(sender)->getTag());
        };
        for (int n = 1; n <= setup.count; ++n) {
            // With first 100 and step 150, item 3 lands at 100 + 150 * 2 = 400.
            const float along = setup.first + setup.step * static_cast<float>(n - 1);
            Vec2 at = setup.positions
                          ? setup.positions[n - 1]
                          : (setup.vertical ? Vec2(setup.across, along) : Vec2(along, setup.across));
            at.x += setup.itemXGap * mrXGap;
            Node* holder = view;
            if (setup.box) {
                Button* box = Button::create(setup.box);
                box->setPosition(at);
                box->setPressEffect(false);
                view->addChild(box);
                holder = box;
                // The button is now a child of the box, so its position is in the box's space: a
                // 200 by 100 box gives (100, 50). The x gap has already moved the box.
                at = centreOf(box);
            }
            Button* button = Button::create(numbered(setup.picture, n));
            button->setPosition(at);
            button->setTag(n);
            button->setScale(setup.scale);
            button->setRotation(setup.rotation);
            button->setPressEffect(false);
            button->onTap(report);
            holder->addChild(button);
            for (const ItemDecoration& d : setup.decorations) {
                if (!d.picture) break;
                Sprite* picture = Sprite::create(numbered(d.picture, n));
                picture->setPosition(centreOf(button) + d.offset);
                button->addChild(picture, d.z);
            }
            // Every item gets a badge, even in a row without locks, so items and badges share one
            // index. It carries the item's tag and handler, so a tap on either reports the same
            // pair.
            Button* badge = Button::create("VideoBtn.png");
            badge->setPosition(centreOf(button) + setup.badgeOffset);
            badge->setTag(n);
            badge->setPressEffect(false);
            badge->onTap(report);
            badge->setVisible(false);
            button->addChild(badge);
            row.items.push_back(button);
            row.badges.push_back(badge);
        }
        // Needs all of the row's badges in place, since it looks up each one from 1 to count.
        refreshLocks(rowNumber);
    }
    hideAll();
}

// Maps row 1 to index 0; row 0 or one past the last gives nullptr, which the callers turn into an
// empty answer or no action.
const ItemRows::Row* ItemRows::find(int row) const {
    if (row < 1 || row > rowCount()) return nullptr;
    return &rows_[static_cast<size_t>(row - 1)];
}

int ItemRows::itemCount(int row) const {
    const Row* r = find(row);
    return r ? r->setup.count : 0;
}

engine::ScrollView* ItemRows::view(int row) const {
    const Row* r = find(row);
    return r ? r->view : nullptr;
}

engine::Button* ItemRows::item(int row, int n) const {
    const Row* r = find(row);
    if (!r || n < 1 || n > r->setup.count) return nullptr;
    return r->items[static_cast<size_t>(n - 1)];
}

engine::Button* ItemRows::badge(int row, int n) const {
    const Row* r = find(row);
    if (!r || n < 1 || n > r->setup.count) return nullptr;
    return r->badges[static_cast<size_t>(n - 1)];
}

// Parking each view at its far edge gives the next show a distance to scroll back over.
void ItemRows::hideAll() {
    for (Row& row : rows_) {
        if (row.setup.vertical) {
            row.view->snapToBottom();
        } else {
            row.view->snapToRight();
        }
        row.view->setVisible(false);
    }
}

// Leaves other rows as they are; a caller wanting just one on screen calls hideAll first.
void ItemRows::show(int row, float seconds) {
    engine::ScrollView* v = view(row);
    if (!v) return;
    v->setVisible(true);
    if (find(row)->setup.vertical) {
        v->scrollToTop(seconds, true);
    } else {
        v->scrollToLeft(seconds, true);
    }
}

std::string ItemRows::lockKey(const RowSpec& setup) const {
    return setup.lockKey ? numbered(setup.lockKey, setup.lockNumber) : std::string();
}

bool ItemRows::isLocked(int row, int n) const {
    const engine::Button* b = badge(row, n);
    return b && b->isVisible();
}

void ItemRows::refreshLocks(int row) {
    const Row* r = find(row);
    if (!r) return;
    // While the key reads false, a row of five shows badges on items 2 and 4 and leaves 1, 3 and 5
    // open.
    const bool locks = r->setup.lockKey && !getUDbool(lockKey(r->setup));
    for (int n = 1; n <= r->setup.count; ++n) badge(row, n)->setVisible(locks && n % 2 == 0);
}

std::function<void()> ItemRows::unlocker(int row) {
    return [this, row] { unlock(row); };
}

void ItemRows::unlock(int row) {
    const Row* r = find(row);
    if (!r || !r->setup.lockKey) return;
    // Stored as a float and read back as a bool, like every lock key; each write is flushed.
    setUDfloat(lockKey(r->setup), 1.f);
    for (engine::Button* b : r->badges) b->setVisible(false);
}

// Any running action counts, so an item button must run no animation other than the choice pulse.
bool ItemRows::isChosen(int row, int n) const {
    const engine::Button* b = item(row, n);
    return b && b->runningActionCount() > 0;
}

void ItemRows::resetRow(int row) {
    const Row* r = find(row);
    if (!r) return;
    for (engine::Button* b : r->items) {
        b->stopActions();
        // A pulse stopped midway leaves the button at an in-between size.
        b->setScale(r->setup.scale);
    }
}

// The reset includes the item itself, so choosing it again restarts one pulse from the table scale
// instead of stacking a second. An invalid item number keeps the current choice.
void ItemRows::choose(int row, int n, float half) {
    engine::Button* b = item(row, n);
    if (!b) return;
    resetRow(row);
    pulseForever(b, half);
}
