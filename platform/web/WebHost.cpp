/*
 * Runs the game in a browser page: it starts the engine, steps it from the page's animation frames
 * or through stepFrame(), and puts changed pixels on the canvas. Pixels go from the engine's
 * framebuffer into staging_, a full copy in the canvas's format, and pendingBoxes_ lists the parts
 * that present() still has to send. Banners are kept as ready pixels laid over each copied part,
 * while a dialog or full-screen ad makes present() send a whole composed frame. Touches are mapped
 * from page to frame coordinates and offered to these overlays before the game. A constructor that
 * fails leaves error_ set and the engine not started.
 */
#include "platform/web/WebHost.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/Screenshot.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "platform/common/EngineSetup.h"
#include "platform/common/SceneName.h"
#include "platform/common/ShotFile.h"
#include "platform/common/TraceWiring.h"
#include "platform/desktop/OverlayPaint.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebPage.h"

namespace host {
namespace fs = std::filesystem;

namespace {

// A frame whose damage is in more pieces than this goes to the canvas as one rectangle around them all.
constexpr size_t kMaxCanvasRects = 24;

// Shares a picture from the engine's data folder. The trace pointer is null outside test mode, and
// the trace itself belongs to the host.
class WebShareHost final : public engine::ShareHost {
public:
    explicit WebShareHost(Trace* trace) : trace_(trace) {}
    bool shareImage(const std::string& fileName) override {
        const std::string path = (fs::path(engine::Files::instance()->dataFolder()) / fileName).string();
        // The page gets the full path to read from but just the last part as the name to show:
        // "a/b.png" is offered as "b.png".
        const bool shared = zb_page_share(path.c_str(), fs::path(fileName).filename().string().c_str()) != 0;
        if (!shared) engine::log("This browser can neither share nor download %s", fileName.c_str());
        // The attempt is traced whether or not it worked, with its outcome.
        if (trace_) trace_->share(fileName, shared);
        return shared;
    }

private:
    Trace* trace_;
};

// What identifies one write of the store's file: a new write replaces the file, so the inode or the time
// changes even when the size does not.
std::string fileStamp(const std::string& path) {
    struct stat st {};
    // No path and no file yet both give an empty stamp, so the first write of the file also shows
    // as a change.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return "";
    return std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

}  // namespace

WebHost::WebHost(WebConfig config) : config_(std::move(config)) {
    if (config_.screenWidth < 1 || config_.screenHeight < 1) {
        error_ = "the screen needs a size of at least 1 x 1 pixels";
        return;
    }
    // A trace file that cannot be opened stops the constructor before the engine starts; the
    // reason is in error_.
    if (config_.test && !config_.tracePath.empty() && !trace_.openFile(config_.tracePath, &error_)) return;
    // One opaque black word for each screen pixel. The copying code indexes this buffer directly,
    // so its size must match the configured screen.
    staging_.assign(static_cast<size_t>(config_.screenWidth) * config_.screenHeight, 0xFF000000u);
    zb_page_canvas_size(config_.screenWidth, config_.screenHeight);
    setUpEngine();
}

void WebHost::setUpEngine() {
    engine::HostInstall install;
    install.resourceRoots = config_.resourceRoots;
    install.writableDir = config_.writableDir;
    install.viewName = "Zumbara";
    install.screenWidth = config_.screenWidth;
    install.screenHeight = config_.screenHeight;
    // Null outside test mode; the log, link and share helpers below all take this pointer.
    Trace* trace = config_.test ? &trace_ : nullptr;
    install.logSink = tracingLogSink(trace, true);
    // Without a given seed the page's clock supplies one, scaled up first so that part of its
    // fraction survives the cast to a whole number.
    install.seed =
        config_.seed ? *config_.seed : static_cast<uint64_t>(zb_page_now() * 1000.0) ^ 0x9E3779B97F4A7C15ull;
    auto audio = std::make_unique<WebAudioBackend>(config_.sound);
    // Taken before ownership moves into the install data, because the observer below is set
    // through it.
    WebAudioBackend* backend = audio.get();
    install.audio = std::move(audio);
    // When the browser opens no tab, the address goes to the log and the caller gets false.
    install.urlOpener = tracingUrlOpener(trace, [](const std::string& url) {
        if (zb_page_open_url(url.c_str()) != 0) return true;
        engine::log("The browser did not open a new tab; the page is %s", url.c_str());
        return false;
    });
    share_ = std::make_unique<WebShareHost>(trace);
    // The dialogs, share host and ads are handed over as plain pointers and stay owned by this
    // host.
    install.dialogs = &dialogs_;
    install.share = share_.get();
    install.ads = &ads_;
    startEngine(std::move(install));

    if (config_.test) {
        // Set after the backend took the engine's default volumes, which are not the game's doing.
        backend->recorder().setObserver([this](const engine::AudioRecord& record) { trace_.audio(record); });
        traceCrossings(trace_, dialogs_, ads_);
    } else {
        // The player closes full-screen ads; they never close by themselves.
        ads_.setPresentSeconds(0);
    }
    adOverlay_.setPlayerControlled(!config_.test);
    engine::SceneManager::instance()->setDrawEveryFrame(config_.drawEveryFrame);
    // Taken once the engine is running, so settingsMaybeWritten() reacts to later writes and not
    // to a file that was already there.
    settingsStamp_ = fileStamp(engine::SettingsStore::instance()->getFilePath());
}

WebHost::~WebHost() {
    // After a failed constructor the engine was not started, so there is nothing to stop.
    if (!error_.empty()) return;
    // The observer holds a pointer to this host, so it is removed before the engine stops; sounds
    // stopped on the way down then no longer call into it.
    if (auto* audio = dynamic_cast<WebAudioBackend*>(engine::Audio::instance()->getBackend()))
        audio->recorder().setObserver({});
    stopTracingCrossings(ads_);
    stopEngine();
    // Last, so that what stopping the engine wrote is carried to the browser's storage too.
    zb_page_sync_storage();
}

// The context attributes are set up before onLaunch(). The scene and any stored settings are noted
// even when the launch fails.
bool WebHost::launch(engine::AppDelegate& app) {
    if (!ok()) return false;
    app_ = &app;
    app.initGLContextAttrs();
    if (config_.test) trace_.app("launch");
    const bool launched = app.onLaunch();
    if (!launched) engine::log("WebHost: the application did not launch");
    noteSceneChange();
    settingsMaybeWritten();
    return launched;
}

void WebHost::noteSceneChange() {
    if (!config_.test) return;
    trace_.sceneShown(currentSceneName());
}

double WebHost::frameInterval() const {
    return kFrameSeconds;
}

void WebHost::animationFrame(double nowMs) {
    if (!ok()) return;
    // In test mode the page's frames move no time: the game steps through stepFrame() and this
    // call just shows the result.
    if (!config_.test && !background_ && !ended_) {
        // The player's clock is the page's, but a stall (a tab brought back) is not replayed at once.
        advance(lastMs_ < 0 ? kFrameSeconds : std::clamp((nowMs - lastMs_) / 1000.0, 0.0, 0.1));
    }
    lastMs_ = nowMs;
    present();
}

bool WebHost::stepFrame() {
    return advance(kFrameSeconds);
}

// One step of the game, by dt seconds. Returns false once the game has ended, and later calls then
// do nothing.
bool WebHost::advance(double dt) {
    if (!ok() || ended_) return false;
    ++frame_;
    time_ += dt;
    // The trace gets the new frame number and time before anything moves, so what happens in this
    // step is noted under it.
    trace_.setTime(frame_, time_);
    // The ads keep their own time while a full-screen ad pauses the game.
    ads_.advance(dt);
    adOverlay_.update();
    engine::SceneManager* manager = engine::SceneManager::instance();
    manager->step(static_cast<float>(dt));
    noteSceneChange();
    settingsMaybeWritten();
    if (manager->isDrawEveryFrame()) {
        const engine::Renderer* renderer = manager->getRenderer();
        const auto* cairo = dynamic_cast<const engine::CairoRenderer*>(renderer);
        const engine::Texture* framebuffer = renderer ? renderer->getFramebuffer() : nullptr;
        // Damage is gathered at each step, so several steps between two calls of present() add up.
        // While plainFrameShown_ is false the boxes are skipped, because present() will copy the
        // whole frame anyway.
        if (cairo && framebuffer && framebuffer->pixelWidth() == config_.screenWidth &&
            framebuffer->pixelHeight() == config_.screenHeight && plainFrameShown_) {
            for (const engine::PixelBox& box : cairo->getFrameDamage()) {
                copyDamage(box, framebuffer->data(), framebuffer->pixelWidth());
                pendingBoxes_.push_back(box);
            }
        }
    } else {
        // Nothing was drawn, so there is no damage to copy; present() draws once when it sees this
        // flag.
        undrawnFrames_ = true;
    }
    if (manager->isEnded()) {
        ended_ = true;
        if (config_.test) trace_.app("end");
    }
    return !ended_;
}

void WebHost::settingsMaybeWritten() {
    engine::SettingsStore* store = engine::SettingsStore::instanceIfAlive();
    if (!store) return;
    // Every write reaches the browser's storage by the end of its frame, as it reaches the disk elsewhere.
    const std::string stamp = fileStamp(store->getFilePath());
    // An unchanged stamp means no write since the last look, which spares the storage a sync on
    // each frame.
    if (stamp == settingsStamp_) return;
    settingsStamp_ = stamp;
    zb_page_sync_storage();
}

// The stride is in pixels, not bytes. The box is cut to the screen, so one that hangs over an edge
// copies its visible part and one wholly outside copies nothing.
void WebHost::copyToStaging(const engine::PixelBox& box, const uint32_t* pixels, int stride) {
    const int x0 = std::clamp(box.x0, 0, config_.screenWidth),
              x1 = std::clamp(box.x1, 0, config_.screenWidth);
    const int y0 = std::clamp(box.y0, 0, config_.screenHeight),
              y1 = std::clamp(box.y1, 0, config_.screenHeight);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* in = pixels + static_cast<size_t>(y) * stride;
        uint32_t* out = staging_.data() + static_cast<size_t>(y) * config_.screenWidth;
        for (int x = x0; x < x1; ++x) {
            // Premultiplied ARGB words to the canvas's RGBA bytes, opaque: the page has no alpha of its own.
            const uint32_t p = in[x];
            // Red and blue change places and alpha is forced full: 0xFF112233 becomes 0xFF332211,
            // which lies in memory as the bytes 11 22 33 FF.
            out[x] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

// Copies the game's pixels, then puts the banner back where the box crossed it. Without the second
// step, anything moving behind a banner would paint over it.
void WebHost::copyDamage(const engine::PixelBox& box, const uint32_t* pixels, int stride) {
    copyToStaging(box, pixels, stride);
    for (const engine::PixelBox& banner : bannerBoxes_) {
        // The overlap of the two boxes: damage in rows 0 to 99 and a banner from row 80 restores
        // rows 80 to 99.
        const int x0 = std::max(box.x0, banner.x0), x1 = std::min(box.x1, banner.x1);
        const int y0 = std::max(box.y0, banner.y0), y1 = std::min(box.y1, banner.y1);
        if (x0 >= x1 || y0 >= y1) continue;
        for (int y = y0; y < y1; ++y) {
            const size_t row = static_cast<size_t>(y) * config_.screenWidth;
            // Banner pixels have the same layout and format as staging_, so one offset serves
            // both. drawBanners() fills them whenever it leaves a box in the list.
            std::copy(bannerPixels_.begin() + static_cast<std::ptrdiff_t>(row + x0),
                      bannerPixels_.begin() + static_cast<std::ptrdiff_t>(row + x1),
                      staging_.begin() + static_cast<std::ptrdiff_t>(row + x0));
        }
    }
}

int WebHost::bannerState() const {
    // A full-screen ad counts as no banners. Otherwise bit 1 is the top one and bit 2 the bottom
    // one, so both together give 3.
    if (ads_.isPresenting()) return 0;
    return (ads_.isBannerVisible(kTopBannerPlacement) ? 1 : 0) |
           (ads_.isBannerVisible(kBottomBannerPlacement) ? 2 : 0);
}

void WebHost::drawBanners() {
    const int w = config_.screenWidth, h = config_.screenHeight;
    // Remembers the state these pixels are drawn for; present() calls again when bannerState()
    // differs from it.
    shownBanners_ = bannerState();
    bannerBoxes_.clear();
    bannerPixels_.clear();
    if (shownBanners_ == 0) return;
    // Banners are opaque strips: drawn once onto a clear copy, their boxes keep what the canvas shows there.
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    {
        PixelCanvas canvas(reinterpret_cast<unsigned char*>(argb.data()), w, h);
        adOverlay_.draw(canvas.get(), w, h);
    }
    bannerPixels_.assign(argb.size(), 0);
    for (const bool top : {true, false}) {
        if (!(shownBanners_ & (top ? 1 : 2))) continue;
        const OverlayRect r = adOverlay_.bannerRect(top, w, h);
        // Edges are rounded outward so that partly covered pixels belong to the box: a strip from
        // 10.4 to 59.2 takes rows 10 to 59.
        const engine::PixelBox box{std::clamp(static_cast<int>(std::floor(r.x)), 0, w),
                                   std::clamp(static_cast<int>(std::floor(r.y)), 0, h),
                                   std::clamp(static_cast<int>(std::ceil(r.x + r.width)), 0, w),
                                   std::clamp(static_cast<int>(std::ceil(r.y + r.height)), 0, h)};
        bannerBoxes_.push_back(box);
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                const uint32_t p = argb[i];
                // The same conversion as in copyToStaging(), done here once so that copyDamage()
                // can copy the words unchanged.
                bannerPixels_[i] =
                    0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            }
        }
    }
}

// Composes the whole frame with its banners afresh, giving what the canvas should hold when the
// piecewise copies are right. The result is empty while a dialog or full-screen ad is up, or
// without a framebuffer.
std::vector<uint32_t> WebHost::expectedCanvas() {
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    const engine::Renderer* renderer = manager ? manager->getRenderer() : nullptr;
    const engine::Texture* framebuffer = renderer ? renderer->getFramebuffer() : nullptr;
    if (!framebuffer || dialogs_.isOpen() || ads_.isPresenting()) return {};
    // copyDamage() writes into staging_, so its contents are set aside and put back; the real
    // canvas state is unchanged afterwards.
    const std::vector<uint32_t> shown = staging_;
    copyDamage({0, 0, config_.screenWidth, config_.screenHeight}, framebuffer->data(),
               framebuffer->pixelWidth());
    std::vector<uint32_t> expected = std::move(staging_);
    staging_ = shown;
    return expected;
}

void WebHost::present() {
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    const engine::Renderer* renderer = manager ? manager->getRenderer() : nullptr;
    const engine::Texture* framebuffer = renderer ? renderer->getFramebuffer() : nullptr;
    const int w = config_.screenWidth, h = config_.screenHeight;
    // The copies below assume a framebuffer of exactly the screen's size, so with any other
    // nothing is shown.
    if (!framebuffer || framebuffer->pixelWidth() != w || framebuffer->pixelHeight() != h) return;
    const engine::PixelBox whole{0, 0, w, h};
    if (undrawnFrames_) {
        // Frames were stepped without drawing: the page shows this one whole.
        undrawnFrames_ = false;
        manager->getRenderer()->forgetLastFrame();
        manager->drawFrameNow();
        // Makes the branch below copy the whole frame, since the skipped steps left no boxes.
        plainFrameShown_ = false;
    }
    if (!dialogs_.isOpen() && !ads_.isPresenting()) {
        // True for the first plain frame, after an overlay has closed and when a banner came or
        // went. The whole frame then replaces any boxes waiting, as it covers them.
        if (!plainFrameShown_ || bannerState() != shownBanners_) {
            drawBanners();
            copyDamage(whole, framebuffer->data(), w);
            pendingBoxes_.assign(1, whole);
            plainFrameShown_ = true;
        }
    } else {
        // Cleared for as long as an overlay is up, so that closing it brings the whole plain frame
        // back.
        plainFrameShown_ = false;
        // The overlays go onto a copy: the game's own frame stays as the game drew it.
        overlay_.assign(framebuffer->data(), framebuffer->data() + static_cast<size_t>(w) * h);
        {
            PixelCanvas canvas(reinterpret_cast<unsigned char*>(overlay_.data()), w, h);
            adOverlay_.draw(canvas.get(), w, h);
            // Drawn after the ads and so on top of them, which matches pointer() and backKey(),
            // where the dialogs are asked first.
            dialogs_.draw(canvas.get(), w, h);
        }
        copyToStaging(whole, overlay_.data(), w);
        pendingBoxes_.assign(1, whole);
    }
    if (pendingBoxes_.empty()) return;
    if (pendingBoxes_.size() > kMaxCanvasRects) {
        // The box around them all: (0,0)-(10,10) and (100,50)-(120,60) give (0,0)-(120,60). The
        // pixels in between may be sent as well, because staging_ is a full picture.
        engine::PixelBox around = pendingBoxes_.front();
        for (const engine::PixelBox& b : pendingBoxes_) {
            around = {std::min(around.x0, b.x0), std::min(around.y0, b.y0), std::max(around.x1, b.x1),
                      std::max(around.y1, b.y1)};
        }
        pendingBoxes_.assign(1, around);
    }
    for (const engine::PixelBox& b : pendingBoxes_) {
        if (b.empty()) continue;
        zb_page_put(staging_.data(), w, h, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        copiedPixels_ += static_cast<uint64_t>(b.x1 - b.x0) * static_cast<uint64_t>(b.y1 - b.y0);
    }
    pendingBoxes_.clear();
}

void WebHost::setPage(int cssWidth, int cssHeight, double devicePixelRatio) {
    // The ratio is a divisor in canvasPlace(), so zero or less is replaced by 1.
    pixelRatio_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Page sizes are kept in device pixels: 400 CSS pixels at a ratio of 2.5 are 1000.
    pageWidth_ = static_cast<int>(std::lround(std::max(cssWidth, 1) * pixelRatio_));
    pageHeight_ = static_cast<int>(std::lround(std::max(cssHeight, 1) * pixelRatio_));
    const CanvasPlace place = canvasPlace();
    zb_page_canvas_place(place.x, place.y, place.width, place.height);
}

// The fit is worked out in device pixels and given back in CSS pixels, which is what the page
// places the canvas by.
WebHost::CanvasPlace WebHost::canvasPlace() const {
    const FrameFit fit = fitFrame(config_.screenWidth, config_.screenHeight, pageWidth_, pageHeight_);
    return {fit.x / pixelRatio_, fit.y / pixelRatio_, fit.width / pixelRatio_, fit.height / pixelRatio_};
}

// The frame position is filled in even for a point on the bars, where the result is false.
// pointer() needs that for a finger that slides off the frame.
bool WebHost::pageToFrame(double pageX, double pageY, engine::Vec2& frame) const {
    const FrameFit fit = fitFrame(config_.screenWidth, config_.screenHeight, pageWidth_, pageHeight_);
    const float outX = static_cast<float>(pageX * pixelRatio_),
                outY = static_cast<float>(pageY * pixelRatio_);
    frame = outputToFrame(fit, config_.screenWidth, config_.screenHeight, outX, outY);
    return fit.contains(outX, outY);
}

// Gives the lowest number no finger holds: with 0 and 2 in use it is 1. Browser pointer ids are
// thus kept apart from the touch ids the game sees.
int WebHost::freeTouchId() const {
    for (int id = 0;; ++id) {
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touchId == id; }))
            return id;
    }
}

