/*
 * Runs the game in an SDL window, either for a player or as a script's playback. The constructor
 * opens the window and then the engine, launch starts the application, and each stepFrame handles
 * events, advances the game, uploads the picture and waits out the frame. Mouse positions are
 * converted from window to frame pixels and offered to the dialogs, then the ads, then the game. A
 * failed start leaves its reason in error_, which also tells the destructor whether there is an
 * engine to stop. Overlays are painted on a copy, so the game's framebuffer stays untouched.
 */
#include "platform/desktop/DesktopHost.h"

#include "platform/common/EngineSetup.h"
#include "platform/common/ShotFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "platform/common/SceneName.h"
#include "platform/common/TraceWiring.h"
#include "platform/desktop/DebugOverlayPaint.h"
#include "platform/desktop/SdlAudio.h"

namespace host {
namespace fs = std::filesystem;

namespace {

// A scripted run's expectations read what played from the trace, so the window plays the sound and a
// recorder notes it, as the headless host does.
class TracedAudioBackend final : public engine::AudioBackend {
public:
    // The speaker may be null, in which case only the recorder hears the calls. The observer holds
    // the trace by reference, so the trace must outlive this backend.
    TracedAudioBackend(std::unique_ptr<engine::AudioBackend> speaker, Trace& trace)
        : speaker_(std::move(speaker)) {
        recorder_.setObserver([&trace](const engine::AudioRecord& record) { trace.audio(record); });
    }
    void playMusic(const std::string& path, const std::string& name, bool loop) override {
        recorder_.playMusic(path, name, loop);
        if (speaker_) speaker_->playMusic(path, name, loop);
    }
    void stopMusic() override {
        both([](engine::AudioBackend& b) { b.stopMusic(); });
    }
    void pauseMusic() override {
        both([](engine::AudioBackend& b) { b.pauseMusic(); });
    }
    void resumeMusic() override {
        both([](engine::AudioBackend& b) { b.resumeMusic(); });
    }
    void setMusicVolume(float v) override {
        both([v](engine::AudioBackend& b) { b.setMusicVolume(v); });
    }
    // The real output answers when there is one; without it the recorder does, so a silent run
    // still gets an answer.
    bool isMusicPlaying() const override {
        return speaker_ ? speaker_->isMusicPlaying() : recorder_.isMusicPlaying();
    }
    void playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float pitch,
                    float pan, float gain) override {
        both([&](engine::AudioBackend& b) { b.playEffect(id, path, name, loop, pitch, pan, gain); });
    }
    void stopEffect(unsigned id) override {
        both([id](engine::AudioBackend& b) { b.stopEffect(id); });
    }
    void stopAllEffects() override {
        both([](engine::AudioBackend& b) { b.stopAllEffects(); });
    }
    void pauseAllEffects() override {
        both([](engine::AudioBackend& b) { b.pauseAllEffects(); });
    }
    void resumeAllEffects() override {
        both([](engine::AudioBackend& b) { b.resumeAllEffects(); });
    }
    void setEffectsVolume(float v) override {
        both([v](engine::AudioBackend& b) { b.setEffectsVolume(v); });
    }
    void shutdown() override {
        both([](engine::AudioBackend& b) { b.shutdown(); });
    }

private:
    // The recorder goes first, and the callable runs up to twice, so it must not consume what it
    // captured.
    template <typename F>
    void both(F&& f) {
        f(recorder_);
        if (speaker_) f(*speaker_);
    }
    std::unique_ptr<engine::AudioBackend> speaker_;
    engine::RecordingAudioBackend recorder_;
};

// Mixes the monotonic clock with the wall clock, so two launches are very unlikely to get the same
// seed. Used only when the configuration gives none.
uint64_t timeSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// SDL starts the opener detached and cannot tell whether it exists, so the host looks for it first.
bool hasBrowserOpener() {
    // An unset PATH falls back to two usual directories, while one that is set but empty leaves
    // nothing to search.
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin" the passes cover 0 to 8 and 9 to 13. The last search finds no colon, min
    // turns that into the length 13, and start becomes 14, which ends the loop.
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / "xdg-open";
        std::error_code ec;
        // Empty entries are skipped. With the error code, a directory that cannot be read counts
        // as no match instead of throwing.
        if (end > start && fs::is_regular_file(candidate, ec)) return true;
        start = end + 1;
    }
    return false;
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

// A relative XDG_DATA_HOME is ignored. With HOME=/home/player the result is
// /home/player/.local/share/zumbara; without HOME the path is relative to the working directory.
std::string defaultDataDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return (fs::path(data) / "zumbara").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "zumbara").string();
}

