#pragma once
// The mehndi scenes on the headless test world with the placeholder art kit's pictures (their sizes decide
// every hit test), driven by touches through the whole input path, with helpers that play a step the way the
// playthroughs do.
#include <filesystem>
#include <string>

#include "activities/mehndi/MahendiMacking.h"
#include "activities/mehndi/MahendiView.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace mehnditest {

using engine::Vec2;
using namespace mehndi;

class MehndiWorld : public worldtest::GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        GameWorld::SetUp();
        addArt();
    }
    // The world again on another screen, with the art and the mehndi levels.
    void restartAt(int width, int height) {
        GameWorld::TearDown();
        startWorld(width, height);
        addArt();
    }
    void addArt() {
        usePlaceholderArt("MahendiMacking_BG.jpg");
        // As the app's level table: the hand leads on to the leg.
        zumbara::registerLevel({.level = 3,
                                .firstScene =
                                    [] {
                                        isHandMendi = true;
                                        return MahendiMacking::createScene();
                                    },
                                .next = 4});
        zumbara::registerLevelScene(4, [] {
            isHandMendi = false;
            return MahendiMacking::createScene();
        });
        for (int level : {1, 2, 3}) setUDint(zumbara::levelKey(level), 1);
        WhichLevel = 3;
        isHandMendi = true;
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }

    size_t taps() const { return played("TapButton.mp3"); }
    static void expectAt(const engine::Node* node, const Vec2& p) {
        EXPECT_NEAR(node->getPositionX(), p.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), p.y, 0.01f);
    }
    static Vec2 centre(const engine::Node* node) { return node->getPosition(); }
    // A drag that lifts at its end: down at `from`, `moves` moves evenly to `to`, one frame apart.
    void drag(const Vec2& from, const Vec2& to, int moves) {
        touchDown(from);
        for (int i = 1; i <= moves; ++i) {
            touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            frames(1);
        }
        touchUp(to);
    }
    // Moves the held finger back and forth by a unit at `p` for `s` seconds, one move every 0.1 s.
    void wiggle(const Vec2& p, double s) {
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) {
            touchMove(p + Vec2(static_cast<float>(i % 2), 0));
            seconds(0.1);
        }
    }
};

// ---- The paste making ----------------------------------------------------------------------------------

class MakingWorld : public MehndiWorld {
protected:
    void SetUp() override {
        MehndiWorld::SetUp();
        run(MahendiMacking::createScene());
        frames(1);
        scene = layerIn<MahendiMacking>(running());
        ASSERT_NE(scene, nullptr);
    }
    // The finger points that put a spoon's tip on the small and the big bowl.
    static constexpr Vec2 kStirTea{400, 580};
    static constexpr Vec2 kStirMix{420, 450};
    static constexpr Vec2 kScoopAt{526, 902};

    void stoveOn() {
        tap(kKnobAt);
        seconds(1.7);
    }
    void pour(Container c) {
        tap(centre(scene->getContainer(c)));
        seconds(4.8);
    }
    // Down on the spoon, into the bowl, stirred until the stirring ends, and up.
    void stir(const Vec2& into) {
        touchDown(kSpoonHome);
        touchMove(into);
        wiggle(into, 7.6);
        touchUp(into);
    }
    void toStirring() {
        stoveOn();
        pour(kWaterJug);
        pour(kTeaBowl);
    }
    void toStoveOff() {
        toStirring();
        stir(kStirTea);
        seconds(1.7);
    }
    void toMixing() {
        toStoveOff();
        tap(kKnobAt);
        seconds(5.3);
        for (Container c : {kMehndiBowl, kSugarBowl, kLemonBowl}) pour(c);
        for (int i = 0; i < 4; ++i) {
            tap(centre(scene->getOilBottle()));
            seconds(0.4);
        }
        seconds(4.4);
    }
    void toScoops() {
        toMixing();
        stir(kStirMix);
        seconds(2.3);
    }
    void scoopOnce() {
        drag(kConeSpoonHome, kScoopAt, 15);
        seconds(1.6);
    }
    void toConeReady() {
        toScoops();
        for (int i = 0; i < kScoops; ++i) scoopOnce();
        seconds(1.5);
    }

    MahendiMacking* scene = nullptr;
};

// ---- The application -------------------------------------------------------------------------------------

class ViewWorld : public MehndiWorld {
protected:
    void SetUp() override {
        MehndiWorld::SetUp();
        start(true);
    }
    void start(bool hand) {
        isHandMendi = hand;
        WhichLevel = hand ? 3 : 4;
        run(MahendiView::createScene());
        frames(1);
        view = layerIn<MahendiView>(running());
        ASSERT_NE(view, nullptr);
        seconds(1.6);  // the shower and the towel are in the tray
    }
    // A new application scene in place of the running one.
    void replaceWith(bool hand) {
        isHandMendi = hand;
        WhichLevel = hand ? 3 : 4;
        engine::SceneManager::instance()->replaceScene(MahendiView::createScene());
        frames(1);
        view = layerIn<MahendiView>(running());
        ASSERT_NE(view, nullptr);
        seconds(1.6);
    }
    Vec2 slot(int n) const { return kTraySlots[n - 1]; }

