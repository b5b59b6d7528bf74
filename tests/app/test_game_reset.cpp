// The game's globals and services are parts of the process state: the one reset restores all of them.
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "screens/MainScreen.h"
#include "screens/SceneRegistry.h"
#include "services/AdsHelper.h"
#include "services/FeedbackEffects.h"
#include "services/NativeAlert.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace {

// Sets globals and services to values unlike their resting ones, calls the process reset, then
// checks that each is back. The dialog host below stands in for a platform's, so an alert can be
// pending when the reset comes. The second test checks the exception: the application object made
// by the game's entry point is still the same one afterwards.
class AlwaysDialogs : public engine::DialogHost {
public:
    std::string showAlert(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override {
        // Each alert gets its own non-empty id: "1" for the first, "2" for the next.
        return std::to_string(++shown);
    }
    int shown = 0;
};

TEST(GameReset, TheProcessResetRestoresEveryGlobalAndService) {
    engine::resetProcessState();
    AlwaysDialogs dialogs;
    engine::HostInstall install;
    // The host gets a bare pointer to a local, so dialogs has to outlive its use; the reset below
    // runs while it is still in scope.
    install.dialogs = &dialogs;
    engine::installHost(std::move(install));

    WhichLevel = 4;
    isVideoWatch = true;
    MaintainItem[1] = 9;
    CardMaintainItem[3] = 2;
    zumbara::computeLayout({1080.f, 2340.f});
    AdsHelper::TopBannerAd = "other_banner";
    AdsHelper::isBannerAdHidden = true;
    AdsHelper::initializeAds();
    engine::AppDelegate::setAllowedUrls({MainScreen::StorePageUrl});
    AppriciationVocalID = 12;
    zumbara::registerLevelScene(2, [] { return engine::Scene::create(); });
    NativeAlert::showWithCallback("t", "m", "No", "Yes", "", 7, [](int, NativeAlert::ButtonType) {});
    // Without these two checks, the matching ones after the reset would pass even if no alert or
    // listener had ever existed.
    ASSERT_EQ(NativeAlert::pendingCount(), 1u);
    ASSERT_NE(AdsHelper::listener(), nullptr);

    engine::resetProcessState();
    EXPECT_EQ(WhichLevel, 0);
    EXPECT_FALSE(isVideoWatch);
    EXPECT_EQ(MaintainItem[0], 1);
    // The resting value here is 1, not 0, so a reset that merely zeroed the array would fail.
    EXPECT_EQ(MaintainItem[1], 1);
    EXPECT_EQ(CardMaintainItem[3], 0);
    EXPECT_EQ(SCREEN_SIZE.width, 0.f);
    EXPECT_EQ(mrXscale, 1.f);
    EXPECT_EQ(AdsHelper::TopBannerAd, "top_banner");
    EXPECT_FALSE(AdsHelper::isBannerAdHidden);
    EXPECT_EQ(AdsHelper::listener(), nullptr);
    EXPECT_TRUE(engine::processState().allowedUrls.empty());
    EXPECT_EQ(AppriciationVocalID, 0u);
    EXPECT_FALSE(zumbara::hasLevelScene(2));
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

// An entry point may make the application before the host that runs it, whose start resets the process.
TEST(GameReset, TheEntryPointsApplicationOutlivesTheReset) {
    engine::resetProcessState();
    zumbara::startGame(nullptr);
    engine::AppDelegate* app = engine::AppDelegate::instance();
    ASSERT_NE(app, nullptr);
    engine::resetProcessState();
    EXPECT_EQ(engine::AppDelegate::instance(), app);
}

}  // namespace
