#include "platform/common/EngineSetup.h"

#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

#include <utility>

namespace host {

void startEngine(engine::HostInstall install) {
    // A file-size limit fails a write instead of killing the game; the settings store handles the failure.
    engine::ignoreFileSizeSignal();
    install.frameSeconds = static_cast<float>(kFrameSeconds);
    engine::installHost(std::move(install));
    // The player hears of it once per run; the game plays on with the progress in memory.
    engine::setProgressNotSavedHandler([](const std::string& cause) {
        engine::log("Your progress cannot be saved at the moment (%s); the game goes on and keeps trying",
                    cause.c_str());
    });
}

void stopEngine() {
    // An exit keeps every setting, even one stored after the last frame.
    if (engine::SettingsStore* store = engine::SettingsStore::instanceIfAlive())
        store->flush(engine::SettingsStore::Wait::ForLock);
    engine::resetProcessState();
}

}  // namespace host