// Nothing is thrown: the first step that fails sets error_ and the later ones are skipped. Callers
// have to look at the error before using the host.
DesktopHost::DesktopHost(DesktopConfig config) : config_(std::move(config)), share_(config_.picturesDir) {
    if (config_.screenWidth < 1 || config_.screenHeight < 1) {
        error_ = "the screen needs a size of at least 1 x 1 pixels";
        return;
    }
    // The trace opens first, so a path that cannot be written fails before a window appears.
    if (config_.scripted && !config_.tracePath.empty() && !trace_.openFile(config_.tracePath, &error_))
        return;
    speed_ = std::clamp(config_.speed, kMinSpeed, kMaxSpeed);
    overlay_.setShown(config_.overlay);
    overlay_.setLabelsAlways(config_.labels);
    openWindow();
    if (!error_.empty()) return;
    setUpEngine();
}

void DesktopHost::openWindow() {
    // SDL reads this hint when a texture is created, so it has to be set before the frame's
    // texture is made. The value "1" asks for linear filtering when the frame is scaled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The first click on a window that has no focus yet is a touch as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Asks the X11 window manager not to switch its compositor off for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return;
    }
    // From here on the destructor must shut the subsystems down again, even if a later step fails.
    sdlVideo_ = true;
    SDL_Rect usable{0, 0, 0, 0};
    int maxWidth = 0, maxHeight = 0;
    // When the bounds cannot be read, both limits go to windowSizeFor as 0.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Room for the window's decorations.
        maxWidth = usable.w - 32;
        maxHeight = usable.h - 64;
    }
    int width = 0, height = 0;
    windowSizeFor(config_.screenWidth, config_.screenHeight, maxWidth, maxHeight, width, height);
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return;
    }
    // No flags means SDL prefers an accelerated driver and is not asked to wait for the display,
    // so the timing is left to pace(). The software renderer is the fallback.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw into the window: ") + SDL_GetError();
        return;
    }
    plainFrameShown_ = false;
    // The texture has the game's fixed frame size, not the window's. Resizing the window therefore
    // needs no new texture; drawToWindow scales it.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 config_.screenWidth, config_.screenHeight);
    if (!texture_) {
        error_ = std::string("cannot make the frame's texture: ") + SDL_GetError();
        return;
    }
    textureWidth_ = config_.screenWidth;
    textureHeight_ = config_.screenHeight;
    // Without blending the frame's pixels replace the black behind them, whatever their alpha
    // says.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // Paints the window black, so it shows something defined while the engine and the game load.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

// Gathers the host's services into one install record, hands it to the engine, and then connects
// the observers, which differ between a script and a player.
void DesktopHost::setUpEngine() {
    engine::HostInstall install;
    install.resourceRoots = config_.resourceRoots;
    install.writableDir = config_.writableDir.empty() ? defaultDataDirectory() : config_.writableDir;
    install.viewName = config_.title;
    install.screenWidth = config_.screenWidth;
    install.screenHeight = config_.screenHeight;
    const bool scripted = config_.scripted;
    // Null in a player's run: the log sink and the address opener are given no trace then.
    Trace* trace = scripted ? &trace_ : nullptr;
    install.logSink = tracingLogSink(trace, config_.echoLog);
    // The seed is kept in seed_ as well, because a recording needs it to start its replay from the
    // same random numbers.
    install.seed = config_.seed ? *config_.seed : timeSeed();
    seed_ = *install.seed;
    std::unique_ptr<SdlAudioBackend> speaker = config_.sound ? SdlAudioBackend::open() : nullptr;
    // Borrowed before the move below gives the backend away. The host never deletes through this
    // pointer, and tearDownEngine clears it.
    audio_ = speaker.get();
    if (scripted) {
        install.audio = std::make_unique<TracedAudioBackend>(std::move(speaker), trace_);
    } else {
        install.audio = std::move(speaker);
    }
    // True needs both an opener on the PATH and SDL's consent. Otherwise the address goes to the
    // log, where the player can still copy it.
    install.urlOpener = tracingUrlOpener(trace, [](const std::string& url) {
        if (hasBrowserOpener() && SDL_OpenURL(url.c_str()) == 0) return true;
        engine::log("No web browser could be started; the page is %s", url.c_str());
        return false;
    });
    // The engine gets plain pointers to members of this host, so it must be stopped before they
    // are destroyed.
    install.dialogs = &dialogs_;
    install.share = &share_;
    install.ads = &ads_;
    // Whatever came before goes first, so the game starts as in a fresh process.
    startEngine(std::move(install));

    if (scripted) {
        traceCrossings(trace_, dialogs_, ads_);
        // An empty path means that the picture was not saved, and the trace receives that as
        // false.
        share_.setObserver([this](const std::string& fileName, const std::string& saved) {
            trace_.share(fileName, !saved.empty());
        });
    } else {
        // The player closes full-screen ads; they never close by themselves.
        ads_.setPresentSeconds(0);
        // Recording belongs to a player's run only. The dismissed observer catches every way a
        // dialog closes, by a click as well as by the back key.
        if (!config_.recordPath.empty()) {
            recorder_ = std::make_unique<ScriptRecorder>();
            dialogs_.setDismissedObserver([this](const DialogInfo&, int, DialogAnswer answer) {
                recorder_->dialogAnswered(frame_, answer);
            });
        }
    }
    adOverlay_.setPlayerControlled(!scripted);
}

