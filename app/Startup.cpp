#include "app/Startup.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace zumbara {
namespace {

// The application goes with the process state: at a reset, and at exit before the audio it shuts down.
struct GameOwner {
    std::unique_ptr<GameApp> app;
};

std::unique_ptr<GameApp>& owner() {
    return engine::processPart<GameOwner>().app;
}

}  // namespace

void startGame(void* nativeEnv) {
    engine::log("main: starting Zumbara (native environment %s)", nativeEnv ? "given" : "none");
    // The new instance becomes the engine's application before the old one goes.
    owner() = std::make_unique<GameApp>();
}

}  // namespace zumbara
