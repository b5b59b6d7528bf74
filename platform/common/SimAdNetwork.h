#pragma once
// A simulated ad network for the desktop and headless hosts. It keeps a clock of its own, advanced by the
// host every host frame (a full-screen ad pauses the engine, but the ad's own time must still pass), and
// delivers every event from advance(), that is on the main thread and never from inside the call that caused
// it.
//
// Requests fill by the placement's rule: always (received on the next advance), never (failed on the next
// advance), or after a delay. A full-screen ad, once shown, stays up until it is dismissed, by the player
// (the host calls dismiss) or after the presentation time; dismissal delivers will-dismiss, then did-dismiss,
// and a rewarded video watched to the end delivers its reward just before them. A shown ad is used up: the
// placement is not ready again until a new request fills it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/HostServices.h"

namespace host {

inline constexpr const char* kTopBannerPlacement = "top_banner";
inline constexpr const char* kBottomBannerPlacement = "bottom_banner";
inline constexpr const char* kInterstitialPlacement = "next_level";
inline constexpr const char* kRewardedPlacement = "rewarded";

enum class AdKind { Banner, Interstitial, Rewarded };

enum class FillMode { Always, Never, AfterDelay };

struct FillRule {
    FillMode mode = FillMode::Always;
    double delay = 0.0;  // seconds, for AfterDelay
};

// How a rewarded video ends when the script (or the presentation time) closes it.
enum class RewardedOutcome { WatchedToEnd, ClosedEarly };

// What every request says about its audience: a game for young children asks for child-directed treatment,
// treats the user as under the age of consent, and accepts only the most restrictive content rating.
struct AdRequest {
    std::string placement;
    bool childDirected = true;
    bool underAgeOfConsent = true;
    std::string maxAdContentRating = "G";
    double time = 0.0;  // on the network's clock
};

// What the network did or told the game, for traces: event is "initialize", "listener", "request", "show",
// "hide", "received", "failed", "willPresent", "willDismiss", "didDismiss", "leaveApplication" or "reward".
struct AdNote {
    std::string event;
    std::string placement;
    std::string detail;  // the error of "failed", why a show did nothing, the reward's currency
    const AdRequest* request = nullptr;  // for "request"
};

inline constexpr const char* kRewardCurrency = "reward";
inline constexpr double kRewardAmount = 1.0;

class SimAdNetwork final : public engine::AdNetwork {
public:
    SimAdNetwork();

    void initialize() override;
    void setListener(engine::AdListener* listener) override;
    void load(const std::string& placement) override;
    void show(const std::string& placement) override;
    void hide(const std::string& placement) override;
    bool isReady(const std::string& placement) const override;

    // Moves the network's clock on and delivers what has come due. Events caused by the deliveries wait for
    // the next call, as a real network answers later.
    void advance(double seconds);
    double now() const { return now_; }

    // Placements are banners, interstitials or rewarded videos; the four of the game are known, others are
    // guessed from their names ("banner", "reward") and can be set.
    void setKind(const std::string& placement, AdKind kind);
    AdKind kindOf(const std::string& placement) const;

    void setFill(const std::string& placement, FillRule rule);
    FillRule fillOf(const std::string& placement) const;
    // A script's shortcut: ready fills the placement now and lets later requests fill; not ready empties it
    // and lets later requests fail. A request still waiting is answered at the next advance.
    void setReady(const std::string& placement, bool ready);

    // Seconds a full-screen ad stays up before it closes itself; 0 keeps it up until dismiss().
    void setPresentSeconds(double seconds) { presentSeconds_ = seconds; }
    double presentSeconds() const { return presentSeconds_; }
    void setRewardedOutcome(RewardedOutcome outcome) { outcome_ = outcome; }
    RewardedOutcome rewardedOutcome() const { return outcome_; }

    bool isPresenting() const { return !presenting_.empty(); }
    const std::string& presentedPlacement() const { return presenting_; }
    // How long the ad on screen has been up (0 when none).
    double presentedFor() const;
    // Closes the full-screen ad on screen; a rewarded video pays when watched to the end. False when none is
    // up.
    bool dismiss(bool watchedToEnd);
    // Closes it the way the rewarded outcome says (the script's "ad close").
    bool closePresented() { return dismiss(outcome_ == RewardedOutcome::WatchedToEnd); }
    // The player follows the ad on screen out of the game. False when none is up.
    bool leaveApplication();

    // A banner shows when it was asked to and has an ad.
    bool isBannerVisible(const std::string& placement) const;

    bool isInitialized() const { return initialized_; }
    const std::vector<AdRequest>& requests() const { return requests_; }
    void setObserver(std::function<void(const AdNote&)> observer) { observer_ = std::move(observer); }

private:
    enum class EventType { Received, Failed, WillPresent, WillDismiss, DidDismiss, Leave, Reward };
    struct Pending {
        uint64_t seq = 0;
        double due = 0.0;
        EventType type = EventType::Received;
        std::string placement;
    };
    struct Placement {
        AdKind kind = AdKind::Interstitial;
        FillRule fill;
        bool ready = false;
        bool bannerShown = false;
        uint64_t pendingRequest = 0;  // seq of the answer a request waits for, 0 when none
    };

    Placement& placement(const std::string& name);
    const Placement* findPlacement(const std::string& name) const;
    uint64_t queue(EventType type, const std::string& placement, double delay);
    void cancel(uint64_t seq);
    void deliver(const Pending& event);
    void note(const std::string& event, const std::string& placement, const std::string& detail = "",
              const AdRequest* request = nullptr);

    std::map<std::string, Placement> placements_;
    std::vector<Pending> pending_;
    std::vector<AdRequest> requests_;
    engine::AdListener* listener_ = nullptr;
    std::function<void(const AdNote&)> observer_;
    std::string presenting_;
    double presentedAt_ = 0.0;
    double presentSeconds_ = 1.0;
    RewardedOutcome outcome_ = RewardedOutcome::WatchedToEnd;
    double now_ = 0.0;
    uint64_t nextSeq_ = 1;
    bool initialized_ = false;
};

}  // namespace host
