// The design cycler both decoration scenes are built on, played through their thumbnails: the cycle of every
// category, how each kind of category brings its new design in, the input pause, the run's memory across
// visits and the celebration that needs every category of this visit.
#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "tests/activities/DecorationTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace decotest {
namespace {

using DesignCycles = DecorationWorld;

// Card category 4 and mandap category 8 have four designs, every other category nine.
TEST_F(DesignCycles, EveryCategoryRunsThroughItsDesignsAndBackToTheFirst) {
    struct Case {
        const SceneRow* scene;
        int category;
        int cycle;
    };
    const Case cases[] = {
        {&kCard, 1, 9},   {&kCard, 2, 9},   {&kCard, 3, 9},   {&kCard, 4, 4},   {&kCard, 5, 9},
        {&kCard, 6, 9},   {&kCard, 7, 9},   {&kMandap, 1, 9}, {&kMandap, 2, 9}, {&kMandap, 3, 9},
        {&kMandap, 4, 9}, {&kMandap, 5, 9}, {&kMandap, 6, 9}, {&kMandap, 7, 9}, {&kMandap, 8, 4},
    };
    const SceneRow* entered = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene->name) + " category " + std::to_string(c.category));
        if (entered != c.scene) enter(*c.scene);
        entered = c.scene;
        std::vector<int> seen, expected;
        for (int tap = 1; tap <= c.cycle + 1; ++tap) {
            change(c.category);
            seen.push_back(scene->getDesign(c.category));
            expected.push_back(tap % c.cycle + 1);
            ASSERT_EQ(picture(c.category), design(c.category, seen.back()));
            ASSERT_EQ(c.scene->memory()[c.category], seen.back());
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(scene->getDesignCount(c.category), c.cycle + 1);
    }
}

// Card 1-2 and mandap 1, 2, 4 reveal over the old design; card 3-7 and mandap 5, 7 hide it first; mandap 3
// squashes while it reveals; mandap 6 and 8 change at once and hop.
TEST_F(DesignCycles, EachKindOfCategoryBringsItsDesignInAsItShould) {
    struct Case {
        const SceneRow* scene;
        int category;
        bool instant;
        bool oldStaysVisible;
        bool squashes;
    };
    const Case cases[] = {
        {&kCard, 1, false, true, false},   {&kCard, 2, false, true, false},
        {&kCard, 3, false, false, false},  {&kCard, 4, false, false, false},
        {&kCard, 5, false, false, false},  {&kCard, 6, false, false, false},
        {&kCard, 7, false, false, false},  {&kMandap, 1, false, true, false},
        {&kMandap, 2, false, true, false}, {&kMandap, 3, false, true, true},
        {&kMandap, 4, false, true, false}, {&kMandap, 5, false, false, false},
        {&kMandap, 6, true, true, false},  {&kMandap, 7, false, false, false},
        {&kMandap, 8, true, true, false},
    };
    const SceneRow* entered = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene->name) + " category " + std::to_string(c.category));
        if (entered != c.scene) enter(*c.scene);
        entered = c.scene;
        engine::Sprite* element = scene->getElement(c.category);
        engine::ProgressTimer* bar = scene->getRevealBar(c.category);
        const Vec2 home = element->getPosition();
        const std::string before = picture(c.category);
        const std::string next = design(c.category, scene->getDesign(c.category) + 1);

        tapCategory(c.category);
        EXPECT_EQ(bar->getSprite()->getFileName(), next);
        if (c.instant) {
            EXPECT_EQ(picture(c.category), next) << "changes at once";
            frames(2);  // the eased hop peaks early
            EXPECT_GT(element->getPositionY(), home.y + 20.f) << "hops";
            EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
            seconds(0.3);
            EXPECT_EQ(element->getPosition(), home) << "lands where it was";
        } else {
            seconds(0.15);
            EXPECT_GT(bar->getPercentage(), 30.f);
            EXPECT_LT(bar->getPercentage(), 70.f);
            EXPECT_EQ(picture(c.category), before);
            EXPECT_EQ(element->isVisible(), c.oldStaysVisible);
            seconds(0.2);
            EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f) << "full after 0.3 s";
            EXPECT_NE(picture(c.category), next) << "the element waits under the full bar";
            if (c.squashes) {
                EXPECT_LT(element->getScale(), 0.99f);
            }
            seconds(0.3);
            EXPECT_EQ(picture(c.category), next);
            EXPECT_TRUE(element->isVisible());
            EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
            EXPECT_FLOAT_EQ(element->getScale(), 1.f);
        }
        seconds(0.3);
    }
}

