#pragma once
#include <functional>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {
class Scene;
}

// Shown at start-up before the main screen, and between levels when an interstitial is ready.
class LoadingScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    // A loading screen that, after its interstitial, goes to `route`'s scene instead of WhichLevel's (the
    // next sprite of a scene that leads on to a scene of its own); an empty route routes WhichLevel.
    static engine::Scene* createScene(std::function<engine::Scene*()> route);
    static LoadingScreen* create() { return ::engine::make<LoadingScreen>(); }
    bool init() override;
    // Routes WhichLevel to its activity scene through a 0.5 s fade; nothing for a level outside 1..10.
    void ReplaceScene();

private:
    engine::Sprite* title_ = nullptr;
    std::function<engine::Scene*()> route_;
};
