// The Spa's first half: eyebrows, creams, the first shower, and progress kept over a put back.
#include "tests/activities/SpaTestSupport.h"

namespace spatest {
namespace {

using SpaCleansing = SpaWorld;

// The plucker's tip hangs at (-40, +80) from the finger; this finger point puts it over two hairs at once.
constexpr Vec2 kPlucker = {-40, 80};
constexpr Vec2 kDabberTip = {-100, 160};

TEST_F(SpaCleansing, OneMoveOverTwoHairsPlucksBothAndTheEighthEndsTheStep) {
    enterStage(2);
    touchDown(tray(2));
    ASSERT_TRUE(spa->isHeld(SpaView::kSlotT2));
    EXPECT_EQ(played("BE CAREFUL .mp3"), 1u);

    // Left hairs 1 and 2 are 12 units apart, 14 wide: a 12-unit tip at x = 267 meets both.
    rub(Vec2(267, 723) - kPlucker);
    EXPECT_EQ(spa->getEyebrowHair(true, 0)->getOpacity(), kSpent);
    EXPECT_EQ(spa->getEyebrowHair(true, 1)->getOpacity(), kSpent);
    EXPECT_EQ(spa->getStepCounter(), 2);
    EXPECT_EQ(played("sfx_eyebro_plucker.mp3"), 2u);
    EXPECT_EQ(played("Aauch.mp3"), 1u) << "only the first and the fourth hair of a brow cry out";
    EXPECT_EQ(spa->getLips()->getFileName(), "SpaView_CharecterLips1.png");

    // A hair already plucked does not count again.
    rub(Vec2(273, 723) - kPlucker);
    EXPECT_EQ(spa->getStepCounter(), 2);

    rub(kEyebrowLeft[2] - kPlucker);
    rub(kEyebrowLeft[3] - kPlucker);
    for (int i = 0; i < 3; ++i) rub(kEyebrowRight[i] - kPlucker);
    EXPECT_EQ(spa->getTrayTool(4)->getOpacity(), kSpent) << "the nose strip waits for the eighth hair";
    rub(kEyebrowRight[3] - kPlucker);

    EXPECT_FALSE(spa->isHeld(SpaView::kSlotT2)) << "the eighth hair ends the step wherever it is";
    EXPECT_EQ(spa->getStepCounter(), 0);
    EXPECT_EQ(spa->getTrayTool(2)->getOpacity(), kSpent);
    EXPECT_EQ(spa->getTrayTool(4)->getOpacity(), kActive);
    EXPECT_EQ(spa->getLips()->getFileName(), "SpaView_CharecterLips.png");
    EXPECT_FALSE(spa->getScratch()->isVisible());
    touchUp(kEyebrowRight[3] - kPlucker);
    seconds(0.5);
    expectAt(spa->getHandImageOfTool(2), tray(2));
    EXPECT_FALSE(spa->getHandImageOfTool(2)->isVisible());
    EXPECT_TRUE(spa->getTrayTool(2)->isVisible());
}

// A dab rises by 3 per move to 250 or more, then counts once at 255; putting the dabber back keeps both the
// dab and the count, and the next take-up goes on from there.
TEST_F(SpaCleansing, CreamDabStopsAt255CountsOnceAndSurvivesAPutBack) {
    enterStage(3);
    const Vec2 overDab1 = kCreamDab[0] - kDabberTip;
    touchDown(tray(5));
    rub(overDab1, 40);
    EXPECT_EQ(spa->getCreamDab(0)->getOpacity(), 120);
    EXPECT_EQ(played("spreading mask.mp3"), 1u) << "one rub sound per 1.06 s";
    touchUp(overDab1);
    seconds(0.5);
    EXPECT_EQ(spa->getCreamDab(0)->getOpacity(), 120);

    touchDown(tray(5));
    rub(overDab1, 43);
    EXPECT_EQ(spa->getCreamDab(0)->getOpacity(), 249);
    EXPECT_EQ(spa->getStepCounter(), 0);
    rub(overDab1);
    EXPECT_EQ(spa->getCreamDab(0)->getOpacity(), 255);
    EXPECT_EQ(spa->getStepCounter(), 1);
    rub(overDab1, 10);
    EXPECT_EQ(spa->getCreamDab(0)->getOpacity(), 255);
    EXPECT_EQ(spa->getStepCounter(), 1);
    touchUp(overDab1);
    seconds(0.5);

    touchDown(tray(5));
    EXPECT_EQ(spa->getStepCounter(), 1) << "the count survives the put back";
    for (int i = 1; i < kCreamCount; ++i) rub(kCreamDab[i] - kDabberTip, 84);
    EXPECT_FALSE(spa->isHeld(SpaView::kSlotT5));
    EXPECT_EQ(spa->getTrayTool(5)->getOpacity(), kSpent);
    EXPECT_EQ(spa->getTrayTool(6)->getOpacity(), kActive);
    touchUp(tray(5));
}

TEST_F(SpaCleansing, TheDryerLoopStopsEachTimeTheSpreaderIsPutBack) {
    enterStage(3);
    makeActive(6);
    unsigned ids[2] = {};
    for (unsigned& id : ids) {
        touchDown(tray(6));
        ASSERT_TRUE(spa->isHeld(SpaView::kSlotT6));
        id = spa->getDryerSoundId();
        EXPECT_TRUE(audio->isEffectActive(id));
        EXPECT_TRUE(audio->activeEffects().at(id).loop);
        EXPECT_EQ(audio->activeEffects().at(id).file, "Dryer.mp3");
        rub({600, 300}, 2);  // away from the creams, whose spreading animation would keep the tool busy
        touchUp({600, 300});
        EXPECT_FALSE(audio->isEffectActive(id));
        seconds(0.5);
    }
    EXPECT_NE(ids[0], ids[1]) << "each take-up starts a loop of its own";
    EXPECT_EQ(played("Dryer.mp3"), 2u);
}

// The first shower lowers an overlay by 9 per move while it is above 10 and counts it once it is below 12.
TEST_F(SpaCleansing, FirstShowerWashesAboveTenAndCountsBelowTwelve) {
    struct Case {
        int start, moves, opacity, counted;
    };
    const Case cases[] = {{21, 1, 12, 0}, {21, 2, 0, 1},    {11, 1, 0, 1},
                          {10, 3, 10, 0}, {255, 27, 12, 0}, {255, 28, 0, 1}};
    enterStage(4);
    const Vec2 showerTip{-120, 60};
    const Vec2 overFull1 = kCreamFull[0] - showerTip;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " with " << c.moves << " moves");
        spa->getCreamFull(0)->setOpacity(static_cast<uint8_t>(c.start));
        spa->getCreamDab(0)->setOpacity(static_cast<uint8_t>(c.start));
        touchDown(tray(7));
        ASSERT_TRUE(spa->isHeld(SpaView::kSlotT7));
        const int before = spa->getStepCounter();
        rub(overFull1, c.moves);
        EXPECT_EQ(spa->getCreamFull(0)->getOpacity(), c.opacity);
        EXPECT_EQ(spa->getCreamDab(0)->getOpacity(), c.opacity);
        EXPECT_EQ(spa->getStepCounter() - before, c.counted);
        touchUp(overFull1);
        EXPECT_FALSE(audio->isEffectActive(spa->getShowerSoundId()));
        seconds(0.5);
    }
}

