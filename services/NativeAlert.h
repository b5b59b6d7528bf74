#pragma once
// The platform's own modal dialog, shown through the host, answering with (tag, pressed button).
#include <functional>
#include <string>

#include "engine/RefCounted.h"

class NativeAlert {
public:
    // 0: the negative button (third argument of showWithCallback), 1: the positive one (fourth), -1: any
    // other way.
    enum ButtonType { NEGATIVE = 0, POSITIVE = 1, OTHER = -1 };
    using Callback = std::function<void(int tag, ButtonType button)>;

    static void showWithCallback(const std::string& title, const std::string& message,
                                 const std::string& negativeText, const std::string& positiveText,
                                 const std::string& otherText, int tag, Callback callback);
    // A notice with a single negative button and no callback.
    static void show(const std::string& title, const std::string& message, const std::string& buttonText);
    // The host reports a closed dialog: -1 positive, -2 negative, anything else closed another way.
    static void alertDidDismiss(const std::string& alertId, int buttonIndex);

    // Dialogs waiting for their dismissal (those shown with a callback).
    static size_t pendingCount();
    // Installs alertDidDismiss as the engine's dismissal handler; the launch routine calls it once.
    static void connectToHost();
};

// The dialogs that several screens ask, with their tags and texts as the player sees them.
inline constexpr int kGoHomeDialogTag = 100;
inline constexpr int kGetForFreeDialogTag = 3733;
inline constexpr const char* kGoHomeMessage =
    "Are you sure you want to go to Home screen?\nYour progress will be lost.";
inline constexpr const char* kGetForFreeMessage = "Watch a video ad to get this for free";

// Asks on behalf of a screen layer: the layer stays alive until the answer, which may come after the scene
// has moved on, and the answer reaches its onNativeAlertDismissed(tag, button) only while it still runs.
template <class L>
void askOnBehalfOf(L* layer, const std::string& title, const std::string& message,
                   const std::string& negativeText, const std::string& positiveText, int tag) {
    engine::RefPtr<L> self(layer);
    NativeAlert::showWithCallback(title, message, negativeText, positiveText, "", tag,
                                  [self](int answeredTag, NativeAlert::ButtonType button) {
                                      if (self->isRunning())
                                          self->onNativeAlertDismissed(answeredTag, button);
                                  });
}

// The back key's "go home?" question of the level screen and every activity.
template <class L>
void askGoHome(L* layer) {
    askOnBehalfOf(layer, "", kGoHomeMessage, "No", "Yes", kGoHomeDialogTag);
}

// The offer of a rewarded video for something locked.
template <class L>
void askGetForFree(L* layer, const std::string& message = kGetForFreeMessage) {
    askOnBehalfOf(layer, "Get for free", message, "No", "Yes", kGetForFreeDialogTag);
}
