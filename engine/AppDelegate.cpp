#include "engine/AppDelegate.h"

#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace engine {
namespace {

AppDelegate*& current() {
    return processState().app;
}

std::function<bool(const std::string&)>& urlOpener() {
    return processState().urlOpener;
}

}  // namespace

AppDelegate::AppDelegate() {
    current() = this;
}

AppDelegate::~AppDelegate() {
    if (current() == this) current() = nullptr;
}

AppDelegate* AppDelegate::instance() {
    return current();
}

bool AppDelegate::openURL(const std::string& url) {
    if (!urlOpener()) {
        log("openURL: no browser on this host, address %s", url.c_str());
        return false;
    }
    return urlOpener()(url);
}

void AppDelegate::setUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener() = std::move(opener);
}

}  // namespace engine
