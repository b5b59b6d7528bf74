// NativeAlert: the host's button numbering, the callback registry and the banner around a dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HostServices.h"
#include "services/AdsHelper.h"
#include "services/NativeAlert.h"

namespace {

// The texts of one showAlert call. The fields follow the parameter order of showAlert because the
// recorder fills them by position; all are strings, so a swapped pair would still compile and
// mislabel the texts.
struct Shown {
    std::string title, message, other, positive, negative;
};

// A host that shows every dialog under a fresh id (or under `fixedId` when set, as a host may reuse ids of
// closed dialogs).
class RecordingDialogs : public engine::DialogHost {
public:
    // The id is built after the push, so the first dialog is "id1" and the latest is always "id"
    // plus shown.size(), unless fixedId is set. The tests rebuild ids from that count when they
    // report a dismissal.
    std::string showAlert(const std::string& title, const std::string& message, const std::string& other,
                          const std::string& positive, const std::string& negative) override {
        shown.push_back({title, message, other, positive, negative});
        return fixedId.empty() ? "id" + std::to_string(shown.size()) : fixedId;
    }
    std::vector<Shown> shown;
    std::string fixedId;
};

// Only what the dialog does to the banner matters here.
class RecordingAds : public engine::AdNetwork {
public:
    void initialize() override {}
    void setListener(engine::AdListener*) override {}
    void load(const std::string&) override {}
    // Shows and hides go into one list, so a test can check their order as well as their number.
    void show(const std::string& p) override { calls.push_back("show " + p); }
    void hide(const std::string& p) override { calls.push_back("hide " + p); }
    bool isReady(const std::string&) const override { return false; }
    std::vector<std::string> calls;
};

struct Answer {
    int tag;
    NativeAlert::ButtonType button;
    bool operator==(const Answer&) const = default;
};

class NativeAlertTest : public ::testing::Test {
protected:
    // The service table points at members of this fixture, so TearDown has to clear it before they
    // are destroyed. Connecting to the host is needed for the case that reports its dismissals
    // through the engine instead of calling NativeAlert directly.
    void SetUp() override {
        AdsHelper::reset();
        engine::hostServices() = {&dialogs_, nullptr, &ads_};
        NativeAlert::connectToHost();
    }
    void TearDown() override {
        // Leave no entry behind for the next case.
        for (int i = 1; i <= static_cast<int>(dialogs_.shown.size()); ++i) {
            // The registry is static and outlives the fixture. An id that was already answered or
            // never registered has no entry, so dismissing every numbered id again is harmless.
            NativeAlert::alertDidDismiss("id" + std::to_string(i), 0);
        }
        engine::hostServices() = {};
        engine::setAlertDismissHandler({});
        AdsHelper::reset();
    }
    // The vector is captured by reference and must therefore outlive any dismissal that can still
    // reach the callback.
    NativeAlert::Callback record(std::vector<Answer>& into) {
        return [&into](int tag, NativeAlert::ButtonType b) { into.push_back({tag, b}); };
    }

