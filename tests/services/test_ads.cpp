// AdsHelper and its listener over the simulated ad network: banner state, full-screen advertisements pausing
// the game, re-requests, and the reward.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AppDelegate.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "platform/common/SimAdNetwork.h"
#include "services/AdsHelper.h"
#include "services/NativeAlert.h"
#include "state/GameState.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the game's application: counts the background and foreground calls that pause and resume it.
class CountingApp : public engine::AppDelegate {
public:
    bool onLaunch() override { return true; }
    void onBackground() override { ++paused; }
    void onForeground() override { ++resumed; }
    int paused = 0;
    int resumed = 0;
};

class RecordingDialogs : public engine::DialogHost {
public:
    std::string showAlert(const std::string& title, const std::string& message, const std::string&,
                          const std::string&, const std::string& negative) override {
        shown.push_back(title + " | " + message + " | " + negative);
        return "id" + std::to_string(shown.size());
    }
    std::vector<std::string> shown;
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zb_ads_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        engine::SceneManager::reset();
        engine::SceneManager::instance();  // its scheduler times the retries
        engine::SettingsStore::destroyInstance();
        engine::Files::instance()->setWritablePath(dir_.string());
        zumbara::resetGameState();
        AdsHelper::reset();
        ads_.setPresentSeconds(0.0);  // full-screen ads stay up until the test closes them
        engine::hostServices() = {&dialogs_, nullptr, &ads_};
        AdsHelper::initializeAds();
        advance();
    }
    void TearDown() override {
        AdsHelper::reset();
        engine::SceneManager::reset();
        engine::hostServices() = {};
        engine::SettingsStore::destroyInstance();
        engine::Files::destroyInstance();
        fs::remove_all(dir_);
    }
    void advance() { ads_.advance(1.0 / 60.0); }
    // A whole frame: the network's time, then the engine's (where retries wait).
    void step() {
        advance();
        engine::SceneManager::instance()->step(1.f / 60.f);
    }
    // The placements requested since the last call.
    std::vector<std::string> newRequests() {
        std::vector<std::string> names;
        for (size_t i = seenRequests_; i < ads_.requests().size(); ++i)
            names.push_back(ads_.requests()[i].placement);
        seenRequests_ = ads_.requests().size();
        return names;
    }

    fs::path dir_;
    CountingApp app_;
    RecordingDialogs dialogs_;
    host::SimAdNetwork ads_;
    size_t seenRequests_ = 0;
};

// The first offer of a process finds its video: the rewarded video is requested at start-up with the others.
TEST_F(AdsTest, StartingRegistersTheListenerAndRequestsTheBannerTheInterstitialAndTheVideo) {
    EXPECT_TRUE(ads_.isInitialized());
    ASSERT_NE(AdsHelper::listener(), nullptr);
    EXPECT_EQ(newRequests(), (std::vector<std::string>{"top_banner", "next_level", "rewarded"}));
    EXPECT_TRUE(AdsHelper::isAdAvailable(AdsHelper::RewardVideoAd));
    // A banner that arrives before any scene asked for one stays hidden (the first loading screen shows
    // none); once a scene has shown it, a new one that arrives is shown again.
    EXPECT_FALSE(ads_.isBannerVisible("top_banner"));
    EXPECT_EQ(AdsHelper::LastBannerAd, "");
    AdsHelper::showBannerAd(AdsHelper::TopBannerAd);
    EXPECT_TRUE(ads_.isBannerVisible("top_banner"));
    EXPECT_EQ(AdsHelper::LastBannerAd, "top_banner");
}

TEST_F(AdsTest, ShowingOneBannerHidesTheOtherAndAReceivedBannerWaitsWhileBannersAreHidden) {
    ads_.setReady("bottom_banner", true);
    AdsHelper::showBannerAd(AdsHelper::BottomBannerAd);
    EXPECT_TRUE(ads_.isBannerVisible("bottom_banner"));
    EXPECT_FALSE(ads_.isBannerVisible("top_banner"));
    EXPECT_EQ(AdsHelper::LastBannerAd, "bottom_banner");

    AdsHelper::hideBannerAd(AdsHelper::BottomBannerAd);
    EXPECT_TRUE(AdsHelper::isBannerAdHidden);
    AdsHelper::loadBannerAd(AdsHelper::TopBannerAd);
    advance();
    EXPECT_FALSE(ads_.isBannerVisible("top_banner"));
    EXPECT_FALSE(ads_.isBannerVisible("bottom_banner"));
}

