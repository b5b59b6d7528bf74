// The makeup tray in use: the four rubbed colours on their covers, the earrings and the single pieces.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Texture.h"
#include "state/GameState.h"
#include "tests/activities/MakeupTestSupport.h"

namespace makeuptest {
namespace {

class MakeupTools : public MakeupWorld {
protected:
    int coverAlpha(int cover, const Vec2& p) const {
        return view->getCover(cover)
            ->getTexture()
            ->colorAt(static_cast<int>(p.x), 1135 - static_cast<int>(p.y))
            .a;
    }
    bool coverClear(int cover) const {
        const engine::Texture* t = view->getCover(cover)->getTexture();
        for (int y = 0; y < t->pixelHeight(); y += 4) {
            for (int x = 0; x < t->pixelWidth(); x += 4) {
                if (t->pixelAt(x, y) >> 24) return false;
            }
        }
        return true;
    }
    std::vector<bool> countedFlags(int category) const {
        std::vector<bool> flags;
        for (int i = 0; i < kRubSteps[category - 2].pointCount; ++i)
            flags.push_back(view->getCheckpoint(category - 2, i)->getOpacity() == 254);
        return flags;
    }
    // After the move that completed the step: the checkpoints under the tip, in array order, that had not
    // been counted before it. The threshold's one is the (threshold - before)th of them; the completion ends
    // the pass, so those after it that the tip still meets count nothing for the next time.
    void expectCompletedAt(int category, const std::vector<bool>& before, int threshold) const {
        std::vector<int> under, fresh;
        for (int i = 0; i < kRubSteps[category - 2].pointCount; ++i) {
            const engine::Sprite* point = view->getCheckpoint(category - 2, i);
            if (!point->bounds().intersectsRect(view->getTip()->bounds())) continue;
            under.push_back(i);
            if (!before[static_cast<size_t>(i)]) fresh.push_back(i);
        }
        const int countedBefore = static_cast<int>(std::count(before.begin(), before.end(), true));
        const int k = threshold - countedBefore;
        ASSERT_GE(k, 1);
        ASSERT_LE(k, static_cast<int>(fresh.size())) << "the move did not reach the threshold";
        const int last = fresh[static_cast<size_t>(k - 1)];
        const bool moreUnder = std::any_of(under.begin(), under.end(), [&](int i) { return i > last; });
        (void)moreUnder;
        EXPECT_EQ(counted(category), 0);
    }
};

// Each colour completes on the move that counts its threshold, in the real checkpoint layout, visited in an
// order that leaves some of the set untouched.
TEST_F(MakeupTools, EachColourCompletesAtItsThreshold) {
    struct Case {
        int category, threshold;
        int order[20];
    };
    // Category 3 begins in the middle of its checkpoints and wraps round, category 5 runs
    // backwards. The last order lists 15 entries, and the language fills the other five with 0.
    const Case cases[] = {
        {3, 14, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {4, 18, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {5, 18, {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {6, 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        start();
        raise(c.category, 3);
        const RubStep& step = kRubSteps[c.category - 2];
        // Taken as a baseline, so that only the sound of this stroke is counted at the end.
        const size_t rubSounds = played(step.sound);
        touchDown(toolHome(c.category));
        ASSERT_TRUE(view->isHeld(c.category));
        // Taking the tool up prepares the cover, shows the preview beneath it and hides the
        // applied sprite, so the strokes reveal the new picture.
        EXPECT_TRUE(view->isCoverReady(c.category - 2));
        EXPECT_TRUE(view->getPreview(c.category)->isVisible());
        EXPECT_FALSE(view->getApplied(c.category)->isVisible());
        int visits = 0;
        for (int i = 0; i < step.pointCount && !view->isDone(c.category); ++i) {
            ++visits;
            // The count and the flags must be read before the move, because a completing move
            // resets both.
            const int before = counted(c.category);
            const std::vector<bool> flags = countedFlags(c.category);
            // The finger is not where the tip is: fingerFor() turns the checkpoint into the finger
            // position that brings the tip onto it.
            touchMove(fingerFor(c.category, step.points[c.order[i]]));
            if (view->isDone(c.category)) {
                // The completing move met the threshold's checkpoint; the set was reset at once.
                EXPECT_LT(before, c.threshold);
                expectCompletedAt(c.category, flags, c.threshold);
                EXPECT_EQ(view->getStepCounter(c.category - 2), counted(c.category));
            } else {
                EXPECT_LT(counted(c.category), c.threshold);
                // Until completion, the view's counter must agree with the number of marked
                // checkpoints after each move.
                EXPECT_EQ(view->getStepCounter(c.category - 2), counted(c.category));
            }
        }
        ASSERT_TRUE(view->isDone(c.category));
        // The threshold must be reached with part of the order unused, so nobody has to rub every
        // spot.
        EXPECT_LT(visits, step.pointCount) << "the last checkpoints were never visited";
        touchUp(toolHome(c.category));
        EXPECT_EQ(MaintainItem[c.category], 3);
        EXPECT_FALSE(view->isCoverReady(c.category - 2));
        // The whole cover must be clear, including the places that were not rubbed: completion
        // wipes what is left.
        EXPECT_TRUE(coverClear(c.category - 2));
        char name[40];
        std::snprintf(name, sizeof name, "MV_UseItem%d_3.png", c.category);
        // The finished look moves from the preview to the applied sprite, so exactly one of the
        // two is visible.
        EXPECT_TRUE(view->getApplied(c.category)->isVisible());
        EXPECT_EQ(view->getApplied(c.category)->getFileName(), name);
        EXPECT_FALSE(view->getPreview(c.category)->isVisible());
        seconds(1.5);
        EXPECT_TRUE(near(view->getTray(), kTrayAway));
        EXPECT_TRUE(near(view->getBottomPanel(), kBottomPanelIn));
        EXPECT_TRUE(near(view->getSidePanel(), {578, 680}));
        EXPECT_TRUE(view->getRows().isChosen(c.category, 3)) << "the row keeps its pulsing item";
        // One rub sound for the whole stroke: the timer on the background holds the next one back.
        EXPECT_EQ(played(step.sound), rubSounds + 1);
    }
}

TEST_F(MakeupTools, OnlyTheLipstickKeepsItsChoiceFromTheFirstCountedCheckpoint) {
    for (int c = 3; c <= 6; ++c) {
        SCOPED_TRACE(c);
        start();
        raise(c, 3);
        rubPoints(c, 0, 1);
        ASSERT_GE(counted(c), 1);
        EXPECT_FALSE(view->isDone(c));
        // After one rubbed point, category 6 has already stored item 3, while 3, 4 and 5 still
        // hold 0 until they complete.
        EXPECT_EQ(MaintainItem[c], c == 6 ? 3 : 0);
    }
}

TEST_F(MakeupTools, AToolPutDownEarlyTakesTheHintsAwayAndKeepsItsSnapshot) {
    start();
    raise(4, 1);
    touchDown(toolHome(4));
    EXPECT_TRUE(hintShown(1));
    EXPECT_TRUE(hintShown(2));
    touchUp(toolHome(4));
    EXPECT_FALSE(hintShown(1));
    EXPECT_FALSE(hintShown(2));
    // The tool needs this time to fly home before it can be touched there again.
    seconds(0.5);

    // Rubbed a little, put down, taken up again: the erased cover stays, the count goes on, the hints come
    // back only while nothing has been counted.
    touchDown(toolHome(4));
    // Nothing was counted during the first hold, so the hints return with the second.
    EXPECT_TRUE(hintShown(1));
    const Vec2 finger = fingerFor(4, kEyeshadowPoints[0]);
    touchMove(finger);
    EXPECT_FALSE(hintShown(1)) << "the first counted checkpoint hides the hints";
    const int rubbed = counted(4);
    ASSERT_GE(rubbed, 1);
    // This picks a point inside the stamp the tip leaves at this finger position; index 2 is
    // category 4's step.
    const Vec2 erased = finger + kRubSteps[2].stampOffset + Vec2(30, -30);
    EXPECT_EQ(coverAlpha(2, erased), 0);
    // A point far from the stroke stays opaque, which shows that the move erased only locally.
    EXPECT_EQ(coverAlpha(2, {600, 1100}), 255);
    touchUp(finger);
    seconds(0.5);
    EXPECT_TRUE(near(view->getTool(), kTrayFills[4].toolHome));
    touchDown(toolHome(4));
    EXPECT_TRUE(view->isHeld(4));
    EXPECT_FALSE(hintShown(1)) << "the hint-done flag is set";
    EXPECT_EQ(coverAlpha(2, erased), 0) << "no new snapshot";
    // The third hold goes on from the earlier count; a reset would make the child rub the same
    // places again.
    EXPECT_EQ(counted(4), rubbed);
}

TEST_F(MakeupTools, AFinishedToolCannotBeTakenUpWhileTheTrayGoesDown) {
    struct Case {
        int category;
        int opacity;  // of the tool during the descent
    };
    const Case cases[] = {{3, 254}, {6, 254}, {8, 0}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        start();
        if (kCategories[c.category].apply == Apply::Rub) {
            raise(c.category, 1);
            rubPoints(c.category, 0, kRubSteps[c.category - 2].pointCount);
        } else {
            raise(c.category, 1);
            drag(toolHome(c.category), fingerOnSpot(view->getPreview(c.category)));
        }
        ASSERT_TRUE(view->isDone(c.category));
        EXPECT_EQ(view->getTool()->getOpacity(), c.opacity);
        seconds(0.45);  // the tool is home, the tray still on its way down
        const size_t taps = tapSounds();
        touchDown(toolHome(c.category));
        EXPECT_FALSE(view->isHeld(c.category));
        EXPECT_EQ(tapSounds(), taps);
        touchUp(toolHome(c.category));
        seconds(0.3);
        EXPECT_EQ(view->getTool()->getOpacity(), 255);
        EXPECT_TRUE(near(view->getTray(), kTrayAway));
    }
}

TEST_F(MakeupTools, EitherEarFirstAndTheSecondEarringFitsOnlyTheOther) {
    struct Case {
        bool leftFirst;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.leftFirst);
        MaintainItem[7] = 0;
        start();
        raise(7, 5);
        engine::Sprite* left = view->getPreview(7);
        engine::Sprite* right = view->getRightEarring();
        engine::Sprite* firstEar = c.leftFirst ? left : right;
        engine::Sprite* secondEar = c.leftFirst ? right : left;
        EXPECT_FALSE(left->isVisible());
        drag(toolHome(7), fingerOnSpot(firstEar));
        EXPECT_TRUE(firstEar->isVisible());
        EXPECT_EQ(firstEar->getFileName(), "MV_UseItem7_5.png");
        EXPECT_EQ(firstEar->getTag(), 1);
        EXPECT_EQ(view->getTool()->getOpacity(), 0);
        EXPECT_FALSE(secondEar->isVisible());
        EXPECT_EQ(view->getEarringsPlaced(), 1);
        EXPECT_EQ(MaintainItem[7], 0);
        EXPECT_FALSE(view->isDone(7));

        // The second earring dropped on the same ear stays in the hand and flies back.
        drag(secondEarringHome(), fingerOnSpot(firstEar));
        EXPECT_EQ(view->getEarringsPlaced(), 1);
        EXPECT_FALSE(secondEar->isVisible());
        seconds(0.45);
        EXPECT_TRUE(near(view->getSecondEarring(), kSecondEarringHome));
        EXPECT_EQ(view->getSecondEarring()->getOpacity(), 255);

        drag(secondEarringHome(), fingerOnSpot(secondEar));
        EXPECT_TRUE(secondEar->isVisible());
        EXPECT_TRUE(view->isDone(7));
        EXPECT_EQ(MaintainItem[7], 5);
        EXPECT_EQ(view->getEarringsPlaced(), 0);
        EXPECT_EQ(left->getTag(), -1);
        EXPECT_EQ(right->getTag(), -1);
        seconds(0.75);
        EXPECT_TRUE(near(view->getTray(), kTrayAway));
        EXPECT_EQ(view->getTool()->getOpacity(), 255);
        EXPECT_EQ(view->getSecondEarring()->getOpacity(), 255);
    }
}

TEST_F(MakeupTools, APieceDroppedAwayFliesBackWithItsHintAndRecordsNothing) {
    start();
    raise(10, 3);
    ASSERT_TRUE(hintShown(1));
    touchDown(toolHome(10));
    EXPECT_TRUE(view->isHeld(10));
    EXPECT_FALSE(hintShown(1));
    const Vec2 away = fingerOnSpot(view->getPreview(10)) + Vec2(0, -200);
    touchMove(away);
    touchUp(away);
    EXPECT_TRUE(hintShown(1));
    EXPECT_FALSE(view->isHeld(10));
    seconds(0.35);
    EXPECT_FALSE(near(view->getTool(), kTrayFills[10].toolHome));
    seconds(0.1);
    EXPECT_TRUE(near(view->getTool(), kTrayFills[10].toolHome));
    EXPECT_EQ(MaintainItem[10], 0);
    EXPECT_FALSE(view->isDone(10));
    EXPECT_FALSE(view->getPreview(10)->isVisible());
}

// Each piece lands on its own zone, whatever the path the finger takes to it.
TEST_F(MakeupTools, EachPieceIsPlacedOnItsZone) {
    for (int c = 8; c <= 11; ++c) {
        SCOPED_TRACE(c);
        start();
        raise(c, 3);
        drag(toolHome(c), fingerOnSpot(view->getPreview(c)), 40);
        EXPECT_TRUE(view->isDone(c));
        EXPECT_EQ(MaintainItem[c], 3);
        EXPECT_TRUE(view->getPreview(c)->isVisible());
        char name[40];
        std::snprintf(name, sizeof name, "MV_UseItem%d_3.png", c);
        EXPECT_EQ(view->getPreview(c)->getFileName(), name);
        EXPECT_EQ(view->getTool()->getOpacity(), 0);
        EXPECT_FALSE(hintShown(1));
        EXPECT_GE(played("particle1.mp3"), 1u);
    }
}

// A piece let go with its picture on the spot where it shows once placed lands there, on every shape: the
// left earring and the four single pieces, each in one move from the tray.
TEST_F(MakeupTools, EachPieceDroppedOnItsSpotLandsOnEveryShape) {
    const struct { int width, height; } shapes[] = {{640, 1136}, {768, 1024}, {1080, 2340}};
    for (const auto& shape : shapes) {
        onScreen(shape.width, shape.height);
        for (int c = 7; c <= 11; ++c) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " category " +
                         std::to_string(c));
            MaintainItem[c] = 0;
            start();
            raise(c, 3);
            engine::Sprite* spot = view->getPreview(c);
            touchDown(toolHome(c));
            ASSERT_TRUE(view->isHeld(c));
            touchMove(fingerOnSpot(spot));
            touchUp(fingerOnSpot(spot));
            EXPECT_TRUE(spot->isVisible());
            EXPECT_EQ(view->getTool()->getOpacity(), 0) << "placed, not flying home";
            if (c == 7) {
                EXPECT_EQ(spot->getTag(), 1);
                EXPECT_EQ(view->getEarringsPlaced(), 1);
            } else {
                EXPECT_TRUE(view->isDone(c));
                EXPECT_EQ(MaintainItem[c], 3);
            }
        }
    }
}

// The item row and the tray stand at the same height over the screen's bottom edge on every shape, and a
// rubbing tip keeps its place from the finger, so a hand-placed stroke paints the same checkpoints.
TEST_F(MakeupTools, TheRowAndTheTrayStandOnTheBottomEdgeAndTheTipFollowsTheFingerAlike) {
    struct Seen {
        float panelOverEdge, trayOverEdge;
        Vec2 tipFromFinger;
    };
    std::vector<Seen> seen;
    for (const auto& shape : {std::pair{640, 1136}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(shape.second);
        onScreen(shape.first, shape.second);
        start();
        choose(3);
        const float edge = view->toLocal(Vec2(0, 0)).y;
        const float panel = view->getBottomPanel()->bounds().getMinY() - edge;
        tapItem(3, 3);
        seconds(2.0);
        const float tray = view->getTray()->bounds().getMinY() - edge;
        // The same layer point on both shapes, as a playthrough's stroke names it.
        const Vec2 finger = view->toWorld(Vec2(284, 330));
        touchDown(toolHome(3));
        touchMove(finger);
        seen.push_back({panel, tray, view->getTip()->getPosition() - Vec2(284, 330)});
        touchUp(finger);
    }
    EXPECT_NEAR(seen[1].panelOverEdge, seen[0].panelOverEdge, 0.5f);
    EXPECT_NEAR(seen[1].trayOverEdge, seen[0].trayOverEdge, 0.5f);
    EXPECT_NEAR(seen[1].tipFromFinger.x, seen[0].tipFromFinger.x, 0.5f);
    EXPECT_NEAR(seen[1].tipFromFinger.y, seen[0].tipFromFinger.y, 0.5f);
}

TEST_F(MakeupTools, TheEyelashToolDrawsAboveTheFaceOnlyWhileHeld) {
    start();
    raise(3, 1);
    touchDown(toolHome(3));
    touchMove(toolHome(3) + Vec2(0, 40));
    EXPECT_EQ(view->getTool()->depth(), 10);
    touchUp(toolHome(3) + Vec2(0, 40));
    EXPECT_EQ(view->getTool()->depth(), 0);
    EXPECT_FLOAT_EQ(view->getTip()->getScaleX(), 0.6f);
}

}  // namespace
}  // namespace makeuptest
