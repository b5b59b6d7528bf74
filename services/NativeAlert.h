#pragma once
// The platform's own modal dialog, shown through the host, answering with (tag, pressed button).
#include <functional>
#include <string>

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
