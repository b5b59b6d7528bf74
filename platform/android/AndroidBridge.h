#pragma once
// The native side of the Android host's crossings: the host's static "showNativeAlert", "shareGame" and
// "openWebPage" methods as the engine's dialog and share hosts and its page opener, and the natives the host
// calls (alertDidDismiss, nativeStart). Class names are JNI internal names; the Java side lives in the host
// application.
#include <jni.h>

#include <string>

#include "engine/HostServices.h"

namespace host::android {

inline constexpr const char* kAlertBridgeClass = "com/zumbara/game/AlertBridge";
inline constexpr const char* kActivityClass = "com/zumbara/game/ZumbaraActivity";
inline constexpr const char* kShowAlertMethod = "showNativeAlert";
inline constexpr const char* kShowAlertSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/"
    "String;";
inline constexpr const char* kShareMethod = "shareGame";
inline constexpr const char* kShareSignature = "(Ljava/lang/String;)V";
inline constexpr const char* kOpenPageMethod = "openWebPage";
inline constexpr const char* kOpenPageSignature = "(Ljava/lang/String;)Z";

using StartFunction = void (*)(void* nativeEnv);

// The body of JNI_OnLoad: keeps the VM, caches the host classes (the loading thread sees the application's
// class loader, later native threads may not) and registers alertDidDismiss on the alert bridge class and
// nativeStart on the activity class. nativeStart installs the hosts below and then calls `start`.
// Returns the JNI version the library needs, or JNI_ERR.
jint onLoad(JavaVM* vm, StartFunction start);
// What nativeStart does before starting the game: the calling thread becomes the main thread (dismissals
// from other threads are queued to it) and the dialog and share hosts and the page opener are installed in
// the engine.
void attachHosts(JNIEnv* env);
// Removes the hosts and drops the cached classes (the library is being unloaded, or a test ends).
void detachHosts();

// Converts between the engine's UTF-8 strings and Java strings (UTF-16), unpaired bytes as U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

// "showNativeAlert" of the given class. An empty id when the class or the method cannot be found or the call
// throws (nothing is shown then, and no Java exception stays pending).
class JniDialogHost final : public engine::DialogHost {
public:
    explicit JniDialogHost(std::string className = kAlertBridgeClass) : className_(std::move(className)) {}
    std::string showAlert(const std::string& title, const std::string& message, const std::string& otherText,
                          const std::string& positiveText, const std::string& negativeText) override;

private:
    std::string className_;
};

// "shareGame" of the given class with the picture's file name; false when it cannot be called.
class JniShareHost final : public engine::ShareHost {
public:
    explicit JniShareHost(std::string className = kActivityClass) : className_(std::move(className)) {}
    bool shareImage(const std::string& fileName) override;

private:
    std::string className_;
};

// "openWebPage" of the given class with the address (the engine has checked it is one of the game's pages);
// false when it cannot be called or the host could not open it.
bool openWebPage(const std::string& url, const std::string& className = kActivityClass);

}  // namespace host::android
