#pragma once
// The simulated advertisements as the player sees them on the desktop, drawn by the host above the game: a
// banner strip where a banner shows, a full-screen interstitial with a close button, and a rewarded video
// with a countdown that pays its reward only when it runs to the end (closing it early pays nothing). While
// a full-screen ad is up it takes every click; a banner takes the clicks that land on it.
#include <cairo.h>

#include "platform/common/SimAdNetwork.h"
#include "platform/desktop/OverlayPaint.h"

namespace host {

class AdOverlay {
public:
    // How long a rewarded video runs when the network does not close it by itself.
    static constexpr double kRewardedVideoSeconds = 5.0;

    explicit AdOverlay(SimAdNetwork& ads) : ads_(ads) {}

    // Interactive: the player closes the ads, and the rewarded video ends on its countdown. Off (a script
    // plays), the network closes them as the script says and the overlay only shows them.
    void setPlayerControlled(bool on) { playerControlled_ = on; }
    bool isPlayerControlled() const { return playerControlled_; }

    // Called once per host frame after the network's clock moved: ends a rewarded video that ran its length.
    void update();

    // Seconds left on the rewarded video on screen (0 when none).
    double rewardedSecondsLeft() const;
    double videoSeconds() const;

    OverlayRect bannerRect(bool top, int frameWidth, int frameHeight) const;
    OverlayRect closeButtonRect(int frameWidth, int frameHeight) const;
    bool isFullScreenUp() const { return ads_.isPresenting(); }

    // A click in frame pixels; true when an ad took it.
    bool click(float x, float y, int frameWidth, int frameHeight);
    // Escape closes the full-screen ad as its close button would. False when none is up.
    bool closeFullScreen();

    void draw(cairo_t* cr, int frameWidth, int frameHeight) const;
    // Whether anything would be drawn (the frame copy is left alone otherwise).
    bool isVisible() const;

private:
    void drawBanner(cairo_t* cr, const OverlayRect& rect, const char* placement) const;
    void drawFullScreen(cairo_t* cr, int frameWidth, int frameHeight) const;

    SimAdNetwork& ads_;
    bool playerControlled_ = true;
};

}  // namespace host
