#pragma once
// Rows of item buttons in scroll views, one row per category, with the lock badges of the rewarded-video
// unlock. Every list of tagged buttons in a scroll view is built from a table of RowSpec: the makeup rows and
// its category list, the dress-up item and category lists, the decoration strips, the hair accessory lists
// and the hairstyle choice. The scene keeps its own order of tests on a tap and asks the rows about locks and
// pulses.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/ScrollView.h"

// A picture drawn on an item button, at an offset from the button's centre in the button's own space.
struct ItemDecoration {
    const char* picture = nullptr;  // "%d" is the item number; nullptr ends the list
    engine::Vec2 offset;
    int z = 0;
};

// One row (or list) of items. Horizontal rows place item n at (first + step * (n - 1), across); vertical
// lists at (across, first + step * (n - 1)); a row with positions at positions[n - 1].
struct RowSpec {
    int count = 0;
    bool vertical = false;
    engine::Size viewSize{};
    // The view's position in its parent: (viewX + viewXGap * mrXGap, viewY).
    float viewX = 0.f, viewY = 0.f, viewXGap = 0.f;
    // Along the scroll direction; the other side of the scrolled layer is the view's own.
    float innerLength = 0.f;
    float first = 0.f, step = 0.f, across = 0.f;
    const char* picture = nullptr;  // the button's normal image; "%d" is the item number
    float scale = 1.f;
    float rotation = 0.f;
    ItemDecoration decorations[2] = {};
    // The badge "VideoBtn.png" at this offset from the button's centre.
    engine::Vec2 badgeOffset{};
    // The lock key (its "%d" is lockNumber), read as a bool: false locks the even items. nullptr: no locks.
    const char* lockKey = nullptr;
    int lockNumber = 0;
    // Item n's place when the places are not evenly spaced (count of them), in place of first and step.
    const engine::Vec2* positions = nullptr;
    // Every item's x is moved by itemXGap * mrXGap.
    float itemXGap = 0.f;
    // Each item sits at the centre of a plain button of this picture, placed where the item would be; the
    // box answers no tap.
    const char* box = nullptr;
};

class ItemRows {
public:
    // (row, item): rows are numbered from 1 in table order, items from 1. Called on the release of an item
    // button or of its badge, locked or not; the scene decides what a tap does.
    using TapHandler = std::function<void(int row, int item)>;

    // Builds every row under `parent` (each hidden and at its resting edge), with the badges as the stored
    // lock keys say now. A new visit builds new rows, so it reads the keys again.
    void build(engine::Node* parent, std::span<const RowSpec> rows, TapHandler onTap);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int itemCount(int row) const;
    engine::ScrollView* view(int row) const;
    engine::Button* item(int row, int item) const;
    engine::Button* badge(int row, int item) const;

    // Every row hidden and back at its resting edge (right end / bottom) at once.
    void hideAll();
    // Row shown and scrolled to its start (left end / top) in `seconds`.
    void show(int row, float seconds);

    // A visible badge is a locked item.
    bool isLocked(int row, int item) const;
    // Reads the row's lock key again and shows or hides its badges.
    void refreshLocks(int row);
    // The unlock to hand to the frame's rewarded video: stores 1.0 under the row's key (flushed) and hides
    // all of its badges.
    std::function<void()> unlocker(int row);
    void unlock(int row);

    // The chosen item of a row pulses; a pulsing item counts as chosen.
    bool isChosen(int row, int item) const;
    // Stops every item of the row and puts it back to its table scale.
    void resetRow(int row);
    // resetRow, then item pulses forever with `half` seconds each way.
    void choose(int row, int item, float half);

private:
    struct Row {
        RowSpec setup;
        engine::ScrollView* view = nullptr;
        std::vector<engine::Button*> items, badges;
    };
    const Row* find(int row) const;
    std::string lockKey(const RowSpec& setup) const;

    std::vector<Row> rows_;
    TapHandler onTap_;
};
