// The makeup scene's heaviest frame: a rubbing move with the eyelash cover in use (the stamps along the move,
// the renderer flush, the checkpoint test) and the frame drawn after it, at two screen sizes, with the
// budgets of the Spa's mask step.
#include <string>
#include <vector>

#include "activities/makeup/MakeupView.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "platform/headless/HeadlessHost.h"

namespace bench {
namespace {

// A finger on the makeup layer, through the view as the touch screen sends it.
void touch(MakeupView* view, int phase, const engine::Vec2& layerPoint) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    const engine::Vec2 at = manager->designToView(view->toWorld(layerPoint));
    engine::ScreenView* screen = manager->getView();
    if (phase == 0) {
        screen->handleTouchBegin(1, at.x, at.y);
    } else if (phase == 1) {
        screen->handleTouchMove(1, at.x, at.y);
    } else {
        screen->handleTouchEnd(1, at.x, at.y);
    }
}

// The scene on the level screen's session, the eyelash row chosen, the brush taken up (which snapshots the
// cover). Null with the reason in `error` when any step fails.
MakeupView* eyelashesInHand(GameSession& session, std::string& error) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    manager->replaceScene(MakeupView::createScene());
    session.stepFrames(3 * 60);
    MakeupView* view = runningLayer<MakeupView>();
    if (!view) {
        error = "the makeup scene did not start";
        return nullptr;
    }
    view->touchEvent(3);
    session.stepFrames(3 * 60);
    view->touchEventBottomPanel(3, 1);
    session.stepFrames(2 * 60);
    const engine::Vec2 home = view->getTray()->toWorld(makeup::kTrayFills[3].toolHome);
    touch(view, 0, view->toLocal(home));
    session.stepFrames(1);
    if (!view->isHeld(3) || !view->isCoverReady(1)) {
        error = "the eyelash brush could not be taken up";
        return nullptr;
    }
    return view;
}

void rubbingFrame(benchmark::State& state, ScreenCase screen) {
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const std::string name = "frame, makeup rubbing move " + size;
    GameSession& session = GameSession::at(screen.width, screen.height);
    std::string error;
    MakeupView* view = session.reach(GameSession::Stage::Level) ? eyelashesInHand(session, error) : nullptr;
    if (!view) {
        if (error.empty()) error = session.error();
        state.SkipWithError(error.c_str());
        recordSkipped(name, error);
        return;
    }
    // Back and forth below the eyes, 40 units a move, so the tip passes under the lashes without reaching
    // the threshold: the cover stays in use for every sample.
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        session.host().stepFrame();
        const engine::Vec2 finger{i % 2 ? 420.f : 380.f, 300.f};
        ++i;
        const Clock::time_point start = Clock::now();
        touch(view, 1, finger);
        engine::SceneManager::instance()->drawScene();
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    touch(view, 2, {400.f, 300.f});
    Figure& f = record(name, ms, size);
    f.budget = Budget{screen.frameBudgetMs};
    f.maxTail = 2.0;
    if (!view->isCoverReady(1)) f.note = "the step completed during the run";
}

}  // namespace

void registerMakeup() {
    for (const ScreenCase& screen : kScreens) {
        add("frame, makeup rubbing move " + std::to_string(screen.width) + "x" +
                std::to_string(screen.height),
            300, [screen](benchmark::State& s) { rubbingFrame(s, screen); });
    }
}

}  // namespace bench
