#include "app/Startup.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Transition.h"
#include "screens/SceneRegistry.h"
#include "state/GameState.h"

namespace zumbara {

void startGame(void* nativeEnv) {
    engine::log("main: starting Zumbara (native environment %s)", nativeEnv ? "given" : "none");
    // The new instance becomes the engine's application before the old one goes. The process state keeps it
    // across the hosts' resets, and at exit lets it go before the audio it shuts down.
    engine::processState().ownedApp = std::make_shared<GameApp>();
}

void completeLevelsThrough(int level) {
    const int current = WhichLevel;
    for (int done = 1; done <= level && done <= 10; ++done) {
        WhichLevel = done;
        increaseLevel();
    }
    WhichLevel = current;
}

bool enterLevel(int level) {
    if (!hasLevelScene(level)) return false;
    WhichLevel = level;
    engine::Scene* scene = createLevelScene(level);
    if (!scene) return false;
    engine::fadeToScene(0.5f, scene);
    return true;
}

}  // namespace zumbara
