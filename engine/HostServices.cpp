#include "engine/HostServices.h"

#include "engine/ProcessState.h"

namespace engine {
namespace {

std::function<void(const std::string&, int)>& dismissHandler() {
    return processState().alertDismissHandler;
}

}  // namespace

void alertDidDismiss(const std::string& alertId, int buttonIndex) {
    if (dismissHandler()) dismissHandler()(alertId, buttonIndex);
}

void setAlertDismissHandler(std::function<void(const std::string&, int)> handler) {
    dismissHandler() = std::move(handler);
}

HostServices& hostServices() {
    return processState().host;
}

}  // namespace engine
