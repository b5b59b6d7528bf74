// The bride dress-up's scene: creation (no banner, increaseLevel, the stored look on her head), the panels
// and their entry, category choices, item taps per category, and the touch-up line.
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "tests/activities/BrideGroomTestSupport.h"

namespace dressuptest {
namespace {

using namespace dressup;

class BrideScene : public DressupWorld<GirlDressup> {
protected:
    void SetUp() override {
        DressupWorld::SetUp();
        setUDint("levelNum9", 1);
        WhichLevel = 9;
    }
};

TEST_F(BrideScene, CreationKeepsTheBannerAndCountsTheLevelAsPlayed) {
    start(false);
    EXPECT_EQ(ads.shown("top_banner"), 0u) << "the banner of the scene before stays as it is";
    EXPECT_EQ(getUDint("Complete9"), 1);
    EXPECT_EQ(scene->getLogCounter(), 1);
    EXPECT_EQ(scene->getCurrentCategory(), 0);
    // Next and share are on show and usable from the start.
    EXPECT_TRUE(scene->getNextSprite()->isVisible());
    EXPECT_TRUE(scene->getShareSprite()->isVisible());
    EXPECT_EQ(scene->getNextSprite()->getPosition(), Vec2(587 + mrXGap, 973));
    EXPECT_EQ(scene->getShareSprite()->getPosition(), Vec2(169 - mrXGap, 973));
}

// The head layer is the makeup face at 30 %: its point (x, y) shows at (303 + 0.3 (x - 320), 841 + 0.3 (y -
// 568)), above the neck and the dress.
TEST_F(BrideScene, TheHeadIsTheMakeupFaceDrawnSmallAboveTheNeck) {
    start(false);
    engine::Layer* head = scene->getHeadLayer();
    for (const Vec2 p : {Vec2(320, 568), Vec2(0, 0), Vec2(486, 526)}) {
        const Vec2 shown = scene->toLocal(head->toWorld(p));
        EXPECT_NEAR(shown.x, 303 + 0.3f * (p.x - 320), 0.01f);
        EXPECT_NEAR(shown.y, 841 + 0.3f * (p.y - 568), 0.01f);
    }
    EXPECT_GT(head->depth(), scene->getNeck()->depth());
    EXPECT_GT(head->depth(), scene->getDress()->depth());
    EXPECT_EQ(scene->getRightEarring()->getParent(), head);
    EXPECT_EQ(scene->getLookSprite(7)->getPosition(), Vec2(159, 523));
    EXPECT_EQ(scene->getRightEarring()->getPosition(), Vec2(486, 526));
}

// The look chosen in the makeup scene shows on her head: every element of MaintainItem picks its picture,
// and an unset one shows item 1 (categories 1 to 3) or nothing.
TEST_F(BrideScene, TheStoredMakeupLookShowsOnTheHead) {
    struct Case {
        const char* name;
        int look[12];  // MaintainItem[0..11]
        int dress;
    };
    const Case cases[] = {
        {"nothing chosen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"fresh process", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"every piece", {0, 3, 4, 5, 2, 6, 19, 8, 9, 1, 10, 15}, 4},
        {"no earrings", {0, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 12; ++k) MaintainItem[k] = c.look[k];
        DressMaintain = c.dress;
        start(false);
        for (int k = 1; k <= kLookSprites; ++k) {
            SCOPED_TRACE("look " + std::to_string(k));
            const int m = c.look[k];
            engine::Sprite* look = scene->getLookSprite(k);
            EXPECT_EQ(look->getFileName(), numbered("MV_UseItem%d_%d.png", k, m >= 1 ? m : 1));
            EXPECT_EQ(look->isVisible(), m >= 1 || k <= 3);
        }
        EXPECT_EQ(scene->getRightEarring()->getFileName(), scene->getLookSprite(7)->getFileName());
        EXPECT_EQ(scene->getRightEarring()->isVisible(), c.look[7] >= 1);
        EXPECT_EQ(scene->getDress()->getFileName(),
                  numbered("GirlDressup_Dress%d.png", c.dress >= 1 ? c.dress : 1, 0));
    }
}

// The look drawn: with the makeup scene's earrings, tika and nath chosen, the frame shows them where the head
// layer puts them; without them the same points show the face or the background. The frame is kept as
// "bride_look.png" in the test's folder.
TEST_F(BrideScene, TheChosenLookIsDrawnOnTheHead) {
    // Scene points of look sprites 7 (both ears), 10 and 9, through the head layer's 30 %.
    const Vec2 points[] = {{254.7f, 827.5f}, {352.8f, 828.4f}, {304.8f, 928.9f}, {331.8f, 853.9f}};
    const auto pixels = [&] {
        start(false);
        frames(1);
        const engine::PixelBuffer frame = engine::captureFrame();
        std::vector<engine::Rgba> out;
        for (const Vec2& p : points) {
            out.push_back(frame.colorAt(static_cast<int>(p.x), 1136 - static_cast<int>(p.y)));
        }
        return std::make_pair(frame, out);
    };
    const auto [bare, without] = pixels();
    MaintainItem[7] = 4;
    MaintainItem[9] = 2;
    MaintainItem[10] = 6;
    const auto [dressed, with] = pixels();
    ASSERT_FALSE(dressed.empty());
    EXPECT_TRUE(engine::savePixelsAsPng(dressed, (root() / "bride_look.png").string()));
    for (size_t i = 0; i < with.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_FALSE(with[i] == without[i]);
    }
}

TEST_F(BrideScene, MainPanelSlidesInAndTheSidePanelWaitsForTheFirstChoice) {
    start(false);
    engine::Sprite* mainPanel = panels().mainPanel();
    EXPECT_EQ(mainPanel->getPosition(), Vec2(-500, 532));
    EXPECT_FALSE(panels().categoryList()->isVisible());
    seconds(0.55);
    EXPECT_EQ(played("sfx_panel entry.mp3"), 0u);
    seconds(0.1);
    EXPECT_EQ(played("sfx_panel entry.mp3"), 1u);
    seconds(0.75);
    EXPECT_NEAR(mainPanel->getPositionX(), 61 - mrXGap, 0.01f);
    EXPECT_TRUE(panels().categoryList()->isVisible());
    seconds(1.1);
    EXPECT_NEAR(panels().categoryList()->getScrolledPercentVertical(), 0.f, 0.01f) << "scrolled to its top";
    EXPECT_EQ(panels().sidePanel()->getPosition(), Vec2(1200, 529));
    for (int c = 1; c <= kBrideCategories; ++c) EXPECT_FALSE(lists().view(c)->isVisible());

    chooseCategory(3, 0.1);
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_TRUE(pulsing(panels().thumb(3)));
    EXPECT_FALSE(lists().view(3)->isVisible()) << "the list waits for the panel";
    seconds(0.15);
    EXPECT_NEAR(panels().sidePanel()->getPositionX(), 585 + mrXGap, 0.01f);
    EXPECT_TRUE(lists().view(3)->isVisible());
    seconds(1.1);
    EXPECT_NEAR(lists().view(3)->getScrolledPercentVertical(), 0.f, 0.01f);
}

// A second tap on the chosen category does nothing, not even the tap sound; another category hides and
// rewinds the list before and shows its own.
TEST_F(BrideScene, ChoosingCategories) {
    start();
    chooseCategory(2);
    ASSERT_TRUE(lists().view(2)->isVisible());
    reveal(lists().view(2), 200);
    chooseCategory(2);
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_GT(lists().view(2)->getScrolledPercentVertical(), 50.f) << "the list stays where it was";

    chooseCategory(6);
    EXPECT_EQ(tapSounds(), 2u);
    EXPECT_FALSE(pulsing(panels().thumb(2)));
    EXPECT_FLOAT_EQ(panels().thumb(2)->getScale(), 1.f);
    EXPECT_TRUE(pulsing(panels().thumb(6)));
    EXPECT_FALSE(lists().view(2)->isVisible());
    EXPECT_FLOAT_EQ(lists().view(2)->getScrolledPercentVertical(), 100.f) << "rewound to its bottom";
    EXPECT_TRUE(lists().view(6)->isVisible());
    EXPECT_EQ(scene->getCurrentCategory(), 6);
}

// Two thumbs tapped within the side panel's 0.2 s: only the second list shows.
TEST_F(BrideScene, QuickSecondChoiceShowsOnlyItsOwnList) {
    start();
    chooseCategory(1, 0.05);
    chooseCategory(4, 1.3);
    for (int c = 1; c <= kBrideCategories; ++c) EXPECT_EQ(lists().view(c)->isVisible(), c == 4) << c;
}

// Two fingers on two thumbs, and a finger held on an item while another switches the category: one list
// shows, it is the current category's, and the held item applies nothing when it lifts.
TEST_F(BrideScene, TwoFingersAtOnce) {
    start();
    const auto onScreen = [](const engine::Node* node) {
        return node->toWorld(Vec2(node->size().width * 0.5f, node->size().height * 0.5f));
    };
    const Vec2 thumb1 = onScreen(panels().thumb(1)), thumb2 = onScreen(panels().thumb(2));
    touchDown(thumb1, 1);
    touchDown(thumb2, 2);
    touchUp(thumb2, 2);
    touchUp(thumb1, 1);
    seconds(1.3);
    for (int c = 1; c <= kBrideCategories; ++c) {
        EXPECT_EQ(lists().view(c)->isVisible(), c == scene->getCurrentCategory()) << c;
    }

    chooseCategory(5);
    const Vec2 item = onScreen(lists().item(5, 1));
    touchDown(item, 1);
    tap(onScreen(panels().thumb(6)));
    touchUp(item, 1);
    seconds(1.3);
    EXPECT_EQ(sparkles(), 0u);
    EXPECT_FALSE(scene->isDone(5));
    EXPECT_EQ(MaintainItem[8], 0);
}

// Item taps per category: the first applies (sound, sparkle, look, global); a tap on the pulsing item plays
// only the tap sound in category 1 and does nothing at all in the others.
TEST_F(BrideScene, ItemTapsPerCategory) {
    struct Case {
        int category, item;
        const char* picture;
        std::function<std::string()> shown;
        std::function<int()> stored;
    };
    const auto look = [this](int k) { return [this, k] { return scene->getLookSprite(k)->getFileName(); }; };
    const auto element = [](int k) { return [k] { return MaintainItem[k]; }; };
    const Case cases[] = {
        {1, 3, "MV_UseItem1_3.png", look(1), element(1)},
        {2, 5, "GirlDressup_Dress5.png", [this] { return scene->getDress()->getFileName(); },
         [] { return DressMaintain; }},
        {3, 7, "MV_UseItem6_7.png", look(6), element(6)},
        {4, 9, "MV_UseItem7_9.png", [this] { return scene->getRightEarring()->getFileName(); }, element(7)},
        {5, 1, "MV_UseItem8_1.png", look(8), element(8)},
        {6, 3, "MV_UseItem9_3.png", look(9), element(9)},
        {7, 5, "MV_UseItem10_5.png", look(10), element(10)},
        {8, 15, "MV_UseItem11_15.png", look(11), element(11)},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        chooseCategory(c.category);
        size_t taps = tapSounds(), bursts = sparkles();
        tapItem(c.category, c.item);
        EXPECT_EQ(tapSounds(), taps + 1);
        EXPECT_EQ(sparkles(), bursts + 1);
        EXPECT_EQ(c.shown(), c.picture);
        EXPECT_EQ(c.stored(), c.item);
        EXPECT_TRUE(scene->isDone(c.category));
        EXPECT_TRUE(lists().isChosen(c.category, c.item));

        taps = tapSounds();
        tapItem(c.category, c.item);
        EXPECT_EQ(tapSounds(), taps + (c.category == 1 ? 1 : 0));
        EXPECT_EQ(sparkles(), bursts + 1);
        EXPECT_TRUE(lists().isChosen(c.category, c.item));
    }
}

// Another item of the list takes the pulse over, and the choice made earlier in a list hidden since keeps
// pulsing.
TEST_F(BrideScene, OnePulsingItemPerList) {
    start();
    chooseItem(5, 3);
    tapItem(5, 1);
    EXPECT_FALSE(lists().isChosen(5, 3));
    EXPECT_FLOAT_EQ(lists().item(5, 3)->getScale(), 1.f);
    EXPECT_TRUE(lists().isChosen(5, 1));
    chooseItem(7, 1);
    EXPECT_TRUE(lists().isChosen(5, 1));
}

// Earrings: none at creation with element 7 unset; an earring item shows both, with its picture.
TEST_F(BrideScene, EarringsAppearOnBothEarsWhenChosen) {
    MaintainItem[7] = 0;
    start();
    EXPECT_FALSE(scene->getLookSprite(7)->isVisible());
    EXPECT_FALSE(scene->getRightEarring()->isVisible());
    chooseItem(4, 5);
    EXPECT_TRUE(scene->getLookSprite(7)->isVisible());
    EXPECT_TRUE(scene->getRightEarring()->isVisible());
    EXPECT_EQ(scene->getLookSprite(7)->getFileName(), "MV_UseItem7_5.png");
    EXPECT_EQ(scene->getRightEarring()->getFileName(), "MV_UseItem7_5.png");
    EXPECT_EQ(played("particle1.mp3"), 1u);
}

// With no category chosen the item lists are hidden and a tap there reaches nothing; a report from a list
// that is not the one on show does nothing either.
TEST_F(BrideScene, ItemTapsOutsideTheListOnShowDoNothing) {
    start();
    const std::vector<int> before(MaintainItem, MaintainItem + 12);
    scene->ItemtouchEvent(3, 1);
    tap({575, 732});
    chooseCategory(1);
    scene->ItemtouchEvent(2, 3);
    EXPECT_EQ(tapSounds(), 1u) << "only the thumb";
    EXPECT_EQ(sparkles(), 0u);
    EXPECT_EQ(std::vector<int>(MaintainItem, MaintainItem + 12), before);
    EXPECT_EQ(DressMaintain, 1);
    for (int c = 1; c <= kBrideCategories; ++c) EXPECT_FALSE(scene->isDone(c));
}

TEST_F(BrideScene, EveryTouchUpOffTheButtonsWritesTheDropLine) {
    start();
    std::vector<std::string> lines;
    const engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    tap({330, 150});
    chooseItem(1, 1);  // buttons take their touches for themselves
    tap({400.4f, 500.6f});
    engine::setLogSink(previous);
    std::vector<std::string> drops;
    for (const std::string& line : lines) {
        if (line.rfind("WaterDrop[", 0) == 0) drops.push_back(line);
    }
    EXPECT_EQ(drops, (std::vector<std::string>{"WaterDrop[1]->setPosition(Vec2(330,150));",
                                               "WaterDrop[2]->setPosition(Vec2(400,501));"}));
}

}  // namespace
}  // namespace dressuptest
