/*
 * Connects the engine and the Java host in both directions over JNI. onLoad keeps the VM and
 * registers two natives; when Java calls nativeStart, attachHosts records the game's thread and
 * gives the engine its dialog host, share host and page opener before the game starts. Calls out
 * to Java share one path: get this thread's environment, find the class, find the static method,
 * convert the text, call, then clear any exception. The single BridgeState carries the VM, the
 * hosts and the class cache between these steps.
 */
#include "platform/android/AndroidBridge.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/AppDelegate.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"

namespace host::android {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Owns the hosts that the engine holds only as raw pointers, so they must leave the engine before
// they are freed here. The class map is read and written under classMutex().
struct BridgeState {
    JavaVM* vm = nullptr;
    StartFunction start = nullptr;
    std::thread::id mainThread;
    // While this is false, onMainThread() accepts any thread, which covers the time before
    // attachHosts and after detachHosts.
    bool mainThreadKnown = false;
    // JNI internal class name -> global reference.
    std::map<std::string, jclass> classes;
    std::unique_ptr<JniDialogHost> dialogs;
    std::unique_ptr<JniShareHost> share;
};

BridgeState& state() {
    static BridgeState bridge;
    return bridge;
}

// The natives may run on a host thread while the main thread looks classes up.
std::mutex& classMutex() {
    static std::mutex mutex;
    return mutex;
}

// Deletes a local reference when it goes out of scope, so every path out of a call releases what it made.
template <typename T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    // A thread that joined the VM from native code does not return to Java, so its local
    // references would pile up until it detaches.
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// True (after clearing it) when the last call into Java threw; `what` names a call worth logging, null for a
// lookup whose caller says what was missing.
bool clearException(JNIEnv* env, const char* what) {
    // JNI allows only a few calls while an exception is pending, so this runs right after a call
    // that may throw, before its result is used.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    if (what) engine::log("AndroidBridge: %s threw a Java exception", what);
    return true;
}

// An environment belongs to one thread, so it is asked for at each use and not kept. Null when no
// VM is stored or attaching fails; callers turn that into their own failure value.
JNIEnv* currentEnv() {
    JavaVM* vm = state().vm;
    if (!vm) return nullptr;
    void* env = nullptr;
    if (vm->GetEnv(&env, kJniVersion) == JNI_OK) return static_cast<JNIEnv*>(env);
    // The engine's thread was not started by Java: it joins the VM for good, as a render thread does.
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    return attached;
}

// A local reference to the class: from the cache, else looked up (and cached) by name.
jclass findClass(JNIEnv* env, const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(classMutex());
        auto cached = state().classes.find(name);
        // A new local reference lets the caller delete its result the same way on both paths, and
        // it stays usable if detachHosts deletes the global one.
        if (cached != state().classes.end()) return static_cast<jclass>(env->NewLocalRef(cached->second));
    }
    jclass found = env->FindClass(name.c_str());
    if (clearException(env, nullptr) || !found) {
        engine::log("AndroidBridge: class %s not found", name.c_str());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(classMutex());
    // The lock was free during FindClass, so another thread may have cached the name meanwhile.
    // Storing again would lose the first global reference, and nothing could delete it.
    if (!state().classes.count(name)) state().classes[name] = static_cast<jclass>(env->NewGlobalRef(found));
    return found;
}

// Null (with no exception pending) when the method is missing.
jmethodID findStaticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (clearException(env, nullptr) || !method) {
        engine::log("AndroidBridge: static method %s%s not found", name, signature);
        return nullptr;
    }
    return method;
}

// NewString takes UTF-16 with a length, so embedded zeros and characters past U+FFFF pass;
// NewStringUTF would expect modified UTF-8. Empty text gives an empty Java string, so null means
// failure.
jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (clearException(env, nullptr)) return nullptr;
    return result;
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    if (clearException(env, nullptr)) return "";
    return utf16ToUtf8(utf16);
}

bool onMainThread() {
    return !state().mainThreadKnown || std::this_thread::get_id() == state().mainThread;
}

