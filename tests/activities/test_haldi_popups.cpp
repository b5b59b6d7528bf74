// The two popups: the four ingredients, the stirring, the rewarded skip, and the pan choice.
#include <string>

#include "tests/activities/test_haldi_support.h"

namespace halditest {
namespace {

// Adds to the shared world what the popup tests need: the held value of an ingredient, a look at
// the hint's hand, and the two halves of the rewarded skip, asking for it and watching the video.
class HaldiPopups : public HaldiWorld {
protected:
    // Relies on the held values of the ingredients following kHaldiHeld without a gap, in the
    // order of kIngredients: which = 0 gives kHaldiHeld itself, 3 the third value after it.
    HaldiView::Held heldOf(int which) const {
        return static_cast<HaldiView::Held>(HaldiView::kHaldiHeld + which);
    }
    bool handHintShowing() const {
        // The hand is hidden by parking it at kParkedX or beyond, so its position tells whether it
        // shows, not its visible flag.
        return haldi->getHint()->getHand()->getPositionX() < HintHelper::kParkedX;
    }
    // The rewarded video, watched to the end.
    void watchVideo() {
        // The reward is reported before the video is dismissed, and the frame afterwards lets the
        // scene act on it, so callers can check the result straight away.
        ads.listener->onAdReward("rewarded", "reward_video", 1);
        ads.listener->onAdDidDismiss("rewarded");
        frames(1);
    }
    void askForSkip() {
        tap(haldi->getSkipButton()->getPosition());
        // Exactly one dialog may be open, also when this is called twice in a row. A failure here
        // leaves only this helper, not the test that called it.
        ASSERT_EQ(dialogs.open.size(), 1u);
    }
};

// The making popup's items, the spoon and the pans, everywhere their pictures would be while closed.
TEST_F(HaldiPopups, ClosedPopupItemsNeverReact) {
    toTheBowl();
    struct Case {
        const char* what;
        Vec2 at;
    };
    std::vector<Case> cases;
    for (int i = 0; i < kIngredientCount; ++i) cases.push_back({"ingredient", kIngredients[i].home});
    // Pans are numbered from 1 while their positions are indexed from 0, so pan 1 is at
    // kPanPositions[0].
    for (int pan = 1; pan <= kPanCount; ++pan) cases.push_back({"pan", kPanPositions[pan - 1]});
    cases.push_back({"spoon", kSpoonHome});
    // The spoon where it would stir, with the popup closed.
    haldi->getSpoon()->setPosition(kSpoonHome);
    // Taken before the touches, as a touch that is refused must not make the tap sound either.
    const size_t taps = tapSounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        touchDown(c.at);
        EXPECT_FALSE(anyHeld());
        // Ends over the mixing bowl, where an ingredient picked up by mistake would pour and the
        // spoon would stir.
        rub(kMixingBowlAt);
        touchUp(kMixingBowlAt);
    }
    EXPECT_EQ(tapSounds(), taps);
    for (int pan = 1; pan <= kPanCount; ++pan) {
        // The pans are kActive even while their popup is closed, so it is the closed popup that
        // keeps them from being taken, not their opacity.
        EXPECT_EQ(haldi->getPan(pan)->getOpacity(), kActive);
        EXPECT_FALSE(haldi->getDoneSign(pan)->isVisible());
    }
    for (int i = 0; i < kIngredientCount; ++i) expectAt(haldi->getIngredient(i), kIngredients[i].home);
    EXPECT_EQ(haldi->getPanTray()->getFileName(), "HaldiView_Pan1.png");
}

TEST_F(HaldiPopups, TheBowlOpensTheMakingPopupWithItsSkipAndFirstHint) {
    toTheBowl();
    openMaking();
    EXPECT_FLOAT_EQ(haldi->getMakingPopup()->getScale(), 1.f);
    EXPECT_TRUE(haldi->isPopupOpen());
    EXPECT_EQ(haldi->getBowlTray()->getOpacity(), kSpent);
    // The pulsing changes the scale, so stopping it must also put the scale back to 1, or the bowl
    // would stay at whatever size it had reached.
    EXPECT_FLOAT_EQ(haldi->getBowlTray()->getScale(), 1.f) << "the bowl stops pulsing";
    EXPECT_TRUE(haldi->getSkipButton()->isVisible());
    EXPECT_GT(haldi->getSkipButton()->runningActionCount(), 0u);
    EXPECT_TRUE(handHintShowing());
    EXPECT_FLOAT_EQ(haldi->getHint()->getHand()->getRotation(), 45.f);

    // The flour waits for the haldi powder.
    touchDown(kIngredients[kFlourBowl].home);
    // An ingredient stays kSpent until the one before it has finished pouring, which fixes the
    // order of the four.
    EXPECT_FALSE(anyHeld());
    touchUp(kIngredients[kFlourBowl].home);
}

TEST_F(HaldiPopups, AnIngredientReleasedOutsideTheBowlGoesHomeAndPointsAgain) {
    toTheBowl();
    openMaking();
    const Vec2 home = kIngredients[kHaldiBowl].home;
    touchDown(home);
    ASSERT_TRUE(haldi->isHeld(heldOf(kHaldiBowl)));
    EXPECT_FALSE(handHintShowing());
    rub({214, 640});
    // The carried ingredient is raised to kPopupZ, and goes back to depth 0 once it is home again.
    EXPECT_EQ(haldi->getIngredient(kHaldiBowl)->depth(), kPopupZ);
    touchUp({214, 640});
    EXPECT_FALSE(anyHeld());
    seconds(0.45);
    expectAt(haldi->getIngredient(kHaldiBowl), home);
    EXPECT_EQ(haldi->getIngredient(kHaldiBowl)->depth(), 0);
    EXPECT_EQ(haldi->getIngredient(kHaldiBowl)->getOpacity(), kActive);
    seconds(0.1);
    EXPECT_TRUE(handHintShowing()) << "the drag hint shows again";
    // The layer grows from scale 0 as an ingredient pours, so 0 shows that nothing reached the
    // bowl.
    EXPECT_EQ(haldi->getMixingLayer(1)->getScale(), 0.f);
}

// Each pours the moment its picture meets the bowl, in the middle of the drag, and is set to its pour
// position at once; the next one becomes usable when the pour has ended.
TEST_F(HaldiPopups, EachIngredientPoursAsSoonAsItTouchesTheBowl) {
    toTheBowl();
    openMaking();
    const char* sounds[] = {"flour pour.mp3", "flour pour.mp3", "sfx_liquid pour.mp3", "sfx_liquid pour.mp3"};
    // Counted over the whole test: the first two ingredients share one sound and the last two
    // another, so the second of each pair brings its count to 2.
    const size_t pours[] = {1, 2, 1, 2};
    for (int which = 0; which < kIngredientCount; ++which) {
        SCOPED_TRACE(which);
        const IngredientRow& row = kIngredients[which];
        engine::Sprite* container = haldi->getIngredient(which);
        ASSERT_EQ(container->getOpacity(), kActive);
        touchDown(row.home);
        ASSERT_TRUE(haldi->isHeld(heldOf(which)));
        // A held ingredient hangs at the finger plus kHeldIngredient. Taking that offset away and
        // going 200 lower aims its centre 200 below the centre of the bowl.
        const Vec2 to = kMixingBowlAt - kHeldIngredient + Vec2(0, -200);
        int step = 1;
        for (; step <= 40; ++step) {
            const Vec2 finger = row.home + (to - row.home) * (static_cast<float>(step) / 40.f);
            const bool meets = [&] {
                engine::Rect box = container->bounds();
                // The prediction is made before the move: the box keeps the container's present
                // size but is centred where this finger will carry it. The container's own
                // position still belongs to the step before.
                box.origin = finger + kHeldIngredient - Vec2(box.size.width / 2, box.size.height / 2);
                return box.intersectsRect(haldi->getMixingBowl()->bounds());
            }();
            rub(finger);
            EXPECT_EQ(haldi->isHeld(heldOf(which)), !meets) << "step " << step;
            if (meets) break;
        }
        // The loop leaves step at 41 if the two boxes never met, so this fails when the path
        // missed the bowl and nothing was poured.
        ASSERT_LE(step, 40);
        expectAt(container, row.pourAt);
        EXPECT_EQ(container->getOpacity(), kSpent);
        // The finger is still down and moving, but the pouring ingredient must no longer follow
        // it.
        rub(to);
        expectAt(container, row.pourAt);
        touchUp(to);
        seconds(0.35);
        EXPECT_FLOAT_EQ(container->getRotation(), 90.f);
        EXPECT_EQ(played(sounds[which]), pours[which]);
        EXPECT_TRUE(haldi->getPasteParticle(row.particle)->isActive());
        seconds(2.3);
        EXPECT_FLOAT_EQ(haldi->getMixingLayer(row.mixingLayer)->getScale(), 1.f);
        // Not every ingredient has to have a separate content picture; where there is one, it must
        // have shrunk to nothing by the end of the pour.
        if (engine::Sprite* content = haldi->getIngredientContent(which)) {
            EXPECT_FLOAT_EQ(content->getScale(), 0.f);
        }
        if (which + 1 < kIngredientCount) {
            // After 0.35 + 2.3 = 2.65 s the layer is full but the container is not home yet. The
            // next ingredient waits for that, and is usable at the check after 3.75 s.
            EXPECT_EQ(haldi->getIngredient(which + 1)->getOpacity(), kSpent) << "still pouring";
        }
        seconds(1.1);
        expectAt(container, row.home);
        EXPECT_FLOAT_EQ(container->getRotation(), 0.f);
        EXPECT_EQ(container->depth(), 0);
        if (which + 1 < kIngredientCount) {
            EXPECT_EQ(haldi->getIngredient(which + 1)->getOpacity(), kActive);
            EXPECT_TRUE(handHintShowing());
        }
    }
    const engine::RgbaF white{1.f, 1.f, 1.f, 1.f};
    EXPECT_EQ(haldi->getPasteParticle(kHaldiDrops)->getStartColor().r, white.r);
    // The waits since the water touched the bowl add up to 0.35 + 2.3 + 1.1 + 1.4 = 5.15 s, just
    // past the 4 + 1 s the spoon needs.
    seconds(1.4);  // the spoon comes 4 s after the water began to pour, in 1 s
    expectAt(haldi->getSpoon(), kSpoonHome);
    EXPECT_TRUE(haldi->getArrow()->isVisible());
    EXPECT_GT(haldi->getArrow()->runningActionCount(), 0u) << "the arrow turns";
}

TEST_F(HaldiPopups, StirringCountsStrokesOnlyInTheBowlAndReachesTheLastMixBeforeItEnds) {
    toTheBowl();
    openMaking();
    pourAll();
    touchDown(kSpoonHome);
    ASSERT_TRUE(haldi->isHeld(HaldiView::kSpoon));
    EXPECT_FALSE(haldi->getArrow()->isVisible());
    // The point where the finger has to be for the spoon's tip, not its middle, to lie in the
    // bowl.
    const Vec2 inBowl = fingerFor(kMixingBowlAt, kSpoonTip);
    const Vec2 outside{600, 800};
    rub(outside, 3);
    EXPECT_EQ(haldi->getSpoon()->getFileName(), kSpoonIdle);
    // Longer than the second a stroke takes to land, so a stroke wrongly started outside would
    // have been counted by now.
    seconds(1.6);
    EXPECT_EQ(haldi->getStepCounter(), 0) << "outside the bowl only the picture changes";
    EXPECT_EQ(played("PourSound.mp3"), 0u);

    rub(inBowl);
    EXPECT_EQ(haldi->getSpoon()->getFileName(), kSpoonInBowl);
    // A move starts a stroke only when none is running. The stroke counts 1 s later, so these 20
    // moves add nothing to the one before them.
    rub(inBowl, 20);  // the timer runs: one stroke only
    seconds(1.05);
    EXPECT_EQ(haldi->getStepCounter(), 1);
    EXPECT_EQ(played("PourSound.mp3"), 1u);
    EXPECT_FALSE(haldi->getMixingLayer(1)->isVisible());
    EXPECT_EQ(haldi->getMixingLayer(4)->getFileName(), "HaldiView_HaldiMix1.png");
    seconds(3.0);
    EXPECT_EQ(haldi->getStepCounter(), 1) << "holding still counts nothing";

    // Lifting the finger puts the spoon back; the count stays.
    touchUp(inBowl);
    expectAt(haldi->getSpoon(), kSpoonHome);
    EXPECT_TRUE(haldi->getArrow()->isVisible());
    touchDown(kSpoonHome);
    // Each round makes one move and waits 1.6 s, so the stroke has landed and the timer is idle
    // again before the next one. Stroke 1 was made above, hence the start at 2.
    for (int stroke = 2; stroke <= kStirStrokes; ++stroke) {
        rub(inBowl);
        EXPECT_TRUE(haldi->isHeld(HaldiView::kSpoon));
        seconds(1.6);
        EXPECT_EQ(haldi->getStepCounter(), stroke);
    }
    EXPECT_EQ(haldi->getMixingLayer(4)->getFileName(), "HaldiView_HaldiMix4.png");
    EXPECT_TRUE(haldi->isHeld(HaldiView::kSpoon)) << "the stirring ends on the next move in the bowl";
    EXPECT_FALSE(haldi->isHaldiReady());
    // All strokes are done, but a move outside the bowl does not end the stirring.
    rub(outside);
    EXPECT_TRUE(haldi->isHeld(HaldiView::kSpoon));

    // This move also starts a stroke (the timer is idle); it must not land after the reset.
    rub(inBowl);
    EXPECT_FALSE(haldi->isHeld(HaldiView::kSpoon));
    EXPECT_EQ(haldi->getStepCounter(), 0);
    EXPECT_EQ(haldi->getSpoon()->getOpacity(), kSpent);
    touchUp(inBowl);
    // Longer than the 1 s a stroke needs: one left running by the last move would have raised the
    // counter to 1.
    seconds(1.2);
    EXPECT_EQ(haldi->getStepCounter(), 0);
    EXPECT_EQ(haldi->getMixingLayer(4)->getFileName(), "HaldiView_HaldiMix4.png");
    seconds(0.4);
    EXPECT_TRUE(haldi->isHaldiReady());
    EXPECT_FALSE(haldi->isPopupOpen());
    EXPECT_FALSE(haldi->getSkipButton()->isVisible()) << "the skip is gone once the paste is ready";
    EXPECT_TRUE(haldi->getReadyPaste()->isVisible());
    EXPECT_EQ(haldi->getArrow()->getPosition(), kOutOfSight);
    // The paste is ready before the pan is: the pan stays kSpent while the popup closes and turns
    // kActive within the next 0.75 s.
    EXPECT_EQ(haldi->getPanTray()->getOpacity(), kSpent);
    seconds(0.75);
    EXPECT_EQ(haldi->getPanTray()->getOpacity(), kActive);
    EXPECT_GT(haldi->getPanTray()->runningActionCount(), 0u) << "the pan pulses";
    EXPECT_FLOAT_EQ(haldi->getMakingPopup()->getScale(), 0.f);
    // The backdrop is given longer than the popup, whose scale is already 0 here.
    seconds(0.2);
    EXPECT_EQ(haldi->getMakingBackdrop()->getOpacity(), 0);
}

// The skip closes the popup at once, whatever the making had reached; the spoon and the arrow go with it.
TEST_F(HaldiPopups, TheRewardedSkipClosesThePopupAtOnceWithTheSpoonAndArrow) {
    struct Case {
        const char* what;
        int poured;        // ingredients poured before the skip
        bool lastPouring;  // the last of them still pours when the reward arrives
        double thenWait;
        int strokes;  // stirred before the skip, with one more stroke on its way
    };
    const Case cases[] = {{"nothing poured", 0, false, 0.0, 0},
                          {"the haldi pouring", 1, true, 1.0, 0},
                          {"the spoon on its way", 4, false, 0.0, 0},
                          {"the spoon and the arrow in place", 4, false, 1.5, 0},
                          {"half stirred", 4, false, 1.5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new world, so nothing poured or stirred in the case before is
        // left. The video has to be made ready after SetUp, and haldi read again through the
        // fixture.
        TearDown();
        SetUp();
        ads.ready["rewarded"] = true;
        toTheBowl();
        openMaking();
        for (int i = 0; i < c.poured; ++i) {
            // Only the last ingredient is left pouring. With poured = 1 that is i = 0: it is
            // dropped into the bowl here and the skip comes before its pour has ended.
            if (i + 1 == c.poured && c.lastPouring) {
                touchDown(kIngredients[i].home);
                rub(kMixingBowlAt - kHeldIngredient);
                ASSERT_FALSE(anyHeld()) << "it pours";
                touchUp(kMixingBowlAt);
            } else {
                pourIngredient(i);
            }
        }
        // 1.5 s is enough for the spoon to arrive after four pours; with 0 it is still on its way
        // when the skip closes the popup.
        seconds(c.thenWait);
        if (c.strokes > 0) {
            touchDown(kSpoonHome);
            const Vec2 inBowl = fingerFor(kMixingBowlAt, kSpoonTip);
            for (int stroke = 0; stroke < c.strokes; ++stroke) {
                rub(inBowl);
                seconds(1.6);
            }
            rub(inBowl);  // a third stroke starts and would land 1 s later
            touchUp(inBowl);
            // The extra stroke has started but not landed, so the counter still shows the finished
            // strokes only.
            ASSERT_EQ(haldi->getStepCounter(), c.strokes);
        }
        askForSkip();
        EXPECT_EQ(dialogs.open.back().title, "Get for free");
        EXPECT_EQ(dialogs.open.back().message, "watch video to skip Haldi making process");
        const size_t videos = ads.shown("rewarded");
        dialogs.answerPositive();
        EXPECT_EQ(ads.shown("rewarded"), videos + 1);
        watchVideo();
        EXPECT_TRUE(haldi->isHaldiReady());
        EXPECT_FALSE(haldi->isPopupOpen());
        EXPECT_FALSE(haldi->getSkipButton()->isVisible());
        EXPECT_TRUE(haldi->getReadyPaste()->isVisible());
        // The reward flag must be cleared once used, or it would still be set when the next skip
        // is asked for.
        EXPECT_FALSE(isVideoWatch);
        EXPECT_FALSE(getUDbool("reward_test")) << "the skip stores nothing of its own";
        seconds(0.1);
        EXPECT_FLOAT_EQ(haldi->getMakingPopup()->getScale(), 0.f);
        seconds(0.7);
        EXPECT_EQ(haldi->getPanTray()->getOpacity(), kActive);
        // Longer than the 4 + 1 s the spoon takes to come, and than a pour or a stroke. Whatever
        // the making had scheduled and the skip failed to stop would show up in the checks below.
        seconds(6.0);
        EXPECT_FALSE(handHintShowing()) << "no hint points into the closed popup";
        EXPECT_FALSE(haldi->getArrow()->isVisible());
        EXPECT_EQ(haldi->getSpoon()->getPosition(), kSpoonAway);
        EXPECT_EQ(haldi->getSpoon()->getOpacity(), kSpent);
        EXPECT_EQ(haldi->getStepCounter(), 0);
        EXPECT_FALSE(anyHeld());
    }
}

TEST_F(HaldiPopups, WithoutAVideoThePopupStaysOpenUnchanged) {
    toTheBowl();
    openMaking();
    askForSkip();
    askForSkip();  // a quick second tap, before the dialog is up, asks nothing more
    dialogs.answerPositive();
    ASSERT_EQ(dialogs.open.size(), 1u);
    EXPECT_EQ(dialogs.open.back().title, "Video Ad Unavailable");
    dialogs.answerNegative();
    frames(2);
    EXPECT_TRUE(haldi->isPopupOpen());
    EXPECT_FALSE(haldi->isHaldiReady());
    EXPECT_FLOAT_EQ(haldi->getMakingPopup()->getScale(), 1.f);
    EXPECT_TRUE(haldi->getSkipButton()->isVisible());
    // Refusing the dialog must leave the making usable, so an ingredient is poured as usual
    // afterwards.
    pourIngredient(kHaldiBowl);
    EXPECT_FLOAT_EQ(haldi->getMixingLayer(1)->getScale(), 1.f);
}

// The dialog may still be up when the paste is finished by hand: "Yes" then wants no video, and a reward
// that arrives late does not undo the pan's progress.
TEST_F(HaldiPopups, ASkipAnsweredAfterThePasteIsReadyDoesNothing) {
    ads.ready["rewarded"] = true;
    toTheBowl();
    openMaking();
    pourAll();
    askForSkip();
    // The dialog stays open while the stirring ends, so the answer below comes when there is
    // nothing left to skip.
    stir();
    ASSERT_TRUE(haldi->isHaldiReady());
    dialogs.answerPositive();
    EXPECT_EQ(ads.shown("rewarded"), 0u);
    choosePan(2);
    // Sets the flag a watched video would leave. A skip carried out now would make the pan tray
    // kActive again, as after a normal skip, so kSpreads and the chosen picture show that it was
    // ignored.
    isVideoWatch = true;
    frames(60);
    EXPECT_EQ(haldi->getPanTray()->getOpacity(), kSpreads);
    EXPECT_EQ(haldi->getPanTray()->getFileName(), "HaldiView_Pan2.png");
}

TEST_F(HaldiPopups, OnlyTheFirstPanTouchedIsTaken) {
    toTheBowl();
    makePaste();
    tap(Vec2(kPanTrayHome.x, kPanTrayHome.y));
    EXPECT_EQ(haldi->getPanTray()->getOpacity(), kSpent);
    EXPECT_TRUE(haldi->isPopupOpen());
    seconds(0.6);
    ASSERT_FLOAT_EQ(haldi->getPanPopup()->getScale(), 1.f);
    const size_t taps = tapSounds();
    // Two fingers at once, then a third tap while the popup closes.
    touchDown(kPanPositions[6], 1);
    touchDown(kPanPositions[3], 2);
    touchUp(kPanPositions[6], 1);
    touchUp(kPanPositions[3], 2);
    seconds(0.2);
    tap(kPanPositions[9]);
    // Only the pan that was taken makes the tap sound; the refused touches stay silent.
    EXPECT_EQ(tapSounds(), taps + 1);
    for (int pan = 1; pan <= kPanCount; ++pan) {
        // All pans turn kSpent, the chosen one too; only its done sign sets it apart.
        EXPECT_EQ(haldi->getPan(pan)->getOpacity(), kSpent) << pan;
        EXPECT_EQ(haldi->getDoneSign(pan)->isVisible(), pan == 7) << pan;
    }
    EXPECT_EQ(haldi->getPanTray()->getFileName(), "HaldiView_Pan7.png");
    expectAt(haldi->getPanTray(), kPanRest);
    // From here a touch on the tray item picks the pan up for spreading instead of opening the
    // choice again.
    EXPECT_EQ(haldi->getPanTray()->getOpacity(), kSpreads);
    EXPECT_FALSE(haldi->isPopupOpen());
    seconds(0.4);
    EXPECT_FLOAT_EQ(haldi->getPanPopup()->getScale(), 0.f);
    const engine::Sprite* sign = haldi->getDoneSign(kPanCount);
    const engine::Size size = haldi->getPan(kPanCount)->size();
    // A sign's position is measured within its own pan, from half the pan's size. The last pan's
    // sign is moved from that middle by kLastDoneSignLift.
    EXPECT_EQ(sign->getPosition(), Vec2(size.width / 2, size.height / 2) + kLastDoneSignLift);
}

}  // namespace
}  // namespace halditest
