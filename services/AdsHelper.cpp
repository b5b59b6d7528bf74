#include "services/AdsHelper.h"

#include <algorithm>

#include "engine/AppDelegate.h"
#include "engine/HostServices.h"
#include "engine/ProcessState.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "services/NativeAlert.h"
#include "state/GameState.h"

namespace {

// Null when the host has no ad network: every call then does nothing.
engine::AdNetwork* network() {
    return engine::hostServices().ads;
}

struct AdsState {
    std::string TopBannerAd = "top_banner";
    std::string BottomBannerAd = "bottom_banner";
    std::string FullScreenAd = "next_level";
    std::string RewardVideoAd = "rewarded";
    std::string RewardItem;
    std::string LastBannerAd;
    bool isBannerAdHidden = false;
    std::unique_ptr<AdNetworkHelper> listener;

    // The network forgets the listener before it goes.
    void beforeReset() {
        if (network() && listener) network()->setListener(nullptr);
    }
};

AdsState& ads() {
    return engine::processPart<AdsState>();
}

std::unique_ptr<AdNetworkHelper>& listenerSlot() {
    return ads().listener;
}

// No banner has been shown yet when LastBannerAd is still empty: there is nothing to hide or show then.
void showPlacement(const std::string& placement) {
    if (network() && !placement.empty()) network()->show(placement);
}

void hidePlacement(const std::string& placement) {
    if (network() && !placement.empty()) network()->hide(placement);
}

void requestPlacement(const std::string& placement) {
    if (network() && !placement.empty()) network()->load(placement);
}

}  // namespace

std::string& AdsHelper::TopBannerAd = ads().TopBannerAd;
std::string& AdsHelper::BottomBannerAd = ads().BottomBannerAd;
std::string& AdsHelper::FullScreenAd = ads().FullScreenAd;
std::string& AdsHelper::RewardVideoAd = ads().RewardVideoAd;
std::string& AdsHelper::RewardItem = ads().RewardItem;
std::string& AdsHelper::LastBannerAd = ads().LastBannerAd;
bool& AdsHelper::isBannerAdHidden = ads().isBannerAdHidden;

void AdsHelper::initializeAds() {
    if (!listenerSlot()) listenerSlot() = std::make_unique<AdNetworkHelper>();
    engine::AdNetwork* ads = network();
    if (!ads) return;
    ads->initialize();
    ads->setListener(listenerSlot().get());
    ads->load(TopBannerAd);
    ads->load(FullScreenAd);
    // Without it the first "Yes" of a process would always find no video.
    ads->load(RewardVideoAd);
}

void AdsHelper::loadBannerAd(const std::string& placement) {
    requestPlacement(placement);
}

void AdsHelper::showBannerAd(const std::string& placement) {
    isBannerAdHidden = false;
    hidePlacement(placement == TopBannerAd ? BottomBannerAd : TopBannerAd);
    showPlacement(placement);
    LastBannerAd = placement;
}

void AdsHelper::hideBannerAd(const std::string& placement) {
    isBannerAdHidden = true;
    hidePlacement(placement);
}

void AdsHelper::loadFullScreenAd() {
    requestPlacement(FullScreenAd);
}

void AdsHelper::showFullScreenAd() {
    if (isAdAvailable(FullScreenAd)) {
        showPlacement(FullScreenAd);
    } else {
        requestPlacement(FullScreenAd);
    }
}

void AdsHelper::loadRewardVideoAd() {
    requestPlacement(RewardVideoAd);
}

bool AdsHelper::showRewardVideoAd(const std::string& item) {
    RewardItem = item;
    if (isAdAvailable(RewardVideoAd)) {
        AdNetworkHelper::pauseGame();
        showPlacement(RewardVideoAd);
        return true;
    }
    NativeAlert::show("Video Ad Unavailable", "Please check your internet connection or try again later.",
                      "Ok");
    requestPlacement(RewardVideoAd);
    return false;
}

bool AdsHelper::takeVideoReward() {
    if (!isVideoWatch) return false;
    setUDbool("reward_test", false);
    isVideoWatch = false;
    return true;
}

bool AdsHelper::isAdAvailable(const std::string& placement) {
    return network() && network()->isReady(placement);
}

AdNetworkHelper* AdsHelper::listener() {
    return listenerSlot().get();
}

void AdsHelper::reset() {
    ads().beforeReset();
    ads() = AdsState{};
}

void AdNetworkHelper::onAdReceived(const std::string& placement) {
    retryDelay_.erase(placement);
    // Shown again only when it is the banner a scene asked for: one that arrives before any scene showed a
    // banner (the first loading screen) stays hidden.
    const bool banner = placement == AdsHelper::TopBannerAd || placement == AdsHelper::BottomBannerAd;
    if (banner && !AdsHelper::isBannerAdHidden && placement == AdsHelper::LastBannerAd)
        AdsHelper::showBannerAd(placement);
}

void AdNetworkHelper::onAdFailed(const std::string& placement, const std::string&) {
    // Asked again after a wait that doubles with each failure in a row, from 1 s to at most 60 s, so a
    // network without fill is not asked on every frame.
    float& delay = retryDelay_[placement];
    delay = delay <= 0.f ? kFirstRetrySeconds : std::min(delay * 2.f, kLongestRetrySeconds);
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    if (!manager) {
        requestPlacement(placement);
        return;
    }
    manager->scheduler()->after(
        delay, [placement](float) { requestPlacement(placement); }, this, "retry " + placement);
}

AdNetworkHelper::~AdNetworkHelper() {
    if (engine::SceneManager* manager = engine::SceneManager::instanceIfAlive())
        manager->scheduler()->cancelAllOf(this);
}

void AdNetworkHelper::onAdWillPresent(const std::string& placement) {
    AdsHelper::hideBannerAd(AdsHelper::LastBannerAd);
    if (placement == AdsHelper::FullScreenAd) pauseGame();
}

// The hold keeps the engine paused under the advertisement whatever resumes it meanwhile (a background and
// foreground of the app); only the dismissal lets it go.
void AdNetworkHelper::holdPause(bool held) {
    if (engine::SceneManager* manager = engine::SceneManager::instanceIfAlive()) manager->setPauseHold(held);
}

void AdNetworkHelper::onAdDidDismiss(const std::string& placement) {
    if (placement != AdsHelper::RewardVideoAd) return;
    resumeGame();
    AdsHelper::loadRewardVideoAd();
    AdsHelper::showBannerAd(AdsHelper::LastBannerAd);
}

void AdNetworkHelper::onAdWillDismiss(const std::string& placement) {
    if (placement != AdsHelper::FullScreenAd) return;
    resumeGame();
    AdsHelper::loadFullScreenAd();
    AdsHelper::showBannerAd(AdsHelper::LastBannerAd);
}

void AdNetworkHelper::onAdLeaveApplication(const std::string&) {}

void AdNetworkHelper::onAdReward(const std::string&, const std::string&, double) {
    isVideoWatch = true;
    // The reward's record in the store; the game always asks with "reward_video".
    if (!AdsHelper::RewardItem.empty()) setUDbool(AdsHelper::RewardItem, true);
}

void AdNetworkHelper::pauseGame() {
    if (engine::AppDelegate* app = engine::AppDelegate::instance()) app->onBackground();
    holdPause(true);
}

void AdNetworkHelper::resumeGame() {
    holdPause(false);
    if (engine::AppDelegate* app = engine::AppDelegate::instance()) app->onForeground();
}
