#pragma once
// The headless host: the engine on a fixed clock of 1/60 s per frame, a window of any size that exists only
// as the cairo frame buffer, silent recording audio, the scripted dialog host and the simulated ad network,
// and a trace of everything the game does. One host at a time: it owns the engine's process-wide state while
// it lives and leaves it reset when it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/EngineSetup.h"
#include "platform/common/HostControl.h"
#include "platform/common/ScriptedDialogHost.h"
#include "platform/common/SimAdNetwork.h"
#include "platform/common/Trace.h"

namespace engine {
class AppDelegate;
class RecordingAudioBackend;
}  // namespace engine

namespace host {

struct HeadlessConfig {
    int screenWidth = 640;
    int screenHeight = 1136;
    uint64_t seed = 1;
    // Lookup order: the real resources first, then generated placeholders.
    std::vector<std::string> resourceRoots;
    // Where the game stores its settings and pictures (a fresh folder per run keeps runs apart).
    std::string writableDir;
    // Where "shot" writes; created when missing. Empty: the writable directory.
    std::string shotsDir;
    // Written as the run goes; empty keeps the trace in memory only.
    std::string tracePath;
    // Off: the trace and the sounds played are kept in the trace file only, not in memory (memory soaks).
    bool keepRecords = true;
    // Also print the engine log on standard error.
    bool echoLog = false;
    // Add to the trace file instead of replacing it (the run goes on after a restart).
    bool appendTrace = false;
    // Off: a frame is drawn only when a screenshot needs it (the game's logic never reads the frame).
    bool drawEveryFrame = true;
};

class HeadlessHost final : public HostControl {
public:
    explicit HeadlessHost(HeadlessConfig config);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // False when the set-up failed (the trace file could not be opened); error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Asks the application for its context attributes and launches it. The application must outlive the host.
    bool launch(engine::AppDelegate& app);

    bool stepFrame() override;
    void runFrames(int count);
    double frameInterval() const override { return kFrameSeconds; }
    bool takeScreenshot(const std::string& fileName, std::string* error) override;
    std::vector<DialogInfo> openDialogs() const override { return dialogs_.openDialogs(); }
    bool answerDialog(DialogAnswer answer, std::string* error) override {
        return dialogs_.answer(answer, error);
    }
    void enterBackground() override;
    void enterForeground() override;
    SimAdNetwork& ads() override { return ads_; }
    Trace& trace() override { return trace_; }

    ScriptedDialogHost& dialogs() { return dialogs_; }
    engine::RecordingAudioBackend* audio() const { return audio_; }
    unsigned frame() const { return frame_; }
    double time() const { return frame_ * kFrameSeconds; }
    const HeadlessConfig& config() const { return config_; }
    // The path a screenshot of that name is written to.
    std::string shotPath(const std::string& fileName) const;

private:
    class TraceShareHost;
    void setUpEngine();
    void noteSceneChange();

    HeadlessConfig config_;
    std::string error_;
    Trace trace_;
    ScriptedDialogHost dialogs_;
    SimAdNetwork ads_;
    std::unique_ptr<TraceShareHost> share_;
    engine::RecordingAudioBackend* audio_ = nullptr;  // owned by engine::Audio
    engine::AppDelegate* app_ = nullptr;
    unsigned frame_ = 0;
    bool ended_ = false;
};

}  // namespace host
