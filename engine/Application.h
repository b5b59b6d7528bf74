#pragma once
// The application delegate: the host creates one, asks for its context attributes, launches it once, and
// tells it when the app goes to the background and comes back.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Asks the platform to open a web page; false when the host cannot.
    bool openURL(const std::string& url);
    // The host installs how pages are opened.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace engine
