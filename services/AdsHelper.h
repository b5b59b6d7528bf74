#pragma once
// The game's facade over the ads plug-in: banner state, pausing the game under full-screen advertisements,
// re-requesting after use, and the reward flag the scenes poll.
#include <map>
#include <memory>
#include <string>

#include "engine/HostServices.h"

class AdNetworkHelper;

class AdsHelper {
public:
    // Placement names: settings of the product, matching the names configured for the ads plug-in. These and
    // the state below are names for members of a part of the process state (engine/ProcessState.h).
    static std::string& TopBannerAd;
    static std::string& BottomBannerAd;
    static std::string& FullScreenAd;
    static std::string& RewardVideoAd;
    static std::string& RewardItem;
    static std::string& LastBannerAd;
    static bool& isBannerAdHidden;

    static void initializeAds();
    static void loadBannerAd(const std::string& placement);
    static void showBannerAd(const std::string& placement);
    static void hideBannerAd(const std::string& placement);
    static void loadFullScreenAd();
    static void showFullScreenAd();
    static void loadRewardVideoAd();
    // True when a video is being shown; otherwise the "Video Ad Unavailable" notice and a new request.
    static bool showRewardVideoAd(const std::string& item);
    static bool isAdAvailable(const std::string& placement);
    // One step of a reward poll: true, once, when a watched video has raised isVideoWatch; it clears the flag
    // and the stored "reward_test".
    static bool takeVideoReward();

    // The listener created by initializeAds (null before).
    static AdNetworkHelper* listener();
    // Back to the values at start (resetProcessState() does it as well).
    static void reset();
};

// Receives the plug-in's events on the main thread; one instance lives for the whole process.
class AdNetworkHelper : public engine::AdListener {
public:
    void onAdReceived(const std::string& placement) override;
    void onAdFailed(const std::string& placement, const std::string& error) override;
    void onAdWillPresent(const std::string& placement) override;
    void onAdDidDismiss(const std::string& placement) override;
    void onAdWillDismiss(const std::string& placement) override;
    void onAdLeaveApplication(const std::string& placement) override;
    void onAdReward(const std::string& placement, const std::string& currency, double amount) override;

    // Pause and resume the game as when the app goes to the background and comes back; while paused this way
    // the engine stays paused whatever else resumes it.
    static void pauseGame();
    static void resumeGame();

    AdNetworkHelper() = default;
    ~AdNetworkHelper() override;
    AdNetworkHelper(const AdNetworkHelper&) = delete;
    AdNetworkHelper& operator=(const AdNetworkHelper&) = delete;

    static constexpr float kFirstRetrySeconds = 1.f;
    static constexpr float kLongestRetrySeconds = 60.f;

private:
    static void holdPause(bool held);
    // The wait before the next request of each placement whose last load failed.
    std::map<std::string, float> retryDelay_;
};