// The engine stops first, while the window and the services it was given still exist. After a
// failed start that step is skipped, and only what was created is freed: texture, renderer,
// window, then the subsystems.
DesktopHost::~DesktopHost() {
    if (sdlVideo_ && error_.empty()) tearDownEngine();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void DesktopHost::tearDownEngine() {
    stopTracingCrossings(ads_);
    stopEngine();
    // The engine owned the backend, so the borrowed pointer must not be used after the stop.
    audio_ = nullptr;
}

// The host keeps a plain pointer to the application for the background and foreground calls, so
// the application must live as long as events are handled.
bool DesktopHost::launch(engine::AppDelegate& app) {
    if (!ok()) return false;
    app_ = &app;
    app.initGLContextAttrs();
    if (config_.scripted) trace_.app("launch");
    const bool launched = app.onLaunch();
    if (!launched) engine::log("DesktopHost: the application did not launch");
    noteSceneChange();
    // The clocks start after onLaunch, so loading time counts neither towards the first frame's
    // length nor towards the exit limit.
    lastTick_ = startTick_ = SDL_GetPerformanceCounter();
    return launched;
}

void DesktopHost::noteSceneChange() {
    if (!config_.scripted) return;
    trace_.sceneShown(currentSceneName());
}

void DesktopHost::run() {
    while (stepFrame()) {
    }
}

// The limit is real time, not game time, and is checked after each frame. Even 0 seconds therefore
// runs stepFrame once, and a slow frame may overrun the limit.
void DesktopHost::runFor(double seconds) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (stepFrame()) {
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds) break;
    }
}

// Plays at most one frame and returns false once the game has ended, the window was closed or the
// time is up. While paused, a script stays in the loop below, whereas a player's call returns true
// without stepping the game.
bool DesktopHost::stepFrame() {
    if (!ok() || ended_) return false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        pumpEvents();
        // Checked inside the loop, so the limit also ends a paused run. Zero or less means no
        // limit.
        if (config_.exitAfter > 0 &&
            static_cast<double>(SDL_GetPerformanceCounter() - startTick_) / frequency >= config_.exitAfter)
            quit_ = true;
        if (quit_) return false;
        if (!paused_ || stepOnce_) break;
        // Paused: the window stays live (overlay, keys); a script waits here for its frame, the player's loop
        // comes back at once.
        present();
        // Moves the clock along during a pause, so the first frame after it does not count the
        // pause as elapsed time.
        lastTick_ = SDL_GetPerformanceCounter();
        if (!config_.scripted) return true;
        if (config_.paced) SDL_Delay(static_cast<Uint32>(kFrameSeconds * 1000.0));
    }
    // Uses up the single step asked for while paused; the next call waits again.
    stepOnce_ = false;
    double dt = kFrameSeconds;
    if (!config_.scripted && config_.paced && !recorder_) {
        // The player's clock is the wall clock, but a stall (a dragged window) is not replayed at once.
        const uint64_t now = SDL_GetPerformanceCounter();
        // After a stall of 3 seconds the game moves on by 0.1 s only. The lower bound keeps time
        // from running backwards.
        dt = std::clamp(static_cast<double>(now - lastTick_) / frequency, 0.0, 0.1);
        lastTick_ = now;
    }
    // A script's frames (and a recording's) stay 1/60 s each whatever the rate: it changes their pace.
    if (config_.scripted || recorder_ || speed_ == 1.0) {
        stepEngine(dt);
    } else {
        // The clock at another rate, in frames of at most 1/60 s so that no action leaps.
        const double total = dt * speed_;
        // At speed 2 a frame of 1/60 s becomes two steps of 1/60 s, and one of 0.1 s becomes
        // twelve. At speed 0.5 it is a single step of 1/120 s. Subtracting 1e-6 keeps a rounding
        // error just above 12 from making a thirteenth step.
        const int steps = std::max(1, static_cast<int>(std::ceil(total / kFrameSeconds - 1e-6)));
        for (int i = 0; i < steps && !ended_; ++i) stepEngine(total / steps);
    }
    if (!fastForward_) present();
    // The files are checked on every thirtieth frame only, about twice a second at normal pace,
    // which keeps the cost of watching low.
    if (config_.watch && !fastForward_ && frame_ % 30 == 0 && watch_.changed()) reloadArt();
    pace();
    return !ended_;
}