// Touches go nowhere for half a second after a tap, the thumbnails and the frame's next alike; the back key
// pressed in that pause is answered at once.
TEST_F(DesignCycles, TouchesAreOffForHalfASecondAfterEachTapAndTheBackKeyIsStillAnswered) {
    for (const SceneRow* row : {&kCard, &kMandap}) {
        SCOPED_TRACE(row->name);
        enter(*row);
        const size_t sounds = tapSounds();
        tapCategory(3);
        EXPECT_TRUE(scene->touchesPaused());
        seconds(0.25);
        tapCategory(3);  // while its reveal runs
        tapCategory(1);
        tapNode(scene->getNextSprite());
        EXPECT_FALSE(inTransition());
        EXPECT_EQ(scene->getDesign(3), 2);
        EXPECT_EQ(scene->getDesign(1), 1);
        EXPECT_EQ(tapSounds(), sounds + 1);
        backKey();
        ASSERT_EQ(dialogs.open.size(), 1u) << "the back key in the pause asks to go home";
        EXPECT_EQ(dialogs.open.back().message, kGoHomeMessage);
        dialogs.answerNegative();
        frames(14);
        EXPECT_TRUE(scene->touchesPaused()) << "still off just before 0.5 s";
        frames(2);
        EXPECT_FALSE(scene->touchesPaused());
        change(1);
        EXPECT_EQ(scene->getDesign(1), 2);
        seconds(0.3);
    }
}

// Sent to the background in the middle of a reveal, the scene stands still: the reveal and the input pause
// go on from where they were when it comes back.
TEST_F(DesignCycles, TheBackgroundFreezesARevealAndItsInputPause) {
    for (const SceneRow* row : {&kCard, &kMandap}) {
        SCOPED_TRACE(row->name);
        enter(*row);
        engine::ProgressTimer* bar = scene->getRevealBar(1);
        tapCategory(1);
        seconds(0.15);
        const float halfWay = bar->getPercentage();
        engine::SceneManager::instance()->pause();
        seconds(2.0);
        EXPECT_FLOAT_EQ(bar->getPercentage(), halfWay);
        EXPECT_TRUE(scene->touchesPaused());
        engine::SceneManager::instance()->resume();
        seconds(0.3);
        EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
        EXPECT_TRUE(scene->touchesPaused());
        seconds(0.1);
        EXPECT_FALSE(scene->touchesPaused());
        seconds(0.15);
        EXPECT_EQ(picture(1), design(1, 2));
        EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
    }
}

// Input comes back at 0.5 s while the reveal holds its full bar until 0.6 s: a tap in that gap starts the
// next design's reveal from an empty bar, and the first reveal's end does not put the older design back.
TEST_F(DesignCycles, ATapInTheLastTenthOfARevealStartsTheNextOneCleanly) {
    for (const SceneRow* row : {&kCard, &kMandap}) {
        SCOPED_TRACE(row->name);
        enter(*row);
        engine::ProgressTimer* bar = scene->getRevealBar(2);
        tapCategory(2);
        frames(32);
        ASSERT_FALSE(scene->touchesPaused());
        tapCategory(2);
        EXPECT_EQ(scene->getDesign(2), 3);
        EXPECT_EQ(picture(2), design(2, 2)) << "the interrupted design is in place under the new reveal";
        seconds(0.15);
        EXPECT_GT(bar->getPercentage(), 30.f);
        EXPECT_LT(bar->getPercentage(), 70.f);
        seconds(0.5);
        EXPECT_EQ(picture(2), design(2, 3));
        EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
        EXPECT_EQ(row->memory()[2], 3);
    }
}

// Two fingers on two thumbnails lifting in the same frame change one category; the other thumbnail works
// again once input is back.
TEST_F(DesignCycles, TwoFingersOnTwoThumbnailsChangeOneCategory) {
    for (const SceneRow* row : {&kCard, &kMandap}) {
        SCOPED_TRACE(row->name);
        enter(*row);
        auto centreOf = [this](int c) {
            engine::Button* b = scene->getCategoryButton(c);
            return b->toWorld({b->size().width * 0.5f, b->size().height * 0.5f});
        };
        const Vec2 first = centreOf(1), second = centreOf(2);
        touchDown(first, 1);
        touchDown(second, 2);
        touchUp(first, 1);
        touchUp(second, 2);
        EXPECT_EQ(scene->getDesign(1) + scene->getDesign(2), 3);
        seconds(0.65);
        change(2);
        change(1);
        EXPECT_EQ(scene->getDesign(1) + scene->getDesign(2), 5);
    }
}