    RecordingDialogs dialogs_;
    RecordingAds ads_;
};

TEST_F(NativeAlertTest, TextsReachTheHostInItsOrderAndTheHostsButtonsMapToTheGames) {
    struct Case {
        int hostButton;
        NativeAlert::ButtonType expected;
    };
    // Only the host's two named buttons map to POSITIVE and NEGATIVE; every other number tried
    // here, whether negative, zero or positive, comes back as OTHER.
    const Case cases[] = {
        {engine::kAlertPositiveButton, NativeAlert::POSITIVE},  // "Yes"
        {engine::kAlertNegativeButton, NativeAlert::NEGATIVE},  // "No"
        {-3, NativeAlert::OTHER},                               // the third button
        {0, NativeAlert::OTHER},                                // closed without a button
        {1, NativeAlert::OTHER},
    };
    for (const Case& c : cases) {
        std::vector<Answer> answers;
        // The game passes its buttons as negative, positive, other, while the host takes other,
        // positive, negative. Three different texts make a mix-up visible.
        NativeAlert::showWithCallback("Exit", "Do you want to exit?", "No", "Yes", "Later", 100,
                                      record(answers));
        // This reference into the vector holds only until the next dialog is recorded, which
        // happens in the next round.
        const Shown& shown = dialogs_.shown.back();
        EXPECT_EQ(shown.title, "Exit");
        EXPECT_EQ(shown.message, "Do you want to exit?");
        EXPECT_EQ(shown.other, "Later");
        EXPECT_EQ(shown.positive, "Yes");
        EXPECT_EQ(shown.negative, "No");
        // Through the engine's crossing, as a host reports it.
        engine::alertDidDismiss("id" + std::to_string(dialogs_.shown.size()), c.hostButton);
        EXPECT_EQ(answers, (std::vector<Answer>{{100, c.expected}})) << "host button " << c.hostButton;
    }
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

TEST_F(NativeAlertTest, ANoticeRegistersNothingAndItsDismissalCallsNothing) {
    NativeAlert::show("Video Ad Unavailable", "Please check your internet connection or try again later.",
                      "Ok");
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    // The single button of a notice travels in the host's negative slot, and the other two slots
    // stay empty.
    EXPECT_EQ(dialogs_.shown[0].negative, "Ok");
    EXPECT_EQ(dialogs_.shown[0].positive, "");
    EXPECT_EQ(dialogs_.shown[0].other, "");
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
    NativeAlert::alertDidDismiss("id1", engine::kAlertNegativeButton);
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

TEST_F(NativeAlertTest, TwoDialogsKeepTheirOwnEntriesAndEachAnswersOnce) {
    std::vector<Answer> first, second;
    NativeAlert::showWithCallback("A", "a", "No", "Yes", "", 1, record(first));
    NativeAlert::showWithCallback("B", "b", "No", "Yes", "", 2, record(second));
    EXPECT_EQ(NativeAlert::pendingCount(), 2u);

    // The second dialog is answered first, so the entry must be found by its id and not by the
    // order of showing.
    NativeAlert::alertDidDismiss("id2", engine::kAlertNegativeButton);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<Answer>{{2, NativeAlert::NEGATIVE}}));
    NativeAlert::alertDidDismiss("id1", engine::kAlertPositiveButton);
    NativeAlert::alertDidDismiss("id1", engine::kAlertPositiveButton);  // a repeated report finds no entry
    EXPECT_EQ(first, (std::vector<Answer>{{1, NativeAlert::POSITIVE}}));
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

TEST_F(NativeAlertTest, ACallbackMayAskAgainUnderTheSameId) {
    dialogs_.fixedId = "same";
    std::vector<Answer> answers;
    // Asks again from inside the first answer, while that dismissal is still being handled. The
    // first entry has to be gone before the callback runs: removing it by id afterwards would take
    // the new entry under "same" with it. The second dialog uses a plain recorder, so the chain
    // ends after two answers.
    NativeAlert::Callback again = [&](int tag, NativeAlert::ButtonType b) {
        answers.push_back({tag, b});
        if (answers.size() == 1)
            NativeAlert::showWithCallback("Again", "", "No", "Yes", "", 9, record(answers));
    };
    NativeAlert::showWithCallback("First", "", "No", "Yes", "", 8, again);
    NativeAlert::alertDidDismiss("same", engine::kAlertNegativeButton);
    // The one pending entry is the second dialog, registered during the dismissal above.
    EXPECT_EQ(NativeAlert::pendingCount(), 1u);
    NativeAlert::alertDidDismiss("same", engine::kAlertPositiveButton);
    EXPECT_EQ(answers, (std::vector<Answer>{{8, NativeAlert::NEGATIVE}, {9, NativeAlert::POSITIVE}}));
}

TEST_F(NativeAlertTest, WithoutAHostDialogNothingIsShownOrRegistered) {
    // A host that cannot show dialogs answers with an empty id.
    class NoDialogs : public engine::DialogHost {
        std::string showAlert(const std::string&, const std::string&, const std::string&, const std::string&,
                              const std::string&) override {
            return "";
        }
    } none;
    std::vector<Answer> answers;
    // Covers both ways of having no dialog: no host object at all, and a host that returns an
    // empty id. The casts give the list a common element type, which nullptr and &none do not
    // share.
    for (engine::DialogHost* host :
         {static_cast<engine::DialogHost*>(nullptr), static_cast<engine::DialogHost*>(&none)}) {
        engine::hostServices().dialogs = host;
        NativeAlert::showWithCallback("Exit", "", "No", "Yes", "", 1, record(answers));
    }
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
    // Would call back if the empty id had been used as a registry key.
    NativeAlert::alertDidDismiss("", engine::kAlertPositiveButton);
    EXPECT_TRUE(answers.empty());
}

// The dialog hides the top banner straight through the plug-in; closing it shows the banner again unless the
// game itself hid banners.
TEST_F(NativeAlertTest, TheBannerComesBackAfterADialogUnlessTheGameHidIt) {
    struct Case {
        bool hiddenByGame;
        std::vector<std::string> callsAfterShow;
        std::vector<std::string> callsAfterDismiss;
    };
    // The order of the cases matters: the hidden flag set in the second round is not reset between
    // rounds, so the round with visible banners has to come first.
    const Case cases[] = {
        {false, {"hide top_banner"}, {"hide top_banner", "show top_banner"}},
        {true, {"hide top_banner", "hide top_banner"}, {"hide top_banner", "hide top_banner"}},
    };
    for (const Case& c : cases) {
        ads_.calls.clear();
        // The game's own hide is recorded too, which is why this case expects two hides after the
        // dialog opens: one from here and one from the dialog.
        if (c.hiddenByGame) AdsHelper::hideBannerAd(AdsHelper::TopBannerAd);
        NativeAlert::show("Notice", "", "Ok");
        EXPECT_EQ(ads_.calls, c.callsAfterShow);
        // The dialog's hide must leave this flag alone, since it keeps the game's own wish. If the
        // dialog set it, the dismissal could not tell the two apart and the banner would stay
        // hidden.
        EXPECT_EQ(AdsHelper::isBannerAdHidden, c.hiddenByGame);
        NativeAlert::alertDidDismiss("id" + std::to_string(dialogs_.shown.size()),
                                     engine::kAlertNegativeButton);
        EXPECT_EQ(ads_.calls, c.callsAfterDismiss) << "hidden by the game: " << c.hiddenByGame;
        EXPECT_EQ(AdsHelper::isBannerAdHidden, c.hiddenByGame);
    }
}

}  // namespace
