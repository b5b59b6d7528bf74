#pragma once
// The application delegate: the host creates one, asks for its context attributes, launches it once, and
// tells it when the app goes to the background and comes back.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AppDelegate {
public:
    AppDelegate();
    virtual ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    static AppDelegate* instance();

    virtual void initGLContextAttrs() {}
    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;

    // Asks the platform to open a web page; false when the host cannot, and false with a log line for an
    // address that is not https or, once the game has named its pages, not one of them.
    bool openUrl(const std::string& url);
    // The host installs how pages are opened.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
    // The game names the pages it may open; until it does, none is opened.
    static void setAllowedUrls(std::vector<std::string> urls);
};

}  // namespace engine
