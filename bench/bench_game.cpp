// The game's own figures, measured on the headless host with the placeholder art: the frame time of the
// loading, main, level and Spa scenes at two screen sizes, a cover refresh of the Spa, creating SpaView with
// its textures cold and warm, and captureScene on a 1080 x 1920 screen.
#include <memory>
#include <vector>

#include "activities/spa/SpaView.h"
#include "bench/BenchWorld.h"
#include "bench/Registry.h"
#include "bench/SdlPeer.h"
#include "engine/PngWriter.h"
#include "engine/RefCounted.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "platform/headless/HeadlessHost.h"
#include "screens/LoadingScreen.h"
#include "services/Snapshot.h"

namespace bench {
namespace {

using Stage = GameSession::Stage;

struct SceneCase {
    Stage stage;
    const char* name;
};
constexpr SceneCase kScenes[] = {{Stage::Loading, "loading"},
                                 {Stage::Main, "main"},
                                 {Stage::Level, "level"},
                                 {Stage::Spa, "Spa mask step"}};

// The session at the stage, or a skipped figure saying why not.
GameSession* sessionAt(benchmark::State& state, const ScreenCase& screen, Stage stage,
                       const std::string& figure) {
    GameSession& session = GameSession::at(screen.width, screen.height);
    if (session.reach(stage)) return &session;
    state.SkipWithError(session.error().c_str());
    recordSkipped(figure, session.error());
    return nullptr;
}

// The scene's frames as the game draws them (only what changed), and each redrawn whole, which is what the
// SDL2 peer is held against (it redraws every frame whole).
void sceneFrame(benchmark::State& state, ScreenCase screen, SceneCase scene, bool full) {
    const std::string name =
        std::string("frame, ") + scene.name + " " + sizeName(screen) + (full ? ", full redraw" : "");
    // The loading screen hands over after 6 s, so each of its figures starts from a fresh launch, and only
    // its own frames count.
    const bool loading = scene.stage == Stage::Loading;
    if (loading) GameSession::end();
    GameSession* session = sessionAt(state, screen, scene.stage, name);
    if (!session) return;
    const FullRedraws redraws(full);
    std::unique_ptr<PeerFrames> peer = full ? peerFor(name, screen.width, screen.height) : nullptr;
    std::vector<double> ms;
    size_t otherScene = 0;
    for (auto _ : state) {
        const double frame = session->timedFrame();
        state.SetIterationTime(frame / 1000.0);
        if (loading && !runningLayer<LoadingScreen>()) {
            ++otherScene;
            continue;
        }
        ms.push_back(frame);
    }
    if (peer && loading) {
        // The peer's frames from a fresh launch too.
        GameSession::end();
        session = sessionAt(state, screen, scene.stage, name);
        if (!session) return;
        const FullRedraws again(full);
        peer->sampleApart(ms.size(), [session] { session->stepFrames(1); });
    } else if (peer) {
        peer->sampleApart(ms.size(), [session] { session->stepFrames(1); });
    }
    Figure& f = record(name, ms, sizeName(screen));
    f.budget = Budget{screen.frameBudgetMs};
    f.maxTail = 2.0;
    if (!full) f.tailOf = name + ", full redraw";
    if (loading) f.note = std::to_string(otherScene) + " frames after the handover left out";
    if (peer) peer->finish(f);
    if (loading) GameSession::end();
}

// The Spa's brush carried by a finger, a move and a frame at a time, as a phone delivers them: over fresh
// cover (the cover being erased, below the drops so the step never ends) or back over cleared ground (a
// tool carried over a still scene), or a frame in which nothing changes at all (the clock stands still).
enum class Carry { Erasing, OverCleared, Still };

void carriedFrame(benchmark::State& state, ScreenCase screen, Carry carry) {
    const char* what = carry == Carry::Erasing       ? "Spa mask step, the cover erased"
                       : carry == Carry::OverCleared ? "tool carried over a still scene"
                                                     : "nothing changing";
    const std::string name = std::string("frame, ") + what + " " + sizeName(screen);
    GameSession* session = sessionAt(state, screen, Stage::Spa, name);
    if (!session) return;
    std::vector<double> ms;
    int step = 0;
    const auto fingerAt = [carry](int k) {
        if (carry == Carry::OverCleared) {
            // Back and forth with the brush's tip below the cover, where there is nothing left to erase.
            const int along = k % 150, back = along < 75 ? along : 150 - along;
            return engine::Vec2(200.f + 3.f * static_cast<float>(back), 250.f);
        }
        // Short strokes over fresh cover, a little lower each time.
        const int row = k / 40, along = k % 40;
        return engine::Vec2(300.f + 2.f * static_cast<float>(along), 548.f - 6.f * static_cast<float>(row));
    };
    if (carry == Carry::OverCleared) {
        for (int k = 0; k < 150; ++k) {
            session->touch(1, fingerAt(k));
            session->stepFrames(1);
        }
    }
    engine::SceneManager* manager = engine::SceneManager::instance();
    for (auto _ : state) {
        if (carry == Carry::Still) {
            const Clock::time_point start = Clock::now();
            manager->drawScene();
            ms.push_back(msSince(start));
        } else {
            // The move and the frame, once each (the order of a sum's operands is not fixed).
            const Clock::time_point start = Clock::now();
            session->touch(1, fingerAt(step++));
            session->timedFrame();
            ms.push_back(msSince(start));
        }
        state.SetIterationTime(ms.back() / 1000.0);
    }
    Figure& f = record(name, ms, sizeName(screen));
    f.budget = Budget{screen.frameBudgetMs};
    f.maxTail = 2.0;
    // Frames of the Spa drawn in part, held against the Spa redrawn whole like the scene figures.
    f.tailOf = "frame, Spa mask step " + sizeName(screen) + ", full redraw";
    if (screen.width == 1080) {
        f.relativeTo = floorName(sizeName(screen));
        f.relativeFactor = carry == Carry::Erasing ? 6.0 : carry == Carry::OverCleared ? 3.0 : 0.5;
    }
    f.note = carry == Carry::Still ? "the frame drawn again with the clock standing still"
                                   : "the finger's move and the frame it draws";
}

// VisitMethod(1): the background, the character layer and the mask drawn into the cover.
void coverRefresh(benchmark::State& state, ScreenCase screen) {
    const std::string name = "cover refresh (Spa VisitMethod)";
    GameSession* session = sessionAt(state, screen, Stage::Spa, name);
    if (!session) return;
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        session->spa()->VisitMethod(1);
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    record(name, ms, "640x1136").budget = Budget{1.5};
}

// SpaView::createScene as the router calls it; cold starts from an emptied texture cache.
void createSpaView(benchmark::State& state, ScreenCase screen, bool cold) {
    const std::string name = std::string("create SpaView, textures ") + (cold ? "cold" : "warm");
    GameSession* session = sessionAt(state, screen, Stage::Spa, name);
    if (!session) return;
    engine::TextureCache* cache = engine::SceneManager::instance()->getTextureCache();
    // Warm means every picture the scene names is already in the cache.
    engine::RefPtr<engine::Scene> warmUp = SpaView::createScene();
    warmUp.reset();
    std::vector<double> ms;
    for (auto _ : state) {
        if (cold) cache->removeAllTextures();
        const Clock::time_point start = Clock::now();
        engine::RefPtr<engine::Scene> scene = SpaView::createScene();
        ms.push_back(msSince(start));
        state.SetIterationTime(ms.back() / 1000.0);
        benchmark::DoNotOptimize(scene.get());
        scene.reset();
        engine::ReleasePool::instance().clear();
    }
    Figure& f = record(name, ms, "640x1136");
    f.budget = Budget{cold ? 250.0 : 20.0};
    if (cold) f.note = "placeholder art";
}

// captureScene in the frame it runs in (against a plain frame just before it), the frame after it (where
// pictures dropped from the cache would be decoded again), and the time until the PNG is on disk. The frame
// follows at once here; a real one would come up to 16 ms later.
void snapshot(benchmark::State& state, ScreenCase screen) {
    const std::string added = "captureScene, added to its frame " + sizeName(screen);
    const std::string after = "captureScene, next frame added " + sizeName(screen);
    const std::string png = "captureScene, until the PNG exists " + sizeName(screen);
    GameSession* session = sessionAt(state, screen, Stage::Spa, added);
    if (!session) {
        recordSkipped(after, "the Spa did not start");
        recordSkipped(png, "the Spa did not start");
        return;
    }
    SpaView* spa = session->spa();
    std::vector<double> extra, extraAfter, untilFile;
    for (auto _ : state) {
        const double plain = session->timedFrame();
        // The snapshot is taken in a frame's touch handling: that frame against a plain one.
        const Clock::time_point start = Clock::now();
        captureScene(spa, {spa->getHomeSprite(), spa->getNextSprite()}, "Zumbara.png");
        session->stepFrames(1);
        const double frame = msSince(start);
        engine::PngWriter::instance().waitIdle();
        untilFile.push_back(msSince(start));
        extra.push_back(frame - plain);
        state.SetIterationTime(frame / 1000.0);
        extraAfter.push_back(session->timedFrame() - plain);
        // Hands the finished save back and lets the reloaded pictures settle.
        session->stepFrames(2);
    }
    record(added, extra, sizeName(screen)).budget = Budget{4.0};
    record(after, extraAfter, sizeName(screen)).budget = Budget{4.0};
    record(png, untilFile, sizeName(screen)).budget = Budget{250.0};
}

}  // namespace

void registerGame() {
    for (const ScreenCase& screen : kScreens) {
        for (const SceneCase& scene : kScenes) {
            add(std::string("frame, ") + scene.name + " " + sizeName(screen), 300,
                [screen, scene](benchmark::State& s) { sceneFrame(s, screen, scene, false); });
            add(std::string("frame, ") + scene.name + " " + sizeName(screen) + ", full redraw", 300,
                [screen, scene](benchmark::State& s) { sceneFrame(s, screen, scene, true); });
        }
        for (const Carry carry : {Carry::Still, Carry::OverCleared, Carry::Erasing}) {
            add(std::string("frame, carried ") + std::to_string(static_cast<int>(carry)) + " " +
                    sizeName(screen),
                300, [screen, carry](benchmark::State& s) { carriedFrame(s, screen, carry); });
        }
        if (screen.width == 640) {
            add("cover refresh (Spa VisitMethod)", 100,
                [screen](benchmark::State& s) { coverRefresh(s, screen); });
            add("create SpaView, textures warm", 20,
                [screen](benchmark::State& s) { createSpaView(s, screen, false); });
            add("create SpaView, textures cold", 10,
                [screen](benchmark::State& s) { createSpaView(s, screen, true); });
        } else {
            add("captureScene " + sizeName(screen), 20,
                [screen](benchmark::State& s) { snapshot(s, screen); });
        }
    }
}

}  // namespace bench