void JNICALL nativeAlertDidDismiss(JNIEnv* env, jclass, jstring alertId, jint buttonIndex) {
    // Copied out before anything is queued: alertId is a local reference that ends with this call,
    // while the queued lambda runs later.
    std::string id = fromJavaString(env, alertId);
    const int index = static_cast<int>(buttonIndex);
    if (onMainThread()) {
        engine::alertDidDismiss(id, index);
        return;
    }
    // Game code runs on the main thread only: a dismissal from the host's UI thread waits for the next frame.
    engine::SceneManager::instance()->scheduler()->runOnMainThread(
        [id = std::move(id), index] { engine::alertDidDismiss(id, index); });
}

void JNICALL nativeStart(JNIEnv* env, jclass) {
    // The hosts go in first, so that the game can use them from its very start.
    attachHosts(env);
    if (state().start) state().start(env);
}

bool registerNative(JNIEnv* env, const char* className, const JNINativeMethod& method) {
    LocalRef<jclass> cls(env, findClass(env, className));
    if (!cls) return false;
    const bool ok = env->RegisterNatives(cls.get(), &method, 1) == JNI_OK;
    if (clearException(env, nullptr) || !ok) {
        engine::log("AndroidBridge: cannot register %s on %s", method.name, className);
        return false;
    }
    return true;
}

// Appends the UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t cp) {
    // The lead byte tells the length and each later byte carries six bits. U+20AC takes three
    // bytes: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, so E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    // What is left fits in 20 bits, split ten and ten over a surrogate pair. U+1F600 leaves
    // 0xF600: its high part 0x3D gives D83D, its low part 0x200 gives DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // These defaults stand unless a whole valid character is read, so a bad byte gives one
        // U+FFFD and reading goes on at the next byte. C0 80 decodes to 0, below the two-byte
        // minimum 0x80, and gives two of them.
        char32_t cp = 0xFFFD;
        size_t used = 1;
        if (extra >= 0 && i + static_cast<size_t>(extra) < text.size()) {
            // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three
            // further bytes. C3 A9 starts with 3, and the loop makes (3 << 6) | 0x29 = 0xE9. ASCII
            // is taken whole, as 0x3F would cut off its bit 6.
            char32_t value = extra == 0 ? lead : lead & (0x3Fu >> extra);
            bool valid = true;
            for (int k = 1; k <= extra && valid; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            if (valid && value >= kMinimum[extra] && !(value >= 0xD800 && value <= 0xDFFF) &&
                value <= 0x10FFFF) {
                cp = value;
                used = static_cast<size_t>(extra) + 1;
            }
        }
        appendUtf16(out, cp);
        i += used;
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high half followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = U+1F600, and the extra ++i skips the second half. A half on its own becomes
        // U+FFFD below.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jint onLoad(JavaVM* vm, StartFunction start) {
    // Must be stored before currentEnv(), which reads it.
    state().vm = vm;
    state().start = start;
    JNIEnv* env = currentEnv();
    if (!env) return JNI_ERR;
    const JNINativeMethod dismiss{const_cast<char*>("alertDidDismiss"),
                                  const_cast<char*>("(Ljava/lang/String;I)V"),
                                  reinterpret_cast<void*>(&nativeAlertDidDismiss)};
    const JNINativeMethod startMethod{const_cast<char*>("nativeStart"), const_cast<char*>("()V"),
                                      reinterpret_cast<void*>(&nativeStart)};
    // Both are tried before the result is formed, so the log names each one that failed. The
    // lookups also leave both classes in the cache for later calls.
    const bool alerts = registerNative(env, kAlertBridgeClass, dismiss);
    const bool activity = registerNative(env, kActivityClass, startMethod);
    return alerts && activity ? kJniVersion : JNI_ERR;
}

