#include "platform/headless/HeadlessHost.h"

#include "platform/common/EngineSetup.h"
#include "platform/common/ShotFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/Screenshot.h"
#include "engine/SettingsStore.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "platform/common/SceneName.h"
#include "platform/common/TraceWiring.h"

namespace host {

// Nothing to share with headless: the trace records that the game asked.
class HeadlessHost::TraceShareHost final : public engine::ShareHost {
public:
    explicit TraceShareHost(Trace& trace) : trace_(trace) {}
    // Answers true because there is nobody to refuse: the game goes on as after a successful
    // share.
    bool shareImage(const std::string& fileName) override {
        trace_.share(fileName, true);
        return true;
    }

private:
    Trace& trace_;
};

// The trace file is opened first so that it is ready when the engine starts logging. Problems are
// kept in error_, not thrown; an unusable screen size is replaced by 640 x 1136, so the engine
// still starts and the destructor has a complete host to take down.
HeadlessHost::HeadlessHost(HeadlessConfig config)
    : config_(std::move(config)), share_(std::make_unique<TraceShareHost>(trace_)) {
    if (!config_.tracePath.empty()) trace_.openFile(config_.tracePath, &error_, config_.appendTrace);
    if (config_.screenWidth < 1 || config_.screenHeight < 1) {
        error_ = "the screen needs a size of at least 1 x 1 pixels";
        config_.screenWidth = 640;
        config_.screenHeight = 1136;
    }
    setUpEngine();
}

// Gathers the settings and services and starts the engine with them. Dialogs, ads and sharing are
// passed as pointers to members of this host, so the engine must be stopped before they go, which
// the destructor does.
void HeadlessHost::setUpEngine() {
    engine::HostInstall install;
    install.resourceRoots = config_.resourceRoots;
    install.writableDir = config_.writableDir;
    install.screenWidth = config_.screenWidth;
    install.screenHeight = config_.screenHeight;
    install.logSink = tracingLogSink(&trace_, config_.echoLog);
    install.seed = config_.seed;
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The plain pointer is taken before ownership moves to the engine; it is used later to attach
    // and detach the observer.
    audio_ = backend.get();
    install.audio = std::move(backend);
    install.urlOpener = tracingUrlOpener(&trace_);
    install.dialogs = &dialogs_;
    install.share = share_.get();
    install.ads = &ads_;
    // Whatever an earlier run left behind goes first, so this run starts as a fresh process would.
    startEngine(std::move(install));

    // Set after the backend took the current volumes: those are the engine's defaults, not the game's doing.
    audio_->setObserver([this](const engine::AudioRecord& record) {
        // The record is traced first and dropped after, so a long run without keepRecords does not
        // pile up audio records.
        trace_.audio(record);
        if (!config_.keepRecords) audio_->clearRecords();
    });
    trace_.setKeepsEntries(config_.keepRecords);
    traceCrossings(trace_, dialogs_, ads_);
    engine::SceneManager::instance()->setDrawEveryFrame(config_.drawEveryFrame);
}

// The observer and the crossings come off before stopEngine, while the audio backend still exists;
// the other way round, the shutdown would be traced as the game's doing.
HeadlessHost::~HeadlessHost() {
    // Tearing the engine down is the host's doing, not the game's: it stays out of the trace.
    if (audio_) audio_->setObserver({});
    stopTracingCrossings(ads_);
    stopEngine();
}

// The application is borrowed, not owned, and must outlive its use here. The scene is noted right
// away, so the trace has the first one before any frame runs.
bool HeadlessHost::launch(engine::AppDelegate& app) {
    app_ = &app;
    app.initGLContextAttrs();
    trace_.app("launch");
    const bool launched = app.onLaunch();
    if (!launched) engine::log("HeadlessHost: the application did not launch");
    noteSceneChange();
    return launched;
}

void HeadlessHost::noteSceneChange() {
    trace_.sceneShown(currentSceneName());
}

// Advances one frame and returns false from the frame in which the game ends. Later calls then do
// nothing, so the end is traced once and time stands still.
bool HeadlessHost::stepFrame() {
    if (ended_) return false;
    ++frame_;
    // The trace clock is set before ads and engine move, so whatever they report carries this
    // frame's number and time.
    trace_.setTime(frame_, time());
    // The ad network's time runs even while the game pauses the engine for a full-screen ad.
    ads_.advance(kFrameSeconds);
    engine::SceneManager* manager = engine::SceneManager::instance();
    manager->step(static_cast<float>(kFrameSeconds));
    noteSceneChange();
    if (manager->isEnded()) {
        ended_ = true;
        trace_.app("end");
    }
    return !ended_;
}

// Stops early when the game ends; a count of zero or less runs nothing.
void HeadlessHost::runFrames(int count) {
    for (int i = 0; i < count && stepFrame(); ++i) {
    }
}

std::string HeadlessHost::shotPath(const std::string& fileName) const {
    const std::string dir =
        config_.shotsDir.empty() ? engine::Files::instance()->dataFolder() : config_.shotsDir;
    // An absolute fileName replaces the folder, as joining paths does in the standard library.
    return (std::filesystem::path(dir) / fileName).string();
}

bool HeadlessHost::takeScreenshot(const std::string& fileName, std::string* error) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    // When frames are not drawn as they pass, the current state is drawn here on demand; no frame
    // is stepped, so game time stays put.
    if (!manager->isDrawEveryFrame()) manager->drawFrameNow();
    return saveShot(trace_, fileName, shotPath(fileName), error);
}

// Before launch there is no application to tell, so the event goes only to the trace;
// enterForeground works the same way.
void HeadlessHost::enterBackground() {
    trace_.app("background");
    if (app_) app_->onBackground();
}

void HeadlessHost::enterForeground() {
    trace_.app("foreground");
    if (app_) app_->onForeground();
}

}  // namespace host
