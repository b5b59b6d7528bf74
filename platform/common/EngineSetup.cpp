#include "platform/common/EngineSetup.h"

#include <utility>

namespace host {

void startEngine(engine::HostInstall install) {
    install.frameSeconds = static_cast<float>(kFrameSeconds);
    engine::installHost(std::move(install));
}

void stopEngine() {
    engine::resetProcessState();
}

}  // namespace host
