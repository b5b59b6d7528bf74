#pragma once
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {
class Scene;
}

// Shown at start-up before the main screen, and between levels when an interstitial is ready.
class LoadingScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LoadingScreen* create() { return ::engine::make<LoadingScreen>(); }
    bool init() override;
    // Routes WhichLevel to its activity scene through a 0.5 s fade; nothing for a level outside 1..10.
    void ReplaceScene();

private:
    engine::Sprite* title_ = nullptr;
};
