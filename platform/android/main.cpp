// The Android library's entry: the host's System.loadLibrary runs JNI_OnLoad, and its nativeStart starts the
// game with the JNI environment.
#include <jni.h>

#include "app/Startup.h"
#include "platform/android/AndroidBridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return host::android::onLoad(vm, &zumbara::startGame);
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    host::android::detachHosts();
}
