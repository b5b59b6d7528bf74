#pragma once
// Draws the studio's debug overlay (platform/common/DebugOverlay.h) with cairo onto the window's copy of the
// frame: the damaged rectangles, the boxes of the sprites (those that answer touches marked, with their shown
// opacity), the pictures' names, the touches' paths, and the frame times with a graph of the last two
// seconds.
#include <cairo.h>

namespace host {

class DebugOverlay;

void drawDebugOverlay(cairo_t* cr, const DebugOverlay& overlay, bool paused, double speed, int width,
                      int height);

}  // namespace host
