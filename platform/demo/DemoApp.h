#pragma once
// A small engine demo that runs without the game's art: coloured sprites under actions, a particle burst
// wherever the finger lands, a picture button and a horizontal scroll view. The back key asks, through the
// host's dialog, whether to quit. It shows a host working on its own, and gives the window test a scene that
// looks the same on every host.
#include "engine/AppDelegate.h"
#include "engine/Layer.h"
#include "engine/RefCounted.h"

namespace engine {
class Scene;
class Touch;
class Event;
}  // namespace engine

namespace demo {

class DemoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoLayer* create() { return ::engine::make<DemoLayer>(); }
    bool init() override;

    // A burst of particles at a point of the layer.
    void burst(const engine::Vec2& where);
    int getBurstCount() const { return bursts_; }

private:
    void addSprites();
    void addButton();
    void addScrollView();
    void addListeners();
    void askToQuit();

    int bursts_ = 0;
};

class DemoApp : public engine::AppDelegate {
public:
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
};

}  // namespace demo
