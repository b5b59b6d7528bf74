// The shared item rows: layout from the table, locks from the stored keys, taps reported with row and item,
// the unlock through the frame's rewarded video, and the chosen item's pulse.
#include <gtest/gtest.h>

#include <vector>

#include "engine/SettingsStore.h"
#include "screens/ActivityScene.h"
#include "screens/ItemRows.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using engine::Vec2;
using screenstest::ScreenWorld;

// Places that are not evenly spaced, as the hairstyle choice has them.
constexpr Vec2 kPlaces[] = {{164.f, 708.f}, {487.f, 708.f}, {168.f, 342.f}};

// clang-format off
// count, vertical, view size, view x, y, x gap, inner length, first, step, across, picture, scale, rotation,
// decorations, badge offset, lock key, key number
const RowSpec kRows[] = {
    // a makeup eyelash row
    {12, false, {1200.f, 400.f}, 80.f, 50.f, -1.f, 3130.f, 138.f, 208.f, 260.f, "Item3_%d.png", 1.f, 0.f,
     {{"Item3_1_%d.png", {5.f, 0.f}, -1}}, {0.f, 0.f}, "MakeupLockedItem%d", 3},
    // a hair accessory list
    {10, true, {260.f, 550.f}, 0.f, 50.f, 0.f, 1300.f, 1230.f, -130.f, 100.f, "Hair2_%d.png", 0.9f, -90.f,
     {}, {0.f, 20.f}, "HairstyleLockedItem%d", 2},
    // an earring row: one box picture, two pictures of the item on it
    {10, false, {1200.f, 370.f}, 80.f, 50.f, -1.f, 2650.f, 145.f, 205.f, 230.f, "EarringBox.png", 1.f, 0.f,
     {{"Item7_%d.png", {-36.f, 26.f}, 0}, {"Item7_%d.png", {36.f, 26.f}, 0}}, {0.f, 0.f}, "MakeupLockedItem%d", 7},
    // a list without locks
    {4, true, {200.f, 470.f}, 0.f, 50.f, 0.f, 930.f, 860.f, -115.f, 94.f, "Thumb%d.png", 1.f, 0.f,
     {}, {0.f, 0.f}, nullptr, 0},
    // a category list, each thumb on a box
    {.count = 3, .vertical = true, .viewSize = {200.f, 540.f}, .viewY = 50.f, .innerLength = 1200.f, .first = 1140.f,
     .step = -105.f, .across = 88.f, .picture = "Thumb%d.png", .box = "EarringBox.png"},
    // a choice at places of its own, moved right by the side gap as its view is moved left
    {.count = 3, .viewSize = {2200.f, 1500.f}, .viewXGap = -1.f, .innerLength = 2930.f, .picture = "Thumb%d.png",
     .positions = kPlaces, .itemXGap = 1.f},
};
// clang-format on

// An activity holding the rows: a tap on a locked item offers the video, any other tap is recorded.
class RowsActivity : public ActivityScene {
public:
    static RowsActivity* create() { return engine::make<RowsActivity>(); }
    bool init() override {
        if (!beginFrame({})) return false;
        rows.build(this, kRows, [this](int row, int item) {
            if (rows.isLocked(row, item)) {
                offerRewardedUnlock(rows.unlocker(row));
                return;
            }
            taps.push_back({row, item});
        });
        endFrame();
        return true;
    }
    ItemRows rows;
    std::vector<std::pair<int, int>> taps;
};

