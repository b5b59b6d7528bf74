#pragma once
// The library's start-up entry point. The host calls it once after loading the game, before the engine
// launches: it creates the one GameApp (a second call replaces and destroys the first). `nativeEnv` is the
// host's native-interface environment (the JNI environment on Android, null on the desktop and headless
// hosts).
namespace zumbara {

void startGame(void* nativeEnv);

}  // namespace zumbara