// The frame number and time advance before the game does, so whatever is traced during the step
// carries this frame's stamp.
void DesktopHost::stepEngine(double dt) {
    ++frame_;
    time_ += dt;
    trace_.setTime(frame_, time_);
    // The ads keep their own time while a full-screen ad pauses the game.
    ads_.advance(dt);
    adOverlay_.update();
    engine::SceneManager* manager = engine::SceneManager::instance();
    // Times the game's step alone. The ads' work above and the presenting are left out, and
    // present() passes the figure to the debug overlay.
    const uint64_t start = SDL_GetPerformanceCounter();
    manager->step(static_cast<float>(dt));
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    lastStepMs_ = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / frequency;
    noteSceneChange();
    if (manager->isEnded()) {
        ended_ = true;
        if (config_.scripted) trace_.app("end");
    }
}

// Waits for the rest of the frame. The wait is cut to whole milliseconds, so a frame may start a
// fraction early. Unpaced and fast-forwarded runs never wait.
void DesktopHost::pace() {
    if (!config_.paced || fastForward_) return;
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (config_.scripted || recorder_) {
        // A script (or a recording of one) keeps a steady 60 frames a second whatever each frame cost.
        const double frameSeconds = kFrameSeconds / speed_;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) / frequency;
        if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
        lastTick_ = SDL_GetPerformanceCounter();
        return;
    }
    // lastTick_ still holds the moment stepFrame read the clock and is left alone here, so the
    // next frame's length includes this wait. The speed plays no part, as stepFrame has already
    // scaled the time.
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) / frequency;
    if (elapsed < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000.0));
}

void DesktopHost::pumpEvents() {
    if (!sdlVideo_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void DesktopHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            // Repaints from the texture, which still holds the last picture, so an uncovered
            // window is restored without stepping the game.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) drawToWindow();
            // A script decides when the game goes to the background.
            if (config_.scripted) return;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) enterBackground();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) enterForeground();
            return;
        default:
            break;
    }
    // The studio's keys work while a script plays too: they change what is shown and when, not the run.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && studioKey(event.key.keysym.sym)) return;
    if (config_.scripted) return;  // the player watches a script; input would change the run
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            mouseDown(event.button);
            break;
        case SDL_MOUSEMOTION:
            mouseMove(event.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            mouseUp(event.button);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key, event.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

// Where the frame sits in the renderer's output, in output pixels. If the size cannot be read, the
// result is a default FrameFit.
FrameFit DesktopHost::currentFit() const {
    int outWidth = 0, outHeight = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight) != 0) return {};
    return fitFrame(config_.screenWidth, config_.screenHeight, outWidth, outHeight);
}

// Returns whether the position lies on the picture. On the bars beside it the point is still
// filled in, which lets a drag go on there.
bool DesktopHost::windowToFrame(int x, int y, engine::Vec2& frame) const {
    int windowWidth = 0, windowHeight = 0, outWidth = 0, outHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight) != 0) return false;
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    // Mouse events come in window units, which a high-density display packs into more output pixels.
    const float outX = static_cast<float>(x) * static_cast<float>(outWidth) / static_cast<float>(windowWidth);
    // With a window 800 units high and an output of 1600 pixels, y = 100 becomes 200.
    const float outY =
        static_cast<float>(y) * static_cast<float>(outHeight) / static_cast<float>(windowHeight);
    const FrameFit fit = fitFrame(config_.screenWidth, config_.screenHeight, outWidth, outHeight);
    frame = outputToFrame(fit, config_.screenWidth, config_.screenHeight, outX, outY);
    return fit.contains(outX, outY);
}