    // The finger that puts a tool's tip on a drop.
    static Vec2 fingerFor(const Vec2& drop, const Vec2& tipOffset) { return drop - tipOffset; }
    // One stroke over the drops from `first` on, the tool's tip on each in turn; stops when `until` holds.
    template <class Until>
    void overDrops(const Vec2& tipOffset, Until until, int first = 0) {
        for (int i = first; i < kDropCount && !until(); ++i) {
            touchMove(fingerFor(view->getDrop(i)->getPosition(), tipOffset));
            frames(1);
        }
    }
    // How many drops a tip at finger + tipOffset would meet that `counts` accepts (the tip at its scale now).
    template <class Counts>
    int meets(const Vec2& finger, const Vec2& tipOffset, Counts counts) const {
        const engine::Sprite* tip = view->getTip();
        const float w = tip->size().width * tip->getScaleX();
        const float h = tip->size().height * tip->getScaleY();
        const Vec2 at = finger + tipOffset;
        const engine::Rect box(at.x - w * 0.5f, at.y - h * 0.5f, w, h);
        int n = 0;
        for (engine::Sprite* drop : view->getDrops()) n += counts(drop) && box.intersectsRect(drop->bounds());
        return n;
    }
    // Strokes over the drops one move at a time until `held` no longer holds, checking on every move that the
    // step ends exactly on the move that brings the count to `needed`.
    template <class Held, class Counts>
    void endsAtExactly(int needed, const Vec2& tipOffset, Held held, Counts counts) {
        int ended = 0;
        for (int i = 0; i < kDropCount && held(); ++i) {
            const Vec2 finger = fingerFor(view->getDrop(i)->getPosition(), tipOffset);
            const int before = view->getStepCounter();
            const int met = meets(finger, tipOffset, counts);
            touchMove(finger);
            frames(1);
            if (held()) {
                EXPECT_LT(before + met, needed) << "drop " << i;
            } else {
                EXPECT_GE(before + met, needed) << "drop " << i;
                EXPECT_LT(before, needed);
                ++ended;
            }
        }
        EXPECT_EQ(ended, 1);
    }
    void wash() {
        touchDown(slot(1));
        for (int i = 0; i < kShowerMoves; ++i) touchMove({300.f + static_cast<float>(i % 2), 600.f});
        touchUp({300, 600});
        seconds(0.5);
    }
    void stillDrops() {
        for (engine::Sprite* drop : view->getDrops()) {
            drop->stopActions();
            drop->setScale(1.f);
        }
    }
    void dry() {
        stillDrops();
        touchDown(slot(2));
        overDrops({0, 50}, [this] { return !view->isHeld(kTowel); });
        touchUp({300, 600});
        seconds(2.3);
    }
    void chooseDesign(int d) {
        tap(designAt(d));
        seconds(2.3);
    }
    // A design button where the panel shows it after its scroll to the left end.
    Vec2 designAt(int d) const {
        engine::Button* button = view->getDesignButton(d);
        const engine::Size s = button->size();
        return view->toLocal(button->toWorld({s.width * 0.5f, s.height * 0.5f}));
    }
    // A painting step, from the tray slot, over the drops until the step ends.
    void paint(int trayTool, Tool tool, const Vec2& tipOffset) {
        touchDown(slot(trayTool));
        overDrops(tipOffset, [this, tool] { return !view->isHeld(tool); });
        touchUp({300, 600});
    }
    void toPaste() {
        wash();
        dry();
        chooseDesign(1);
    }
    void toFinale() {
        toPaste();
        paint(3, kPaste, kTools[kPaste].hold.tipOffset);
        seconds(1.0);
        paint(4, kLemon, kTools[kLemon].hold.tipOffset);
        seconds(2.3);
        paint(6, kFinishing, kTools[kFinishing].hold.tipOffset);
        seconds(2.2);
    }
    int coverAlpha(const Vec2& p) const {
        return view->getCover()->getTexture()->colorAt(static_cast<int>(p.x), 1135 - static_cast<int>(p.y)).a;
    }
    bool coverClear() const {
        const engine::Texture* t = view->getCover()->getTexture();
        for (int row = 0; row < t->pixelHeight(); row += 7) {
            for (int x = 0; x < t->pixelWidth(); x += 7) {
                if ((t->pixelAt(x, row) >> 24) != 0) return false;
            }
        }
        return true;
    }

    MahendiView* view = nullptr;
};

}  // namespace mehnditest