// The towel wipes each wet drop once, rubs at most once per 0.79 s, and ends on the last of the 20 drops.
TEST_F(SpaCleansing, TheTowelDriesEveryDropOnceAndEndsOnTheLast) {
    enterStage(4);
    for (int i = 0; i < kDropCount; ++i) spa->getDrop(i)->setOpacity(255);
    spreadDrops();
    makeActive(8);
    const Vec2 towelTip{0, 50};
    touchDown(tray(8));
    ASSERT_TRUE(spa->isHeld(SpaView::kSlotT8));
    for (int i = 0; i < kDropCount - 1; ++i) rub(spreadDrop(i) - towelTip, 2);
    EXPECT_EQ(spa->getStepCounter(), kDropCount - 1) << "a drop already dry counts no more";
    EXPECT_EQ(played("sfx_towel_rub.mp3"), 1u) << "the rub sound waits for the sound timer";
    EXPECT_TRUE(spa->isHeld(SpaView::kSlotT8));
    EXPECT_EQ(spa->getDrop(kDropCount - 1)->getOpacity(), 255);
    rub(spreadDrop(kDropCount - 1) - towelTip);
    EXPECT_FALSE(spa->isHeld(SpaView::kSlotT8)) << "the last drop ends the drying";
    EXPECT_EQ(spa->getStepCounter(), 0);
    for (int i = 0; i < kDropCount; ++i) EXPECT_EQ(spa->getDrop(i)->getOpacity(), 0) << "drop " << i;
}

}  // namespace
}  // namespace spatest
