#pragma once
// The desktop window host: an SDL2 window showing the game's frame (the chosen screen size) scaled to fit the
// window, letterboxed; the left mouse button is one finger, reported in the frame's view pixels; Escape,
// Backspace and the platform's back key are the back key; losing and regaining focus send the game to the
// background and back; SDL2_mixer plays the sounds. Dialogs and advertisements are the host's own overlays,
// drawn onto the copy of the frame that goes to the window, so the game's pictures never contain them.
//
// Interactive, the player drives it and run() loops until the window closes. Scripted (--play), a script
// drives it through HostControl exactly as it drives the headless host, in real time, and the player only
// watches. One host at a time: it owns the engine's process-wide state while it lives.
//
// The studio's keys work in both (docs/studio.md): F1 the debug overlay, P pause, N one frame, [ and ] the
// clock's rate, F5 the running scene's art read again, F12 the game's frame saved at the screen's size.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Screenshot.h"
#include "platform/common/ArtReload.h"
#include "platform/common/CommandLine.h"
#include "platform/common/DebugOverlay.h"
#include "platform/common/EngineSetup.h"
#include "platform/common/FrameFit.h"
#include "platform/common/HostControl.h"
#include "platform/common/Recorder.h"
#include "platform/common/SimAdNetwork.h"
#include "platform/common/Trace.h"
#include "platform/desktop/AdOverlay.h"
#include "platform/desktop/DesktopDialogs.h"
#include "platform/desktop/DesktopShare.h"

namespace engine {
class AppDelegate;
}

namespace host {

class SdlAudioBackend;

struct DesktopConfig {
    // The game's frame in pixels, as a phone of that screen would have it.
    int screenWidth = 640;
    int screenHeight = 1136;
    // Empty: a different seed every run.
    std::optional<uint64_t> seed;
    // Lookup order: the real resources first, then generated placeholders.
    std::vector<std::string> resourceRoots;
    // Empty: the per-user folder (defaultDataDirectory()).
    std::string writableDir;
    // Where shares go (a "Zumbara" folder inside); empty: the user's pictures folder.
    std::string picturesDir;
    // Where script screenshots go; empty: the writable directory.
    std::string shotsDir;
    // A script drives the host (input, dialogs, ads, background) and its trace is kept.
    bool scripted = false;
    // Written as a scripted run goes; empty keeps the trace in memory only.
    std::string tracePath;
    // Holding Shift or Ctrl adds a second finger (id 2) mirrored about the frame's centre.
    bool mirrorFinger = false;
    bool sound = true;
    // Real-time frames; off, frames run as fast as they are drawn (tests).
    bool paced = true;
    bool echoLog = true;
    std::string title = "Zumbara";
    // The player's touches, back key, dialog answers and closed ads are written there as a script when the
    // host goes (saveRecording); frames are then 1/60 s each, as a script's are.
    std::string recordPath;
    // The studio's tools: the debug overlay from the start, the pictures' names always, the game clock's
    // rate, reloading the scene's art when its files change.
    bool overlay = false;
    bool labels = false;
    double speed = 1.0;
    bool watch = false;
    // Where F12 writes the game's frame.
    std::string keyShotsDir = kDefaultShotsDir;
    // The window closes after that many seconds of wall-clock time (0: never), scripted or not.
    double exitAfter = 0;
};

// $XDG_DATA_HOME/zumbara, else ~/.local/share/zumbara.
std::string defaultDataDirectory();

class DesktopHost final : public HostControl {
public:
    // Touch ids of the mouse finger and of its mirror.
    static constexpr int kMouseTouchId = 1;
    static constexpr int kMirrorTouchId = 2;

    explicit DesktopHost(DesktopConfig config);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // False when the window could not be opened (or the trace file could not be written); error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Asks the application for its context attributes and launches it. The application must outlive the host.
    bool launch(engine::AppDelegate& app);
    // Frames until the window is closed or the game ends.
    void run();
    // Frames until the window closes, the game ends or the time is up.
    void runFor(double seconds);
    void requestQuit() { quit_ = true; }
    bool isQuitRequested() const { return quit_; }

    bool stepFrame() override;
    bool stopRequested() const override { return quit_ || ended_; }
    void touchSent(TouchPhase phase, int id, const engine::Vec2& view) override;
    double frameInterval() const override { return kFrameSeconds; }
    // The game's own frame (without the host's overlays), as the headless host saves it.
    bool takeScreenshot(const std::string& fileName, std::string* error) override;
    std::vector<DialogInfo> openDialogs() const override { return dialogs_.openDialogs(); }
    bool answerDialog(DialogAnswer answer, std::string* error) override {
        return dialogs_.answer(answer, error);
    }
    void enterBackground() override;
    void enterForeground() override;
    SimAdNetwork& ads() override { return ads_; }
    Trace& trace() override { return trace_; }

