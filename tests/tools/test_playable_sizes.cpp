// Picture sizes that decide whether a scene can be played: a change in the manifest that breaks one fails
// here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tools/Manifest.h"

namespace {

const auto kManifest =
    std::filesystem::path(ZB_TEST_DATA_DIR).parent_path().parent_path() / "tools" / "assets.manifest";

struct Size {
    double w, h;
};

Size sizeOf(const artkit::Manifest& m, const char* name) {
    const auto* a = m.find(name);
    EXPECT_NE(a, nullptr) << name;
    return a ? Size{double(a->width), double(a->height)} : Size{0, 0};
}

bool onScreen(double x, double y) {
    return x >= 0 && x <= 640 && y >= 0 && y <= 1136;
}

// The makeup tray (at (320, 34), scale (1, 1.15)) turns scene points into its own space, and the rubbing tip
// and the jewellery zones are compared in that space. The finger must reach every target on the screen.
TEST(PlayableSizes, MakeupTrayReachesFaceTargets) {
    const auto m = artkit::loadManifest(kManifest.string());
    const Size panel = sizeOf(m, "MV_Panel.png");
    auto sceneFromTray = [&](double px, double py, double& sx, double& sy) {
        sx = px + 320 - panel.w / 2;
        sy = 34 + 1.15 * (py - panel.h / 2);
    };
    struct Rub {
        const char* what;
        double cx, cy;            // a checkpoint
        double tipDx, tipDy;      // tip = tray point + this
        double stampDx, stampDy;  // stamp's top-left = scene point + this
    };
    const Rub rubs[] = {
        {"eyelash left", 182, 696, -120, 80, -10, 185}, {"eyelash right", 458, 699, -120, 80, -10, 185},
        {"eyeshadow", 172, 688, -180, 70, -80, 175},    {"blush", 467, 629, -180, 70, -80, 175},
        {"blush low", 404, 509, -180, 70, -80, 175},    {"lips", 269, 546, -180, 70, -80, 175},
    };
    for (const auto& r : rubs) {
        double sx, sy;
        sceneFromTray(r.cx - r.tipDx, r.cy - r.tipDy, sx, sy);
        EXPECT_TRUE(onScreen(sx, sy)) << r.what << ": finger at " << sx << "," << sy;
        // The 60-unit erase stamp should land on what the tip counts.
        const double stampX = sx + r.stampDx + 30, stampY = sy + r.stampDy - 30;
        EXPECT_LT(std::hypot(stampX - r.cx, stampY - r.cy), 45) << r.what;
    }
    struct Zone {
        const char* what;
        double x, y;  // zone corner in tray space; the piece is held at tray point + (0, 70)
    };
    const Zone zones[] = {{"left ear", 229, 593}, {"right ear", 556, 596}, {"necklace", 398, 517},
                          {"nath", 486, 681},     {"tika", 396, 931},      {"bindi", 393, 820}};
    for (const auto& z : zones) {
        double sx, sy;
        sceneFromTray(z.x, z.y - 70, sx, sy);
        EXPECT_TRUE(onScreen(sx, sy)) << z.what << ": finger at " << sx << "," << sy;
    }
    // The first item of a row must show when the row is scrolled to its left end.
    double firstX, unused;
    sceneFromTray(80 + 110, 0, firstX, unused);
    EXPECT_GT(firstX, 0);
}

// Tools that lie in the tray together must not cover each other where a tap picks one.
TEST(PlayableSizes, SpaTrayToolsOfOneStageDoNotOverlap) {
    const auto m = artkit::loadManifest(kManifest.string());
    struct Pair {
        const char *a, *b;
        double ax, ay, bx, by;
    };
    const Pair pairs[] = {
        {"SpaView_PTool10.png", "SpaView_PTool11.png", 299, 149, 353, 151},
        {"SpaView_PTool2.png", "SpaView_PTool4.png", 179, 130, 454, 144},
        {"SpaView_PTool5.png", "SpaView_PTool6.png", 194, 172, 460, 152},
        {"SpaView_PTool12.png", "SpaView_PTool13.png", 102, 180, 324, 154},
        {"SpaView_PTool13.png", "SpaView_PTool14.png", 324, 154, 561, 142},
        {"SpaView_PTool19.png", "SpaView_PTool20.png", 158, 169, 471, 133},
    };
    for (const auto& p : pairs) {
        const Size a = sizeOf(m, p.a), b = sizeOf(m, p.b);
        const bool apartX = std::fabs(p.ax - p.bx) >= (a.w + b.w) / 2;
        const bool apartY = std::fabs(p.ay - p.by) >= (a.h + b.h) / 2;
        EXPECT_TRUE(apartX || apartY) << p.a << " overlaps " << p.b;
    }
    // The second bowl holds the fruit slices at scale 0.6, 76 units apart.
    EXPECT_LE(sizeOf(m, "SpaView_UTool10.png").w * 0.6, 76);
}

TEST(PlayableSizes, LevelButtonsFitTheStripAndClearTheHomeButton) {
    const auto m = artkit::loadManifest(kManifest.string());
    const Size button = sizeOf(m, "LevelScreen_Level1.png"), home = sizeOf(m, "home.png");
    EXPECT_LE(button.w, 737 - 40);
    EXPECT_LE(522 + button.h / 2, 970 - home.h / 2);  // home at (80, 970), buttons centred at y 522
    EXPECT_GE(button.w, 300);                         // large enough for small fingers
}

}  // namespace
