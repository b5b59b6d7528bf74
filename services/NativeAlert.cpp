/*
 * Shows host dialogs and routes each dismissal back to the callback of the dialog it belongs to.
 * Showing a dialog hides the top banner and files the callback under the id the host returns; the
 * dismissal looks that id up, runs the callback once and then brings the banner back unless the
 * game itself has it hidden. The table of waiting callbacks is the state shared between the two
 * halves.
 */
#include "services/NativeAlert.h"

#include <map>
#include <utility>

#include "engine/HostServices.h"
#include "engine/ProcessState.h"
#include "services/AdsHelper.h"

namespace {

// An entry is stored only with a non-empty callback, so the dismissal calls it without a check.
struct PendingAlert {
    int tag = 0;
    NativeAlert::Callback callback;
};

struct AlertState {
    // Alert id -> what its dismissal calls. Main thread only.
    std::map<std::string, PendingAlert> pending;
};

std::map<std::string, PendingAlert>& registry() {
    return engine::processPart<AlertState>().pending;
}

// The host's numbers must not be cast to ButtonType: its -1 means positive, while -1 in the enum
// is OTHER.
NativeAlert::ButtonType buttonFor(int buttonIndex) {
    if (buttonIndex == engine::kAlertNegativeButton) return NativeAlert::NEGATIVE;
    if (buttonIndex == engine::kAlertPositiveButton) return NativeAlert::POSITIVE;
    return NativeAlert::OTHER;
}

}  // namespace

void NativeAlert::showWithCallback(const std::string& title, const std::string& message,
                                   const std::string& negativeText, const std::string& positiveText,
                                   const std::string& otherText, int tag, Callback callback) {
    engine::HostServices& platform = engine::hostServices();
    // Straight through the plug-in: a dialog must not count as the game hiding its banner.
    if (platform.ads) platform.ads->hide(AdsHelper::TopBannerAd);
    if (!platform.dialogs) return;
    // The host takes the button texts in the reverse order: other, positive, negative.
    const std::string alertId =
        platform.dialogs->showAlert(title, message, otherText, positiveText, negativeText);
    if (alertId.empty() || !callback) return;
    // The entry owns whatever the callback captured, such as a layer reference, until the
    // dismissal removes it.
    registry()[alertId] = PendingAlert{tag, std::move(callback)};
}

void NativeAlert::show(const std::string& title, const std::string& message, const std::string& buttonText) {
    showWithCallback(title, message, buttonText, "", "", 0, nullptr);
}

void NativeAlert::alertDidDismiss(const std::string& alertId, int buttonIndex) {
    auto found = registry().find(alertId);
    if (found != registry().end()) {
        // Taken out before the call: the callback may show a dialog that the host gives the same id.
        PendingAlert alert = std::move(found->second);
        registry().erase(found);
        alert.callback(alert.tag, buttonFor(buttonIndex));
    }
    // Reached for an unknown id too, so a dialog shown without a callback also gets the banner
    // back.
    engine::HostServices& platform = engine::hostServices();
    if (!AdsHelper::isBannerAdHidden && platform.ads) platform.ads->show(AdsHelper::TopBannerAd);
}

size_t NativeAlert::pendingCount() {
    return registry().size();
}

void NativeAlert::connectToHost() {
    engine::setAlertDismissHandler(&NativeAlert::alertDidDismiss);
}