    // Handles the waiting window events; stepFrame does it first in every frame.
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    // Draws the last frame, with the overlays, into the window.
    void present();
    // What the window shows of the frame now (overlays included), at the window's scale.
    engine::PixelBuffer captureWindow();
    // The same picture at the game's screen size: the frame with the host's overlays drawn over it.
    engine::PixelBuffer captureShown();
    bool saveWindowShot(const std::string& path, std::string* error = nullptr);
    // Writes what --record noted so far; false with the reason. True without a recording.
    bool saveRecording(std::string* error = nullptr) const;
    const ScriptRecorder* recorder() const { return recorder_.get(); }

    // The studio's keys, callable by tests: P, N, [ and ], F1, F5, F12.
    void togglePause();
    bool isPaused() const { return paused_; }
    // One engine frame while paused.
    void stepOnce() { stepOnce_ = true; }
    // Halves or doubles the clock's rate, within 0.25x to 8x.
    void changeSpeed(bool faster);
    double speed() const { return speed_; }
    DebugOverlay& debugOverlay() { return overlay_; }
    ReloadCount reloadArt();
    // The game's frame at the screen's size into the F12 folder; the path, or empty (logged).
    std::string saveKeyShot();
    // Plays frames as fast as they run, drawing none, until handOver: the player then takes the game over
    // from the script that brought it there (--level, --moment).
    void setFastForward(bool on);
    void handOver();

    FrameFit currentFit() const;
    int frameWidth() const { return config_.screenWidth; }
    int frameHeight() const { return config_.screenHeight; }
    bool isInBackground() const { return background_; }
    unsigned frame() const { return frame_; }

    SDL_Window* window() const { return window_; }
    DesktopDialogHost& dialogs() { return dialogs_; }
    AdOverlay& adOverlay() { return adOverlay_; }
    DesktopShareHost& share() { return share_; }
    // Null when the game runs silent.
    SdlAudioBackend* audio() const { return audio_; }
    const DesktopConfig& config() const { return config_; }

private:
    void openWindow();
    void setUpEngine();
    void tearDownEngine();
    void noteSceneChange();
    void pace();
    // A point of the window (SDL's window coordinates) in frame pixels; false outside the frame.
    bool windowToFrame(int x, int y, engine::Vec2& frame) const;
    void mouseDown(const SDL_MouseButtonEvent& button);
    void mouseMove(const SDL_MouseMotionEvent& motion);
    void mouseUp(const SDL_MouseButtonEvent& button);
    void cancelTouches();
    void key(const SDL_KeyboardEvent& key, bool pressed);
    engine::Vec2 mirrored(const engine::Vec2& point) const;
    void drawToWindow();
    bool studioKey(SDL_Keycode key);
    void stepEngine(double dt);
    // The frame with the overlays into staging_; false when no overlay draws.
    bool composeOverlays(const uint32_t* pixels);

    DesktopConfig config_;
    std::string error_;
    Trace trace_;
    DesktopDialogHost dialogs_;
    SimAdNetwork ads_;
    AdOverlay adOverlay_{ads_};
    DesktopShareHost share_;
    SdlAudioBackend* audio_ = nullptr;  // owned by engine::Audio
    engine::AppDelegate* app_ = nullptr;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::vector<uint32_t> staging_;  // the frame copy the overlays draw on
    bool hasFrame_ = false;
    // The window's picture is the game's last frame without overlays, so a frame's damage alone updates it.
    bool plainFrameShown_ = false;
    bool sdlVideo_ = false;

    bool touchDown_ = false;
    bool mirrorDown_ = false;
    engine::Vec2 lastTouch_;
    bool backDown_ = false;
    bool background_ = false;
    bool quit_ = false;
    bool ended_ = false;
    unsigned frame_ = 0;
    double time_ = 0.0;
    uint64_t lastTick_ = 0;
    uint64_t seed_ = 0;
    std::unique_ptr<ScriptRecorder> recorder_;

    DebugOverlay overlay_;
    bool paused_ = false;
    bool stepOnce_ = false;
    double speed_ = 1.0;
    bool fastForward_ = false;
    ArtWatch watch_;
    uint64_t startTick_ = 0;
    int keyShots_ = 0;
    double lastStepMs_ = 0, lastPresentMs_ = 0;
};

}  // namespace host
