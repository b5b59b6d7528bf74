// The ceremony on the bed: the first washing and drying, the spreading with the pan, the washing off, the
// second drying and the finale.
#include "engine/ParticleSystem.h"
#include "state/GameState.h"
#include "tests/activities/test_haldi_support.h"

namespace halditest {
namespace {

using HaldiCeremony = HaldiWorld;

// One counter serves the stages in turn: it goes up when a move does the held tool's work and
// returns to 0 when the stage ends. For the shower that means a move with the spray's box over the
// hands, so neither time nor the finger's position alone adds anything.
TEST_F(HaldiCeremony, TheShowerCountsOnlyMovesOverTheHandsAndThe300thWashes) {
    trayIn();
    expectAt(haldi->getTrayTool(1), slot(1));
    expectAt(haldi->getTrayTool(2), slot(2));
    // A tray item's opacity is also its state: kSpent refuses the touch, kActive can be used, and
    // kSpreads marks the pan once it has been chosen for spreading.
    EXPECT_EQ(haldi->getTrayTool(2)->getOpacity(), kSpent);
    EXPECT_EQ(haldi->getTrayTool(1)->runningActionCount(), 0u) << "nothing pulses at the start";

    touchDown(slot(1));
    ASSERT_TRUE(haldi->isHeld(HaldiView::kShower));
    EXPECT_TRUE(audio->isEffectActive(haldi->getShowerSoundId()));
    seconds(2.0);
    EXPECT_EQ(haldi->getStepCounter(), 0) << "holding still washes nothing";
    // Where the spray misses her hands, however much of the tall shower's picture meets them, more moves
    // than a washing takes: below them, the spray's box just clear of their left edge, either top corner.
    const engine::Rect hands = haldi->getCharHands()->bounds();
    const Vec2 tip = kTrayTools[0].carried.tipOffset;
    // The x of the spray's centre at which its right edge just touches the left edge of the hands.
    // With 2 less the boxes miss each other, with 2 more (further down) they overlap, so the two
    // checks together pin the hit test to the spray's box.
    const float left = hands.getMinX() - haldi->getTip()->bounds().size.width / 2;
    for (const Vec2 finger :
         {Vec2(320, 0), fingerFor({left - 2, hands.getMidY()}, tip), Vec2(620, 1120), Vec2(20, 1120)}) {
        rub(finger, kShowerMoves + 10);
        EXPECT_EQ(haldi->getStepCounter(), 0) << finger.x << " " << finger.y;
    }
    // A washing that ended by mistake would also leave the counter at 0, so the zeros above prove
    // something only together with the shower still being held.
    EXPECT_TRUE(haldi->isHeld(HaldiView::kShower));
    // While the shower is held, the hand tool shows it and its tray picture is hidden. They swap
    // back only after it has been put away.
    EXPECT_TRUE(haldi->getHandTool(1)->isVisible());
    EXPECT_FALSE(haldi->getTrayTool(1)->isVisible());

    rub(fingerFor({left + 2, hands.getMidY()}, tip));  // the spray's box just over their edge
    rub(onHands(), 298);
    // One move at the edge and 298 on the hands make 299, so the next move is the 300th.
    EXPECT_EQ(haldi->getStepCounter(), 299);
    EXPECT_TRUE(haldi->isHeld(HaldiView::kShower));
    // Drops that are not shown count as wiped: the full number here means no drop is showing, and
    // 0 after the washing means they all are.
    EXPECT_EQ(wipedDrops(), kDropCount);
    rub(onHands() + Vec2(10, 0));
    // The last move takes the tool out of the hand while the finger is still down; the stage does
    // not wait for the touch to end.
    EXPECT_FALSE(haldi->isHeld(HaldiView::kShower));
    EXPECT_EQ(haldi->getStepCounter(), 0);
    EXPECT_EQ(wipedDrops(), 0) << "the wet bride drips";
    EXPECT_FALSE(audio->isEffectActive(haldi->getShowerSoundId()));
    EXPECT_EQ(haldi->getTrayTool(1)->getOpacity(), kSpent);
    EXPECT_EQ(haldi->getTrayTool(2)->getOpacity(), kActive);
    EXPECT_GT(haldi->getTrayTool(2)->runningActionCount(), 0u) << "the towel pulses";
    touchUp(onHands());
    seconds(0.5);
    expectAt(haldi->getHandTool(1), kShowerAway);
    EXPECT_FALSE(haldi->getHandTool(1)->isVisible());
    EXPECT_TRUE(haldi->getTrayTool(1)->isVisible());

    touchDown(slot(1));
    EXPECT_FALSE(haldi->isHeld(HaldiView::kShower)) << "the shower has done its part";
    touchUp(slot(1));
}

// The washing off later lowers the mask's opacity step by step from 255. If the shower already did
// so while the mask is hidden, the paste would come up faded.
TEST_F(HaldiCeremony, BeforeThePasteTheShowerNeverTouchesTheMask) {
    trayIn();
    touchDown(slot(1));
    // The tip (finger - (150, 50)) all over the mask's box, from corner to corner.
    for (int i = 0; i < 60; ++i) {
        // The tip goes from (200, 230) at i = 0 to (483.2, 967.5) at i = 59.
        const Vec2 tip{200.f + 4.8f * static_cast<float>(i), 230.f + 12.5f * static_cast<float>(i)};
        rub(fingerFor(tip, kTrayTools[0].carried.tipOffset));
    }
    EXPECT_EQ(haldi->getHaldiMask()->getOpacity(), 255);
    EXPECT_FALSE(haldi->getHaldiMask()->isVisible());
    // All 60 moves counted, so the shower was working during the whole pass, and 60 is too few to
    // end the washing and drop it halfway.
    EXPECT_EQ(haldi->getStepCounter(), 60);
    touchUp({320, 500});
}

TEST_F(HaldiCeremony, TheDryingWipesEachDropOnceAndEndsAtTheFortyFifth) {
    firstWashing();
    touchDown(slot(2));
    ASSERT_TRUE(haldi->isHeld(HaldiView::kTowel));
    EXPECT_FLOAT_EQ(haldi->getTip()->getScale(), 1.f);
    // Each move wipes the shown drops under the towel's tip, once each.
    rub(fingerFor(kDropPositions[0], kTrayTools[1].carried.tipOffset));
    // One move can wipe several drops, as the towel's tip may cover more than one, so the exact
    // number is left open here.
    const int first = haldi->getStepCounter();
    EXPECT_GT(first, 0);
    for (int again = 0; again < 3; ++again)
        rub(fingerFor(kDropPositions[0], kTrayTools[1].carried.tipOffset));
    EXPECT_EQ(haldi->getStepCounter(), first) << "a wiped drop stays wiped";
    // With true the helper works on the drops, with false on the pan's checkpoints. It has to stop
    // at exactly 44 so that the single move below is the one that ends the drying.
    ASSERT_TRUE(workUpTo(44, true));
    EXPECT_EQ(wipedDrops(), 44);
    EXPECT_TRUE(haldi->isHeld(HaldiView::kTowel));
    Vec2 last;
    ASSERT_TRUE(fingerOverOne(true, &last));
    rub(last);
    EXPECT_FALSE(haldi->isHeld(HaldiView::kTowel)) << "the 45th drop dries her";
    EXPECT_FLOAT_EQ(haldi->getTip()->getScale(), kTrayTools[1].carried.tipScale);
    EXPECT_EQ(wipedDrops(), kDropCount) << "the rest vanish with the 45th";
    EXPECT_EQ(haldi->getStepCounter(), 0);
    EXPECT_EQ(haldi->getTrayTool(2)->getOpacity(), kSpent);
    EXPECT_GE(played("sfx_towel_rub.mp3"), 1u);
    touchUp({320, 200});

    // The tray makes room; the bowl comes in pulsing and becomes usable when it has arrived.
    seconds(0.6);
    // The bowl is still on its way after 0.6 s and must not be usable yet; 1 s later it has
    // arrived and turns kActive.
    EXPECT_EQ(haldi->getBowlTray()->getOpacity(), kSpent);
    seconds(1.0);
    expectAt(haldi->getTrayTool(1), slot(1) + Vec2(kTrayLeaveDx, 0));
    expectAt(haldi->getTrayTool(2), slot(2) + Vec2(kTrayLeaveDx, 0));
    expectAt(haldi->getBowlTray(), kBowlTrayHome);
    expectAt(haldi->getPanTray(), kPanTrayHome);
    EXPECT_EQ(haldi->getBowlTray()->getOpacity(), kActive);
    EXPECT_GT(haldi->getBowlTray()->runningActionCount(), 0u);
    EXPECT_EQ(haldi->getPanTray()->getOpacity(), kSpent);
}

TEST_F(HaldiCeremony, ThePanCannotSpreadBeforeThePasteIsReady) {
    toTheBowl();
    const Vec2 pan{kPanTrayHome.x, kPanTrayHome.y};
    tap(pan);
    EXPECT_FLOAT_EQ(haldi->getPanPopup()->getScale(), 0.f) << "no pan choice before the paste";
    // Even a pan tray item marked for spreading does not spread until the paste is ready.
    haldi->getPanTray()->setOpacity(kSpreads);
    // With the opacity set to kSpreads the item's state no longer refuses the touch, so the
    // missing paste is the only thing left to stop the pick-up.
    touchDown(pan);
    EXPECT_FALSE(haldi->isHeld(HaldiView::kPan));
    EXPECT_FALSE(haldi->isCoverReady());
    rub(pan + Vec2(0, 200));
    expectAt(haldi->getPanTray(), kPanTrayHome);
    touchUp(pan + Vec2(0, 200));
}

// The first pick-up takes the snapshot; putting the pan down early keeps the paste, the count and the cover.
TEST_F(HaldiCeremony, ThePanPutDownEarlyKeepsThePasteAndTheCountWithoutASecondSnapshot) {
    toSpreading();
    const Vec2 rest{kPanRest.x, kPanRest.y};
    expectAt(haldi->getPanTray(), rest);
    EXPECT_EQ(haldi->getPanTray()->getFileName(), "HaldiView_Pan3.png");
    EXPECT_TRUE(coverClear()) << "a cover not in use shows nothing";

    touchDown(rest);
    ASSERT_TRUE(haldi->isHeld(HaldiView::kPan));
    // The pick-up lays a snapshot of the scene over everything and then shows the mask beneath it.
    // Spreading erases holes in that cover, so alpha 255 means untouched and 0 means the paste
    // shows through.
    EXPECT_TRUE(haldi->isCoverReady());
    EXPECT_TRUE(haldi->getHaldiMask()->isVisible());
    const Vec2 untouched{600, 1000};
    EXPECT_EQ(coverAlpha(untouched), 255) << "the snapshot covers the scene";
    spreadOver(0, 20);
    const int counted = haldi->getStepCounter();
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, kSpreadCheckpoints);
    // Passing a checkpoint again adds nothing: the counter equals the number of checkpoints marked
    // as counted.
    EXPECT_EQ(counted, countedCheckpoints());
    // The stamps hang right of and below their point, 60 above and 30 left of the finger.
    const Vec2 finger = fingerFor(kDropPositions[19], kPanHeld);
    // spreadOver(0, 20) ends at position 19, so the last stamp belongs to this finger. Going 20
    // right and 20 down from the stamp's corner lands inside it, at 10 left of and 40 above the
    // finger.
    const Vec2 erased = finger + kSpreadStampOffset + Vec2(20, -20);
    EXPECT_EQ(coverAlpha(erased), 0);
    touchUp(finger);
    EXPECT_FALSE(haldi->isHeld(HaldiView::kPan));
    seconds(0.4);
    expectAt(haldi->getPanTray(), rest);
    EXPECT_EQ(haldi->getStepCounter(), counted);

