#include "engine/ProcessState.h"

#include <utility>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/PngWriter.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/render/cairo/CairoRenderer.h"

namespace engine {
namespace {

// Never deleted: at exit the objects that must finish are finished by the guard below, and the rest stays
// reachable, so nothing is torn down in an order that reaches into something already gone.
ProcessState*& current() {
    static ProcessState* state = new ProcessState();
    return state;
}

// At exit: the PNG worker finishes what it was given, the parts go, then the application (the game's shuts
// the audio down), then the audio.
struct ExitGuard {
    ~ExitGuard() {
        ProcessState& s = *current();
        s.pngWriter.reset();
        while (!s.parts.empty()) s.parts.pop_back();
        s.ownedApp.reset();
        s.audio.reset();
    }
};

std::mutex& partsMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

ProcessState::ProcessState() : renderTextureResults(std::make_shared<RenderTextureSaveResults>()) {}

ProcessState::~ProcessState() = default;

ProcessState& processState() {
    static ExitGuard guard;
    return *current();
}

void resetProcessState() {
    ProcessState& s = processState();
    if (s.pngWriter) s.pngWriter->waitIdle();
    {
        // Their render textures go while the scene manager they unregister from still exists.
        auto saves = std::move(s.renderTextureSaves);
        s.renderTextureSaves.clear();
    }
    SceneManager::reset();
    for (auto it = s.parts.rbegin(); it != s.parts.rend(); ++it) (*it)->reset();
    Audio::destroyInstance();
    SettingsStore::destroyInstance();
    s.releasePool.clear();

    auto* fresh = new ProcessState();
    fresh->app = s.app;
    fresh->ownedApp = std::move(s.ownedApp);
    fresh->parts = std::move(s.parts);
    ProcessState* old = std::exchange(current(), fresh);
    // A scene manager made again while the parts were reset goes in order as well.
    if (old->sceneManager) {
        std::swap(current(), old);
        SceneManager::reset();
        std::swap(current(), old);
    }
    delete old;
}

void installHost(HostInstall install) {
    resetProcessState();
    Files* files = Files::instance();
    files->setResourceRoots(std::move(install.resourceRoots));
    if (!install.writableDir.empty()) files->setWritablePath(install.writableDir);

    SceneManager* manager = SceneManager::instance();
    const Size frame{static_cast<float>(install.screenWidth), static_cast<float>(install.screenHeight)};
    manager->setView(ScreenView::createWithSize(install.viewName, frame));
    if (!install.renderer)
        install.renderer = std::make_unique<CairoRenderer>(install.screenWidth, install.screenHeight);
    manager->setRenderer(std::move(install.renderer));
    manager->setFrameInterval(install.frameSeconds);

    ProcessState& s = processState();
    s.logSink = std::move(install.logSink);
    if (install.seed) seedRandom(*install.seed);
    if (install.audio) Audio::instance()->setBackend(std::move(install.audio));
    s.urlOpener = std::move(install.urlOpener);
    s.host = HostServices{install.dialogs, install.share, install.ads};
}

namespace detail {

ProcessPart& addProcessPart(std::unique_ptr<ProcessPart> part) {
    std::lock_guard<std::mutex> lock(partsMutex());
    ProcessState& s = processState();
    s.parts.push_back(std::move(part));
    return *s.parts.back();
}

}  // namespace detail

}  // namespace engine
