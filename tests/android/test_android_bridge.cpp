// The Android bridge against a real JVM (one per process), with Java classes standing in for the host's.
#include <gtest/gtest.h>
#include <jni.h>

#include <unistd.h>

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AppDelegate.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/PngWriter.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "platform/android/AndroidBridge.h"
#include "services/NativeAlert.h"
#include "services/Snapshot.h"

// Starts one real JVM for the whole process and checks the calls between the native game code and
// the Java host classes in both directions. The global environment fills gVm and gEnv before the
// first test; the AndroidBridge fixture then resets the Java classes, saves the host services and
// puts them back afterwards. A test drives native code and reads static Java fields to see what
// arrived, or calls a static Java method that answers into native code. Whatever the JVM prints
// lands in one shared string, and a fixture test fails at teardown if anything is left there.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

// The JVM's own allocations would read as leaks, and it uses SIGSEGV itself.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1";
}

namespace {

// Null until JNI_CreateJavaVM succeeds, which lets TearDown skip the destroy after a failed start.
JavaVM* gVm = nullptr;
// A JNIEnv is valid only on its own thread, here the one that created the JVM. Every helper below
// uses it, so they must be called from the test's main thread.
JNIEnv* gEnv = nullptr;

// A function-local static is built on first use, so the lock exists whenever the JVM prints for
// the first time. It is needed because the JVM may print from threads of its own.
std::mutex& outputMutex() {
    static std::mutex mutex;
    return mutex;
}

// Everything the JVM prints, -Xcheck:jni warnings included.
std::string& jvmOutput() {
    // Hold outputMutex() while using the returned reference; the accessor itself takes no lock.
    static std::string output;
    return output;
}

// Has the signature of vfprintf because the JVM calls it in place of that function. The stream is
// ignored, so normal and error output end up in the same string.
jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char line[2048];
    // At most 2047 characters are kept of one print. The return value is still the full length, as
    // a caller of vfprintf expects.
    const int n = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(outputMutex());
    jvmOutput() += line;
    return n;
}

// The swap empties the shared string, so each call returns only what was printed since the last
// one. SetUp uses that to discard old output and TearDown to read the test's own.
std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex());
    std::string out;
    out.swap(jvmOutput());
    return out;
}

// A global environment and not a fixture, because one process can't create a second JVM after the
// first. GoogleTest runs SetUp before the first test and TearDown after the last.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Has to outlive JNI_CreateJavaVM: the first option points into this string and doesn't
        // own a copy.
        std::string classPath = std::string("-Djava.class.path=") + ZB_ANDROID_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            // A small serial JVM: the suite runs beside many others, some under the address sanitizer.
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // With JNI_FALSE an option the JVM doesn't know makes the creation fail, where it would
        // otherwise be dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);
        // What System.loadLibrary does on the device, then the host activity's start.
        ASSERT_EQ(JNI_OnLoad(gVm, nullptr), JNI_VERSION_1_6);
        jclass activity = gEnv->FindClass(host::android::kActivityClass);
        ASSERT_NE(activity, nullptr);
        jmethodID start = gEnv->GetStaticMethodID(activity, "nativeStart", "()V");
        ASSERT_NE(start, nullptr);
        gEnv->CallStaticVoidMethod(activity, start);
        // A void call has no result to show that Java threw, so the pending exception is the only
        // sign of it.
        ASSERT_FALSE(gEnv->ExceptionCheck());
        // No Java method returns here to free local references, so this one is deleted by hand.
        gEnv->DeleteLocalRef(activity);
    }
    void TearDown() override {
        // Comes before DestroyJavaVM, so that the hosts let go while the JVM still exists.
        host::android::detachHosts();
        if (gVm) gVm->DestroyJavaVM();
    }
};

