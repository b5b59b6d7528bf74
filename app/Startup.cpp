#include "app/Startup.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace zumbara {
namespace {

std::unique_ptr<GameApp>& owner() {
    // The audio engine's instance must outlive the owner, whose GameApp shuts it down when the process exits:
    // statics die in the reverse order of their construction, so the audio's is made first.
    engine::Audio::instance();
    static std::unique_ptr<GameApp> app;
    return app;
}

}  // namespace

void startGame(void* nativeEnv) {
    engine::log("main: starting Zumbara (native environment %s)", nativeEnv ? "given" : "none");
    // The new instance becomes the engine's application before the old one goes.
    owner() = std::make_unique<GameApp>();
}

}  // namespace zumbara