void attachHosts(JNIEnv*) {
    // A file-size limit fails a write instead of killing the game; the settings store handles the failure.
    engine::ignoreFileSizeSignal();
    BridgeState& bridge = state();
    bridge.mainThread = std::this_thread::get_id();
    bridge.mainThreadKnown = true;
    // Made once: if nativeStart runs again, the hosts are kept and only the main thread is set
    // anew.
    if (!bridge.dialogs) bridge.dialogs = std::make_unique<JniDialogHost>();
    if (!bridge.share) bridge.share = std::make_unique<JniShareHost>();
    engine::HostServices& services = engine::hostServices();
    services.dialogs = bridge.dialogs.get();
    services.share = bridge.share.get();
    engine::AppDelegate::setUrlOpener([](const std::string& url) { return openWebPage(url); });
}

void detachHosts() {
    BridgeState& bridge = state();
    engine::HostServices& services = engine::hostServices();
    // Only the bridge's own hosts are taken out; one installed by other code stays. This comes
    // before the resets below, or the engine would keep pointers to freed objects.
    if (services.dialogs == bridge.dialogs.get()) services.dialogs = nullptr;
    if (services.share == bridge.share.get()) services.share = nullptr;
    engine::AppDelegate::setUrlOpener({});
    bridge.dialogs.reset();
    bridge.share.reset();
    bridge.mainThreadKnown = false;
    JNIEnv* env = currentEnv();
    std::lock_guard<std::mutex> lock(classMutex());
    // Without an environment the references cannot be deleted and are only forgotten. The VM
    // pointer stays, so a later lookup can fill the cache again.
    for (auto& [name, cls] : bridge.classes) {
        if (env) env->DeleteGlobalRef(cls);
    }
    bridge.classes.clear();
}

std::string JniDialogHost::showAlert(const std::string& title, const std::string& message,
                                     const std::string& otherText, const std::string& positiveText,
                                     const std::string& negativeText) {
    JNIEnv* env = currentEnv();
    if (!env) return "";
    LocalRef<jclass> cls(env, findClass(env, className_));
    if (!cls) return "";
    jmethodID method = findStaticMethod(env, cls.get(), kShowAlertMethod, kShowAlertSignature);
    if (!method) return "";
    LocalRef<jstring> jTitle(env, newJavaString(env, title));
    LocalRef<jstring> jMessage(env, newJavaString(env, message));
    LocalRef<jstring> jOther(env, newJavaString(env, otherText));
    LocalRef<jstring> jPositive(env, newJavaString(env, positiveText));
    LocalRef<jstring> jNegative(env, newJavaString(env, negativeText));
    // Checked before the call, since a failed conversion would otherwise reach Java as null. Empty
    // texts pass.
    if (!jTitle || !jMessage || !jOther || !jPositive || !jNegative) return "";
    LocalRef<jobject> id(env, env->CallStaticObjectMethod(cls.get(), method, jTitle.get(), jMessage.get(),
                                                          jOther.get(), jPositive.get(), jNegative.get()));
    if (clearException(env, kShowAlertMethod)) return "";
    // A null from Java becomes an empty id too, so the caller sees it as a failed call.
    return fromJavaString(env, static_cast<jstring>(id.get()));
}

bool JniShareHost::shareImage(const std::string& fileName) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    LocalRef<jclass> cls(env, findClass(env, className_));
    if (!cls) return false;
    jmethodID method = findStaticMethod(env, cls.get(), kShareMethod, kShareSignature);
    if (!method) return false;
    LocalRef<jstring> name(env, newJavaString(env, fileName));
    if (!name) return false;
    env->CallStaticVoidMethod(cls.get(), method, name.get());
    // The Java method returns nothing, so true means only that it came back without throwing, not
    // that the picture was shared.
    return !clearException(env, kShareMethod);
}

bool openWebPage(const std::string& url, const std::string& className) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    LocalRef<jclass> cls(env, findClass(env, className));
    if (!cls) return false;
    jmethodID method = findStaticMethod(env, cls.get(), kOpenPageMethod, kOpenPageSignature);
    if (!method) return false;
    LocalRef<jstring> address(env, newJavaString(env, url));
    if (!address) return false;
    const jboolean opened = env->CallStaticBooleanMethod(cls.get(), method, address.get());
    // The exception is tested first, because the result of a call that threw has no meaning.
    return !clearException(env, kOpenPageMethod) && opened == JNI_TRUE;
}

}  // namespace host::android