// Reflects the point through the centre of the frame: in a 400 x 800 frame, (100, 200) becomes
// (300, 600). Two touches placed this way act like a pinch or a turn around the middle.
engine::Vec2 DesktopHost::mirrored(const engine::Vec2& point) const {
    return {static_cast<float>(config_.screenWidth) - point.x,
            static_cast<float>(config_.screenHeight) - point.y};
}

// Starts a touch. Only the left button counts, and only one mouse touch can be down. Whatever is
// drawn above the game gets the click first, and a click taken there never sets touchDown_, so its
// moves and release are ignored too.
void DesktopHost::mouseDown(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT || touchDown_) return;
    engine::Vec2 point;
    if (!windowToFrame(button.x, button.y, point)) return;  // on the bars beside the frame
    const float x = point.x, y = point.y;
    // True for any click while a dialog is open, hit or miss, so nothing beneath a dialog reacts.
    if (dialogs_.click(x, y, config_.screenWidth, config_.screenHeight)) return;
    // Read before the click, so that comparing it with the state afterwards shows whether this
    // very click closed the ad.
    const bool presenting = ads_.isPresenting();
    if (adOverlay_.click(x, y, config_.screenWidth, config_.screenHeight)) {
        if (recorder_ && presenting && !ads_.isPresenting()) recorder_->adClosed(frame_);
        return;
    }
    engine::ScreenView* view = engine::SceneManager::instance()->getView();
    if (!view) return;
    touchDown_ = true;
    lastTouch_ = point;
    // Aimed before the game hears the touch, in the scene the touch lands in.
    if (recorder_) recorder_->touchDown(frame_, point);
    overlay_.touchDown(kMouseTouchId, point);
    view->handleTouchBegin(kMouseTouchId, x, y);
    // The modifier keys are read only at the press. Letting go of them during the drag does not
    // lift the second touch.
    if (config_.mirrorFinger && (SDL_GetModState() & (KMOD_SHIFT | KMOD_CTRL))) {
        mirrorDown_ = true;
        const engine::Vec2 twin = mirrored(point);
        view->handleTouchBegin(kMirrorTouchId, twin.x, twin.y);
    }
}

void DesktopHost::mouseMove(const SDL_MouseMotionEvent& motion) {
    if (!touchDown_) return;
    engine::Vec2 point;
    // The result is not checked: a touch that began on the picture goes on when the mouse leaves
    // it.
    windowToFrame(motion.x, motion.y, point);
    engine::ScreenView* view = engine::SceneManager::instance()->getView();
    if (!view) return;
    lastTouch_ = point;
    if (recorder_) recorder_->touchMove(frame_, point);
    overlay_.touchMove(kMouseTouchId, point);
    view->handleTouchMove(kMouseTouchId, point.x, point.y);
    if (mirrorDown_) {
        const engine::Vec2 twin = mirrored(point);
        view->handleTouchMove(kMirrorTouchId, twin.x, twin.y);
    }
}

void DesktopHost::mouseUp(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT || !touchDown_) return;
    engine::Vec2 point;
    windowToFrame(button.x, button.y, point);
    // Cleared before the view is looked up, so a release without a view cannot leave the touch
    // down and block the next press.
    touchDown_ = false;
    engine::ScreenView* view = engine::SceneManager::instance()->getView();
    if (!view) return;
    if (recorder_) recorder_->touchUp(frame_, point);
    overlay_.touchUp(kMouseTouchId, point);
    view->handleTouchEnd(kMouseTouchId, point.x, point.y);
    if (mirrorDown_) {
        mirrorDown_ = false;
        const engine::Vec2 twin = mirrored(point);
        view->handleTouchEnd(kMirrorTouchId, twin.x, twin.y);
    }
}

// Ends the touch as cancelled rather than released. No mouse event comes with it, so it uses the
// last position seen.
void DesktopHost::cancelTouches() {
    if (!touchDown_) return;
    touchDown_ = false;
    engine::ScreenView* view = engine::SceneManager::instance()->getView();
    if (!view) return;
    if (recorder_) recorder_->touchCancel(frame_, lastTouch_);
    view->handleTouchCancel(kMouseTouchId, lastTouch_.x, lastTouch_.y);
    if (mirrorDown_) {
        const engine::Vec2 twin = mirrored(lastTouch_);
        view->handleTouchCancel(kMirrorTouchId, twin.x, twin.y);
    }
    mirrorDown_ = false;
}

