#pragma once
// The haldi ceremony on the headless test world, with the placeholder art kit's pictures (the sizes every hit
// test of the level depends on) and touches through the whole input path; helpers that play each step with
// real touches.
#include <filesystem>

#include "activities/haldi/HaldiView.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace halditest {

using engine::Vec2;
using namespace haldi;

class HaldiWorld : public worldtest::GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        startWorld(screenWidth, screenHeight);
        const std::filesystem::path art =
            std::filesystem::path(ZB_TEST_BINARY_DIR).parent_path() / "generated-resources";
        ASSERT_TRUE(std::filesystem::exists(art / "images" / "HaldiView_BG.jpg"))
            << "build the zb_art target first";
        engine::Files::instance()->addResourceRoot(art.string());
        // Levels 1 to 6 are open, as after playing up to here.
        for (int level = 1; level <= 6; ++level) setUDint(zumbara::levelKey(level), 1);
        WhichLevel = 6;
        run(HaldiView::createScene());
        frames(1);
        haldi = layerIn<HaldiView>(running());
        ASSERT_NE(haldi, nullptr);
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }

    static Vec2 slot(int tool) { return kTrayTools[tool - 1].slot; }
    // Where the finger goes so that a tool's tip (finger + offset) lies on p.
    static Vec2 fingerFor(const Vec2& p, const Vec2& offset) { return p - offset; }
    // The finger that puts the shower's spray on the middle of her hands.
    static Vec2 onHands() { return fingerFor(kCharacterAt, kTrayTools[0].carried.tipOffset); }

    // Moves the held finger to p, then back and forth by one unit `times` times more (each one a move).
    void rub(const Vec2& p, int times = 1) {
        for (int i = 0; i < times; ++i) touchMove(p + Vec2(i % 2 == 0 ? 0.f : 1.f, 0.f));
    }

    // ---- The steps, with real touches ----
    void trayIn() { seconds(1.6); }
    void firstWashing() {
        trayIn();
        touchDown(slot(1));
        rub(onHands(), kShowerMoves);
        touchUp(onHands());
        seconds(0.5);
    }
    // Wipes drops with the towel, finger under each drop, until the drying is done (or every drop tried).
    void dry() {
        touchDown(slot(2));
        for (int i = 0; i < kDropCount && haldi->isHeld(HaldiView::kTowel); ++i) {
            rub(fingerFor(kDropPositions[i], kTrayTools[1].carried.tipOffset));
        }
        touchUp({320, 200});
    }
    void toTheBowl() {
        firstWashing();
        dry();
        seconds(1.6);  // the bowl and the pan arrive
    }
    void openMaking() {
        tap(Vec2(kBowlTrayHome.x, kBowlTrayHome.y));
        seconds(0.6);
    }
    // Drags ingredient `which` from its home towards the mixing bowl until it pours.
    void pourIngredient(int which) {
        const Vec2 home = kIngredients[which].home;
        touchDown(home);
        const Vec2 to = kMixingBowlAt - kHeldIngredient;
        for (int step = 1;
             step <= 20 && haldi->isHeld(static_cast<HaldiView::Held>(HaldiView::kHaldiHeld + which));
             ++step) {
            rub(home + (to - home) * (static_cast<float>(step) / 20.f));
        }
        touchUp(to);
        seconds(4.1);
    }
    void pourAll() {
        for (int i = 0; i < kIngredientCount; ++i) pourIngredient(i);
        seconds(1.1);  // the spoon arrives
    }
    // Stirs until the spoon leaves; returns the strokes' pictures seen.
    void stir() {
        touchDown(kSpoonHome);
        const Vec2 inBowl = fingerFor(kMixingBowlAt, kSpoonTip);
        for (int i = 0; i < 80 && haldi->isHeld(HaldiView::kSpoon); ++i) {
            rub(inBowl + Vec2(i % 2 == 0 ? 0.f : 6.f, 0.f));
            seconds(0.25);
        }
        touchUp(inBowl);
        seconds(2.5);  // the spoon leaves, the popup closes, the pan gets ready
    }
    void makePaste() {
        openMaking();
        pourAll();
        stir();
    }
    void choosePan(int pan) {
        tap(Vec2(kPanTrayHome.x, kPanTrayHome.y));
        seconds(0.6);
        tap(kPanPositions[pan - 1]);
        seconds(0.6);
    }
    void toSpreading() {
        toTheBowl();
        makePaste();
        choosePan(3);
    }
    // Spreads with the pan over every drop in turn, from drop `from`, until done or the list ends.
    void spreadOver(int from, int to) {
        for (int i = from; i < to && haldi->isHeld(HaldiView::kPan); ++i) {
            rub(fingerFor(kDropPositions[i], kPanHeld));
        }
    }
    void spreadAll() {
        touchDown(Vec2(kPanRest.x, kPanRest.y));
        spreadOver(0, kDropCount);
        touchUp({320, 200});
        seconds(2.2);  // the bowl and the pan leave, the shower comes back
    }
    void toWashingOff() {
        toSpreading();
        spreadAll();
    }

    static void expectAt(const engine::Node* node, const Vec2& p) {
        EXPECT_NEAR(node->getPositionX(), p.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), p.y, 0.01f);
    }
    size_t tapSounds() const { return played("TapButton.mp3"); }
    bool anyHeld() const {
        for (int item = 0; item < HaldiView::kHeldCount; ++item) {
            if (haldi->isHeld(static_cast<HaldiView::Held>(item))) return true;
        }
        return false;
    }
    int coverAlpha(const Vec2& p) const {
        return haldi->getCover()
            ->getTexture()
            ->colorAt(static_cast<int>(p.x), 1135 - static_cast<int>(p.y))
            .a;
    }
    bool coverClear() const {
        const engine::Texture* t = haldi->getCover()->getTexture();
        for (int y = 0; y < t->pixelHeight(); ++y) {
            for (int x = 0; x < t->pixelWidth(); ++x) {
                if (t->pixelAt(x, y) >> 24) return false;
            }
        }
        return true;
    }
    int wipedDrops() const {
        int n = 0;
        for (int i = 0; i < kDropCount; ++i) n += haldi->getDrop(i)->getOpacity() == 0;
        return n;
    }
    // Drops whose box the tip's box will meet with the tip centred on `tip` (its scale as it is now), among
    // those still shown (towel) or still uncounted (pan).
    int dropsUnder(const Vec2& tip, bool shownOnly) const {
        const float side = haldi->getTip()->size().width * haldi->getTip()->getScale();
        const engine::Rect box{tip.x - side / 2, tip.y - side / 2, side, side};
        int n = 0;
        for (int i = 0; i < kDropCount; ++i) {
            const engine::Sprite* drop = haldi->getDrop(i);
            const bool open = shownOnly ? drop->getOpacity() == 255 : drop->getTag() == -1;
            n += open && box.intersectsRect(drop->bounds());
        }
        return n;
    }
    // Moves the held towel (or pan) over the drops, only where the count stays at or below `target`, and
    // checks that each move adds exactly what its tip meets; true when the count stands at `target`.
    bool workUpTo(int target, bool towel) {
        const Vec2 offset = towel ? kTrayTools[1].carried.tipOffset : kPanHeld;
        if (towel) haldi->getTip()->setScale(kTrayTools[1].carried.tipScale);
        for (int i = 0; i < kDropCount; ++i) {
            const int before = haldi->getStepCounter();
            const Vec2 finger = fingerFor(kDropPositions[i], offset);
            const int under = dropsUnder(finger + offset, towel);
            if (under == 0 || before + under > target) continue;
            rub(finger);
            EXPECT_EQ(haldi->getStepCounter(), before + under) << "move over drop " << i;
        }
        return haldi->getStepCounter() == target;
    }
    // A finger point whose tip meets exactly one drop still to wipe (or checkpoint still to count).
    bool fingerOverOne(bool towel, Vec2* finger) const {
        const Vec2 offset = towel ? kTrayTools[1].carried.tipOffset : kPanHeld;
        for (int i = 0; i < kDropCount; ++i) {
            const Vec2 at = fingerFor(kDropPositions[i], offset);
            if (dropsUnder(at + offset, towel) == 1) {
                *finger = at;
                return true;
            }
        }
        return false;
    }
    int countedCheckpoints() const {
        int n = 0;
        for (int i = 0; i < kDropCount; ++i) n += haldi->getDrop(i)->getTag() == 1;
        return n;
    }

    HaldiView* haldi = nullptr;
    // The screen in pixels; fixtures for other shapes change it before SetUp.
    int screenWidth = 640, screenHeight = 1136;
};

}  // namespace halditest