void WebHost::pointer(Phase phase, int pointerId, double pageX, double pageY) {
    // Counted before any check, so ignored events are included.
    ++pointerEvents_;
    if (!ok() || ended_) return;
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::ScreenView* view = manager ? manager->getView() : nullptr;
    if (!view) return;
    engine::Vec2 point;
    const bool inside = pageToFrame(pageX, pageY, point);
    auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                               [pointerId](const Finger& f) { return f.pointerId == pointerId; });
    if (phase == Phase::Down) {
        // A second press of a pointer already held is ignored as well.
        if (finger != fingers_.end() || !inside) return;  // on the bars beside the frame
        const int w = config_.screenWidth, h = config_.screenHeight;
        // The host's overlays take a touch before the game sees it.
        if (dialogs_.click(point.x, point.y, w, h)) return;
        if (adOverlay_.click(point.x, point.y, w, h)) return;
        const Finger added{pointerId, freeTouchId(), point};
        fingers_.push_back(added);
        view->handleTouchBegin(added.touchId, point.x, point.y);
        return;
    }
    // A press on the bars or one taken by an overlay was not added to fingers_, so the rest of
    // that gesture ends here and the game does not see half of it.
    if (finger == fingers_.end()) return;
    finger->last = point;
    const int id = finger->touchId;
    switch (phase) {
        case Phase::Move:
            view->handleTouchMove(id, point.x, point.y);
            break;
        case Phase::Up:
            // Erasing ends the iterator's life, which is why the touch id was copied first. The
            // finger is off the list before the game hears of it.
            fingers_.erase(finger);
            view->handleTouchEnd(id, point.x, point.y);
            break;
        // Every phase other than down, move and up is passed on as a cancel.
        default:
            fingers_.erase(finger);
            view->handleTouchCancel(id, point.x, point.y);
            break;
    }
}

