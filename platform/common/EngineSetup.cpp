#include "platform/common/EngineSetup.h"

#include "engine/SettingsStore.h"

#include <utility>

namespace host {

void startEngine(engine::HostInstall install) {
    install.frameSeconds = static_cast<float>(kFrameSeconds);
    engine::installHost(std::move(install));
}

void stopEngine() {
    // An exit keeps every setting, even one stored after the last frame.
    if (engine::SettingsStore* store = engine::SettingsStore::instanceIfAlive()) store->flush();
    engine::resetProcessState();
}

}  // namespace host
