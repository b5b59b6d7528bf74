/*
 * Works as an event queue on a simulated clock. Calls such as load, show and dismiss change the
 * placement's state or the ad on screen and queue their answers; advance moves the clock, picks
 * out what is due and passes it to deliver, which updates the placement and calls the listener.
 * Each queued event has a sequence number that orders events of equal time and lets a waiting
 * answer be withdrawn. Steps are also reported to the observer through note, whether or not a
 * listener is set.
 */
#include "platform/common/SimAdNetwork.h"

#include <algorithm>

namespace host {
namespace {

// Frame times are sums of 1/60; a delay of exactly n frames must not slip to n + 1 by rounding.
constexpr double kTimeSlack = 1e-9;

// Banner is tested first, so a name such as "reward_banner" counts as a banner. A name with
// neither word is taken for an interstitial.
AdKind guessKind(const std::string& placement) {
    if (placement.find("banner") != std::string::npos) return AdKind::Banner;
    if (placement.find("reward") != std::string::npos) return AdKind::Rewarded;
    return AdKind::Interstitial;
}

}  // namespace

SimAdNetwork::SimAdNetwork() {
    setKind(kTopBannerPlacement, AdKind::Banner);
    setKind(kBottomBannerPlacement, AdKind::Banner);
    setKind(kInterstitialPlacement, AdKind::Interstitial);
    setKind(kRewardedPlacement, AdKind::Rewarded);
}

void SimAdNetwork::initialize() {
    initialized_ = true;
    note("initialize", "");
}

// With a null listener events still come due, change the placements and are noted; only the
// callbacks are skipped.
void SimAdNetwork::setListener(engine::AdListener* listener) {
    listener_ = listener;
    note("listener", "", listener ? "set" : "removed");
}

// Creates the placement on first use, with the guessed kind and the default fill rule. The
// reference stays valid while further placements are added, because std::map does not move its
// elements.
SimAdNetwork::Placement& SimAdNetwork::placement(const std::string& name) {
    auto it = placements_.find(name);
    if (it == placements_.end()) {
        Placement fresh;
        fresh.kind = guessKind(name);
        it = placements_.emplace(name, fresh).first;
    }
    return it->second;
}

// The const queries go through here, so asking about an unknown placement never creates it.
const SimAdNetwork::Placement* SimAdNetwork::findPlacement(const std::string& name) const {
    const auto it = placements_.find(name);
    return it == placements_.end() ? nullptr : &it->second;
}

void SimAdNetwork::setKind(const std::string& name, AdKind kind) {
    placement(name).kind = kind;
}

AdKind SimAdNetwork::kindOf(const std::string& name) const {
    const Placement* p = findPlacement(name);
    return p ? p->kind : guessKind(name);
}

// Applies to later requests; an answer already queued keeps its outcome and due time.
void SimAdNetwork::setFill(const std::string& name, FillRule rule) {
    placement(name).fill = rule;
}

FillRule SimAdNetwork::fillOf(const std::string& name) const {
    const Placement* p = findPlacement(name);
    return p ? p->fill : FillRule{};
}

void SimAdNetwork::setReady(const std::string& name, bool ready) {
    Placement& p = placement(name);
    p.fill = FillRule{ready ? FillMode::Always : FillMode::Never, 0.0};
    p.ready = ready;
    // The waiting answer was queued under the old rule and would overwrite the state set here, for
    // instance a late Received making an emptied placement ready again. It is replaced by one that
    // is due at once: a request with four seconds left is answered at the next advance.
    if (p.pendingRequest != 0) {
        cancel(p.pendingRequest);
        p.pendingRequest = queue(ready ? EventType::Received : EventType::Failed, name, 0.0);
    }
}

void SimAdNetwork::load(const std::string& name) {
    AdRequest request;
    request.placement = name;
    request.time = now_;
    requests_.push_back(request);
    // The observer gets a pointer into requests_, which the next push_back may invalidate, so it
    // holds only during the call. The request is recorded even when the check below finds an
    // answer on its way.
    note("request", name, "", &requests_.back());
    Placement& p = placement(name);
    // A second request while one is on its way is answered with the first one.
    if (p.pendingRequest != 0) return;
    switch (p.fill.mode) {
        case FillMode::Always:
            p.pendingRequest = queue(EventType::Received, name, 0.0);
            break;
        case FillMode::Never:
            p.pendingRequest = queue(EventType::Failed, name, 0.0);
            break;
        case FillMode::AfterDelay:
            p.pendingRequest = queue(EventType::Received, name, p.fill.delay);
            break;
    }
}

// A banner only remembers that it was asked for, so it may be shown before its ad arrives and
// becomes visible once Received is delivered. A full-screen ad must be ready at this moment and
// have the screen to itself; otherwise the call is noted and forgotten, not retried later.
void SimAdNetwork::show(const std::string& name) {
    Placement& p = placement(name);
    if (p.kind == AdKind::Banner) {
        p.bannerShown = true;
        note("show", name, p.ready ? "" : "no ad yet");
        return;
    }
    if (!presenting_.empty()) {
        note("show", name, "ignored: " + presenting_ + " is on screen");
        return;
    }
    if (!p.ready) {
        note("show", name, "ignored: not ready");
        return;
    }
    p.ready = false;
    presenting_ = name;
    presentedAt_ = now_;
    note("show", name);
    queue(EventType::WillPresent, name, 0.0);
}

void SimAdNetwork::hide(const std::string& name) {
    Placement& p = placement(name);
    if (p.kind == AdKind::Banner) {
        // The ad itself is kept: ready is untouched, so showing the banner again needs no new
        // request.
        p.bannerShown = false;
        note("hide", name);
    } else {
        // Full-screen ads close only through the player.
        note("hide", name, "ignored: full-screen");
    }
}

bool SimAdNetwork::isReady(const std::string& name) const {
    const Placement* p = findPlacement(name);
    return p && p->ready;
}

bool SimAdNetwork::isBannerVisible(const std::string& name) const {
    const Placement* p = findPlacement(name);
    return p && p->kind == AdKind::Banner && p->bannerShown && p->ready;
}

double SimAdNetwork::presentedFor() const {
    return presenting_.empty() ? 0.0 : now_ - presentedAt_;
}

bool SimAdNetwork::dismiss(bool watchedToEnd) {
    if (presenting_.empty()) return false;
    // Copied because presenting_ is cleared before the name is used. From then on another
    // full-screen ad can be shown, even though the dismiss events are still queued.
    const std::string name = presenting_;
    presenting_.clear();
    const bool rewarded = kindOf(name) == AdKind::Rewarded;
    note("close", name, !rewarded ? "" : watchedToEnd ? "watched to the end" : "closed early");
    // The three events share one due time, so their order here is the order of delivery: with
    // numbers 7, 8 and 9 the reward comes first, then will-dismiss, then did-dismiss.
    if (rewarded && watchedToEnd) queue(EventType::Reward, name, 0.0);
    queue(EventType::WillDismiss, name, 0.0);
    queue(EventType::DidDismiss, name, 0.0);
    return true;
}

bool SimAdNetwork::leaveApplication() {
    if (presenting_.empty()) return false;
    // The ad stays on screen; leaving does not dismiss it.
    queue(EventType::Leave, presenting_, 0.0);
    return true;
}

void SimAdNetwork::advance(double seconds) {
    now_ += std::max(0.0, seconds);
    if (!presenting_.empty() && presentSeconds_ > 0.0 && presentedFor() + kTimeSlack >= presentSeconds_)
        closePresented();
    const uint64_t limit = nextSeq_;
    std::vector<Pending> due;
    // The slack matters for sums of frame times: thirty steps of 1/60 may add up to a hair under
    // 0.5, and a delay of 0.5 must still fall due on the thirtieth.
    auto isDue = [&](const Pending& e) { return e.seq < limit && e.due <= now_ + kTimeSlack; };
    std::copy_if(pending_.begin(), pending_.end(), std::back_inserter(due), isDue);
    // Due events leave pending_ before the first delivery. A listener may call load or show from
    // its callback, which appends to pending_; the loop below runs over its own list and is not
    // disturbed.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), isDue), pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const Pending& event : due) deliver(event);
}

// Returns the sequence number, which load and setReady keep as pendingRequest. Numbers start at 1,
// so 0 is free to mean that no answer is waiting.
uint64_t SimAdNetwork::queue(EventType type, const std::string& name, double delay) {
    Pending event;
    event.seq = nextSeq_++;
    event.due = now_ + std::max(0.0, delay);
    event.type = type;
    event.placement = name;
    pending_.push_back(event);
    return event.seq;
}

void SimAdNetwork::cancel(uint64_t seq) {
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& e) { return e.seq == seq; }),
        pending_.end());
}