// The run remembers each category's last design and shows it on the next visit; the counter starts again at
// 1 there, so the first tap shows design 2, and every category has to be changed again to celebrate.
TEST_F(DesignCycles, ANewVisitShowsTheRememberedDesignsButCountsAgainFromOne) {
    for (const SceneRow* row : {&kCard, &kMandap}) {
        SCOPED_TRACE(row->name);
        enter(*row);
        for (int tap = 0; tap < 3; ++tap) change(1);
        for (int c = 2; c <= row->categories; ++c) change(c);
        seconds(0.3);
        ASSERT_TRUE(scene->isCelebrated());
        ASSERT_EQ(row->memory()[1], 4);

        reenter(*row);
        EXPECT_FALSE(scene->isCelebrated());
        EXPECT_FALSE(scene->getShareSprite()->isVisible());
        EXPECT_EQ(picture(1), design(1, 4));
        EXPECT_EQ(scene->getRevealBar(1)->getSprite()->getFileName(), design(1, 4));
        for (int c = 2; c <= row->categories; ++c) EXPECT_EQ(picture(c), design(c, 2));
        for (int c = 1; c <= row->categories; ++c) {
            EXPECT_EQ(scene->getDesign(c), 1);
            EXPECT_FALSE(scene->isChanged(c));
        }
        change(1);
        EXPECT_EQ(picture(1), design(1, 2)) << "the first tap of the visit shows design 2";
        EXPECT_EQ(row->memory()[1], 2);
        for (int c = 2; c < row->categories; ++c) change(c);
        seconds(0.5);
        EXPECT_FALSE(scene->isCelebrated()) << "one category is still unchanged in this visit";
        change(row->categories);
        seconds(0.3);
        EXPECT_TRUE(scene->isCelebrated());
    }
}

// However often the others are tapped, the share sprite waits for the last category.
TEST_F(DesignCycles, TheShareWaitsForEveryCategoryOfThisVisit) {
    struct Case {
        const SceneRow* scene;
        std::vector<int> taps;
    };
    const Case cases[] = {
        {&kCard, {1, 2, 3, 4, 5, 6}},
        {&kCard, {7, 6, 5, 4, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {&kCard, {1, 1, 1, 1, 1, 1, 1}},
        {&kMandap, {1, 2, 3, 4, 5, 6, 7}},
        {&kMandap, {8, 7, 6, 5, 4, 3, 2, 8, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene->name) + " after " + std::to_string(c.taps.size()) + " taps");
        enter(*c.scene);
        for (int category : c.taps) change(category);
        seconds(1.0);
        EXPECT_FALSE(scene->isCelebrated());
        EXPECT_FALSE(scene->getShareSprite()->isVisible());
        EXPECT_EQ(played("Ending sparkle.mp3"), 0u);
        EXPECT_EQ(played("laugh.mp3"), 0u);
        tap(scene->getShareSprite()->getPosition());
        seconds(0.5);
        EXPECT_TRUE(share.shared.empty()) << "a hidden share sprite does nothing";
    }
}

TEST_F(DesignCycles, TheLastCategoryCelebratesOnceAndOffersTheShare) {
    for (const SceneRow* row : {&kCard, &kMandap}) {
        SCOPED_TRACE(row->name);
        const size_t endings = played("Ending sparkle.mp3");
        enter(*row);
        for (int c = row->categories; c >= 1; --c) change(c);
        frames(13);
        EXPECT_TRUE(scene->isCelebrated());
        size_t sparkles = 0;
        for (engine::Node* child : scene->getChildren()) {
            auto* effect = dynamic_cast<engine::ParticleSystem*>(child);
            sparkles += effect && effect->getSourceFile().find("ViewComplete.plist") != std::string::npos &&
                        effect->getPosition() == Vec2(320, 568);
        }
        EXPECT_EQ(sparkles, 1u);
        EXPECT_TRUE(scene->getShareSprite()->isVisible());
        EXPECT_GT(scene->getShareSprite()->runningActionCount(), 0u) << "pulses";
        EXPECT_GT(scene->getNextSprite()->runningActionCount(), 0u) << "pulses";
        for (int c = 1; c <= row->categories; ++c) change(c);
        seconds(1.0);
        EXPECT_EQ(played("Ending sparkle.mp3"), endings + 1);
    }
}

// On a tall phone the panel sits lower by mrYMaxGap and the frame's sprites move with mrXGap; every
// thumbnail and the share sprite still answer where they stand.
class TallScreenDesignCycles : public DecorationWorld {
protected:
    int screenWidth() const override { return 1080; }
    int screenHeight() const override { return 2340; }
};

TEST_F(TallScreenDesignCycles, EveryThumbnailAndTheShareAnswerOnATallScreen) {
    ASSERT_GT(mrYMaxGap, 0.f);
    for (const SceneRow* row : {&kCard, &kMandap}) {
        SCOPED_TRACE(row->name);
        enter(*row);
        for (int c = 1; c <= row->categories; ++c) change(c);
        for (int c = 1; c <= row->categories; ++c) EXPECT_TRUE(scene->isChanged(c)) << "category " << c;
        seconds(0.3);
        ASSERT_TRUE(scene->isCelebrated());
        const size_t before = share.shared.size();
        tapNode(scene->getShareSprite());
        ASSERT_TRUE(gatetest::answerGate(true)) << "the share asks the parental gate";
        secondsWithEncoder(0.3);
        EXPECT_EQ(share.shared.size(), before + 1);
    }
}

}  // namespace
}  // namespace decotest
