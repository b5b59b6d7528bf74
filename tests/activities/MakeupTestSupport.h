#pragma once
// The makeup scene on the headless test world, with the placeholder art kit's pictures (their sizes decide
// every hit test, tip and drop zone of the level) and touches through the whole input path.
#include <filesystem>

#include "activities/makeup/MakeupView.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Files.h"
#include "engine/ScrollView.h"
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace makeuptest {

using engine::Vec2;
using namespace makeup;

class MakeupWorld : public worldtest::GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        GameWorld::SetUp();
        prepare();
    }
    // The world again on another screen shape (the scene not yet started).
    void onScreen(int width, int height) {
        startWorld(width, height);
        prepare();
    }
    void prepare() {
        usePlaceholderArt("MV_Panel.png");
        for (const std::string& key : zumbara::lockKeys()) setUDfloat(key, 0.f);
        setUDint("levelNum1", 1);
        setUDint("levelNum2", 1);
        WhichLevel = 2;
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }

    // A new visit to the scene, once the side panel has come in.
    void start() {
        if (running()) {
            engine::SceneManager::instance()->replaceScene(MakeupView::createScene());
        } else {
            run(MakeupView::createScene());
        }
        frames(1);
        view = layerIn<MakeupView>(running());
        ASSERT_NE(view, nullptr);
        seconds(2.5);
    }

    // The category thumb's release, then the bottom panel's way in and the row's scroll.
    void choose(int category) {
        view->touchEvent(category);
        seconds(3.0);
    }
    // A real tap on an item of the row on show (items 1 to 3 are on the screen).
    void tapItem(int category, int item) { tapNode(view->getRows().item(category, item)); }
    // Chooses and taps an item of a tool category, then waits until the tray stands and input is back.
    void raise(int category, int item) {
        choose(category);
        tapItem(category, item);
        seconds(2.0);
    }

    // Scene points of the tray's own coordinates (the touch that puts the tray point there).
    Vec2 fromTray(const Vec2& trayPoint) const { return view->getTray()->toWorld(trayPoint); }
    Vec2 toolHome(int category) const { return fromTray(kTrayFills[category].toolHome); }
    Vec2 secondEarringHome() const { return fromTray(kSecondEarringHome); }
    // Where the finger goes so that the rubbing tip lies on a checkpoint.
    Vec2 fingerFor(int category, const Vec2& checkpoint) const {
        return fromTray(checkpoint - kRubSteps[category - 2].tipOffset);
    }
    // Takes the tool up and visits the first `count` checkpoints of the category's set, one move each.
    void rubPoints(int category, int first, int count, bool lift = true) {
        const RubStep& step = kRubSteps[category - 2];
        touchDown(toolHome(category));
        for (int i = first; i < first + count; ++i) touchMove(fingerFor(category, step.points[i]));
        if (lift) touchUp(fingerFor(category, step.points[first + count - 1]));
    }
    int counted(int category) const {
        int n = 0;
        for (int i = 0; i < kRubSteps[category - 2].pointCount; ++i)
            n += view->getCheckpoint(category - 2, i)->getOpacity() == 254;
        return n;
    }
    // Where a piece shows once placed (its picture's centre), as a scene point.
    Vec2 spotOf(const engine::Sprite* placed) const {
        const engine::Rect box = placed->bounds();
        return placed->getParent()->toWorld(Vec2(box.getMidX(), box.getMidY()));
    }
    // The finger that puts a held piece's centre (at the tray point + (0, 70)) on that spot.
    Vec2 fingerOnSpot(const engine::Sprite* placed) const {
        return fromTray(view->getTray()->toLocal(spotOf(placed)) - Vec2(0, 70));
    }
    void drag(const Vec2& from, const Vec2& to, int steps = 20) {
        touchDown(from);
        for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / steps));
        touchUp(to);
    }
    static bool near(const engine::Node* node, const Vec2& p) {
        return std::abs(node->getPositionX() - p.x) < 0.01f && std::abs(node->getPositionY() - p.y) < 0.01f;
    }
    bool hintShown(int which) const {
        return view->getHint(which)->getHand()->getPositionX() < HintHelper::kParkedX - 1.f ||
               view->getHint(which)->getHand()->runningActionCount() > 0;
    }
    size_t tapSounds() const { return played("TapButton.mp3"); }

    // Applies a category with item 1 by touches, then waits until the panels are back.
    void apply(int category) {
        switch (kCategories[category].apply) {
            case Apply::Tap:
                choose(category);
                tapItem(category, 1);
                return;
            case Apply::Rub:
                raise(category, 1);
                rubPoints(category, 0, kRubSteps[category - 2].pointCount);
                break;
            case Apply::Earrings:
                raise(category, 1);
                drag(toolHome(category), fingerOnSpot(view->getRightEarring()));
                drag(secondEarringHome(), fingerOnSpot(view->getPreview(category)));
                break;
            case Apply::Piece:
                raise(category, 1);
                drag(toolHome(category), fingerOnSpot(view->getPreview(category)));
                break;
        }
        seconds(1.5);
    }

    MakeupView* view = nullptr;
};

}  // namespace makeuptest
