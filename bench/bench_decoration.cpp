// The decoration scenes' heaviest frame: a category's reveal half way, its burst flying and the rest of the
// card or the mandap (with the havan's fire) behind it, at two screen sizes. Each sample taps the next
// category that reveals, through the view as a finger would, and times the frame 0.15 s later.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/dressup/CardWriting.h"
#include "activities/dressup/MandapDecoration.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "bench/SdlPeer.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScrollView.h"

namespace bench {
namespace {

struct DecorationCase {
    const char* name;
    std::function<engine::Scene*()> create;
    std::vector<int> revealing;  // the categories whose change is a reveal
};

// Slides the strip so the thumbnail is in the middle of the screen and taps it there.
void tapCategory(GameSession& session, DesignCycler* scene, int c) {
    engine::ScrollView* strip = scene->getStrip();
    engine::Button* button = scene->getCategoryButton(c);
    const engine::Vec2 centre(button->size().width * 0.5f, button->size().height * 0.5f);
    const float worldPerUnit = strip->toWorld({1, 0}).x - strip->toWorld({0, 0}).x;
    const float range = strip->scrolledSize().width - strip->size().width;
    engine::Vec2 inner = strip->scrolledPosition();
    inner.x = std::clamp(inner.x + (320.f - button->toWorld(centre).x) / worldPerUnit, -range, 0.f);
    strip->setScrolledPosition(inner);
    const engine::Vec2 at = button->toWorld(centre);
    session.touch(0, at);
    session.stepFrames(1);
    session.touch(2, at);
}

void revealFrame(benchmark::State& state, ScreenCase screen, const DecorationCase& scene, bool full) {
    const std::string name =
        std::string("frame, ") + scene.name + " reveal " + sizeName(screen) + (full ? ", full redraw" : "");
    // A session of its own: the scene replaces whatever an earlier figure left running.
    GameSession::end();
    GameSession& session = GameSession::at(screen.width, screen.height);
    if (!session.reach(GameSession::Stage::Level)) {
        state.SkipWithError(session.error().c_str());
        recordSkipped(name, session.error());
        return;
    }
    engine::SceneManager* manager = engine::SceneManager::instance();
    manager->replaceScene(scene.create());
    session.stepFrames(100);  // past the strip's opening glide
    DesignCycler* layer = nullptr;
    if (engine::Scene* running = manager->runningScene()) {
        for (engine::Node* child : running->getChildren()) {
            if (!layer) layer = dynamic_cast<DesignCycler*>(child);
        }
    }
    if (!layer) {
        const std::string why = std::string("the ") + scene.name + " did not start";
        state.SkipWithError(why.c_str());
        recordSkipped(name, why);
        return;
    }
    const FullRedraws redraws(full);
    std::unique_ptr<PeerFrames> peer = full ? peerFor(name, screen.width, screen.height) : nullptr;
    std::vector<double> ms;
    size_t next = 0;
    for (auto _ : state) {
        const int c = scene.revealing[next++ % scene.revealing.size()];
        tapCategory(session, layer, c);
        session.stepFrames(8);
        ms.push_back(session.timedFrame());
        state.SetIterationTime(ms.back() / 1000.0);
        // The rest of the reveal and the input pause.
        session.stepFrames(40);
    }
    if (peer) {
        // The peer's frames at the same point of each reveal.
        bool first = true;
        peer->sampleApart(ms.size(), [&] {
            if (!first) session.stepFrames(40);
            first = false;
            tapCategory(session, layer, scene.revealing[next++ % scene.revealing.size()]);
            session.stepFrames(9);
        });
    }
    Figure& f = record(name, ms, sizeName(screen));
    f.budget = Budget{screen.frameBudgetMs};
    f.maxTail = 2.0;
    // Each category reveals other items, so a partial frame's cost varies with what it shows.
    if (!full) f.tailOf = name + ", full redraw";
    f.note = "placeholder art";
    if (peer) peer->finish(f);
}

}  // namespace

void registerDecoration() {
    static const DecorationCase kCases[] = {
        {"card", [] { return CardWriting::createScene(); }, {1, 2, 3, 4, 5, 6, 7}},
        {"mandap", [] { return MandapDecoration::createScene(); }, {1, 2, 3, 4, 5, 7}},
    };
    for (const ScreenCase& screen : kScreens) {
        for (const DecorationCase& scene : kCases) {
            for (const bool full : {false, true}) {
                add(std::string("frame, ") + scene.name + " reveal " + sizeName(screen) +
                        (full ? ", full redraw" : ""),
                    100,
                    [screen, &scene, full](benchmark::State& s) { revealFrame(s, screen, scene, full); });
            }
        }
    }
}

}  // namespace bench