// Back goes to the topmost thing that can take it: a dialog, then a full-screen ad, then the game.
// Key repeats are dropped, so a held key counts once.
void DesktopHost::key(const SDL_KeyboardEvent& key, bool pressed) {
    if (key.repeat) return;
    engine::InputDispatcher* dispatcher = engine::SceneManager::instance()->getInputDispatcher();
    if (isBackKey(key.keysym.sym)) {
        if (pressed) {
            // The host's overlays answer the back key before the game does.
            if (dialogs_.cancel()) return;
            if (adOverlay_.closeFullScreen()) {
                if (recorder_) recorder_->adClosed(frame_);
                return;
            }
            // Remembers that the game saw the press. When Escape closed a dialog instead, this
            // stays unset and the release is dropped, so one key stroke cannot close a dialog and
            // also act in the game.
            backDown_ = true;
            dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, true);
        } else if (backDown_) {
            backDown_ = false;
            // The game acts on the release; a script's back is a press and a release at once.
            if (recorder_) recorder_->backKey(frame_);
            dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, false);
        }
        return;
    }
    // Space is passed on for both press and release. Any other key ends here unused.
    if (key.keysym.sym == SDLK_SPACE) dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Space, pressed);
}

// Repeated focus losses count once, so the application gets its background and foreground calls in
// turn. The touch is cancelled first, so the game is not suspended with a finger still down.
void DesktopHost::enterBackground() {
    if (background_) return;
    background_ = true;
    cancelTouches();
    if (recorder_) recorder_->background(frame_);
    if (config_.scripted) trace_.app("background");
    if (app_) app_->onBackground();
}

// Does nothing unless enterBackground came before it, such as when the window gains focus for the
// first time.
void DesktopHost::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (recorder_) recorder_->foreground(frame_);
    if (config_.scripted) trace_.app("foreground");
    if (app_) app_->onForeground();
}

// Brings the texture up to date and shows it. While the picture is the plain game, only the
// changed boxes are uploaded; with any overlay on it, the whole composed copy is.
void DesktopHost::present() {
    const uint64_t start = SDL_GetPerformanceCounter();
    const engine::Renderer* renderer = engine::SceneManager::instance()->getRenderer();
    const engine::Texture* framebuffer = renderer ? renderer->getFramebuffer() : nullptr;
    // Without a framebuffer that matches the texture nothing can be uploaded, so the last picture
    // is shown again.
    if (!framebuffer || !texture_ || framebuffer->pixelWidth() != textureWidth_ ||
        framebuffer->pixelHeight() != textureHeight_) {
        drawToWindow();
        return;
    }
    // Only the cairo renderer is asked for its damage. Any other one gives an empty list and has
    // its whole frame uploaded.
    const auto* cairo = dynamic_cast<const engine::CairoRenderer*>(renderer);
    static const std::vector<engine::PixelBox> kNoDamage;
    // Told before drawsAnything is asked, so the overlay decides with this frame's figures. The
    // present time passed is that of an earlier frame, as this one is not finished.
    overlay_.frameDone(cairo ? cairo->getFrameDamage() : kNoDamage, {lastStepMs_, lastPresentMs_});
    const uint32_t* pixels = framebuffer->data();
    if (!dialogs_.isOpen() && !adOverlay_.isVisible() && !overlay_.drawsAnything()) {
        // Only what the frame redrew goes to the window; a frame that changed nothing is not presented.
        if (cairo && plainFrameShown_) {
            const std::vector<engine::PixelBox>& damage = cairo->getFrameDamage();
            if (damage.empty()) return;
            for (const engine::PixelBox& box : damage) {
                // The box's end is exclusive: x from 10 to 30 and y from 20 to 50 give a rectangle
                // 20 wide and 30 high. Its first pixel in a frame 400 wide is 20 * 400 + 10 =
                // 8010.
                const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
                SDL_UpdateTexture(texture_, &rect,
                                  pixels + static_cast<size_t>(box.y0) * textureWidth_ + box.x0,
                                  framebuffer->getStride());
            }
        } else {
            // After an overlay the texture holds pixels that no damage list mentions, so the frame
            // is replaced as a whole.
            SDL_UpdateTexture(texture_, nullptr, pixels, framebuffer->getStride());
        }
        plainFrameShown_ = true;
    } else {
        // Makes the next plain frame upload everything, which wipes the overlay off the texture.
        plainFrameShown_ = false;
        composeOverlays(pixels);
        // The copy's rows are packed without gaps, at four bytes a pixel.
        SDL_UpdateTexture(texture_, nullptr, staging_.data(), textureWidth_ * 4);
    }
    hasFrame_ = true;
    drawToWindow();
    lastPresentMs_ = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                     static_cast<double>(SDL_GetPerformanceFrequency());
}

