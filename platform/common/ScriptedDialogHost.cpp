/*
 * Keeps open alerts as a stack: showAlert pushes one and answer pops the newest, so nested dialogs
 * close from the top down. An observer hears of the opening before showAlert returns, and of the
 * closing before the engine is told through alertDidDismiss. The two free functions turn an answer
 * into the button number the game receives and the word used in messages.
 */
#include "platform/common/ScriptedDialogHost.h"

namespace host {

int buttonIndexFor(DialogAnswer answer) {
    switch (answer) {
        case DialogAnswer::Positive:
            return engine::kAlertPositiveButton;
        case DialogAnswer::Negative:
            return engine::kAlertNegativeButton;
        case DialogAnswer::Other:
            return kAlertOtherButton;
        case DialogAnswer::Cancel:
            return kAlertCancelled;
    }
    return kAlertCancelled;
}

const char* dialogAnswerName(DialogAnswer answer) {
    switch (answer) {
        case DialogAnswer::Positive:
            return "positive";
        case DialogAnswer::Negative:
            return "negative";
        case DialogAnswer::Other:
            return "other";
        case DialogAnswer::Cancel:
            return "cancel";
    }
    return "cancel";
}

std::string ScriptedDialogHost::showAlert(const std::string& title, const std::string& message,
                                          const std::string& otherText, const std::string& positiveText,
                                          const std::string& negativeText) {
    DialogInfo dialog{
        "alert-" + std::to_string(nextId_++), title, message, otherText, positiveText, negativeText};
    open_.push_back(dialog);
    if (shown_) shown_(dialog);
    return dialog.id;
}

bool ScriptedDialogHost::answer(DialogAnswer answer, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    if (open_.empty()) return fail("no dialog is open");
    const DialogInfo& newest = open_.back();
    // Cancel has no button text, so it skips the check below and can close whatever dialog is
    // newest. The other answers need a button with a label: with an empty otherText, Other is
    // refused and the dialog stays open.
    const std::string* text = answer == DialogAnswer::Positive   ? &newest.positiveText
                              : answer == DialogAnswer::Negative ? &newest.negativeText
                              : answer == DialogAnswer::Other    ? &newest.otherText
                                                                 : nullptr;
    if (text && text->empty()) {
        return fail(std::string("the dialog \"") + newest.title + "\" has no " + dialogAnswerName(answer) +
                    " button");
    }
    // Off the list before the game hears of it: its handler may open the next dialog.
    const DialogInfo closed = newest;
    // This destroys the element `newest` refers to, hence the copy in `closed` that both
    // notifications below use.
    open_.pop_back();
    const int index = buttonIndexFor(answer);
    if (dismissed_) dismissed_(closed, index, answer);
    engine::alertDidDismiss(closed.id, index);
    return true;
}

}  // namespace host
