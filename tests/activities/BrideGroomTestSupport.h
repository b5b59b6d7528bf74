#pragma once
// The bride and groom dress-ups on the headless test world with the placeholder art kit's pictures (whose
// sizes every hit test depends on), driven by touches through the whole input path: thumbs and items are
// tapped where they stand on the screen after their list has been scrolled to show them.
#include <algorithm>
#include <filesystem>
#include <string>

#include "activities/dressup/Dressup.h"
#include "engine/Files.h"
#include "engine/ScrollView.h"
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace dressuptest {

using engine::Vec2;

template <class Scene>
class DressupWorld : public worldtest::GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        GameWorld::SetUp();
        usePlaceholderArt("GirlDressup_BG.jpg");
        setUDint("levelNum1", 1);
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }

    // Creates the scene as the router does (WhichLevel already on its level) and lets the main panel in.
    Scene* start(bool settle = true) {
        run(Scene::createScene());
        frames(1);
        scene = layerIn<Scene>(running());
        if (settle) seconds(2.4);
        return scene;
    }

    const dressup::ItemPanels& panels() const { return scene->panels(); }
    const ItemRows& lists() const { return scene->panels().lists(); }

    // Scrolls `list` at once so that the point at inner height y is in view, as far as the list goes.
    static void reveal(engine::ScrollView* list, float y) {
        const float range = list->scrolledSize().height - list->size().height;
        const float top = list->scrolledSize().height - list->size().height * 0.5f;
        const float percent = range <= 0.f ? 0.f : std::clamp((top - y) / range * 100.f, 0.f, 100.f);
        list->snapToPercentVertical(percent);
    }

    // Taps category thumb c where it shows, then waits for the side panel and the list.
    void chooseCategory(int c, double wait = 1.3) {
        engine::Button* thumb = panels().thumb(c);
        reveal(panels().categoryList(), thumb->getPositionY());
        tapNode(thumb);
        seconds(wait);
    }
    // Taps item n of the list on show (or its badge, which covers it).
    void tapItem(int c, int n) {
        engine::Button* item = lists().item(c, n);
        reveal(lists().view(c), item->getPositionY());
        tapNode(lists().isLocked(c, n) ? static_cast<engine::Node*>(lists().badge(c, n)) : item);
    }
    void chooseItem(int c, int n) {
        chooseCategory(c);
        tapItem(c, n);
    }
    // The rewarded video of the unlock dialog, watched to the end.
    void watchRewardedVideo() {
        ASSERT_FALSE(dialogs.open.empty());
        ads.ready["rewarded"] = true;
        dialogs.answerPositive();
        frames(1);
        ads.listener->onAdReward("rewarded", "reward_video", 1.0);
        ads.listener->onAdDidDismiss("rewarded");
        frames(1);
    }
    static bool pulsing(const engine::Node* node) { return node->runningActionCount() > 0; }

    size_t tapSounds() const { return played("TapButton.mp3"); }
    size_t sparkles() const { return played("particle1.mp3"); }
    size_t celebrations() const { return played("Ending sparkle.mp3"); }

    Scene* scene = nullptr;
};

inline std::string numbered(const char* format, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

}  // namespace dressuptest
