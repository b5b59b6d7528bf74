#pragma once
// The wedding card and the mandap on the headless test world, with the placeholder art kit's pictures (the
// sizes the strip's buttons are hit-tested by) and taps on the thumbnails through the whole input path.
#include <algorithm>
#include <filesystem>
#include <string>

#include "activities/dressup/CardWriting.h"
#include "activities/dressup/MandapDecoration.h"
#include "engine/Button.h"
#include "engine/Files.h"
#include "engine/ProgressTimer.h"
#include "engine/ScrollView.h"
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace decotest {

using engine::Vec2;

// The two scenes, as the rows of the tables below name them.
struct SceneRow {
    int level;
    const char* name;
    int categories;
    int* (*memory)();  // read when asked: the globals are bound as the process starts
};
inline constexpr SceneRow kCard{7, "card", 7, [] { return &CardMaintainItem[0]; }};
inline constexpr SceneRow kMandap{8, "mandap", 8, [] { return &MandapMaintainItem[0]; }};

class DecorationWorld : public worldtest::GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        startWorld(screenWidth(), screenHeight());
        usePlaceholderArt("CW_ItemUse1_1.png");
        zumbara::registerLevelScene(7, [] { return CardWriting::createScene(); });
        zumbara::registerLevelScene(8, [] { return MandapDecoration::createScene(); });
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }
    virtual int screenWidth() const { return 640; }
    virtual int screenHeight() const { return 1136; }

    // The level as the level screen starts it when every earlier level is open; the strip's opening glide
    // (0.5 s wait, 1.0 s scroll) is over when this returns.
    DesignCycler* enter(const SceneRow& row) {
        for (int level = 1; level <= row.level; ++level) setUDint(zumbara::levelKey(level), 1);
        WhichLevel = row.level;
        run(zumbara::createLevelScene(row.level));
        frames(1);
        scene = layerIn<DesignCycler>(running());
        seconds(1.6);
        return scene;
    }
    // A new visit in the same run, as the level screen's next start of the level makes it.
    DesignCycler* reenter(const SceneRow& row) {
        WhichLevel = row.level;
        engine::SceneManager::instance()->replaceScene(zumbara::createLevelScene(row.level));
        frames(2);
        scene = layerIn<DesignCycler>(running());
        seconds(1.6);
        return scene;
    }

    // Drags nothing: slides the strip at once so the thumbnail sits in the middle of the screen, then taps it
    // where it stands, so the button's own hit test decides.
    void tapCategory(int c) {
        engine::ScrollView* strip = scene->getStrip();
        engine::Button* button = scene->getCategoryButton(c);
        const Vec2 centre(button->size().width * 0.5f, button->size().height * 0.5f);
        const float onScreen = button->toWorld(centre).x;
        const float range = strip->scrolledSize().width - strip->size().width;
        Vec2 inner = strip->scrolledPosition();
        const float worldPerUnit = strip->toWorld({1, 0}).x - strip->toWorld({0, 0}).x;
        inner.x = std::clamp(inner.x + (320.f - onScreen) / worldPerUnit, -range, 0.f);
        strip->setScrolledPosition(inner);
        tapNode(button);
    }
    // A tap and the whole of its reveal and input pause.
    void change(int c) {
        tapCategory(c);
        seconds(0.65);
    }
    std::string picture(int c) const { return scene->getElement(c)->getFileName(); }
    std::string design(int c, int d) const { return scene->designPicture(c, d); }
    size_t tapSounds() const { return played("TapButton.mp3"); }

    DesignCycler* scene = nullptr;
};

}  // namespace decotest
