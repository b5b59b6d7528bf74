#pragma once
// The Spa on the headless test world, with the placeholder art kit's pictures (the sizes every hit test of
// the level depends on) and touches through the whole input path.
#include <filesystem>

#include "activities/spa/SpaView.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace spatest {

using engine::Vec2;
using namespace spa;

class SpaWorld : public worldtest::GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        startWorld(screenWidth, screenHeight);
        usePlaceholderArt("SpaView_BG.jpg");
        setUDint("levelNum1", 1);
        WhichLevel = 1;
        run(SpaView::createScene());
        frames(1);
        spa = layerIn<SpaView>(running());
        ASSERT_NE(spa, nullptr);
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }

    static Vec2 tray(int tool) { return kTrayPositions[tool - 1]; }

    // Runs a tray stage and waits until its tools have glided in.
    void enterStage(int stage) {
        spa->ToolEnter(stage);
        seconds(stage == 6 ? 7.0 : 4.0);
    }
    void makeActive(int tool) { spa->getTrayTool(tool)->setOpacity(kActive); }

    // Moves the held finger to p, and back and forth by one unit `times` times more (each one a move event).
    void rub(const Vec2& p, int times = 1) {
        for (int i = 0; i < times; ++i) touchMove(p + Vec2(i % 2 == 0 ? 0.f : 1.f, 0.f));
    }
    // A drag that lifts at its end.
    void dragTool(const Vec2& from, const Vec2& to, int times = 1) {
        touchDown(from);
        rub(to, times);
        touchUp(to);
    }

    // The drops, still and 60 units apart, so that one tip position meets exactly one of them.
    void spreadDrops() {
        for (int i = 0; i < kDropCount; ++i) {
            engine::Sprite* drop = spa->getDrop(i);
            drop->stopActions();
            drop->setScale(1.f);
            drop->setPosition(spreadDrop(i));
        }
    }
    static Vec2 spreadDrop(int i) {
        return {180.f + 60.f * static_cast<float>(i % 5), 480.f + 60.f * static_cast<float>(i / 5)};
    }

    // Where a glide ended (eased moves land within float rounding of their target).
    static void expectAt(const engine::Node* node, const Vec2& p) {
        EXPECT_NEAR(node->getPositionX(), p.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), p.y, 0.01f);
    }
    size_t tapSounds() const { return played("TapButton.mp3"); }
    bool anyHeld() const {
        for (int slot = 0; slot < SpaView::kSlotCount; ++slot) {
            if (spa->isHeld(static_cast<SpaView::Slot>(slot))) return true;
        }
        return false;
    }
    // Alpha of the cover at a design point.
    int coverAlpha(const Vec2& p) const {
        return spa->getCover()->getTexture()->colorAt(static_cast<int>(p.x), 1135 - static_cast<int>(p.y)).a;
    }

    SpaView* spa = nullptr;
    // A fixture for another screen shape sets these in its constructor.
    int screenWidth = 640, screenHeight = 1136;
};

}  // namespace spatest
