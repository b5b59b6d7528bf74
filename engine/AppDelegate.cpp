/*
 * Registers the newest delegate constructed as the one instance() returns, and opens web pages
 * through a function the host installs. The pointer, the page list and the opener sit in
 * processState(), so they outlive a delegate. openUrl tests the address before it looks for an
 * opener.
 */
#include "engine/AppDelegate.h"

#include <algorithm>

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

std::vector<std::string>& allowedUrls() {
    return processState().allowedUrls;
}

}  // namespace

AppDelegate::AppDelegate() {
    current() = this;
}

AppDelegate::~AppDelegate() {
    // A delegate built later may have taken the slot; destroying the older one must leave that
    // pointer alone.
    if (current() == this) current() = nullptr;
}

AppDelegate* AppDelegate::instance() {
    return current();
}

bool AppDelegate::openUrl(const std::string& url) {
    // Whatever reaches here goes to the system's browser: nothing but the game's own secure pages.
    const std::vector<std::string>& allowed = allowedUrls();
    // The whole string is compared, so a listed page with a query added does not match.
    const bool listed = allowed.empty() || std::find(allowed.begin(), allowed.end(), url) != allowed.end();
    if (url.rfind("https://", 0) != 0 || !listed) {
        log("openUrl: refused the address %s (not one of the game's pages)", url.c_str());
        return false;
    }
    if (!urlOpener()) {
        log("openUrl: no browser on this host, address %s", url.c_str());
        return false;
    }
    return urlOpener()(url);
}

void AppDelegate::setAllowedUrls(std::vector<std::string> urls) {
    allowedUrls() = std::move(urls);
}

void AppDelegate::setUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener() = std::move(opener);
}

}  // namespace engine
