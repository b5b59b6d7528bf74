/*
 * Remembers the newest Application built and passes web addresses to the opener the host
 * installed. Both live in function-local statics, created on first use, so no initialization order
 * between source files matters.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {
namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

std::function<bool(const std::string&)>& urlOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

}  // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    // Destroying an older object leaves a newer one registered.
    if (current() == this) current() = nullptr;
}

Application* Application::getInstance() {
    return current();
}

bool Application::openURL(const std::string& url) {
    if (!urlOpener()) {
        log("openURL: no browser on this host, address %s", url.c_str());
        return false;
    }
    return urlOpener()(url);
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener() = std::move(opener);
}

}  // namespace engine
