#pragma once
// The hairstyle scenes on the headless test world, with the placeholder art kit's pictures (whose sizes the
// arrows' dots, the panels and the controls are hit-tested with) and touches through the whole input path.
#include <filesystem>

#include "activities/hairstyle/HairStyleData.h"
#include "activities/hairstyle/HairStyleView.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace hairtest {

using engine::Vec2;
using namespace hairstyle;

class HairWorld : public worldtest::GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        GameWorld::SetUp();
        prepare();
    }
    // The world again on another screen shape.
    void onScreen(int width, int height) {
        startWorld(width, height);
        prepare();
    }
    void prepare() {
        usePlaceholderArt("HairStyleView_BG.jpg");
        // Levels 1 to 5 open, as a player reaching level 5 has them.
        for (int level = 1; level <= 5; ++level) setUDint(zumbara::levelKey(level), 1);
        WhichLevel = 5;
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }

    void startView(int style) {
        HairStyleNo = style;
        run(HairStyleView::createScene());
        frames(1);
        view = layerIn<HairStyleView>(running());
        ASSERT_NE(view, nullptr);
    }

    // A point of the arrow's own space, where it is on the screen (layer space is design space here).
    Vec2 onArrow(const Vec2& local) const { return view->getArrow()->toWorld(local); }
    Vec2 startOnScreen() const { return onArrow(view->getStartDot()->getPosition()); }
    Vec2 endOnScreen() const { return onArrow(view->getEndDot()->getPosition()); }

    // A finger already down moves in `steps` even moves to p, one frame apart.
    void moveTo(const Vec2& from, const Vec2& to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
    }
    // The current stroke drawn from its start dot straight towards its end dot, then the arrow's 0.3 s.
    void drawStroke() {
        const Vec2 from = startOnScreen(), to = endOnScreen();
        touchDown(from);
        moveTo(from, to, 12);
        touchUp(to);
        seconds(0.4);
    }
    void finishStyle() {
        while (view->getStep() < view->getPictureCount()) {
            const int before = view->getStep();
            drawStroke();
            ASSERT_EQ(view->getStep(), before + 1) << "stroke " << before << " of style " << view->getStyle();
        }
    }
    // Alpha of the trail at a design point.
    int trailAlpha(const Vec2& p) const {
        return view->getTrail()->getTexture()->colorAt(static_cast<int>(p.x), 1135 - static_cast<int>(p.y)).a;
    }
    bool trailClear() const {
        const engine::Texture* t = view->getTrail()->getTexture();
        for (int y = 0; y < t->pixelHeight(); ++y) {
            for (int x = 0; x < t->pixelWidth(); ++x) {
                if (t->pixelAt(x, y) >> 24) return false;
            }
        }
        return true;
    }
    size_t tapSounds() const { return played("TapButton.mp3"); }

    HairStyleView* view = nullptr;
};

}  // namespace hairtest
