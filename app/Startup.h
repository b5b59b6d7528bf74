#pragma once
// The library's start-up entry point. The host calls it once after loading the game, before the engine
// launches: it creates the one GameApp (a second call replaces and destroys the first). `nativeEnv` is the
// host's native-interface environment (the JNI environment on Android, null on the desktop and headless
// hosts).
namespace zumbara {

void startGame(void* nativeEnv);

// For the studio's tools (jumping to a level or a moment). Levels 1 to `level` completed and the next one
// opened, as a player who played them leaves the stored progress; the current level is left as it was.
void completeLevelsThrough(int level);
// Starts the level's first scene as the level screen's button does (without the interstitial); false when
// the level has none.
bool enterLevel(int level);

}  // namespace zumbara
