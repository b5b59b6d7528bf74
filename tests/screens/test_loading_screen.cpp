// The loading screen's two routes and the router's table.
#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using screenstest::ScreenWorld;

// Stands for an activity's first scene; remembers which level made it.
class LevelMarker : public engine::Layer {
public:
    static LevelMarker* create() { return ::engine::make<LevelMarker>(); }
    // Real levels start at 1, so 0 is free to mean that no level was set.
    int level = 0;
};

// The level is written before the scene is handed over, so a marker found on show already carries
// its number.
engine::Scene* markerScene(int level) {
    engine::Scene* scene = engine::Scene::create();
    LevelMarker* marker = LevelMarker::create();
    marker->level = level;
    scene->addChild(marker);
    return scene;
}

class LoadingScreenTest : public ScreenWorld {
protected:
    void registerAll() {
        for (int level = 1; level <= 10; ++level) {
            // The level is captured by value because the router calls the function later, when the
            // loop variable is gone.
            zumbara::registerLevelScene(level, [level] { return markerScene(level); });
        }
    }
    // Gives 0 when no marker is on show, so one comparison checks both that a level came up and
    // which one.
    int markerLevel() const {
        const LevelMarker* marker = currentLayer<LevelMarker>();
        return marker ? marker->level : 0;
    }
};

// isMainScreen is left unset here, which selects the first route; the later tests set it to true.
TEST_F(LoadingScreenTest, FirstRouteGoesToTheMainScreenAtSixSecondsWithoutAdvertising) {
    ads.ready["next_level"] = true;
    ads.ready["top_banner"] = true;
    run(LoadingScreen::createScene());
    // The network answers the start-up requests while the first loading screen is up.
    ASSERT_NE(ads.listener, nullptr);
    frames(1);
    ads.listener->onAdReceived("top_banner");
    ads.listener->onAdReceived("next_level");
    // With the frame above this stops just short of 6 s, and the next 0.1 s crosses it.
    seconds(5.95);
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
    EXPECT_FALSE(inTransition());
    seconds(0.1);
    EXPECT_NE(currentLayer<MainScreen>(), nullptr);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    EXPECT_EQ(ads.shown("next_level"), 0u);
    EXPECT_EQ(ads.shown("top_banner"), 0u);
}

TEST_F(LoadingScreenTest, LaterRouteShowsTheInterstitialAndBannerThenTheLevel) {
    registerAll();
    isMainScreen = true;
    WhichLevel = 2;
    ads.ready["next_level"] = true;
    run(LoadingScreen::createScene());
    // Looks at 1.95 s and then at 2.05 s, on either side of the moment the adverts are shown.
    seconds(1.95);
    EXPECT_TRUE(ads.shows.empty());
    seconds(0.1);
    EXPECT_EQ(ads.shown("next_level"), 1u);
    EXPECT_EQ(ads.shown("top_banner"), 1u);
    seconds(3.85);  // 5.9 s
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
    // Brings the total to 6.05 s, just past the change of scene.
    seconds(0.15);
    EXPECT_EQ(markerLevel(), 2);
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
}

TEST_F(LoadingScreenTest, WithoutAnInterstitialOnlyANewOneIsRequested) {
    registerAll();
    isMainScreen = true;
    WhichLevel = 6;
    run(LoadingScreen::createScene());
    // Taken after the screen is up, so that requests made at its start do not count as the new
    // one.
    const size_t loadsBefore = ads.loads.size();
    seconds(2.05);
    EXPECT_EQ(ads.shown("next_level"), 0u);
    EXPECT_GT(ads.loads.size(), loadsBefore);
    seconds(4.0);
    EXPECT_EQ(markerLevel(), 6);
}

TEST_F(LoadingScreenTest, LevelFollowsAboutFourSecondsAfterTheAdvertisementCloses) {
    registerAll();
    isMainScreen = true;
    WhichLevel = 5;
    ads.ready["next_level"] = true;
    run(LoadingScreen::createScene());
    seconds(2.05);
    ASSERT_NE(ads.listener, nullptr);
    ads.listener->onAdWillPresent("next_level");  // covers the game and pauses it
    // The pause holds the screen's clock at 2.05 s. After the advert closes, 3.85 s brings it to
    // 5.9 s and a further 0.15 s to 6.05 s, past the change at 6 s.
    seconds(10.0);
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
    ads.listener->onAdWillDismiss("next_level");
    seconds(3.85);
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
    seconds(0.15);
    EXPECT_EQ(markerLevel(), 5);
}

// Levels 0 and 11 fail although ten scenes are registered, because they are out of range; level 7
// is in range but has no scene.
TEST_F(LoadingScreenTest, RouterTable) {
    const struct {
        int level;
        bool registered;
        int shown;  // the marker level shown after ReplaceScene; 0: the loading screen stays
    } cases[] = {
        {1, true, 1}, {3, true, 3}, {4, true, 4}, {10, true, 10}, {0, true, 0}, {11, true, 0}, {7, false, 0},
    };
    for (const auto& c : cases) {
        // Registrations outlast a pass, so without this level 7 would still find the scene
        // registered for the case before.
        zumbara::clearLevelScenes();
        if (c.registered) registerAll();
        isMainScreen = true;
        WhichLevel = c.level;
        run(LoadingScreen::createScene());
        frames(1);
        // Called directly to skip the six seconds of waiting.
        currentLayer<LoadingScreen>()->ReplaceScene();
        frames(2);
        EXPECT_EQ(markerLevel(), c.shown) << "level " << c.level;
        if (c.shown == 0) {
            EXPECT_NE(currentLayer<LoadingScreen>(), nullptr) << "level " << c.level;
        }
        // An empty scene clears away the old marker or loading screen, so the next pass cannot
        // find it by mistake.
        engine::SceneManager::instance()->replaceScene(engine::Scene::create());
        frames(2);
    }
}

}  // namespace
