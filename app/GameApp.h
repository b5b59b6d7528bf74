#pragma once
// The application delegate: the engine launches it once and sends it to the background and back.
#include "engine/AppDelegate.h"

// Derived privately: the game talks to the engine's application only through these callbacks, and hosts reach
// it through engine::AppDelegate::instance().
class GameApp : private engine::AppDelegate {
public:
    GameApp();
    ~GameApp() override;

    void initGLContextAttrs() override;
    // The launch routine: ads, screen fitting, first-run seeding, music, search paths, the loading screen.
    bool onLaunch() override;
    // Pauses the engine, the music and every effect; the foreground resumes them.
    void onBackground() override;
    void onForeground() override;
};

namespace zumbara {

// The stored keys of the first run, seeded when "isFirst" reads false, and level 1 kept open. The launch
// routine runs the two at their own places in its order.
void seedFirstRun();
void openFirstLevel();

}  // namespace zumbara