    touchDown(rest);
    ASSERT_TRUE(haldi->isHeld(HaldiView::kPan));
    EXPECT_EQ(coverAlpha(erased), 0) << "no second snapshot: the paste spread so far stays";
    EXPECT_EQ(coverAlpha(untouched), 255);
    EXPECT_EQ(haldi->getStepCounter(), counted);
    touchUp(rest);
}

TEST_F(HaldiCeremony, TheFiftiethCheckpointSpreadsThePasteAndBringsTheShowerBack) {
    toSpreading();
    touchDown({kPanRest.x, kPanRest.y});
    ASSERT_TRUE(workUpTo(49, false));
    EXPECT_EQ(countedCheckpoints(), 49);
    EXPECT_TRUE(haldi->isHeld(HaldiView::kPan));
    EXPECT_FALSE(haldi->isHaldiApplied());
    Vec2 last;
    ASSERT_TRUE(fingerOverOne(false, &last));
    rub(last);
    ASSERT_FALSE(haldi->isHeld(HaldiView::kPan));
    EXPECT_EQ(countedCheckpoints(), 50) << "the checkpoints stay counted";
    EXPECT_TRUE(haldi->isHaldiApplied());
    EXPECT_TRUE(coverClear()) << "the whole paste shows, also where the pan never went";
    // The pan keeps kSpreads after its work, so its opacity alone would still allow a pick-up. The
    // touch at the end of this test checks that the applied paste forbids it.
    EXPECT_EQ(haldi->getPanTray()->getOpacity(), kSpreads);
    EXPECT_GE(played("spreading mask.mp3"), 1u);
    touchUp({320, 200});
    seconds(0.4);
    expectAt(haldi->getPanTray(), {kPanRest.x, kPanRest.y});
    seconds(2.0);
    expectAt(haldi->getPanTray(), Vec2(kPanRest.x, kPanRest.y) + kTrayItemsLeave);
    expectAt(haldi->getBowlTray(), kBowlTrayHome + kTrayItemsLeave);
    expectAt(haldi->getTrayTool(1), slot(1));
    expectAt(haldi->getTrayTool(2), slot(2));
    EXPECT_EQ(haldi->getTrayTool(1)->getOpacity(), kActive);
    EXPECT_EQ(haldi->getTrayTool(2)->getOpacity(), kSpent);

    // The pan has done its part: touching it as it leaves keeps it leaving.
    touchDown(haldi->getPanTray()->getPosition());
    EXPECT_FALSE(haldi->isHeld(HaldiView::kPan));
    touchUp(haldi->getPanTray()->getPosition());
}

TEST_F(HaldiCeremony, TheWashingOffTakes244MovesOverTheMaskAndNeverGoesBelowEleven) {
    toWashingOff();
    touchDown(slot(1));
    ASSERT_TRUE(haldi->isHeld(HaldiView::kShower));
    const Vec2 overMask = fingerFor(kCharacterAt, kTrayTools[0].carried.tipOffset);
    rub({60, 900}, 10);  // the tip far left of her: nothing washes off
    EXPECT_EQ(haldi->getHaldiMask()->getOpacity(), 255);
    // Each move over the mask takes 1 from its opacity: move 1 leaves 254, move 243 leaves 12. The
    // 244th would leave 11 but sets it to 0 at once and ends the washing.
    for (int move = 1; move < 244; ++move) {
        // The x alternates by 1, so no two moves in a row go to the same point.
        rub(overMask + Vec2(move % 2, 0));
        ASSERT_EQ(haldi->getHaldiMask()->getOpacity(), 255 - move);
        ASSERT_GE(haldi->getHaldiMask()->getOpacity(), kWashFrom);
    }
    EXPECT_TRUE(haldi->isHeld(HaldiView::kShower));
    EXPECT_EQ(wipedDrops(), kDropCount);
    rub(overMask);
    EXPECT_EQ(haldi->getHaldiMask()->getOpacity(), 0);
    EXPECT_FALSE(haldi->isHeld(HaldiView::kShower));
    EXPECT_EQ(wipedDrops(), 0);
    EXPECT_EQ(haldi->getStepCounter(), 0);
    EXPECT_EQ(haldi->getTrayTool(2)->getOpacity(), kActive);
    touchUp(overMask);
}

// The second drying runs like the first, but with the paste already applied it leads to the finale
// instead of bringing in the bowl.
TEST_F(HaldiCeremony, TheSecondDryingEndsTheLevelOneSecondLater) {
    toWashingOff();
    touchDown(slot(1));
    rub(fingerFor(kCharacterAt, kTrayTools[0].carried.tipOffset), 244);
    touchUp({320, 500});
    seconds(0.5);
    dry();
    EXPECT_EQ(haldi->getStepCounter(), 0);
    // The checks at 0.9 s and 1.1 s enclose the one second between the last drop and the finale.
    seconds(0.9);
    EXPECT_EQ(played("Ending sparkle.mp3"), 0u);
    EXPECT_FALSE(haldi->getNextSprite()->isVisible());
    seconds(0.2);
    EXPECT_EQ(played("Ending sparkle.mp3"), 1u);
    EXPECT_EQ(played("laugh.mp3"), 1u);
    const engine::ParticleSystem* sparkle = nullptr;
    for (engine::Node* child : haldi->getChildren()) {
        // Children of other types give null here and are passed over. The name is searched for
        // within the path, so a folder in front of it does not matter.
        auto* system = dynamic_cast<engine::ParticleSystem*>(child);
        const std::string file = system ? system->getSourceFile() : "";
        if (file.find("ViewComplete.plist") != std::string::npos) sparkle = system;
    }
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->depth(), 10);
    EXPECT_EQ(sparkle->getPosition(), kFinaleAt);
    // The finale stores the progress and sets WhichLevel itself, before next is tapped; the tap
    // only has to open the level.
    EXPECT_EQ(getUDint("Complete6"), 1);
    EXPECT_EQ(getUDint("levelNum7"), 1);
    EXPECT_EQ(WhichLevel, 7);
    engine::Sprite* next = haldi->getNextSprite();
    EXPECT_TRUE(next->isVisible());
    EXPECT_GT(next->runningActionCount(), 0u) << "next pulses";

    // Level 7 leads on through the level table.
    bool opened = false;
    // An empty scene stands in for level 7, so the test depends on the table lookup alone. The
    // factory holds opened by reference and may therefore run only while this test does.
    zumbara::registerLevelScene(7, [&opened] {
        opened = true;
        return engine::Scene::create();
    });
    tap(next->getPosition());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(inTransition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
}

}  // namespace
}  // namespace halditest
