/*
 * Shows the ad network's state as painted banners or a full-screen ad, and turns clicks and
 * elapsed time into dismissals. It keeps no ad state of its own: each call asks the network what
 * is presented and for how long, so drawing, countdown and clicks agree. Dismissing with true
 * marks a completed ad, and with false a rewarded video cut short. Hit tests and painting share
 * the same rectangle methods, so both must be given the same frame size.
 */
#include "platform/desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace host {
namespace {

constexpr OverlayColor kBanner{0.16, 0.45, 0.75, 1};
constexpr OverlayColor kBannerText{1, 1, 1, 1};
constexpr OverlayColor kInterstitial{0.12, 0.12, 0.18, 1};
constexpr OverlayColor kRewarded{0.1, 0.25, 0.2, 1};
constexpr OverlayColor kAdText{1, 1, 1, 1};
constexpr OverlayColor kDimText{0.75, 0.78, 0.8, 1};
constexpr OverlayColor kClose{0.85, 0.2, 0.3, 1};
constexpr OverlayColor kBarBack{1, 1, 1, 0.25};
constexpr OverlayColor kBarFill{0.95, 0.75, 0.2, 1};

}  // namespace

// The countdown, the automatic end, the early-close test and the progress bar all use this length.
// It is above zero in either case, so the bar can divide by it.
double AdOverlay::videoSeconds() const {
    // A network that closes the ad by itself sets the length; otherwise the video has its own.
    return ads_.presentSeconds() > 0 ? ads_.presentSeconds() : kRewardedVideoSeconds;
}

double AdOverlay::rewardedSecondsLeft() const {
    if (!ads_.isPresenting() || ads_.kindOf(ads_.presentedPlacement()) != AdKind::Rewarded) return 0;
    // Time may run past the end before the ad is dismissed, so the result stops at zero.
    return std::max(0.0, videoSeconds() - ads_.presentedFor());
}

void AdOverlay::update() {
    // When a script plays, the network does the closing; dismissing here as well would interfere
    // with it.
    if (!playerControlled_ || !ads_.isPresenting()) return;
    if (ads_.kindOf(ads_.presentedPlacement()) == AdKind::Rewarded && ads_.presentedFor() >= videoSeconds()) {
        ads_.dismiss(true);
    }
}

OverlayRect AdOverlay::bannerRect(bool top, int frameWidth, int frameHeight) const {
    // A phone banner: 50 points high on a screen some 360 points wide.
    const double height = std::round(std::min<double>(frameWidth * 50.0 / 360.0, frameHeight * 0.12));
    return {0, top ? 0 : frameHeight - height, static_cast<double>(frameWidth), height};
}

OverlayRect AdOverlay::closeButtonRect(int frameWidth, int frameHeight) const {
    // A tenth of the shorter side, with a margin of 0.3 of the button at the top and right: on
    // 640x1136 it is 64 pixels, starting at x 556.8 and y 19.2.
    const double size = std::round(std::min(frameWidth, frameHeight) * 0.1);
    return {frameWidth - size * 1.3, size * 0.3, size, size};
}

bool AdOverlay::isVisible() const {
    return ads_.isPresenting() || ads_.isBannerVisible(kTopBannerPlacement) ||
           ads_.isBannerVisible(kBottomBannerPlacement);
}

bool AdOverlay::closeFullScreen() {
    if (!ads_.isPresenting()) return false;
    const bool rewarded = ads_.kindOf(ads_.presentedPlacement()) == AdKind::Rewarded;
    // Closing a video before its end pays nothing.
    return ads_.dismiss(!rewarded || rewardedSecondsLeft() <= 0);
}

bool AdOverlay::click(float x, float y, int frameWidth, int frameHeight) {
    if (ads_.isPresenting()) {
        // Only the button closes the ad, yet the click is taken wherever it lands, so nothing
        // reaches the game beneath. Under a script even the button does nothing.
        if (playerControlled_ && closeButtonRect(frameWidth, frameHeight).contains(x, y)) closeFullScreen();
        return true;
    }
    if (ads_.isBannerVisible(kTopBannerPlacement) &&
        bannerRect(true, frameWidth, frameHeight).contains(x, y)) {
        return true;
    }
    return ads_.isBannerVisible(kBottomBannerPlacement) &&
           bannerRect(false, frameWidth, frameHeight).contains(x, y);
}

