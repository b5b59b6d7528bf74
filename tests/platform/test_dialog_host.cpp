/*
 * Checks the dialog host that scripts answer in place of a player. showAlert adds a dialog and
 * returns its id, answer closes the newest one, and the result comes back through the process-wide
 * dismiss handler, which the fixture uses to collect pairs of id and button index. Setting that
 * handler comes first, since an answer given without it would leave nothing to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/common/ScriptedDialogHost.h"

namespace {

using host::DialogAnswer;

class ScriptedDialogHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAlertDismissHandler(
            [this](const std::string& id, int button) { dismissed.emplace_back(id, button); });
    }
    // The handler captures the fixture, so it has to be cleared before the fixture is destroyed.
    void TearDown() override { engine::setAlertDismissHandler({}); }

    host::ScriptedDialogHost dialogs;
    std::vector<std::pair<std::string, int>> dismissed;
};

TEST_F(ScriptedDialogHostTest, AnswersGoToTheNewestDialogWithTheHostsNumbering) {
    const std::string quit = dialogs.showAlert("Quit?", "Leave?", "", "Yes", "No");
    const std::string video = dialogs.showAlert("Unlock", "Watch a video?", "Later", "Yes", "No");
    EXPECT_NE(quit, video);
    ASSERT_EQ(dialogs.openDialogs().size(), 2u);
    EXPECT_EQ(dialogs.openDialogs()[0].title, "Quit?");

    // The newest dialog is the video one, whose "Later" is the other button; the second answer
    // then reaches the older question.
    ASSERT_TRUE(dialogs.answer(DialogAnswer::Other));
    ASSERT_TRUE(dialogs.answer(DialogAnswer::Positive));
    const std::vector<std::pair<std::string, int>> expected{{video, host::kAlertOtherButton},
                                                            {quit, engine::kAlertPositiveButton}};
    EXPECT_EQ(dismissed, expected);
    EXPECT_TRUE(dialogs.openDialogs().empty());
}

TEST_F(ScriptedDialogHostTest, AButtonTheDialogLacksIsRefusedAndTheDialogStaysOpen) {
    // A notice has one button, which the host's order makes the negative one.
    dialogs.showAlert("Video Ad Unavailable", "Please check your internet connection or try again later.", "",
                      "", "Ok");
    std::string error;
    EXPECT_FALSE(dialogs.answer(DialogAnswer::Positive, &error));
    EXPECT_EQ(error, "the dialog \"Video Ad Unavailable\" has no positive button");
    EXPECT_EQ(dialogs.openDialogs().size(), 1u);
    EXPECT_TRUE(dialogs.answer(DialogAnswer::Negative));
    EXPECT_EQ(dismissed.back().second, engine::kAlertNegativeButton);
    // The notice was the last dialog, so now even a cancel has nothing to act on.
    EXPECT_FALSE(dialogs.answer(DialogAnswer::Cancel, &error));
    EXPECT_EQ(error, "no dialog is open");
}

TEST_F(ScriptedDialogHostTest, AHandlerMayOpenTheNextDialog) {
    // Replaces the fixture's handler. The size check opens a second dialog only for the first
    // dismissal.
    engine::setAlertDismissHandler([this](const std::string& id, int button) {
        dismissed.emplace_back(id, button);
        if (dismissed.size() == 1) dialogs.showAlert("Second", "", "", "Yes", "No");
    });
    dialogs.showAlert("First", "", "", "Yes", "No");
    ASSERT_TRUE(dialogs.answer(DialogAnswer::Negative));
    // "First" must be gone and "Second" kept, although it was added while the answer was still
    // being handled.
    ASSERT_EQ(dialogs.openDialogs().size(), 1u);
    EXPECT_EQ(dialogs.openDialogs()[0].title, "Second");
}

}  // namespace
