#pragma once
// The contact sheet: the key moments of every scene, drawn on each of the screen shapes children have, one
// labelled PNG per shape, so a reviewer sees every screen on every shape on one page. A tour script (the
// scripting language, aimed in layer space and at pictures) drives the real game on the headless host; each
// of its "shot NAME.png" lines becomes a thumbnail labelled with NAME ("Scene - moment").
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/common/HostControl.h"

namespace engine {
class AppDelegate;
}

namespace host {

struct ScreenShape {
    int width = 0;
    int height = 0;
};

// 640 × 1136 (the design), 768 × 1024 (a tablet), 1080 × 2340 and 1440 × 3120 (tall phones).
const std::vector<ScreenShape>& contactSheetShapes();

// The tour the sheet plays: every level open, from the first loading screen through the shell and each
// activity.
const char* contactSheetTour();

struct ContactSheetOptions {
    std::string outDir;
    std::string resourcesDir;  // the real assets
    std::string artDir;        // generated placeholders, looked up after the real assets
    uint64_t seed = 1;
    // Empty: contactSheetTour().
    std::string tour;
    std::vector<ScreenShape> shapes = contactSheetShapes();
    // The game's progress calls, for the tour's "complete levels".
    GameHooks hooks;
    // Each shape in a process of its own, all at once.
    bool parallel = true;
};

// The grid of a sheet: thumbnails of one height (their width follows the shape) in cells of one size, a
// label under each, a title row on top.
struct SheetGrid {
    int columns = 0, rows = 0;
    int thumbWidth = 0, thumbHeight = 0;
    int cellWidth = 0, cellHeight = 0;
    int titleHeight = 0;
    int width = 0, height = 0;
};
SheetGrid contactSheetGrid(const ScreenShape& shape, int moments);

// "contact_640x1136.png"
std::string contactSheetFileName(const ScreenShape& shape);

// Plays the tour once per shape and writes the sheets into outDir. makeApp returns the application to
// launch (called once per shape, in the process that runs it, before the shape's host is set up). 0 when
// every sheet was written with all its moments; 1 when a tour stopped early (its sheet holds the moments
// reached, and the line is printed); 2 when the tour or the output folder is wrong.
int runContactSheet(const ContactSheetOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
                    std::ostream& err);

}  // namespace host