bool DesktopHost::composeOverlays(const uint32_t* pixels) {
    // The overlays go onto a copy: the game's own frame stays as the game drew it.
    staging_.assign(pixels, pixels + static_cast<size_t>(textureWidth_) * textureHeight_);
    // The canvas draws straight into staging_, so the vector must not be resized while the canvas
    // is in use.
    PixelCanvas canvas(reinterpret_cast<unsigned char*>(staging_.data()), textureWidth_, textureHeight_);
    // Painted from the bottom up: ads, dialogs, then the debug overlay. Dialogs lie over ads here
    // just as they get clicks before them in mouseDown.
    adOverlay_.draw(canvas.get(), textureWidth_, textureHeight_);
    dialogs_.draw(canvas.get(), textureWidth_, textureHeight_);
    drawDebugOverlay(canvas.get(), overlay_, paused_, speed_, textureWidth_, textureHeight_);
    return true;
}

// Redraws the whole window each time, because the back buffer's content is not defined after a
// present. Until the first upload it shows plain black.
void DesktopHost::drawToWindow() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (hasFrame_) {
        const FrameFit fit = currentFit();
        const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

// Reads the picture as the window shows it, scaled to the window and without the bars. The result
// is empty when there is no frame, no room for it, or the reading fails.
engine::PixelBuffer DesktopHost::captureWindow() {
    engine::PixelBuffer out;
    if (!renderer_ || !hasFrame_) return out;
    const FrameFit fit = currentFit();
    if (fit.width <= 0 || fit.height <= 0) return out;
    // The back buffer is read before it is presented, while it surely holds this frame.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    out.width = fit.width;
    out.height = fit.height;
    out.argb.assign(static_cast<size_t>(fit.width) * fit.height, 0);
    if (SDL_RenderReadPixels(renderer_, &target, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), fit.width * 4) !=
        0) {
        engine::log("DesktopHost: cannot read the window back (%s)", SDL_GetError());
        return {};
    }
    SDL_RenderPresent(renderer_);
    // The window has no alpha of its own: what shows is opaque.
    for (uint32_t& pixel : out.argb) pixel |= 0xFF000000u;
    return out;
}

// Composes the picture anew at the game's frame size, overlays included, so the result does not
// depend on the window's size. It overwrites staging_, which present() fills afresh whenever it
// needs it.
engine::PixelBuffer DesktopHost::captureShown() {
    engine::PixelBuffer out;
    const engine::Renderer* renderer = engine::SceneManager::instance()->getRenderer();
    const engine::Texture* framebuffer = renderer ? renderer->getFramebuffer() : nullptr;
    if (!hasFrame_ || !framebuffer || framebuffer->pixelWidth() != textureWidth_ ||
        framebuffer->pixelHeight() != textureHeight_)
        return out;
    composeOverlays(framebuffer->data());
    out.width = textureWidth_;
    out.height = textureHeight_;
    // A copy, so forcing the alpha below leaves the staging buffer as it was.
    out.argb = staging_;
    // The window has no alpha of its own: what shows is opaque.
    for (uint32_t& pixel : out.argb) pixel |= 0xFF000000u;
    return out;
}

bool DesktopHost::saveWindowShot(const std::string& path, std::string* error) {
    const engine::PixelBuffer pixels = captureShown();
    if (pixels.empty()) {
        if (error) *error = "the window shows no frame yet";
        return false;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent and needs no folder. The error code is not looked at here: if
    // the folder is missing, the save below fails and reports it.
    if (!parent.empty()) fs::create_directories(parent, ec);
    return engine::savePixelsAsPng(pixels, path, error);
}

// Without a recorder there is nothing to write, which counts as success. The header carries the
// screen size and the seed, as the recorded positions and the game's random choices depend on
// them.
bool DesktopHost::saveRecording(std::string* error) const {
    if (!recorder_) return true;
    ScriptRecorder::Header header;
    header.screenWidth = config_.screenWidth;
    header.screenHeight = config_.screenHeight;
    header.seed = seed_;
    header.adsClosedByPlayer = true;
    return recorder_->save(config_.recordPath, header, error);
}

// Without a configured folder the picture goes to the game's own data folder.
bool DesktopHost::takeScreenshot(const std::string& fileName, std::string* error) {
    const std::string dir =
        config_.shotsDir.empty() ? engine::Files::instance()->dataFolder() : config_.shotsDir;
    return saveShot(trace_, fileName, (fs::path(dir) / fileName).string(), error);
}

}  // namespace host