engine::Scene* sceneHolding(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

class ItemRowsTest : public ScreenWorld {
protected:
    void writeExtraAssets(const worldtest::fs::path& dir) override {
        for (int n = 1; n <= 12; ++n) {
            for (const char* pattern :
                 {"Item3_%d.png", "Item3_1_%d.png", "Hair2_%d.png", "Item7_%d.png", "Thumb%d.png"}) {
                char name[40];
                std::snprintf(name, sizeof name, pattern, n);
                worldtest::writeSolidPng(dir / name, 150, 120, 0xff406080u);
            }
        }
        worldtest::writeSolidPng(dir / "EarringBox.png", 170, 170, 0xff804060u);
        worldtest::writeSolidPng(dir / "VideoBtn.png", 60, 50, 0xffc04040u);
    }
    RowsActivity* start() {
        auto* activity = RowsActivity::create();
        if (running()) {
            engine::SceneManager::instance()->replaceScene(sceneHolding(activity));
        } else {
            run(sceneHolding(activity));
        }
        frames(1);
        return activity;
    }
    // Lock keys as the first run seeds them: stored floats.
    void seedLocks() {
        for (const std::string& key : zumbara::lockKeys()) setUDfloat(key, 0.f);
    }
};

TEST_F(ItemRowsTest, RowsAreLaidOutFromTheTable) {
    const RowsActivity* a = start();
    const ItemRows& rows = a->rows;
    ASSERT_EQ(rows.rowCount(), 6);
    struct Case {
        int row, item;
        Vec2 position;
        float scale, rotation;
    };
    const Case cases[] = {
        {1, 1, {138.f, 260.f}, 1.f, 0.f},
        {1, 12, {138.f + 208.f * 11, 260.f}, 1.f, 0.f},
        {2, 1, {100.f, 1230.f}, 0.9f, -90.f},
        {2, 10, {100.f, 1230.f - 130.f * 9}, 0.9f, -90.f},
        {4, 4, {94.f, 860.f - 115.f * 3}, 1.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " item " << c.item);
        const engine::Button* b = rows.item(c.row, c.item);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getTag(), c.item);
        EXPECT_FLOAT_EQ(b->getPositionX(), c.position.x);
        EXPECT_FLOAT_EQ(b->getPositionY(), c.position.y);
        EXPECT_FLOAT_EQ(b->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(b->getRotation(), c.rotation);
        EXPECT_FALSE(b->hasPressEffect());
        EXPECT_EQ(rows.badge(c.row, c.item)->getTag(), c.item);
    }
    EXPECT_EQ(rows.item(1, 13), nullptr);
    EXPECT_EQ(rows.item(7, 1), nullptr);

    // Views: size, position with the side gap, inner size, hidden at their resting edge.
    EXPECT_FLOAT_EQ(rows.view(1)->getPositionX(), 80.f - mrXGap);
    EXPECT_FLOAT_EQ(rows.view(1)->size().height, 400.f);
    EXPECT_FLOAT_EQ(rows.view(1)->scrolledSize().width, 3130.f);
    EXPECT_FLOAT_EQ(rows.view(2)->scrolledSize().height, 1300.f);
    for (int row = 1; row <= 6; ++row) EXPECT_FALSE(rows.view(row)->isVisible()) << row;
    EXPECT_FLOAT_EQ(rows.view(1)->getScrolledPercentHorizontal(), 100.f);
    EXPECT_FLOAT_EQ(rows.view(2)->getScrolledPercentVertical(), 100.f);

    // Pictures on the buttons sit at their offsets from the centre; the badge at its own offset.
    const engine::Button* eyelash = rows.item(1, 5);
    std::vector<const engine::Sprite*> extras;
    for (const engine::Node* child : eyelash->getChildren()) {
        if (auto* s = dynamic_cast<const engine::Sprite*>(child); s && s->depth() == -1) extras.push_back(s);
    }
    ASSERT_EQ(extras.size(), 1u);
    EXPECT_FLOAT_EQ(extras[0]->getPositionX(), 75.f + 5.f);
    EXPECT_FLOAT_EQ(extras[0]->getPositionY(), 60.f);
    EXPECT_FLOAT_EQ(rows.badge(2, 3)->getPositionY(), 60.f + 20.f);
    EXPECT_FLOAT_EQ(rows.badge(3, 3)->getPositionX(), 85.f);
    int earringPictures = 0;
    for (const engine::Node* child : rows.item(3, 2)->getChildren()) {
        if (child->getPositionY() == 85.f + 26.f) ++earringPictures;
    }
    EXPECT_EQ(earringPictures, 2);
}

TEST_F(ItemRowsTest, ItemsStandAtTheirOwnPlacesOrOnTheirBoxes) {
    mrXGap = 30.f;
    RowsActivity* a = start();
    const ItemRows& rows = a->rows;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const engine::Button* placed = rows.item(6, n);
        EXPECT_EQ(placed->getParent(), rows.view(6)->scrolledLayer());
        EXPECT_FLOAT_EQ(placed->getPositionX(), kPlaces[n - 1].x + 30.f);
        EXPECT_FLOAT_EQ(placed->getPositionY(), kPlaces[n - 1].y);

        const engine::Button* thumb = rows.item(5, n);
        const auto* box = dynamic_cast<const engine::Button*>(thumb->getParent());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent(), rows.view(5)->scrolledLayer());
        EXPECT_FLOAT_EQ(box->getPositionX(), 88.f);
        EXPECT_FLOAT_EQ(box->getPositionY(), 1140.f - 105.f * static_cast<float>(n - 1));
        EXPECT_EQ(thumb->getPosition(), Vec2(85.f, 85.f));
        EXPECT_EQ(thumb->getTag(), n);
    }

    // The thumb hears its release; its box, where the thumb does not cover it, hears nothing.
    a->rows.show(5, 1.f);
    seconds(1.1);
    tapNode(rows.item(5, 2));
    EXPECT_EQ(a->taps, (std::vector<std::pair<int, int>>{{5, 2}}));
    a->taps.clear();
    tap(rows.item(5, 2)->getParent()->toWorld({4.f, 4.f}));
    EXPECT_TRUE(a->taps.empty());
}

