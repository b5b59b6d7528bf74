#include "engine/HostServices.h"

namespace engine {
namespace {

std::function<void(const std::string&, int)>& dismissHandler() {
    static std::function<void(const std::string&, int)> handler;
    return handler;
}

}  // namespace

void alertDidDismiss(const std::string& alertId, int buttonIndex) {
    if (dismissHandler()) dismissHandler()(alertId, buttonIndex);
}

void setAlertDismissHandler(std::function<void(const std::string&, int)> handler) {
    dismissHandler() = std::move(handler);
}

HostServices& hostServices() {
    static HostServices services;
    return services;
}

}  // namespace engine
