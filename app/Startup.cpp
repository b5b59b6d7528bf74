#include "app/Startup.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace zumbara {

void startGame(void* nativeEnv) {
    engine::log("main: starting Zumbara (native environment %s)", nativeEnv ? "given" : "none");
    // The new instance becomes the engine's application before the old one goes. The process state keeps it
    // across the hosts' resets, and at exit lets it go before the audio it shuts down.
    engine::processState().ownedApp = std::make_shared<GameApp>();
}

}  // namespace zumbara