TEST_F(ItemRowsTest, EvenItemsAreLockedWhileTheKeyReadsFalse) {
    seedLocks();
    setUDfloat("HairstyleLockedItem2", 1.f);  // unlocked in an earlier visit
    const RowsActivity* a = start();
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(a->rows.isLocked(1, n), n % 2 == 0) << n;
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(a->rows.isLocked(2, n)) << n;
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(a->rows.isLocked(3, n), n % 2 == 0) << n;
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(a->rows.isLocked(4, n)) << n;
}

TEST_F(ItemRowsTest, TapsReportRowAndItemOnReleaseOnlyAndOnlyFromTheRowOnShow) {
    RowsActivity* a = start();
    a->rows.show(1, 1.5f);
    seconds(1.6);
    EXPECT_FLOAT_EQ(a->rows.view(1)->getScrolledPercentHorizontal(), 0.f);
    // A button hears the release; the press alone reports nothing.
    const engine::Button* item3 = a->rows.item(1, 3);
    const Vec2 centre = item3->toWorld({75.f, 60.f});
    touchDown(centre);
    EXPECT_TRUE(a->taps.empty());
    touchUp(centre);
    EXPECT_EQ(a->taps, (std::vector<std::pair<int, int>>{{1, 3}}));
    // Rows that are hidden hear nothing: item 1 of the earring row lies under the same point.
    a->taps.clear();
    tapNode(a->rows.item(1, 1));
    EXPECT_EQ(a->taps, (std::vector<std::pair<int, int>>{{1, 1}}));

    a->rows.hideAll();
    a->taps.clear();
    tap(centre);
    EXPECT_TRUE(a->taps.empty());
    EXPECT_FLOAT_EQ(a->rows.view(1)->getScrolledPercentHorizontal(), 100.f);
}

TEST_F(ItemRowsTest, OneVideoUnlocksTheWholeRowNowAndInLaterVisits) {
    seedLocks();
    ads.ready["rewarded"] = true;
    RowsActivity* a = start();
    a->rows.show(1, 0.f);
    frames(2);
    tapNode(a->rows.badge(1, 2));
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "Get for free");
    EXPECT_TRUE(a->taps.empty());
    dialogs.answerPositive();
    frames(1);
    EXPECT_TRUE(a->rows.isLocked(1, 2));  // nothing before the reward
    ads.listener->onAdReward("rewarded", "reward_video", 1.0);
    ads.listener->onAdDidDismiss("rewarded");
    frames(1);
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(a->rows.isLocked(1, n)) << n;
    EXPECT_TRUE(a->rows.isLocked(3, 2));  // the other category keeps its locks
    tapNode(a->rows.item(1, 2));
    EXPECT_EQ(a->taps, (std::vector<std::pair<int, int>>{{1, 2}}));

    // Stored as a float and flushed: a fresh load of the file sees it.
    engine::SettingsStore::destroyInstance();
    EXPECT_FLOAT_EQ(getUDfloat("MakeupLockedItem3"), 1.f);
    EXPECT_FLOAT_EQ(getUDfloat("MakeupLockedItem7"), 0.f);
    const RowsActivity* again = start();
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(again->rows.isLocked(1, n)) << n;
    EXPECT_TRUE(again->rows.isLocked(3, 2));
}

TEST_F(ItemRowsTest, NoDialogAnswerOrNoVideoLeavesTheRowLocked) {
    seedLocks();
    RowsActivity* a = start();
    a->rows.show(1, 0.f);
    frames(2);
    tapNode(a->rows.badge(1, 2));
    dialogs.answerNegative();
    tapNode(a->rows.badge(1, 2));
    dialogs.answerPositive();  // no video ready
    isVideoWatch = true;
    frames(2);
    EXPECT_TRUE(a->rows.isLocked(1, 2));
    EXPECT_FLOAT_EQ(getUDfloat("MakeupLockedItem3"), 0.f);
}

TEST_F(ItemRowsTest, ChoosingPulsesOneItemAndPutsTheOthersBackToTheirScale) {
    RowsActivity* a = start();
    ItemRows& rows = a->rows;
    rows.choose(2, 3, 0.2f);
    EXPECT_TRUE(rows.isChosen(2, 3));
    seconds(0.1);
    rows.choose(2, 5, 0.2f);
    EXPECT_FALSE(rows.isChosen(2, 3));
    EXPECT_FLOAT_EQ(rows.item(2, 3)->getScaleX(), 0.9f);
    EXPECT_TRUE(rows.isChosen(2, 5));
    seconds(0.2);
    EXPECT_NEAR(rows.item(2, 5)->getScaleX(), 0.85f, 0.01f);
    rows.resetRow(2);
    EXPECT_FALSE(rows.isChosen(2, 5));
    EXPECT_FLOAT_EQ(rows.item(2, 5)->getScaleX(), 0.9f);
}

}  // namespace
