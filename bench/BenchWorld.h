#pragma once
// The two set-ups the figures are measured in: the bare engine (a scene manager with the cairo renderer on a
// frame of a given size, the art on the search paths) and the whole game launched on the headless host.
#include <chrono>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
namespace host {
class HeadlessHost;
}
class SpaView;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A fresh folder for the settings and pictures of a run, on the same disk as the build (so flushes sync for
// real); removed when the process ends.
const std::string& workDir();

// The engine on its own: manager, view and renderer of the given size, the placeholder art on the search
// paths, the writable directory in workDir(). Resets the engine when it goes.
class EngineWorld {
public:
    EngineWorld(int width, int height);
    ~EngineWorld();
    EngineWorld(const EngineWorld&) = delete;
    EngineWorld& operator=(const EngineWorld&) = delete;
    engine::Scene* scene() const { return scene_; }

private:
    engine::Scene* scene_ = nullptr;
};

// The game as a player meets it: launched on the headless host at a screen size, then taken forward through
// its scenes. One session at a time; asking for another size ends the current one.
class GameSession {
public:
    enum class Stage { Loading, Main, Level, Spa };

    static GameSession& at(int width, int height);
    static void end();

    // Moves forward (never back) to the stage and lets it settle; false (with error()) if it cannot.
    bool reach(Stage stage);
    host::HeadlessHost& host() { return *host_; }
    SpaView* spa() const { return spa_; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void stepFrames(int count);
    // One whole frame (the scene's update and its drawing), timed; milliseconds.
    double timedFrame();
    // A touch at a point of the Spa layer's own space, through the view as a finger would send it.
    void touch(int phase, const engine::Vec2& spaPoint);

    ~GameSession();

private:
    GameSession(int width, int height);
    bool enterSpaMaskStep();

    int width_, height_;
    std::unique_ptr<host::HeadlessHost> host_;
    Stage stage_ = Stage::Loading;
    SpaView* spa_ = nullptr;
    std::string error_;
};

// Turns redrawing only what changed off for as long as it lives (and on again after): the frames of a scene
// redrawn whole, which is what the SDL2 peer is held against.
class FullRedraws {
public:
    explicit FullRedraws(bool on);
    ~FullRedraws();
    FullRedraws(const FullRedraws&) = delete;
    FullRedraws& operator=(const FullRedraws&) = delete;

private:
    bool on_;
};

// The first child of the running scene's tree that is a T (scenes hold one layer).
template <typename T>
T* findLayer(engine::Node* root);

// The running scene's own layer if it is a T, else null.
template <typename T>
T* runningLayer() {
    engine::Scene* scene = engine::SceneManager::instance()->runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

// The two screens every scene figure is measured on, with each one's frame budget in ms.
struct ScreenCase {
    int width, height;
    double frameBudgetMs;
};
inline constexpr ScreenCase kScreens[] = {{640, 1136, 2.0}, {1080, 1920, 4.0}};

inline std::string sizeName(const ScreenCase& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

}  // namespace bench
