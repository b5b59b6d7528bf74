// The mehndi application: the tray at the start, the shower counting only moves over the limb, the towel's
// drops, the designs and their locks, the painting steps ending either way on one cover refresh each, the
// finale with the hand's effect on the leg's locks, and the next button's routes.
#include <functional>

#include "screens/LoadingScreen.h"
#include "tests/activities/MehndiTestSupport.h"

namespace mehnditest {
namespace {

using View = ViewWorld;

TEST_F(View, StartsWithTheShowerInTheTrayAndTheEvenDesignsLocked) {
    expectAt(view->getTrayTool(1), slot(1));
    expectAt(view->getTrayTool(2), slot(2));
    EXPECT_EQ(view->getTrayTool(1)->getOpacity(), kReady);
    EXPECT_EQ(view->getTrayTool(2)->getOpacity(), kUsed);
    EXPECT_GT(view->getTrayTool(1)->runningActionCount(), 0u) << "pulsing";
    EXPECT_FALSE(view->getDesignPanel()->isVisible());
    for (int d = 1; d <= kDesignCount; ++d) EXPECT_EQ(view->getLockBadge(d)->isVisible(), d % 2 == 0) << d;
    EXPECT_FALSE(view->getNextSprite()->isVisible());
    EXPECT_FALSE(view->getShareSprite()->isVisible());
    EXPECT_EQ(view->getLimb()->getFileName(), "MahendiView_Hand.png");
    EXPECT_FLOAT_EQ(view->getHandTool(3)->getRotation(), 30.f);
}

// On a tall screen the tray and the design panel go down with the screen's bottom edge.
TEST_F(View, OnATallScreenTheTrayFollowsTheBottomEdge) {
    restartAt(1080, 2340);
    ASSERT_GT(mrYMaxGap, 0.f);
    replaceWith(true);
    expectAt(view->getTrayTool(1), slot(1) - Vec2(0, mrYMaxGap));
    EXPECT_EQ(view->getDesignPanel()->getPosition(), Vec2(80 - mrXGap, 10));
    touchDown(view->toWorld(view->getTrayTool(1)->getPosition()));
    EXPECT_TRUE(view->isHeld(kShower));
    touchUp({300, 600});
}

// Only moves count, and only while the shower overlaps the limb; the 300th washes it.
TEST_F(View, TheShowerCountsMovesOverTheLimbOnly) {
    touchDown(slot(1));
    EXPECT_TRUE(view->isHeld(kShower));
    EXPECT_EQ(played("Spa_shower.mp3"), 1u);
    seconds(3);
    EXPECT_EQ(view->getStepCounter(), 0) << "holding still";
    for (int i = 0; i < 20; ++i)
        touchMove({300.f + static_cast<float>(i % 2), 60.f});  // shower below the limb
    EXPECT_EQ(view->getStepCounter(), 0);
    expectAt(view->getHandTool(1), Vec2(301, 60) + Vec2(150, -650));
    EXPECT_FALSE(view->getTrayTool(1)->isVisible());
    for (int i = 0; i < 150; ++i) touchMove({300.f + static_cast<float>(i % 2), 600.f});
    EXPECT_EQ(view->getStepCounter(), 150);

    // Put down halfway: the count stays; a tap while the shower glides home does nothing.
    touchUp({300, 600});
    EXPECT_FALSE(view->isHeld(kShower));
    EXPECT_EQ(count(engine::AudioRecordKind::StopEffect), 1u);
    seconds(0.2);
    touchDown(slot(1));
    EXPECT_FALSE(view->isHeld(kShower));
    touchUp(slot(1));
    seconds(0.25);
    EXPECT_TRUE(view->getTrayTool(1)->isVisible());
    expectAt(view->getHandTool(1), kShowerHome);

    touchDown(slot(1));
    for (int i = 0; i < 149; ++i) touchMove({300.f + static_cast<float>(i % 2), 600.f});
    EXPECT_TRUE(view->isHeld(kShower));
    EXPECT_EQ(view->getDrop(0)->getOpacity(), 0);
    touchMove({310, 600});
    EXPECT_FALSE(view->isHeld(kShower));
    EXPECT_EQ(view->getStepCounter(), 0);
    for (engine::Sprite* drop : view->getDrops()) EXPECT_EQ(drop->getOpacity(), 255);
    EXPECT_EQ(view->getTrayTool(1)->getOpacity(), kUsed);
    EXPECT_EQ(view->getTrayTool(2)->getOpacity(), kReady);
    EXPECT_EQ(count(engine::AudioRecordKind::StopEffect), 2u);
    touchUp({310, 600});
}

// A drop wiped once stays wiped; the 80th ends the drying and every other drop vanishes with it.
TEST_F(View, TheEightiethWipedDropEndsTheDrying) {
    wash();
    stillDrops();
    touchDown(slot(2));
    ASSERT_TRUE(view->isHeld(kTowel));
    const Vec2 first = view->getDrop(0)->getPosition();
    touchMove(fingerFor(first, {0, 50}));
    const int once = view->getStepCounter();
    EXPECT_GE(once, 1);
    EXPECT_EQ(view->getDrop(0)->getOpacity(), 0);
    EXPECT_FLOAT_EQ(view->getTip()->getScale(), 1.7f);
    touchMove(fingerFor(first, {0, 50}) + Vec2(1, 0));
    EXPECT_EQ(view->getStepCounter(), once) << "wiped drops stay wiped";
    endsAtExactly(
        80, {0, 50}, [this] { return view->isHeld(kTowel); },
        [](const engine::Sprite* drop) { return drop->getOpacity() == 255; });
    EXPECT_EQ(view->getStepCounter(), 0);
    for (engine::Sprite* drop : view->getDrops()) EXPECT_EQ(drop->getOpacity(), 0);
    EXPECT_EQ(view->getTrayTool(2)->getOpacity(), kUsed);
    EXPECT_GE(played("sfx_towel_rub.mp3"), 1u);
    touchUp({300, 600});
    seconds(0.9);
    EXPECT_FALSE(view->getDesignPanel()->isVisible());
    seconds(0.2);
    EXPECT_TRUE(view->getDesignPanel()->isVisible());
    seconds(1.2);
    expectAt(view->getTrayTool(1), slot(1) - Vec2(1200, 0));
    expectAt(view->getTrayTool(2), slot(2) - Vec2(1200, 0));
    EXPECT_NEAR(view->getDesignPanel()->getScrolledPercentHorizontal(), 0.f, 0.5f);
}

// A locked design opens the dialog and applies nothing; the reward opens every design, and a second tap
// applies it.
TEST_F(View, ALockedDesignNeedsTheVideoThenASecondTap) {
    wash();
    dry();
    ads.ready["rewarded"] = true;
    const size_t entries = played("sfx_panel entry.mp3");
    tap(designAt(2));
    EXPECT_EQ(view->getChosenDesign(), 2);
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().message, "Watch a video ad to get this for free");
    dialogs.answerPositive();
    frames(2);
    seconds(2.5);
    EXPECT_EQ(view->getPasteLayer()->getFileName(), "MahendiView_UseItem1.png");
    EXPECT_EQ(played("sfx_panel entry.mp3"), entries);
    EXPECT_TRUE(view->getDesignPanel()->isVisible());
    ads.listener->onAdReward("rewarded", "reward_video", 1);
    ads.listener->onAdDidDismiss("rewarded");
    frames(2);
    for (int d = 1; d <= kDesignCount; ++d) EXPECT_FALSE(view->getLockBadge(d)->isVisible());
    EXPECT_TRUE(getUDbool("MahendiLockedItem1"));
    EXPECT_EQ(view->getPasteLayer()->getFileName(), "MahendiView_UseItem1.png")
        << "the reward applies nothing";
    tap(designAt(2));
    EXPECT_EQ(view->getPasteLayer()->getFileName(), "MahendiView_UseItem2.png");
    EXPECT_EQ(view->getFullLayer()->getFileName(), "MahendiView_UseItem1_2.png");
    seconds(2.3);
    expectAt(view->getTrayTool(3), slot(3));
    EXPECT_EQ(view->getTrayTool(3)->getOpacity(), kReady);
    EXPECT_FALSE(view->getDesignPanel()->isVisible());
}

TEST_F(View, TwoFreeDesignsInQuickSuccessionApplyTheSecond) {
    wash();
    dry();
    const size_t entries = played("sfx_panel entry.mp3");
    tap(designAt(1));
    seconds(0.1);
    tap(designAt(3));
    EXPECT_EQ(view->getChosenDesign(), 3);
    seconds(2.3);
    EXPECT_EQ(view->getPasteLayer()->getFileName(), "MahendiView_UseItem3.png");
    EXPECT_EQ(view->getFaintLayer()->getFileName(), "MahendiView_UseItem1_3.png");
    EXPECT_EQ(played("sfx_panel entry.mp3"), entries + 2) << "both taps slide the tools in";
    expectAt(view->getTrayTool(3), slot(3));
    expectAt(view->getTrayTool(4), slot(4));
    EXPECT_FALSE(view->getDesignPanel()->isVisible());
}

// Either way a painting step ends, the whole new layer shows at once and the next tool is ready.
TEST_F(View, APaintingStepEndsAtEightyCheckpointsOrTheSixHundredFiftiethMove) {
    struct Case {
        const char* way;
        std::function<void()> paint;
    };
    const Vec2 tip = kTools[kPaste].hold.tipOffset;
    const Case cases[] = {
        {"80 checkpoints",
         [&] {
             endsAtExactly(
                 80, tip, [this] { return view->isHeld(kPaste); },
                 [](const engine::Sprite* drop) { return drop->getTag() == -1; });
         }},
        {"650 moves",
         [&] {
             // Over the design but above every drop: moves count, checkpoints do not.
             const Vec2 finger = Vec2(300, 1100) - tip;
             for (int i = 0; i < 649; ++i) touchMove(finger + Vec2(static_cast<float>(i % 2), 0));
             EXPECT_TRUE(view->isHeld(kPaste));
             EXPECT_EQ(view->getMoveCounter(), 649);
             EXPECT_EQ(view->getStepCounter(), 0);
             touchMove(finger + Vec2(5, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        replaceWith(true);
        toPaste();
        stillDrops();
        touchDown(slot(3));
        ASSERT_TRUE(view->isHeld(kPaste));
        EXPECT_TRUE(view->getPasteLayer()->isVisible());
        EXPECT_GT(coverAlpha({300, 700}), 200) << "the cover holds the bare hand";
        c.paint();
        EXPECT_FALSE(view->isHeld(kPaste));
        EXPECT_TRUE(coverClear());
        EXPECT_EQ(view->getMoveCounter(), 0);
        for (engine::Sprite* drop : view->getDrops()) EXPECT_EQ(drop->getTag(), -1);
        EXPECT_EQ(view->getTrayTool(3)->getOpacity(), kUsed);
        EXPECT_EQ(view->getTrayTool(4)->getOpacity(), kReady);
        touchUp({300, 600});
    }
}

// The second pick-up of a tool in the same step keeps the cover: what was erased stays erased.
TEST_F(View, ASecondPickUpDoesNotRefreshTheCover) {
    toPaste();
    stillDrops();
    const Vec2 tip = kTools[kPaste].hold.tipOffset;
    touchDown(slot(3));
    EXPECT_EQ(view->getVisitCount(), 1);
    const Vec2 from = Vec2(150, 700) - tip, to = Vec2(450, 700) - tip;
    touchMove(from);
    touchMove(to);
    const Vec2 erased = (from + to) * 0.5f + kPaint[0].stampOffset + Vec2(10, -10);
    EXPECT_EQ(coverAlpha(erased), 0);
    touchUp(to);
    seconds(0.5);
    expectAt(view->getHandTool(3), slot(3));
    touchDown(slot(3));
    EXPECT_TRUE(view->isHeld(kPaste));
    EXPECT_TRUE(view->isCoverReady(1));
    EXPECT_EQ(view->getVisitCount(), 1);
    EXPECT_EQ(coverAlpha(erased), 0);
    touchUp(slot(3));
}

TEST_F(View, TheLemonIsSqueezedInItsTrayAndTheFinaleCompletesTheLevel) {
    toPaste();
    stillDrops();
    paint(3, kPaste, kTools[kPaste].hold.tipOffset);
    seconds(1.0);
    touchDown(slot(4));
    EXPECT_EQ(view->getTrayTool(4)->getFileName(), "MahendiView_Ptool4_1.png");
    EXPECT_TRUE(view->getTrayTool(4)->isVisible());
    EXPECT_FALSE(view->getPasteLayer()->isVisible());
    EXPECT_TRUE(view->getFaintLayer()->isVisible());
    touchUp(slot(4));
    seconds(0.5);
    EXPECT_EQ(view->getTrayTool(4)->getFileName(), "MahendiView_Ptool4.png");
    paint(4, kLemon, kTools[kLemon].hold.tipOffset);
    seconds(2.3);
    expectAt(view->getTrayTool(5), slot(5));
    expectAt(view->getTrayTool(6), slot(6));
    expectAt(view->getTrayTool(3), slot(3) - Vec2(800, 0));
    touchDown(slot(5) + Vec2(-90, -30));  // tray tool 5 only: it never reacts
    EXPECT_FALSE(view->isHeld(kFinishing));
    touchUp(slot(5) + Vec2(-90, -30));
    paint(6, kFinishing, kTools[kFinishing].hold.tipOffset);
    EXPECT_TRUE(view->getFullLayer()->isVisible());
    EXPECT_FALSE(view->getFaintLayer()->isVisible());
    EXPECT_EQ(view->getVisitCount(), 3);
    seconds(1.9);
    EXPECT_EQ(played("Ending sparkle.mp3"), 0u);
    seconds(0.2);
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    EXPECT_TRUE(view->getNextSprite()->isVisible());
    EXPECT_TRUE(view->getShareSprite()->isVisible());
    EXPECT_EQ(getUDint("Complete3"), 1);
    EXPECT_EQ(getUDint("levelNum4"), 1);
    EXPECT_EQ(WhichLevel, 4);
}

// The level is complete at its last stroke: leaving in the two seconds before the finale keeps it.
TEST_F(View, HomeOrTheBackKeyBeforeTheFinaleKeepTheCompletion) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "home");
        setUDint("Complete3", 0);
        setUDint(zumbara::levelKey(4), 0);
        replaceWith(true);
        toPaste();
        paint(3, kPaste, kTools[kPaste].hold.tipOffset);
        seconds(1.0);
        paint(4, kLemon, kTools[kLemon].hold.tipOffset);
        seconds(2.3);
        paint(6, kFinishing, kTools[kFinishing].hold.tipOffset);
        seconds(0.5);
        if (byBackKey) {
            backKey();
            ASSERT_EQ(dialogs.open.size(), 1u);
            dialogs.answerPositive();
        } else {
            tapNode(view->getHomeSprite());
        }
        seconds(2.0);
        EXPECT_EQ(currentLayer<MahendiView>(), nullptr) << "the scene was left";
        EXPECT_EQ(played("Ending sparkle.mp3"), 0u) << "before its finale";
        EXPECT_EQ(getUDint("Complete3"), 1);
        EXPECT_EQ(getUDint(zumbara::levelKey(4)), 1);
        EXPECT_TRUE(getUDbool("isHandDone"));
    }
}

// A design unlock bought before the first mehndi completion ever lasts until it; later ones stay.
TEST_F(View, TheFirstCompletionLocksTheLegsDesignsAgainOnlyOnce) {
    setUDfloat("MahendiLockedItem1", 1.f);  // bought during the hand
    replaceWith(true);
    EXPECT_FALSE(view->getLockBadge(2)->isVisible());
    toFinale();
    EXPECT_TRUE(getUDbool("isHandDone"));
    EXPECT_FALSE(getUDbool("MahendiLockedItem1"));
    replaceWith(false);
    EXPECT_EQ(view->getLimb()->getFileName(), "MahendiView_Leg.png");
    EXPECT_TRUE(view->getLockBadge(2)->isVisible()) << "the leg's even designs are locked again";
    setUDfloat("MahendiLockedItem1", 1.f);  // bought during the leg
    replaceWith(false);
    toFinale();
    EXPECT_TRUE(getUDbool("MahendiLockedItem1")) << "a later unlock stays";
    EXPECT_EQ(getUDint("Complete4"), 1);
}

// From the hand, next leads to the leg's paste making, through the loading screen when an interstitial is
// ready; from the leg, to the next level's scene or the loading screen while it has none.
TEST_F(View, NextLeadsFromTheHandToTheLeg) {
    struct Case {
        bool hand;
        bool interstitial;
        bool makingNext;
    };
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    // The leg is open already, so the hand's completion opens level 5: the hand leads to the leg all the
    // same.
    setUDint(zumbara::levelKey(4), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand ? (c.interstitial ? "hand, interstitial" : "hand") : "leg");
        ads.ready["next_level"] = c.interstitial;
        replaceWith(c.hand);
        toFinale();
        const Vec2 next = view->getNextSprite()->getPosition();
        tap(next);
        tap(next);
        EXPECT_EQ(view->getNextSprite()->getOpacity(), kUsed);
        EXPECT_TRUE(inTransition());
        seconds(1.2);
        if (c.makingNext) {
            EXPECT_NE(currentLayer<MahendiMacking>(), nullptr);
            EXPECT_FALSE(isHandMendi);
        } else {
            EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
        }
        if (c.hand) {
            EXPECT_EQ(WhichLevel, 4);
        }
    }
}

}  // namespace
}  // namespace mehnditest