// The variable is there only for its initializer, which registers the environment before main
// runs. GoogleTest owns the object and deletes it.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// A null string becomes "<null>", so a value that never arrived fails a comparison with readable
// text. GetStringUTFChars returns modified UTF-8, which differs from UTF-8 beyond U+FFFF; use this
// for plain names and addresses and javaTextUtf16 for the rest.
std::string javaText(jstring text) {
    if (!text) return "<null>";
    const char* chars = gEnv->GetStringUTFChars(text, nullptr);
    std::string out(chars);
    gEnv->ReleaseStringUTFChars(text, chars);
    return out;
}

// Native-side strings (UTF-8) from Java strings, the bridge's own conversion kept out of the check.
std::string javaTextUtf16(jstring text) {
    // Counts UTF-16 units, not characters: "🎬" alone gives 2. GetStringRegion copies exactly that
    // many and adds no terminator. The string must not be null.
    const jsize length = gEnv->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    gEnv->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return host::android::utf16ToUtf8(units);
}

class AndroidBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // Local references made during the test belong to this frame, and PopLocalFrame frees them
        // together. That includes alerts_ and activity_, which are therefore valid for one test
        // only.
        ASSERT_EQ(gEnv->PushLocalFrame(32), JNI_OK);
        alerts_ = gEnv->FindClass(host::android::kAlertBridgeClass);
        activity_ = gEnv->FindClass(host::android::kActivityClass);
        ASSERT_TRUE(alerts_ && activity_);
        // The JVM outlives the tests and static Java fields with it. Two tests below expect the id
        // "alert-1", which holds only if the numbering starts again here.
        callStatic(alerts_, "reset", "()V");
        callStatic(activity_, "reset", "()V");
        // A copy, taken before the test can replace a host, so TearDown can put back what the
        // start installed.
        saved_ = engine::hostServices();
        NativeAlert::connectToHost();
        // Drops what was printed up to here, JVM start-up included.
        takeJvmOutput();
    }
    void TearDown() override {
        EXPECT_FALSE(gEnv->ExceptionCheck()) << "a Java exception is pending";
        // A pending exception would disturb the cleanup calls below and the next test, so it is
        // cleared after being reported. The check above is an EXPECT so that the cleanup still
        // runs.
        gEnv->ExceptionClear();
        engine::hostServices() = saved_;
        engine::setAlertDismissHandler({});
        gEnv->PopLocalFrame(nullptr);
        // Comes last so that warnings from the cleanup count as well. Any output fails the test,
        // not just warnings.
        EXPECT_EQ(takeJvmOutput(), "") << "the JVM reported JNI problems";
    }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    void callStatic(jclass cls, const char* name, const char* signature) {
        jmethodID method = gEnv->GetStaticMethodID(cls, name, signature);
        ASSERT_NE(method, nullptr) << name;
        gEnv->CallStaticVoidMethod(cls, method);
        ASSERT_FALSE(gEnv->ExceptionCheck());
    }
    // The Java method named by `how` decides which thread the answer comes from: "alertDidDismiss"
    // answers on the caller's, "dismissFromUiThread" on another.
    void dismiss(const char* how, const std::string& id, int button) {
        jmethodID method = gEnv->GetStaticMethodID(alerts_, how, "(Ljava/lang/String;I)V");
        ASSERT_NE(method, nullptr) << how;
        jstring jid = gEnv->NewStringUTF(id.c_str());
        gEnv->CallStaticVoidMethod(alerts_, method, jid, static_cast<jint>(button));
        ASSERT_FALSE(gEnv->ExceptionCheck());
        gEnv->DeleteLocalRef(jid);
    }
    // Gives -1 for a missing field, which no counter starting at 0 can be mistaken for. The failed
    // lookup also leaves a Java exception pending, and TearDown reports it.
    int staticInt(jclass cls, const char* name) {
        jfieldID field = gEnv->GetStaticFieldID(cls, name, "I");
        return field ? gEnv->GetStaticIntField(cls, field) : -1;
    }
    // Null means either that the field is missing or that it holds null. Otherwise the caller gets
    // a local reference.
    jobject staticObject(jclass cls, const char* name, const char* signature) {
        jfieldID field = gEnv->GetStaticFieldID(cls, name, signature);
        return field ? gEnv->GetStaticObjectField(cls, field) : nullptr;
    }
    std::vector<std::string> lastTexts() {
        std::vector<std::string> texts;
        auto array = static_cast<jobjectArray>(staticObject(alerts_, "lastTexts", "[Ljava/lang/String;"));
        if (!array) return texts;
        for (jsize i = 0; i < gEnv->GetArrayLength(array); ++i) {
            auto text = static_cast<jstring>(gEnv->GetObjectArrayElement(array, i));
            texts.push_back(javaTextUtf16(text));
            // Each element is a new local reference; freeing it here keeps the number in use
            // independent of the array's length.
            gEnv->DeleteLocalRef(text);
        }
        gEnv->DeleteLocalRef(array);
        return texts;
    }

    jclass alerts_ = nullptr;
    jclass activity_ = nullptr;
    engine::HostServices saved_;
};

