// The hairstyle's trail: a frame in which the finger moves along the arrow and the move stamps the trail
// behind it, on HairStyleView itself at two screen sizes, against the frame budgets of the Spa mask step.
#include <string>
#include <vector>

#include "activities/hairstyle/HairStyleView.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace bench {
namespace {

struct TrailCase {
    int width, height;
    double frameBudgetMs;
};
constexpr TrailCase kTrailCases[] = {{640, 1136, 2.0}, {1080, 1920, 4.0}};

void send(int phase, HairStyleView* view, const engine::Vec2& arrowPoint) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    const engine::Vec2 world = view->getArrow()->toWorld(arrowPoint);
    const engine::Vec2 at = manager->designToView(world);
    engine::ScreenView* screen = manager->getView();
    if (phase == 0) screen->handleTouchBegin(1, at.x, at.y);
    if (phase == 1) screen->handleTouchMove(1, at.x, at.y);
    if (phase == 2) screen->handleTouchEnd(1, at.x, at.y);
}

// Style 3's first stroke, drawn up and down its straight arrow 40 units a move (a finger's speed at 60
// frames a second), never as far as the end dot, so every sample stamps and keeps the stroke going.
void trailMove(benchmark::State& state, TrailCase size) {
    const std::string name = "frame with a trail-drawing move, HairStyleView " + std::to_string(size.width) +
                             "x" + std::to_string(size.height);
    EngineWorld world(size.width, size.height);
    zumbara::computeLayout({static_cast<float>(size.width), static_cast<float>(size.height)});
    zumbara::resetGameState();
    HairStyleNo = 3;
    WhichLevel = 5;
    engine::SceneManager* manager = engine::SceneManager::instance();
    manager->replaceScene(HairStyleView::createScene());
    for (int i = 0; i < 5; ++i) manager->step(1.f / 60.f);
    HairStyleView* view = nullptr;
    for (engine::Node* child : manager->runningScene()->getChildren()) {
        if (!view) view = dynamic_cast<HairStyleView*>(child);
    }
    if (!view) {
        state.SkipWithError("HairStyleView did not start");
        recordSkipped(name, "HairStyleView did not start");
        return;
    }
    send(0, view, view->getStartDot()->getPosition());
    const engine::Vec2 ends[2] = {{101, 190}, {101, 230}};
    int turn = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        send(1, view, ends[turn]);
        manager->step(1.f / 60.f);
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
        turn ^= 1;
        if (!view->isCombing()) {
            state.SkipWithError("the stroke did not stay in progress");
            break;
        }
    }
    send(2, view, ends[turn]);
    Figure& f = record(name, ms, std::to_string(size.width) + "x" + std::to_string(size.height));
    f.budget = Budget{size.frameBudgetMs};
    f.maxTail = 2.0;
    f.note = "40 stamps into the trail, then the frame";
}

}  // namespace

void registerHairstyle() {
    for (const TrailCase& size : kTrailCases) {
        add("trail move, HairStyleView " + std::to_string(size.width) + "x" + std::to_string(size.height),
            300, [size](benchmark::State& s) { trailMove(s, size); });
    }
}

}  // namespace bench