TEST_F(AdsTest, TwoInterstitialsInARowEachHideTheBannerAndPauseTheGameWhileUp) {
    AdsHelper::showBannerAd(AdsHelper::TopBannerAd);  // as every scene does when it is created
    newRequests();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        advance();  // the interstitial requested last time has arrived
        ASSERT_TRUE(AdsHelper::isAdAvailable(AdsHelper::FullScreenAd));
        AdsHelper::showFullScreenAd();
        advance();
        EXPECT_TRUE(ads_.isPresenting());
        EXPECT_FALSE(ads_.isBannerVisible("top_banner"));
        EXPECT_TRUE(AdsHelper::isBannerAdHidden);
        EXPECT_EQ(app_.paused, round);
        EXPECT_EQ(app_.resumed, round - 1);

        ASSERT_TRUE(ads_.dismiss(true));
        advance();
        EXPECT_EQ(app_.resumed, round);
        EXPECT_TRUE(ads_.isBannerVisible("top_banner"));
        EXPECT_FALSE(AdsHelper::isBannerAdHidden);
        EXPECT_EQ(newRequests(), (std::vector<std::string>{"next_level"}));
    }
}

TEST_F(AdsTest, AnInterstitialThatIsNotReadyIsRequestedInstead) {
    ads_.setReady("next_level", false);
    newRequests();
    AdsHelper::showFullScreenAd();
    advance();
    EXPECT_FALSE(ads_.isPresenting());
    EXPECT_EQ(app_.paused, 0);
    EXPECT_EQ(newRequests().front(), "next_level");
}

// A network that fails every request is asked again after 1 s, then 2, 4, ... and at most every 60 s; a
// success starts the wait from 1 s again.
TEST_F(AdsTest, AFailedLoadIsRequestedAgainWithABackoff) {
    ads_.setFill("rewarded", {host::FillMode::Never, 0.0});
    newRequests();
    AdsHelper::loadRewardVideoAd();
    EXPECT_EQ(newRequests(), (std::vector<std::string>{"rewarded"}));
    std::vector<int> gaps;
    int since = 0;
    for (int frame = 0; frame < 60 * 400 && gaps.size() < 9; ++frame) {
        step();
        ++since;
        const size_t asked = newRequests().size();
        if (asked == 0) continue;
        EXPECT_EQ(asked, 1u) << "one request at a time";
        gaps.push_back((since + 30) / 60);
        since = 0;
    }
    EXPECT_EQ(gaps, (std::vector<int>{1, 2, 4, 8, 16, 32, 60, 60, 60}));

    ads_.setFill("rewarded", {host::FillMode::Always, 0.0});
    for (int frame = 0; frame < 61 * 60 && newRequests().empty(); ++frame) step();
    step();
    EXPECT_TRUE(AdsHelper::isAdAvailable(AdsHelper::RewardVideoAd));
    ads_.setFill("rewarded", {host::FillMode::Never, 0.0});
    AdsHelper::loadRewardVideoAd();
    newRequests();
    int wait = 0;
    while (newRequests().empty() && wait < 600) {
        step();
        ++wait;
    }
    EXPECT_EQ((wait + 30) / 60, 1) << "back to the first wait after a success";
}

TEST_F(AdsTest, NoVideoShowsTheNoticeRequestsOneAndReturnsFalse) {
    ads_.setReady("rewarded", false);
    newRequests();
    EXPECT_FALSE(AdsHelper::showRewardVideoAd("reward_video"));
    EXPECT_EQ(dialogs_.shown,
              (std::vector<std::string>{
                  "Video Ad Unavailable | Please check your internet connection or try again later. | Ok"}));
    EXPECT_EQ(newRequests(), (std::vector<std::string>{"rewarded"}));
    EXPECT_EQ(app_.paused, 0);
    EXPECT_EQ(AdsHelper::RewardItem, "reward_video");
}

TEST_F(AdsTest, AVideoPausesTheGameUntilItIsDismissedAndAWatchedOnePaysTheReward) {
    AdsHelper::showBannerAd(AdsHelper::TopBannerAd);  // as every scene does when it is created
    struct Case {
        bool watchedToEnd;
        bool rewarded;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.watchedToEnd ? "watched" : "closed early");
        isVideoWatch = false;
        app_.paused = app_.resumed = 0;
        ads_.setReady("rewarded", true);
        newRequests();
        EXPECT_TRUE(AdsHelper::showRewardVideoAd("reward_video"));
        EXPECT_EQ(app_.paused, 1);  // at once, before the video is on screen
        for (int i = 0; i < 3; ++i) advance();
        EXPECT_TRUE(ads_.isPresenting());
        EXPECT_EQ(app_.resumed, 0);
        EXPECT_FALSE(ads_.isBannerVisible("top_banner"));

        ASSERT_TRUE(ads_.dismiss(c.watchedToEnd));
        advance();
        EXPECT_EQ(app_.resumed, 1);
        EXPECT_EQ(isVideoWatch, c.rewarded);
        EXPECT_EQ(engine::SettingsStore::instance()->hasKey("reward_video"), c.rewarded);
        EXPECT_TRUE(ads_.isBannerVisible("top_banner"));
        EXPECT_EQ(newRequests(), (std::vector<std::string>{"rewarded"}));
    }
    // The reward's record was flushed: a fresh store reads it from the file.
    engine::SettingsStore::destroyInstance();
    EXPECT_TRUE(engine::SettingsStore::instance()->getBool("reward_video"));
}

}  // namespace