struct Call {
    int tag;
    NativeAlert::ButtonType button;
    std::thread::id thread;
};

// The callback keeps a reference to the vector, so the vector must live until the alert is
// answered.
NativeAlert::Callback recordInto(std::vector<Call>& calls) {
    return [&calls](int tag, NativeAlert::ButtonType button) {
        calls.push_back({tag, button, std::this_thread::get_id()});
    };
}

TEST_F(AndroidBridge, StartEntryCreatesTheGameAndInstallsTheHosts) {
    // The start ran in JvmEnvironment, and saved_ was copied before the test body, so these checks
    // see what the start itself left.
    EXPECT_NE(engine::AppDelegate::instance(), nullptr);
    EXPECT_NE(saved_.dialogs, nullptr);
    EXPECT_NE(saved_.share, nullptr);
}

TEST_F(AndroidBridge, ShowNativeAlertGetsTheTextsInHostOrderAndItsIdRoutesTheAnswer) {
    std::vector<Call> calls;
    NativeAlert::showWithCallback("Unlock ✓", "Watch a video? 🎬", "No", "Yes", "Later", 42,
                                  recordInto(calls));
    // The buttons go in as "No", "Yes", "Later" and reach Java in the reverse order. The two
    // symbols check the conversion as well: one is a single UTF-16 unit, the other a surrogate
    // pair.
    EXPECT_EQ(lastTexts(), (std::vector<std::string>{"Unlock ✓", "Watch a video? 🎬", "Later", "Yes", "No"}));
    EXPECT_EQ(NativeAlert::pendingCount(), 1u);

    // The id the Java side returned is the key: answered on the main thread, the callback runs at once.
    dismiss("alertDidDismiss", "alert-1", engine::kAlertNegativeButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, 42);
    EXPECT_EQ(calls[0].button, NativeAlert::NEGATIVE);
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

TEST_F(AndroidBridge, AnAnswerFromTheUiThreadReachesTheCallbackOnTheMainThread) {
    std::vector<Call> calls;
    NativeAlert::showWithCallback("Quit", "Leave the game?", "No", "Yes", "", 7, recordInto(calls));
    dismiss("dismissFromUiThread", "alert-1", engine::kAlertPositiveButton);
    EXPECT_TRUE(calls.empty()) << "game code ran on the host's thread";

    // The answer waits until a step runs it on this thread. The second step below shows that it is
    // delivered once and not repeated.
    engine::SceneManager::instance()->step(1.f / 60.f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, 7);
    EXPECT_EQ(calls[0].button, NativeAlert::POSITIVE);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    engine::SceneManager::instance()->step(1.f / 60.f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AndroidBridge, ShareGameGetsTheFileName) {
    ASSERT_NE(engine::hostServices().share, nullptr);
    EXPECT_TRUE(engine::hostServices().share->shareImage("Zumbara.png"));
    EXPECT_EQ(staticInt(activity_, "shareCount"), 1);
    auto shared = static_cast<jstring>(staticObject(activity_, "lastShared", "Ljava/lang/String;"));
    EXPECT_EQ(javaText(shared), "Zumbara.png");
}

TEST_F(AndroidBridge, TheGamesPagesOpenThroughTheHostAndNothingElseGetsThere) {
    engine::AppDelegate* app = engine::AppDelegate::instance();
    ASSERT_NE(app, nullptr);
    // As the game's launch names them.
    engine::AppDelegate::setAllowedUrls({"https://www.zumbara.example/privacy"});
    EXPECT_TRUE(app->openUrl("https://www.zumbara.example/privacy"));
    auto opened = static_cast<jstring>(staticObject(activity_, "lastOpened", "Ljava/lang/String;"));
    EXPECT_EQ(javaText(opened), "https://www.zumbara.example/privacy");
    gEnv->DeleteLocalRef(opened);
    // The first differs from the allowed page only in its scheme, the next two aren't web
    // addresses, and the last is another site.
    for (const char* refused : {"http://www.zumbara.example/privacy", "intent://scan/#Intent;end",
                                "javascript:alert(1)", "https://elsewhere.example/"}) {
        EXPECT_FALSE(app->openUrl(refused)) << refused;
    }
    // Read again because a false result alone wouldn't prove that Java was left alone: the last
    // opened page must still be the allowed one.
    opened = static_cast<jstring>(staticObject(activity_, "lastOpened", "Ljava/lang/String;"));
    EXPECT_EQ(javaText(opened), "https://www.zumbara.example/privacy");
    // The list is static and would otherwise carry over into later tests.
    engine::AppDelegate::setAllowedUrls({});
}

// A slow phone: the encoder is still busy when the callers' quarter second is over. The host's "shareGame" is
// called only once the picture is complete on disk.
TEST_F(AndroidBridge, ShareWaitsForASlowEncoder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb_android_share_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Files::instance()->setWritablePath(dir.string());
    jstring jdir = gEnv->NewStringUTF((dir.string() + "/").c_str());
    jfieldID field = gEnv->GetStaticFieldID(activity_, "writableDir", "Ljava/lang/String;");
    ASSERT_NE(field, nullptr);
    // Native code and the Java class must look at the same folder, since Java measures the file
    // that native code wrote.
    gEnv->SetStaticObjectField(activity_, field, jdir);

    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    // Holds up the writer: this small picture's callback blocks until `go` is set, so Zumbara.png,
    // queued behind it, can't be finished. The callback refers to locals of this test, and
    // waitIdle below makes sure it has ended before they go.
    engine::PngWriter::instance().enqueue(std::vector<uint32_t>(4, 0u), 2, 2, (dir / "ahead.png").string(),
                                          [&](const std::string&, const std::string&) {
                                              std::unique_lock<std::mutex> lock(mutex);
                                              released.wait(lock, [&] { return go; });
                                          });
    engine::SceneManager* manager = engine::SceneManager::instance();
    engine::RenderTexture* picture = engine::RenderTexture::create(64, 64);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->saveToFile("Zumbara.png"));
    // 15 frames of 1/60 s are the quarter second. The 30 after shareGame add half a second more,
    // and the share must still be waiting.
    for (int frame = 0; frame < 15; ++frame) manager->step(1.f / 60.f);
    shareGame("Zumbara.png");
    for (int frame = 0; frame < 30; ++frame) manager->step(1.f / 60.f);
    EXPECT_EQ(staticInt(activity_, "shareCount"), 0) << "shared before the picture was written";
    {
        // Set under the lock so that the change can't fall between the callback's check of `go`
        // and its sleep, which would lose the wake-up.
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    released.notify_all();
    engine::PngWriter::instance().waitIdle();
    // The file is complete now, but the share is made from a step, so the main loop has to turn
    // again.
    for (int frame = 0; frame < 2; ++frame) manager->step(1.f / 60.f);
    EXPECT_EQ(staticInt(activity_, "shareCount"), 1);
    jfieldID length = gEnv->GetStaticFieldID(activity_, "lastSharedLength", "J");
    ASSERT_NE(length, nullptr);
    // Compares the length Java recorded with the finished file; a share made during the write
    // would have seen a shorter one.
    EXPECT_EQ(gEnv->GetStaticLongField(activity_, length),
              static_cast<jlong>(std::filesystem::file_size(dir / "Zumbara.png")));
    engine::SceneManager::reset();
    std::filesystem::remove_all(dir);
}

// Hosts that cannot take the call: nothing is shown or shared, nothing registered, no exception left behind.
TEST_F(AndroidBridge, AHostWithoutTheMethodShowsAndCallsNothing) {
    for (const char* className : {"com/zumbara/test/NoSuchHost", "com/zumbara/test/WrongSignatures",
                                  "com/zumbara/test/ThrowingHost"}) {
        SCOPED_TRACE(className);
        host::android::JniDialogHost dialogs(className);
        host::android::JniShareHost share(className);
        // Points at a local of this loop pass, so the saved host is put back before the pass ends.
        engine::hostServices().dialogs = &dialogs;
        std::vector<Call> calls;
        NativeAlert::showWithCallback("Quit", "Leave?", "No", "Yes", "", 1, recordInto(calls));
        EXPECT_EQ(NativeAlert::pendingCount(), 0u);
        EXPECT_FALSE(share.shareImage("Zumbara.png"));
        EXPECT_FALSE(host::android::openWebPage("https://www.zumbara.example/privacy", className));
        EXPECT_FALSE(gEnv->ExceptionCheck());
        // An answer for an id that was never registered must be ignored, and the callback of the
        // failed alert must not run either.
        NativeAlert::alertDidDismiss("wrong", engine::kAlertPositiveButton);
        EXPECT_TRUE(calls.empty());
        engine::hostServices().dialogs = saved_.dialogs;
    }
    jclass wrong = gEnv->FindClass("com/zumbara/test/WrongSignatures");
    // A method of the right name but another signature must not be called at all.
    EXPECT_EQ(staticInt(wrong, "calls"), 0);
}

// Makes sure the check above is not empty: a skipped exception check is caught and reported through the hook.
TEST_F(AndroidBridge, TheJniCheckerReportsThroughTheHook) {
    jmethodID reset = gEnv->GetStaticMethodID(activity_, "reset", "()V");
    gEnv->CallStaticVoidMethod(activity_, reset);
    gEnv->GetStaticFieldID(activity_, "shareCount", "I");  // without ExceptionCheck first
    // Taking the output also empties it; otherwise the warning provoked here would fail the check
    // in TearDown.
    EXPECT_NE(takeJvmOutput().find("WARNING"), std::string::npos);
}

// One text in both encodings; in the invalid cases the second is the expected repair.
struct Utf8Case {
    const char* utf8;
    std::u16string utf16;
};

TEST(AndroidStrings, Utf8AndJavaStringsConvertBothWays) {
    const Utf8Case cases[] = {
        {"", u""},
        {"Ok", u"Ok"},
        {"caf\xc3\xa9", u"caf\u00e9"},
        {"\xe2\x9c\x93", u"\u2713"},
        {"\xf0\x9f\x8e\xac", u"\U0001F3AC"},
    };
    // The rows cover UTF-8 lengths of one to four bytes. The last, U+1F3AC, takes four bytes and
    // becomes the two units D83C DFAC.
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(host::android::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(host::android::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // Bytes that are no characters become U+FFFD each, and the text goes on.
    const Utf8Case invalid[] = {
        {"a\xff"
         "b",
         u"a\uFFFDb"},
        {"\xc3", u"\uFFFD"},
        {"\xc0\xaf", u"\uFFFD\uFFFD"},
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
    };
    // C3 is a lead byte with nothing after it, C0 AF an overlong "/", and ED A0 80 an encoded
    // surrogate, so they give one, two and three marks. Only one direction is checked, since
    // U+FFFD can't turn back into the original bytes.
    for (const Utf8Case& c : invalid) EXPECT_EQ(host::android::utf8ToUtf16(c.utf8), c.utf16);
    // Half a surrogate pair becomes U+FFFD, which is EF BF BD in UTF-8, and the "x" after it
    // survives.
    EXPECT_EQ(host::android::utf16ToUtf8(u"\xD800x"), "\xef\xbf\xbdx");
}

}  // namespace
