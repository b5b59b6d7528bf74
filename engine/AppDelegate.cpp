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

// The address as a log line can show it: control characters as \xNN.
std::string printable(const std::string& url) {
    std::string out;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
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
    // Whatever reaches here goes to the system's browser: nothing but the game's own secure pages, and
    // nothing at all until the game has named them. A control character (a trailing newline) could end or
    // split the address on its way to the host's opener, so such an address is never one of them.
    const std::vector<std::string>& allowed = allowedUrls();
    const bool listed = std::find(allowed.begin(), allowed.end(), url) != allowed.end();
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (url.rfind("https://", 0) != 0 || !listed || !plain) {
        log("openUrl: refused the address \"%s\" (not one of the game's pages)", printable(url).c_str());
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