void AdOverlay::drawBanner(cairo_t* cr, const OverlayRect& rect, const char* placement) const {
    cairo_set_source_rgba(cr, kBanner.r, kBanner.g, kBanner.b, kBanner.a);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    // ASCII only: the web build's cairo has just its built-in font, which draws a box for a middle dot.
    drawCentredText(cr, std::string("Advertisement  -  ") + placement,
                    {rect.x + rect.height * 0.3, rect.y, rect.width - rect.height * 0.6, rect.height},
                    rect.height * 0.38, kBannerText, true);
}

void AdOverlay::drawFullScreen(cairo_t* cr, int frameWidth, int frameHeight) const {
    const std::string placement = ads_.presentedPlacement();
    const bool rewarded = ads_.kindOf(placement) == AdKind::Rewarded;
    const OverlayColor& back = rewarded ? kRewarded : kInterstitial;
    cairo_set_source_rgba(cr, back.r, back.g, back.b, back.a);
    cairo_paint(cr);
    const double w = frameWidth, h = frameHeight;
    // Text and bar sizes follow this unit, limited by height too so that landscape frames do not
    // get oversized text: 640x1136 gives 32, 1280x720 gives 21.6.
    const double unit = std::min(w, h * 0.6) / 20.0;
    drawCentredText(cr, rewarded ? "Rewarded video" : "Advertisement",
                    {unit, h * 0.3, w - 2 * unit, unit * 2.4}, unit * 1.8, kAdText, true);
    drawCentredText(cr, "(simulated: " + placement + ")",
                    {unit, h * 0.3 + unit * 2.6, w - 2 * unit, unit * 1.4}, unit * 0.9, kDimText);
    if (rewarded) {
        const double left = rewardedSecondsLeft();
        // Rounding up keeps the text from reading 0 s while time remains: 1.8 s left shows 2, and
        // 0.1 s shows 1.
        const std::string line = left > 0
                                     ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                     : "Reward earned";
        drawCentredText(cr, line, {unit, h * 0.5, w - 2 * unit, unit * 2}, unit * 1.3, kAdText, true);
        const OverlayRect bar{w * 0.15, h * 0.5 + unit * 2.6, w * 0.7, unit * 0.7};
        fillRoundedRect(cr, bar, bar.height / 2, kBarBack);
        const double done = std::clamp(ads_.presentedFor() / videoSeconds(), 0.0, 1.0);
        if (done > 0)
            fillRoundedRect(cr, {bar.x, bar.y, bar.width * done, bar.height}, bar.height / 2, kBarFill);
    }
    // Drawn only when a click on it would work.
    if (playerControlled_) {
        const OverlayRect close = closeButtonRect(frameWidth, frameHeight);
        fillRoundedRect(cr, close, close.height / 2, kClose);
        drawCentredText(cr, "X", close, close.height * 0.6, kAdText, true);
    }
}

void AdOverlay::draw(cairo_t* cr, int frameWidth, int frameHeight) const {
    if (!cr) return;
    // Saving and restoring keeps the colours and paths' settings used here from leaking into the
    // caller's later drawing.
    cairo_save(cr);
    if (ads_.isPresenting()) {
        // A full-screen ad hides the banners, so they are not drawn beneath it.
        drawFullScreen(cr, frameWidth, frameHeight);
    } else {
        if (ads_.isBannerVisible(kTopBannerPlacement)) {
            drawBanner(cr, bannerRect(true, frameWidth, frameHeight), kTopBannerPlacement);
        }
        if (ads_.isBannerVisible(kBottomBannerPlacement)) {
            drawBanner(cr, bannerRect(false, frameWidth, frameHeight), kBottomBannerPlacement);
        }
    }
    cairo_restore(cr);
}

}  // namespace host
