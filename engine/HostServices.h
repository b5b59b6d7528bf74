#pragma once
// The host crossings the game needs, as interfaces the hosts implement (desktop window, headless runner,
// Android bridge). Game code reaches them only through the services layer; hosts install them at start-up.
#include <functional>
#include <string>

namespace engine {

// A modal dialog shown by the host above the game. The game keeps running underneath.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Texts in the host's order: title, message, third button, positive button, negative button; an empty
    // text means no such button. Returns the dialog's id (unique among open dialogs), or an empty string when
    // the host cannot show dialogs (nothing is shown then and no dismissal will come).
    virtual std::string showAlert(const std::string& title, const std::string& message,
                                  const std::string& otherText, const std::string& positiveText,
                                  const std::string& negativeText) = 0;
};

// Button numbering of a dismissal, as the host reports it.
inline constexpr int kAlertPositiveButton = -1;
inline constexpr int kAlertNegativeButton = -2;

// The host calls this once per dialog, on the main thread, when the player closes it.
void alertDidDismiss(const std::string& alertId, int buttonIndex);
// The game installs what a dismissal does.
void setAlertDismissHandler(std::function<void(const std::string& alertId, int buttonIndex)> handler);

// Shares a saved picture (a file name in the writable directory) through the platform's share sheet.
class ShareHost {
public:
    virtual ~ShareHost() = default;
    // False when the host has no way to share (nothing happens then).
    virtual bool shareImage(const std::string& fileName) = 0;
};

// Events of an ad network, delivered on the main thread.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onAdReceived(const std::string& placement) = 0;
    virtual void onAdFailed(const std::string& placement, const std::string& error) = 0;
    virtual void onAdWillPresent(const std::string& placement) = 0;
    virtual void onAdDidDismiss(const std::string& placement) = 0;
    virtual void onAdWillDismiss(const std::string& placement) = 0;
    virtual void onAdLeaveApplication(const std::string& placement) = 0;
    virtual void onAdReward(const std::string& placement, const std::string& currency, double amount) = 0;
};

// The ads plug-in as the game uses it: everything by placement name.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize() = 0;
    virtual void setListener(AdListener* listener) = 0;
    virtual void load(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
    virtual void hide(const std::string& placement) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
};

// What the running host supplies; any of them may be null (the call then does nothing).
struct HostServices {
    DialogHost* dialogs = nullptr;
    ShareHost* share = nullptr;
    AdNetwork* ads = nullptr;
};

HostServices& hostServices();

// The host's notice that the game's progress cannot be saved (the game plays on and keeps trying): told once
// per run, with the cause in a few words, so the host can tell the player. Installed by the host at start-up.
void setProgressNotSavedHandler(std::function<void(const std::string& cause)> handler);
void tellProgressNotSaved(const std::string& cause);

}  // namespace engine
