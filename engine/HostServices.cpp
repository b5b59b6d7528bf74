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

void setProgressNotSavedHandler(std::function<void(const std::string& cause)> handler) {
    processState().progressNotSavedHandler = std::move(handler);
}

void tellProgressNotSaved(const std::string& cause) {
    // Copied first: the handler may log, and a log sink may reach back into the engine.
    const auto handler = processState().progressNotSavedHandler;
    if (handler) handler(cause);
}

HostServices& hostServices() {
    return processState().host;
}

}  // namespace engine