// State changes come first, then the note, then the listener. So onAdReceived can show the ad at
// once, and onAdFailed can call load again and get a new answer, since pendingRequest is already
// 0. Noting first puts the event in a trace ahead of whatever the listener does in response.
void SimAdNetwork::deliver(const Pending& event) {
    const std::string& name = event.placement;
    switch (event.type) {
        case EventType::Received: {
            Placement& p = placement(name);
            p.pendingRequest = 0;
            p.ready = true;
            note("received", name);
            if (listener_) listener_->onAdReceived(name);
            break;
        }
        case EventType::Failed:
            placement(name).pendingRequest = 0;
            note("failed", name, "no fill");
            if (listener_) listener_->onAdFailed(name, "no fill");
            break;
        case EventType::WillPresent:
            note("willPresent", name);
            if (listener_) listener_->onAdWillPresent(name);
            break;
        case EventType::WillDismiss:
            note("willDismiss", name);
            if (listener_) listener_->onAdWillDismiss(name);
            break;
        case EventType::DidDismiss:
            note("didDismiss", name);
            if (listener_) listener_->onAdDidDismiss(name);
            break;
        case EventType::Leave:
            note("leaveApplication", name);
            if (listener_) listener_->onAdLeaveApplication(name);
            break;
        case EventType::Reward:
            note("reward", name, kRewardCurrency);
            if (listener_) listener_->onAdReward(name, kRewardCurrency, kRewardAmount);
            break;
    }
}

void SimAdNetwork::note(const std::string& event, const std::string& name, const std::string& detail,
                        const AdRequest* request) {
    if (observer_) observer_(AdNote{event, name, detail, request});
}

}  // namespace host