void WebHost::cancelTouches() {
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::ScreenView* view = manager ? manager->getView() : nullptr;
    // The list is emptied before the game is told, so a handler that leads back here finds no
    // fingers to cancel twice. It is emptied even when there is no view.
    const std::vector<Finger> fingers = std::move(fingers_);
    fingers_.clear();
    if (!view) return;
    for (const Finger& f : fingers) view->handleTouchCancel(f.touchId, f.last.x, f.last.y);
}

void WebHost::backKey() {
    if (!ok() || ended_) return;
    // The host's overlays answer the back key before the game does.
    if (dialogs_.cancel() || adOverlay_.closeFullScreen()) return;
    engine::InputDispatcher* dispatcher = engine::SceneManager::instance()->getInputDispatcher();
    dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, true);
    dispatcher->dispatchKey(engine::KeyEvent::KeyCode::Back, false);
}

void WebHost::enterBackground() {
    // A repeated call does nothing, so the application gets one onBackground() for each time the
    // page is hidden.
    if (background_ || !ok()) return;
    background_ = true;
    // Touches end before the application is told, so no finger stays down across the pause.
    cancelTouches();
    if (config_.test) trace_.app("background");
    if (app_) app_->onBackground();
    // A hidden tab may be closed without another word: what the game stored goes to storage now.
    if (engine::SettingsStore* store = engine::SettingsStore::instanceIfAlive())
        store->flush(engine::SettingsStore::Wait::ForLock);
    settingsMaybeWritten();
}

void WebHost::enterForeground() {
    if (!background_ || !ok()) return;
    background_ = false;
    // The next animation frame then steps by one normal frame and not by the time spent away.
    lastMs_ = -1.0;
    if (config_.test) trace_.app("foreground");
    if (app_) app_->onForeground();
}

bool WebHost::takeScreenshot(const std::string& fileName, std::string* error) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    // With drawing on each step switched off, the framebuffer can be older than the game's state,
    // so the current frame is drawn before it is saved.
    if (!manager->isDrawEveryFrame()) manager->drawFrameNow();
    return saveShot(trace_, fileName, (fs::path("/shots") / fileName).string(), error);
}

}  // namespace host