namespace host {

// True means the key is used up and does not reach the game. N is used up even when nothing is
// paused, where it has no effect.
bool DesktopHost::studioKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_p:
            togglePause();
            return true;
        case SDLK_n:
            if (paused_) stepOnce();
            return true;
        case SDLK_LEFTBRACKET:
        case SDLK_RIGHTBRACKET:
            changeSpeed(key == SDLK_RIGHTBRACKET);
            return true;
        case SDLK_F1:
            overlay_.toggle();
            // The texture may still hold the overlay's drawing, so the next plain frame must
            // replace all of it.
            plainFrameShown_ = false;
            return true;
        case SDLK_F5:
            reloadArt();
            return true;
        case SDLK_F12:
            saveKeyShot();
            return true;
        default:
            return false;
    }
}

// Shows touches that did not come from the mouse in the debug overlay. Any phase other than down
// or move ends the touch's path, a cancel included.
void DesktopHost::touchSent(TouchPhase phase, int id, const engine::Vec2& view) {
    if (phase == TouchPhase::Down) {
        overlay_.touchDown(id, view);
    } else if (phase == TouchPhase::Move) {
        overlay_.touchMove(id, view);
    } else {
        overlay_.touchUp(id, view);
    }
}

void DesktopHost::togglePause() {
    paused_ = !paused_;
    engine::log("studio: %s", paused_ ? "paused (N steps one frame, P goes on)" : "going on");
}

void DesktopHost::changeSpeed(bool faster) {
    // Doubling and halving are exact in binary, so going from 1 to 0.5 and back gives precisely
    // 1.0, the value stepFrame compares with.
    speed_ = std::clamp(faster ? speed_ * 2 : speed_ / 2, kMinSpeed, kMaxSpeed);
    engine::log("studio: the clock runs at %gx", speed_);
}

ReloadCount DesktopHost::reloadArt() {
    // Sounds are dropped as well as pictures. The pointer is null when the run has no sound
    // output.
    if (audio_) audio_->forgetSounds();
    return reloadSceneArt();
}

// Saves the engine's captured frame and returns its path, or an empty string when there is no
// frame or the file cannot be written. Either failure is logged, since a key press has no caller
// to tell.
std::string DesktopHost::saveKeyShot() {
    const engine::PixelBuffer pixels = engine::captureFrame();
    if (pixels.empty()) {
        engine::log("studio: no frame to save yet");
        return "";
    }
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The stamp is exact to the second only, so the running number keeps two shots within one
    // second apart.
    const std::string path = (fs::path(config_.keyShotsDir) /
                              ("zumbara-" + std::string(stamp) + "-" + std::to_string(++keyShots_) + ".png"))
                                 .string();
    std::error_code ec;
    fs::create_directories(config_.keyShotsDir, ec);
    std::string error;
    if (!engine::savePixelsAsPng(pixels, path, &error)) {
        engine::log("studio: cannot save the frame as %s: %s", path.c_str(), error.c_str());
        return "";
    }
    engine::log("studio: the frame (%d x %d) is in %s", pixels.width, pixels.height, path.c_str());
    return path;
}

void DesktopHost::setFastForward(bool on) {
    fastForward_ = on;
    engine::SceneManager::instance()->setDrawEveryFrame(!on);
    // The damage of the frames that were skipped never reached the texture, so the first one shown
    // must be uploaded whole.
    if (!on) plainFrameShown_ = false;
}

// Turns a scripted run into a player's run in mid-game. Fast forward ends first so that drawing
// resumes; clearing the scripted flag then lets input through and puts stepFrame on the wall
// clock.
void DesktopHost::handOver() {
    setFastForward(false);
    config_.scripted = false;
    // The player closes full-screen ads from now on, and the clock is the wall clock.
    ads_.setPresentSeconds(0);
    adOverlay_.setPlayerControlled(true);
    // --exit-after counts from here: the way there is not the player's time.
    lastTick_ = startTick_ = SDL_GetPerformanceCounter();
    // Shows where the script left the game at once, before the first frame that the player
    // controls.
    present();
}

}  // namespace host
