// The bride dress-up's frame with both panels out (the category list in, one item list showing), at two
// screen sizes, on the headless host with the placeholder art.
#include <memory>
#include <string>
#include <vector>

#include "activities/dressup/Dressup.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "bench/SdlPeer.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "state/GameState.h"

namespace bench {
namespace {

// A session of its own: the bride replaces the level screen behind the session's back, so nobody else may
// go on with it afterwards.
void brideFrame(benchmark::State& state, ScreenCase screen, bool full) {
    const std::string partial = "frame, bride dress-up, both panels out " + sizeName(screen);
    const std::string name = partial + (full ? ", full redraw" : "");
    GameSession::end();
    GameSession& session = GameSession::at(screen.width, screen.height);
    if (!session.reach(GameSession::Stage::Level)) {
        state.SkipWithError(session.error().c_str());
        recordSkipped(name, session.error());
        GameSession::end();
        return;
    }
    setUDint("levelNum9", 1);
    WhichLevel = 9;
    engine::SceneManager::instance()->replaceScene(GirlDressup::createScene());
    // The main panel's entry takes 2.3 s; then the lipstick list, the longest, slides in and scrolls up.
    session.stepFrames(150);
    GirlDressup* bride = runningLayer<GirlDressup>();
    if (!bride) {
        state.SkipWithError("the bride dress-up did not start");
        recordSkipped(name, "the bride dress-up did not start");
        GameSession::end();
        return;
    }
    bride->touchEvent(3);
    session.stepFrames(90);

    // The SDL2 peer redraws every frame whole, so only the full redraw is held against it; the frames drawn
    // in part are held against the full redraw.
    const FullRedraws redraws(full);
    std::unique_ptr<PeerFrames> peer = full ? peerFor(name, screen.width, screen.height) : nullptr;
    std::vector<double> ms;
    for (auto _ : state) {
        ms.push_back(session.timedFrame());
        state.SetIterationTime(ms.back() / 1000.0);
    }
    if (peer) peer->sampleApart(ms.size(), [&session] { session.stepFrames(1); });
    Figure& f = record(name, ms, sizeName(screen));
    f.budget = Budget{screen.frameBudgetMs};
    f.maxTail = 2.0;
    if (!full) f.tailOf = partial + ", full redraw";
    if (peer) peer->finish(f);
    // Its pictures go back before the session ends.
    peer.reset();
    GameSession::end();
}

}  // namespace

void registerDressup() {
    for (const ScreenCase& screen : kScreens) {
        for (const bool full : {true, false}) {
            add("frame, bride dress-up, both panels out " + sizeName(screen) + (full ? ", full redraw" : ""),
                300, [screen, full](benchmark::State& s) { brideFrame(s, screen, full); });
        }
    }
}

}  // namespace bench
