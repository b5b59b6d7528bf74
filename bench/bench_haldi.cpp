// The haldi ceremony's spreading: one move of the pan over the bride with the cover in use (the stamps along
// the move drawn into the cover and the checkpoints tested) and the frame that shows it, at two screen sizes.
// The scene is played up to the spreading with touches; the paste is made through the reward poll.
#include <memory>
#include <string>
#include <vector>

#include "activities/haldi/HaldiView.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace bench {
namespace {

using engine::Vec2;

// A finger's move per frame while spreading: 24 units, so each move draws 24 stamps into the cover.
constexpr float kMoveLength = 24.f;

class HaldiSpreading {
public:
    HaldiSpreading(int width, int height) : world_(width, height) {
        zumbara::computeLayout({static_cast<float>(width), static_cast<float>(height)});
        zumbara::resetGameState();
        WhichLevel = 6;
        engine::SceneManager* manager = engine::SceneManager::instance();
        manager->replaceScene(HaldiView::createScene());
        frames(2);
        for (engine::Node* child : manager->runningScene()->getChildren()) {
            if (auto* layer = dynamic_cast<HaldiView*>(child)) haldi_ = layer;
        }
        if (!haldi_) {
            error_ = "the haldi scene did not start";
            return;
        }
        playToTheSpreading();
    }

    const std::string& error() const { return error_; }
    HaldiView* haldi() const { return haldi_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::SceneManager::instance()->step(1.f / 60.f);
    }
    // A touch at a point of the scene's own space, through the view as a finger sends it.
    void touch(int phase, const Vec2& point) {
        engine::SceneManager* manager = engine::SceneManager::instance();
        const Vec2 view = manager->designToView(haldi_->toWorld(point));
        engine::ScreenView* screen = manager->getView();
        if (phase == 0) screen->handleTouchBegin(1, view.x, view.y);
        if (phase == 1) screen->handleTouchMove(1, view.x, view.y);
        if (phase == 2) screen->handleTouchEnd(1, view.x, view.y);
    }
    void tap(const Vec2& point) {
        touch(0, point);
        touch(2, point);
    }

private:
    void playToTheSpreading() {
        using namespace haldi;
        frames(100);
        const Vec2 shower = haldi_->getTrayTool(1)->getPosition();
        touch(0, shower);
        for (int i = 0; i < kShowerMoves; ++i) touch(1, {320.f + static_cast<float>(i % 2), 500.f});
        touch(2, {320, 500});
        frames(30);
        touch(0, haldi_->getTrayTool(2)->getPosition());
        for (const Vec2& drop : kDropPositions) touch(1, drop - kTrayTools[1].carried.tipOffset);
        touch(2, {320, 200});
        frames(100);
        tap(haldi_->getBowlTray()->getPosition());
        frames(40);
        // The skip's reward, as the poll sees it.
        isVideoWatch = true;
        haldi_->checkVideoAdReward();
        frames(50);
        tap(haldi_->getPanTray()->getPosition());
        frames(40);
        tap(kPanPositions[0]);
        frames(40);
        touch(0, haldi_->getPanTray()->getPosition());
        frames(1);
        if (!haldi_->isHeld(HaldiView::kPan) || !haldi_->isCoverReady()) {
            error_ = "the pan could not be taken up to spread the paste";
        }
    }

    EngineWorld world_;
    HaldiView* haldi_ = nullptr;
    std::string error_;
};

void spreadingMove(benchmark::State& state, ScreenCase screen) {
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const std::string name = "spreading move, Haldi " + size;
    HaldiSpreading scene(screen.width, screen.height);
    if (!scene.error().empty()) {
        state.SkipWithError(scene.error().c_str());
        recordSkipped(name, scene.error());
        return;
    }
    // A zig-zag beside the bride, on the cover but clear of the checkpoints, so the step stays unfinished.
    Vec2 finger{500, 700};
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        scene.frames(1);
        finger.y += (i++ % 20 < 10) ? kMoveLength : -kMoveLength;
        const Clock::time_point start = Clock::now();
        scene.touch(1, finger);
        engine::SceneManager::instance()->drawScene();
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    if (!scene.haldi()->isHeld(HaldiView::kPan) ||
        scene.haldi()->getStepCounter() >= haldi::kSpreadCheckpoints) {
        recordSkipped(name, "the spreading did not stay in progress");
        return;
    }
    scene.touch(2, finger);
    Figure& f = record(name, ms, size);
    f.budget = Budget{screen.frameBudgetMs};
    f.maxTail = 2.0;
}

}  // namespace

void registerHaldi() {
    for (const ScreenCase& screen : kScreens) {
        add("spreading move, Haldi " + std::to_string(screen.width) + "x" + std::to_string(screen.height),
            200, [screen](benchmark::State& state) { spreadingMove(state, screen); });
    }
}

}  // namespace bench
