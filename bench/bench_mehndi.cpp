// The mehndi application's painting move with the cover in use, at two screen sizes: one move of the paste
// cone (carrying the tools, stamping 24 erase stamps into the cover, testing the 92 checkpoints) together
// with the frame drawn after it, on the headless host with the placeholder art. The budgets are the Spa mask
// step's frame budgets.
#include <vector>

#include "activities/mehndi/MahendiView.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "state/GameState.h"

namespace bench {
namespace {

MahendiView* findView(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* view = dynamic_cast<MahendiView*>(node)) return view;
    for (engine::Node* child : node->getChildren()) {
        if (MahendiView* view = findView(child)) return view;
    }
    return nullptr;
}

// The application scene taken to its paste step by touches: washed, dried, design 1, the cone taken up.
class PaintingSession {
public:
    PaintingSession(int width, int height) : session_(restart(width, height)) {
        if (!session_.reach(GameSession::Stage::Level)) {
            error_ = session_.error();
            return;
        }
        isHandMendi = true;
        WhichLevel = 3;
        engine::SceneManager::instance()->replaceScene(MahendiView::createScene());
        session_.stepFrames(100);
        view_ = findView(engine::SceneManager::instance()->runningScene());
        if (!view_) {
            error_ = "MahendiView did not start";
            return;
        }
        touch(0, slot(1));
        for (int i = 0; i < mehndi::kShowerMoves; ++i) touch(1, {300.f + static_cast<float>(i % 2), 600.f});
        touch(2, {300, 600});
        session_.stepFrames(40);
        touch(0, slot(2));
        for (int pass = 0; pass < 4 && view_->isHeld(mehndi::kTowel); ++pass) {
            for (engine::Sprite* drop : view_->getDrops()) {
                touch(1, drop->getPosition() - mehndi::kTools[mehndi::kTowel].hold.tipOffset);
                session_.stepFrames(1);
            }
        }
        touch(2, {300, 600});
        session_.stepFrames(150);
        engine::Button* design = view_->getDesignButton(1);
        const engine::Size s = design->size();
        const engine::Vec2 at = view_->toLocal(design->toWorld({s.width / 2, s.height / 2}));
        touch(0, at);
        touch(2, at);
        session_.stepFrames(150);
        touch(0, slot(3));
        session_.stepFrames(1);
        if (!view_->isHeld(mehndi::kPaste) || !view_->isCoverReady(1))
            error_ = "the paste step did not start";
    }
    ~PaintingSession() { GameSession::end(); }

    const std::string& error() const { return error_; }
    // One painting move above the drops (over the design, so it counts towards the 650 moves but finds no
    // checkpoint), then the frame.
    double timedMove(int i) {
        const engine::Vec2 finger =
            engine::Vec2(i % 2 ? 324.f : 300.f, 1100.f) - mehndi::kTools[mehndi::kPaste].hold.tipOffset;
        const Clock::time_point start = Clock::now();
        touch(1, finger);
        engine::SceneManager::instance()->drawScene();
        const double ms = msSince(start);
        session_.stepFrames(1);
        return ms;
    }
    bool stillPainting() const { return view_->isHeld(mehndi::kPaste); }

private:
    static GameSession& restart(int width, int height) {
        GameSession::end();
        return GameSession::at(width, height);
    }
    engine::Vec2 slot(int n) const { return view_->getTrayTool(n)->getPosition(); }
    void touch(int phase, const engine::Vec2& layerPoint) {
        session_.touch(phase, view_ ? view_->toWorld(layerPoint) : layerPoint);
    }

    GameSession& session_;
    MahendiView* view_ = nullptr;
    std::string error_;
};

void paintingMove(benchmark::State& state, ScreenCase screen) {
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const std::string name = "mehndi painting move + frame " + size;
    PaintingSession painting(screen.width, screen.height);
    if (!painting.error().empty()) {
        state.SkipWithError(painting.error().c_str());
        recordSkipped(name, painting.error());
        return;
    }
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        ms.push_back(painting.timedMove(i++));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    if (!painting.stillPainting()) {
        recordSkipped(name, "the paste step ended while measuring");
        return;
    }
    Figure& f = record(name, ms, size);
    f.budget = Budget{screen.frameBudgetMs};
    f.maxTail = 2.0;
}

}  // namespace

void registerMehndi() {
    for (const ScreenCase& screen : kScreens) {
        add("mehndi painting move + frame " + std::to_string(screen.width) + "x" +
                std::to_string(screen.height),
            300, [screen](benchmark::State& s) { paintingMove(s, screen); });
    }
}

}  // namespace bench
