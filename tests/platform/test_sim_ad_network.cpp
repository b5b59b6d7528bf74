/*
 * Drives the simulated ad network one frame at a time and checks which events reach its listener,
 * and in what order. Loading, showing and closing an ad only prepare events; advancing the clock
 * delivers them to a recorder, whose list the tests take and compare. Readiness can change at
 * once, before its event arrives, so both are checked separately. The network is initialized and
 * given its listener before a placement is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/SimAdNetwork.h"

namespace {

using host::FillMode;
using host::SimAdNetwork;

// One step of a 60 frames a second clock, so a count of frames divided by 60 gives the seconds
// passed.
constexpr double kFrame = 1.0 / 60.0;

// Keeps every event as "event placement", and whether the network's own queue was busy when it came.
class Recorder : public engine::AdListener {
public:
    void onAdReceived(const std::string& p) override { events.push_back("received " + p); }
    void onAdFailed(const std::string& p, const std::string&) override { events.push_back("failed " + p); }
    void onAdWillPresent(const std::string& p) override { events.push_back("willPresent " + p); }
    void onAdDidDismiss(const std::string& p) override { events.push_back("didDismiss " + p); }
    void onAdWillDismiss(const std::string& p) override { events.push_back("willDismiss " + p); }
    void onAdLeaveApplication(const std::string& p) override { events.push_back("leave " + p); }
    // Keeps the amount apart from the event text, so the order of events and the size of the
    // reward can be checked on their own.
    void onAdReward(const std::string& p, const std::string&, double amount) override {
        events.push_back("reward " + p);
        rewardAmount = amount;
    }
    // Hands over the list and leaves an empty one, so each comparison covers only what came since
    // the last take.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
    double rewardAmount = 0.0;
};

class SimAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads.initialize();
        ads.setListener(&events);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ads.advance(kFrame);
    }
    // Fills a placement through a request, as the game would.
    void fill(const std::string& placement) {
        // Works only while the placement's fill mode answers on the next frame. The "received"
        // event is thrown away, so a test starts with an empty list. A failed assertion here
        // leaves this helper but not the test that called it.
        ads.load(placement);
        frames(1);
        ASSERT_TRUE(ads.isReady(placement));
        events.take();
    }
    using Events = std::vector<std::string>;
    SimAdNetwork ads;
    Recorder events;
};

TEST_F(SimAdNetworkTest, FillAlwaysAnswersOnTheNextFrameNotDuringTheCall) {
    ads.load("next_level");
    // Nothing may arrive inside the call itself, so a game can finish its own work after asking
    // before it hears the answer.
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(ads.isReady("next_level"));
    frames(1);
    EXPECT_EQ(events.take(), Events{"received next_level"});
    EXPECT_TRUE(ads.isReady("next_level"));
}

TEST_F(SimAdNetworkTest, FillNeverFailsOnTheNextFrameAndARetryFailsAgain) {
    ads.setFill("rewarded", {FillMode::Never, 0.0});
    ads.load("rewarded");
    frames(1);
    EXPECT_EQ(events.take(), Events{"failed rewarded"});
    EXPECT_FALSE(ads.isReady("rewarded"));
    // The earlier failure must not leave the placement counted as still loading, or this second
    // request would get no answer.
    ads.load("rewarded");
    frames(1);
    EXPECT_EQ(events.take(), Events{"failed rewarded"});
}

TEST_F(SimAdNetworkTest, FillAfterADelayArrivesOnTheFrameTheDelayEnds) {
    ads.setFill("next_level", {FillMode::AfterDelay, 0.5});
    ads.load("next_level");
    ads.load("next_level");  // joins the request on its way: one answer
    // The delay of 0.5 seconds is 30 frames. After 29 nothing has come, and the next frame brings
    // the answer.
    frames(29);
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(ads.isReady("next_level"));
    frames(1);
    EXPECT_EQ(events.take(), Events{"received next_level"});
    // A further second without events proves that the second load added no answer of its own.
    frames(60);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(SimAdNetworkTest, EveryRequestIsChildDirectedWithTheMostRestrictiveRating) {
    // The repeated next_level is recorded although the first is still waiting, which makes five
    // requests. Setting readiness by hand adds none, so the count stays at five.
    for (const char* p : {"top_banner", "bottom_banner", "next_level", "rewarded", "next_level"}) ads.load(p);
    ads.setReady("rewarded", true);
    ASSERT_EQ(ads.requests().size(), 5u);
    for (const host::AdRequest& r : ads.requests()) {
        EXPECT_TRUE(r.childDirected) << r.placement;
        EXPECT_TRUE(r.underAgeOfConsent) << r.placement;
        EXPECT_EQ(r.maxAdContentRating, "G") << r.placement;
    }
}

TEST_F(SimAdNetworkTest, InterstitialPresentsStaysUpThenDismissesAndIsUsedUp) {
    fill("next_level");
    ads.setPresentSeconds(1.0);
    ads.show("next_level");
    // Showing uses the ad up at once, while the event that it is presented waits for the next
    // frame.
    EXPECT_FALSE(ads.isReady("next_level"));
    EXPECT_TRUE(events.events.empty());
    frames(1);
    EXPECT_EQ(events.take(), Events{"willPresent next_level"});
    // One frame has passed since the show, so this makes 59 and the ad is still up. The next one
    // completes the 60 frames of its second on screen.
    frames(58);
    EXPECT_TRUE(ads.isPresenting());
    EXPECT_TRUE(events.events.empty());
    frames(1);
    EXPECT_EQ(events.take(), (Events{"willDismiss next_level", "didDismiss next_level"}));
    EXPECT_FALSE(ads.isPresenting());
    // Used up: showing again does nothing until a new request fills it.
    ads.show("next_level");
    frames(1);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(SimAdNetworkTest, RewardArrivesOnlyWhenTheVideoRunsToTheEnd) {
    ads.setPresentSeconds(0.0);  // stays up until closed
    fill("rewarded");
    ads.show("rewarded");
    frames(600);
    EXPECT_EQ(events.take(), Events{"willPresent rewarded"});
    // Closing with false means the video was not watched to its end, so no reward event may come,
    // however long it was up; here that was 600 frames, or 10 seconds.
    ASSERT_TRUE(ads.dismiss(false));
    frames(1);
    EXPECT_EQ(events.take(), (Events{"willDismiss rewarded", "didDismiss rewarded"}));

    fill("rewarded");
    ads.show("rewarded");
    frames(1);
    events.take();
    ASSERT_TRUE(ads.dismiss(true));
    frames(1);
    // The reward must come before the dismissal events, so a game can grant it before it handles
    // the return from the ad.
    EXPECT_EQ(events.take(), (Events{"reward rewarded", "willDismiss rewarded", "didDismiss rewarded"}));
    EXPECT_EQ(events.rewardAmount, host::kRewardAmount);
    // With no ad left on screen there is nothing to close, and the call reports that with false.
    EXPECT_FALSE(ads.dismiss(true));
}

TEST_F(SimAdNetworkTest, ClosedEarlyOutcomeEndsTheVideoWithoutReward) {
    fill("rewarded");
    ads.setRewardedOutcome(host::RewardedOutcome::ClosedEarly);
    ads.setPresentSeconds(0.5);
    ads.show("rewarded");
    // Half a second is 30 frames, and one more leaves room for the last events. The video runs out
    // by itself, yet the outcome set above withholds the reward.
    frames(31);
    EXPECT_EQ(events.take(), (Events{"willPresent rewarded", "willDismiss rewarded", "didDismiss rewarded"}));
}

TEST_F(SimAdNetworkTest, ScriptReadinessAnswersAWaitingRequest) {
    ads.setFill("next_level", {FillMode::AfterDelay, 10.0});
    ads.load("next_level");
    // Answers the waiting request with a failure on the next frame instead of after its 10
    // seconds, and leaves the placement set to fail later requests.
    ads.setReady("next_level", false);
    frames(1);
    EXPECT_EQ(events.take(), Events{"failed next_level"});
    ads.load("next_level");  // fill is now "never"
    // Overrides the failure that the new request was about to get. The ad is ready at once, but
    // the event still waits for the frame.
    ads.setReady("next_level", true);
    EXPECT_TRUE(ads.isReady("next_level"));
    frames(1);
    EXPECT_EQ(events.take(), Events{"received next_level"});
}

TEST_F(SimAdNetworkTest, EventsCausedByAnEventWaitForTheNextFrame) {
    // A game that asks again at once after a failure must not spin inside one frame.
    struct Retry : Recorder {
        SimAdNetwork* ads = nullptr;
        void onAdFailed(const std::string& p, const std::string& e) override {
            // Records first and then asks again from inside the event, while the network is still
            // delivering.
            Recorder::onAdFailed(p, e);
            ads->load(p);
        }
    } retry;
    retry.ads = &ads;
    ads.setListener(&retry);
    ads.setFill("rewarded", {FillMode::Never, 0.0});
    ads.load("rewarded");
    // Three frames give exactly three failures, one each. If the new request were answered in the
    // same frame, this would never end.
    frames(3);
    EXPECT_EQ(retry.take(), (Events{"failed rewarded", "failed rewarded", "failed rewarded"}));
}

TEST_F(SimAdNetworkTest, BannersShowWhenAskedAndFilled) {
    // The wish to show is remembered while there is no ad, so the banner appears once it is
    // filled, without a second call.
    ads.show("top_banner");
    EXPECT_FALSE(ads.isBannerVisible("top_banner"));
    fill("top_banner");
    EXPECT_TRUE(ads.isBannerVisible("top_banner"));
    ads.hide("top_banner");
    EXPECT_FALSE(ads.isBannerVisible("top_banner"));
    // A banner is not used up by showing it, and never counts as a full-screen ad.
    ads.show("top_banner");
    EXPECT_TRUE(ads.isReady("top_banner"));
    EXPECT_FALSE(ads.isPresenting());
}

TEST_F(SimAdNetworkTest, LeavingTheApplicationThroughTheAdOnScreen) {
    EXPECT_FALSE(ads.leaveApplication());
    fill("next_level");
    ads.setPresentSeconds(0.0);
    ads.show("next_level");
    // No frame has passed since the show, yet the ad already counts as on screen. Both events then
    // arrive in one frame, in the order of the calls.
    ASSERT_TRUE(ads.leaveApplication());
    frames(1);
    EXPECT_EQ(events.take(), (Events{"willPresent next_level", "leave next_level"}));
}

}  // namespace
