#pragma once
// The dialog host of scripted runs: it keeps the open dialogs and closes the newest one when the script
// answers.
#include <functional>
#include <string>
#include <vector>

#include "engine/HostServices.h"

namespace host {

struct DialogInfo {
    std::string id;
    std::string title;
    std::string message;
    std::string otherText;
    std::string positiveText;
    std::string negativeText;
};

enum class DialogAnswer { Positive, Negative, Other, Cancel };

// The host's button numbering: -1 positive, -2 negative; the third button and closing without a button are
// "any other value" to the game, kept apart here so a trace tells them apart.
inline constexpr int kAlertOtherButton = -3;
inline constexpr int kAlertCancelled = 0;

int buttonIndexFor(DialogAnswer answer);
// "positive", "negative", "other", "cancel".
const char* dialogAnswerName(DialogAnswer answer);

class ScriptedDialogHost final : public engine::DialogHost {
public:
    using ShownObserver = std::function<void(const DialogInfo&)>;
    using DismissedObserver = std::function<void(const DialogInfo&, int buttonIndex, DialogAnswer answer)>;

    std::string showAlert(const std::string& title, const std::string& message, const std::string& otherText,
                          const std::string& positiveText, const std::string& negativeText) override;

    // Oldest first.
    const std::vector<DialogInfo>& openDialogs() const { return open_; }
    // Closes the newest dialog as the player would and reports it through engine::alertDidDismiss. False,
    // with the reason, when no dialog is open or the dialog has no such button.
    bool answer(DialogAnswer answer, std::string* error = nullptr);

    void setShownObserver(ShownObserver observer) { shown_ = std::move(observer); }
    void setDismissedObserver(DismissedObserver observer) { dismissed_ = std::move(observer); }

private:
    std::vector<DialogInfo> open_;
    unsigned nextId_ = 1;
    ShownObserver shown_;
    DismissedObserver dismissed_;
};

}  // namespace host
