#pragma once
// The browser host: the game in a page, built to WebAssembly. The browser's animation frames run the frame
// loop; each frame's damaged rectangles are copied into a canvas whose bitmap is the game's frame, fitted to
// the page at the device pixel ratio and letterboxed as the desktop window is. Pointer events (fingers, and
// the mouse as a finger) arrive in page pixels and reach the game in the frame's view pixels. Escape and the
// browser's back gesture are the back key; the page's visibility sends the game to the background and back.
// Dialogs and advertisements are drawn over a copy of the frame as on the desktop, sound goes through Web
// Audio, the writable folder lives in the browser's storage, and a share is a download of the picture.
//
// In test mode the page's clock stands still: the browser test steps it frame by frame, so a script's timing
// is reproduced exactly, while its touches still come in as real browser input.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/FrameFit.h"
#include "platform/common/HostControl.h"
#include "platform/common/SimAdNetwork.h"
#include "platform/common/Trace.h"
#include "platform/desktop/AdOverlay.h"
#include "platform/desktop/DesktopDialogs.h"
#include "platform/web/PageOptions.h"

namespace engine {
class AppDelegate;
}

namespace host {

class WebAudioBackend;

struct WebConfig {
    // The game's frame in pixels.
    int screenWidth = 640;
    int screenHeight = 1136;
    std::optional<uint64_t> seed;
    std::vector<std::string> resourceRoots;
    // Kept in the browser's storage (mounted by the page before the game starts).
    std::string writableDir = "/zumbara-data";
    // Test mode: the clock is stepped by the test and everything the game does is traced.
    bool test = false;
    std::string tracePath;
    bool sound = true;
    // Every frame drawn; off, frames are drawn only when the page shows one (a stepped test that skips
    // drawing for speed).
    bool drawEveryFrame = true;
};

class WebHost final : public HostControl {
public:
    explicit WebHost(WebConfig config);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool launch(engine::AppDelegate& app);

    // One animation frame of the browser: the game's frame (unless a test steps the clock), then the canvas.
    void animationFrame(double nowMs);

    bool stepFrame() override;
    double frameInterval() const override;
    bool takeScreenshot(const std::string& fileName, std::string* error) override;
    std::vector<DialogInfo> openDialogs() const override { return dialogs_.openDialogs(); }
    bool answerDialog(DialogAnswer answer, std::string* error) override {
        return dialogs_.answer(answer, error);
    }
    void enterBackground() override;
    void enterForeground() override;
    SimAdNetwork& ads() override { return ads_; }
    Trace& trace() override { return trace_; }

    // Input in page pixels (CSS pixels from the page's top left) with the page's device pixel ratio.
    enum class Phase { Down, Move, Up, Cancel };
    void pointer(Phase phase, int pointerId, double pageX, double pageY);
    void backKey();
    void setPage(int cssWidth, int cssHeight, double devicePixelRatio);
    // Where the canvas sits in the page, in CSS pixels.
    struct CanvasPlace {
        double x = 0, y = 0, width = 0, height = 0;
    };
    CanvasPlace canvasPlace() const;
    // The frame's view pixels of a page point (clamped to the frame); false outside it.
    bool pageToFrame(double pageX, double pageY, engine::Vec2& frame) const;

    // Copies what changed into the canvas (overlays on a copy); a frame that changed nothing copies nothing.
    void present();
    // What the canvas should show, made from scratch (RGBA; empty while a dialog or a full-screen ad is up).
    std::vector<uint32_t> expectedCanvas();
    bool isInBackground() const { return background_; }
    bool isEnded() const { return ended_; }
    unsigned frame() const { return frame_; }
    const WebConfig& config() const { return config_; }
    unsigned pointerEvents() const { return pointerEvents_; }
    // Rectangles and pixels copied into the canvas so far (for the frame figures).
    uint64_t copiedPixels() const { return copiedPixels_; }

private:
    struct Finger {
        int pointerId = 0;
        int touchId = 0;
        engine::Vec2 last;
    };
    void setUpEngine();
    // One frame of dt seconds.
    bool advance(double dt);
    void noteSceneChange();
    void settingsMaybeWritten();
    void copyToStaging(const engine::PixelBox& box, const uint32_t* pixels, int stride);
    // The frame's damage into the canvas copy, with the banners laid over it again where it meets them.
    void copyDamage(const engine::PixelBox& box, const uint32_t* pixels, int stride);
    // Which banners show (a bit each); a change redraws them into bannerPixels_.
    int bannerState() const;
    void drawBanners();
    int freeTouchId() const;
    void cancelTouches();

    WebConfig config_;
    std::string error_;
    Trace trace_;
    DesktopDialogHost dialogs_;
    SimAdNetwork ads_;
    AdOverlay adOverlay_{ads_};
    std::unique_ptr<engine::ShareHost> share_;
    engine::AppDelegate* app_ = nullptr;

    std::vector<uint32_t> staging_;  // the canvas's RGBA bytes
    std::vector<uint32_t> overlay_;  // the frame copy the overlays draw on
    // The canvas shows the game's last frame with at most the banners over it, so a frame's damage alone
    // updates it.
    bool plainFrameShown_ = false;
    std::vector<engine::PixelBox> pendingBoxes_;  // in the staging copy, not yet in the canvas
    bool undrawnFrames_ = false;
    // The banners as the canvas shows them (RGBA, the frame's size, only their boxes filled), so a frame
    // under a banner costs only its damage, not a copy of the whole frame with the banner drawn on.
    int shownBanners_ = 0;
    std::vector<engine::PixelBox> bannerBoxes_;
    std::vector<uint32_t> bannerPixels_;
    std::vector<Finger> fingers_;
    int pageWidth_ = 0, pageHeight_ = 0;  // device pixels
    double pixelRatio_ = 1.0;
    bool background_ = false;
    bool ended_ = false;
    bool backDown_ = false;
    unsigned frame_ = 0;
    double time_ = 0.0;
    double lastMs_ = -1.0;
    std::string settingsStamp_;
    unsigned pointerEvents_ = 0;
    uint64_t copiedPixels_ = 0;
};

}  // namespace host
