/*
 * Draws a manifest's pictures with cairo and encodes them as PNG or JPEG in memory. paintPicture
 * lays a cairo surface over the picture's own pixel vector, settles the colour and hands over to
 * paintKind, which bundles the drawing inputs into a Look and picks either the subject art or a
 * painter from a table keyed by kind. The painted pixels are premultiplied 32-bit ARGB, and each
 * encoder converts them: PNG gets straight alpha back, JPEG is flattened onto white. Points in the
 * manifest count from the picture's centre with y up, while the drawing code works from the top
 * left with y down.
 */
#include "tools/ArtPainter.h"

#include "tools/CairoShapes.h"

#include <cairo.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <memory>

#include "tools/ArtSubjects.h"

namespace artkit {

namespace {

// Channels run from 0 to 1, as cairo wants them; alpha travels separately.
struct Rgb {
    double r, g, b;
};

Rgb rgbOf(const Colour& c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}
// Moves from a (t = 0) to b (t = 1) in a straight line, without clamping t.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Keeps 55% of each channel, so 1.0 becomes 0.55.
Rgb darker(Rgb c) {
    return mix(c, {0, 0, 0}, 0.45);
}
// Goes 55% of the way to white, so 0.2 becomes 0.2 + 0.8 * 0.55 = 0.64.
Rgb lighter(Rgb c) {
    return mix(c, {1, 1, 1}, 0.55);
}

void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The 32-bit FNV-1a hash; the multiplication is meant to wrap. Default colours derive from it, so
// a change here recolours every picture whose manifest line gives no colour.
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Colour hsv(double hue, double sat, double val) {
    const double c = val * sat, hp = std::fmod(hue / 60.0, 6.0),
                 x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    // Lifts all three channels equally, so the largest one ends at val.
    const double m = val - c;
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(r + m), byte(g + m), byte(b + m), 255};
}

// A point given relative to the picture's centre with y up, in cairo's pixel space (y down).
struct Canvas {
    cairo_t* cr;
    double w, h;

    // Returns the attribute's point, or the default when the key is absent. In a 200 by 100
    // picture the offset (50, 20) lands at x = 150, y = 30. The defaults are offsets as well, not
    // pixels.
    void point(const AssetSpec& assetSpec, const char* key, double defX, double defY, double& x,
               double& y) const {
        double dx = defX, dy = defY;
        const auto it = assetSpec.attrs.find(key);
        if (it != assetSpec.attrs.end()) parsePoint(it->second, dx, dy);
        x = w / 2 + dx;
        y = h / 2 - dy;
    }
};

// Only adds the path; the caller fills or strokes it. The scale is undone before that, so an
// outline keeps the same width all round instead of being stretched with the ellipse. The minimum
// radius avoids a zero scale, which would put the cairo context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Uses up the current path. The line is centred on the path, so half its width falls outside;
// painters inset their shapes to leave room for it.
void fillAndOutline(cairo_t* cr, Rgb fill, double fillAlpha, Rgb line, double lineWidth) {
    setRgb(cr, fill, fillAlpha);
    cairo_fill_preserve(cr);
    setRgb(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

// White text with a dark rim, shrunk to fit the width; centred on (cx, cy).
void label(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH) {
    // Boxes this small get no text. Empty text draws nothing, so painters can pass l.text without
    // testing it.
    if (maxW < 12 || maxH < 8) return;
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Large pictures get larger text, so a scaled-down screenshot still reads.
    double size = std::min(maxH * 0.45, std::clamp(maxW / 10, 28.0, 44.0));
    // A box 500 wide and 100 high gives min(45, 44) = 44; one 100 wide and 40 high gives min(18,
    // 28) = 18.
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.width > maxW * 0.92) {
        size *= maxW * 0.92 / ext.width;
        // Shrunk below 6 units the text is left out altogether.
        if (size < 6) return;
        cairo_set_font_size(cr, size);
        // Measured again, because the centring below needs the extents of the new size.
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    // cairo places text by its baseline origin, so the bearings are subtracted to centre the
    // visible ink.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.85);
    cairo_set_line_width(cr, std::max(2.0, size / 7));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rim is stroked first and the path kept; the white fill then covers the inner half of the
    // line, so the letters keep their full weight.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The working point of a tool: a ring with a cross, so that a screenshot shows where it acts.
void marker(cairo_t* cr, double x, double y, double r) {
    // The arms reach 1.6 radii from the centre, past the ring: with r = 5 they run 8 units each
    // way.
    cairo_set_line_width(cr, std::max(2.0, r / 3));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    cairo_stroke(cr);
    cairo_move_to(cr, x - r * 1.6, y);
    cairo_line_to(cr, x + r * 1.6, y);
    cairo_move_to(cr, x, y - r * 1.6);
    cairo_line_to(cr, x, y + r * 1.6);
    cairo_stroke(cr);
}

void softDot(cairo_t* cr, double w, double h, Rgb c, bool particle) {
    // Half the shorter side, so the dot fits. The last stop has alpha 0 and cairo extends it
    // outwards, which leaves the corners transparent.
    const double r = std::min(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    if (particle) {
        // Plain white fading out; the colour c is not used here.
        cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
    } else {
        // Full strength over the middle, so stamps one unit apart erase cleanly, with a soft rim.
        cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
    }
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to its source, so only ours is dropped.
    cairo_pattern_destroy(p);
}

// Empty text selects the decorated scene, which returns early; any text selects the plain gradient
// with a grid and the text on it.
void paintBackground(cairo_t* cr, double w, double h, Rgb c, const std::string& text) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = lighter(c), bottom = mix(c, {0, 0, 0}, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (text.empty()) {
        // Soft round lights scattered over it, as in a festive hall.
        uint32_t seed = uint32_t(w * 7 + h);
        for (int i = 0; i < 28; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of a generator modulo 2^32 repeat in short cycles, so they are shifted
            // away before use.
            const double x = (seed >> 8) % 10000 / 10000.0 * w;
            seed = seed * 1664525u + 1013904223u;
            const double y = (seed >> 8) % 10000 / 10000.0 * h, r = 10 + (seed >> 4) % 40;
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            // Three strengths in turn: 0.06, 0.09 and 0.12.
            cairo_set_source_rgba(cr, 1, 1, 1, 0.06 + (i % 3) * 0.03);
            cairo_fill(cr);
        }
        // A floor band at the bottom with a border of diamonds.
        cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
        const Rgb floor = mix(c, {0.4, 0.2, 0.1}, 0.35);
        setRgb(cr, floor, 0.5);
        cairo_fill(cr);
        // Each diamond is 16 wide and 16 high, centred 12 below the band's top edge. They gather
        // in one path and are filled together after the loop; a width of 640 holds 16 of them.
        for (double x = 20; x < w; x += 40) {
            cairo_move_to(cr, x, h * 0.82 + 4);
            cairo_line_to(cr, x + 8, h * 0.82 + 12);
            cairo_line_to(cr, x, h * 0.82 + 20);
            cairo_line_to(cr, x - 8, h * 0.82 + 12);
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.6);
        cairo_fill(cr);
        // Marigold strings swooping across the top, as at a wedding.
        const double swag = std::min(160.0, w / 4);
        for (double x0 = 0; x0 < w; x0 += swag) {
            // Nine beads per string, sagging by up to 22% of its length (35 units for 160). The
            // last bead falls on the first of the next string; both indexes are even, so their
            // colours agree.
            for (int i = 0; i <= 8; ++i) {
                const double t = i / 8.0, x = x0 + t * swag, y = 14 + std::sin(t * M_PI) * swag * 0.22;
                cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
                if (i % 2)
                    cairo_set_source_rgba(cr, 1, 0.63, 0.05, 0.95);
                else
                    cairo_set_source_rgba(cr, 0.99, 0.85, 0.2, 0.95);
                cairo_fill(cr);
            }
        }
        return;
    }
    // A faint 100-unit grid: scale and scrolling stay visible in screenshots.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 1);
    // The half-pixel shift centres a one-unit line on a pixel column, keeping it sharp.
    for (double x = 100; x < w; x += 100) cairo_move_to(cr, x + 0.5, 0), cairo_line_to(cr, x + 0.5, h);
    // Counted from the bottom edge, in keeping with the y-up coordinates of the manifest.
    for (double y = 100; y < h; y += 100)
        cairo_move_to(cr, 0, h - y + 0.5), cairo_line_to(cr, w, h - y + 0.5);
    cairo_stroke(cr);
    label(cr, text, w / 2, h / 2, w * 0.8, 80);
}

// The "tip" attribute places the head and "from" the grip. Parts are painted from back to front,
// so the head and grip cover the ends of the handle, and the handle covers the start of the hose.
void paintShower(const Canvas& cv, const AssetSpec& assetSpec, Rgb c, bool labels) {
    cairo_t* cr = cv.cr;
    double hx, hy, gx, gy;
    // Without a tip the head sits 60 units below the top edge: h / 2 - (h / 2 - 60) = 60.
    cv.point(assetSpec, "tip", 0, cv.h / 2 - 60, hx, hy);
    cv.point(assetSpec, "from", 0, 0, gx, gy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Hose from the grip to the bottom edge, handle from the grip to the head.
    cairo_move_to(cr, gx, gy);
    cairo_curve_to(cr, gx + 60, gy + 200, gx - 40, cv.h - 300, gx + 20, cv.h);
    setRgb(cr, darker(c));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, hx, hy);
    setRgb(cr, c);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    // The head: a chrome rose with its spray face and holes, and a grip at the handle's end.
    ellipse(cr, hx, hy, 52, 38);
    fillAndOutline(cr, {0.85, 0.88, 0.9}, 1, {0.45, 0.5, 0.55}, 4);
    ellipse(cr, hx, hy + 8, 40, 24);
    fillAndOutline(cr, lighter(c), 1, darker(c), 3);
    for (int row = 0; row < 2; ++row)
        for (int i = -2; i <= 2; ++i) {
            // The rows are shifted against each other: the first runs from hx - 29 to hx + 23, the
            // second from hx - 23 to hx + 29, which centres the pattern as a whole.
            cairo_arc(cr, hx + i * 13 + row * 6 - 3, hy + 2 + row * 12, 3.2, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 0.2, 0.3, 0.4);
            cairo_fill(cr);
        }
    roundedRect(cr, gx - 18, gy - 30, 36, 60, 14);
    fillAndOutline(cr, c, 1, darker(c), 3);
    if (labels) label(cr, shortName(assetSpec.name), gx, gy + 40, 220, 40);
}

// Runs from "from" to "tip"; by default it starts a third of the height above the centre and
// points down to a third below it.
void paintArrow(const Canvas& cv, const AssetSpec& assetSpec, Rgb c) {
    cairo_t* cr = cv.cr;
    double sx, sy, ex, ey;
    cv.point(assetSpec, "from", 0, cv.h / 3, sx, sy);
    cv.point(assetSpec, "tip", 0, -cv.h / 3, ex, ey);
    double bend = 0;
    if (auto it = assetSpec.attrs.find("bend"); it != assetSpec.attrs.end())
        bend = std::atof(it->second.c_str());
    const double mx = (sx + ex) / 2, my = (sy + ey) / 2, len = std::hypot(ex - sx, ey - sy);
    // The unit normal of the straight line. From (100, 50) to (100, 250) it is (-1, 0), so a bend
    // of 40 puts the control point at (60, 150), and the curve itself strays 20 units, half the
    // bend.
    const double nx = -(ey - sy) / len, ny = (ex - sx) / len;
    const double qx = mx + nx * bend, qy = my + ny * bend;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sx, sy);
    // cairo has only cubic curves; taking both control points two thirds of the way towards q
    // draws exactly the quadratic curve through q's control.
    cairo_curve_to(cr, (sx + 2 * qx) / 3, (sy + 2 * qy) / 3, (ex + 2 * qx) / 3, (ey + 2 * qy) / 3, ex, ey);
    cairo_set_source_rgba(cr, 0.15, 0.15, 0.15, 0.8);
    cairo_set_line_width(cr, 26);
    // The same path is stroked twice, 26 wide and then 16, which leaves a dark rim of 5 on either
    // side.
    cairo_stroke_preserve(cr);
    setRgb(cr, c);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // Head along the last tangent (from the control point to the end).
    const double tx = ex - qx, ty = ey - qy, tl = std::hypot(tx, ty);
    const double ux = tx / tl, uy = ty / tl;
    // The point lies 18 past the end and the base 22 behind it, so the head is 40 long and 48 wide
    // and hides the round end of the shaft.
    cairo_move_to(cr, ex + ux * 18, ey + uy * 18);
    cairo_line_to(cr, ex - ux * 22 - uy * 24, ey - uy * 22 + ux * 24);
    cairo_line_to(cr, ex - ux * 22 + uy * 24, ey - uy * 22 - ux * 24);
    cairo_close_path(cr);
    fillAndOutline(cr, c, 1, {0.15, 0.15, 0.15}, 3);
    // Painted last, so the start marker covers the shaft's other end.
    cairo_arc(cr, sx, sy, 16, 0, 2 * M_PI);
    fillAndOutline(cr, {0.3, 0.8, 0.3}, 1, {0.15, 0.15, 0.15}, 3);
}

// Two downward arcs, like closed lids, placed on either side of "tip". At a width of 400 the caps
// apply: the centres lie 80 from the middle and each arc is 90 wide, leaving a gap of 70.
void paintEyes(const Canvas& cv, const AssetSpec& assetSpec, Rgb c) {
    double cx, cy;
    cv.point(assetSpec, "tip", 0, 0, cx, cy);
    const double half = std::min(cv.w * 0.25, 80.0), eyeW = std::min(cv.w * 0.3, 90.0);
    cairo_set_line_cap(cv.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cv.cr, std::max(4.0, std::min(cv.h * 0.12, 8.0)));
    setRgb(cv.cr, c);
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * half;
        cairo_move_to(cv.cr, ex - eyeW / 2, cy);
        // Both control points hang 0.3 of the eye's width below the ends; a cubic reaches three
        // quarters of that, about 20 units for a width of 90.
        cairo_curve_to(cv.cr, ex - eyeW / 4, cy + eyeW * 0.3, ex + eyeW / 4, cy + eyeW * 0.3, ex + eyeW / 2,
                       cy);
        cairo_stroke(cv.cr);
    }
}

// A palm up and to the left of the centre with one finger from the centre to "tip". Without a tip
// the finger has no length, and the round caps make a dot of it.
void paintHand(const Canvas& cv, const AssetSpec& assetSpec, Rgb c) {
    cairo_t* cr = cv.cr;
    double tx, ty;
    cv.point(assetSpec, "tip", 0, 0, tx, ty);
    ellipse(cr, cv.w * 0.4, cv.h * 0.38, cv.w * 0.3, cv.h * 0.3);
    fillAndOutline(cr, c, 1, darker(c), 3);
    cairo_move_to(cr, cv.w * 0.5, cv.h * 0.5);
    cairo_line_to(cr, tx, ty);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, darker(c));
    cairo_set_line_width(cr, 24);
    // Stroking 24 wide and then 18 leaves a darker rim of 3 along the finger.
    cairo_stroke_preserve(cr);
    setRgb(cr, c);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
}

// ---- One painter per picture kind
// ---------------------------------------------------------------------------

struct Look {
    // Both are references, so a Look is good only during the paintKind call that builds it.
    const Canvas& cv;
    const AssetSpec& setup;
    Rgb c;
    double alpha;
    // m is the shorter side and lw the outline width, 4% of m held between 1.5 and 5: a picture of
    // 100 by 60 has m = 60 and lw = 2.4.
    double lw, m;
    // A label given in the manifest fills it as well, even when labels is false.
    std::string text;  // empty unless labels are asked for
    bool labels;
};

// A button's face for a subject: a soft rounded tile in a light tint of the colour, with a gold rim.
void paintTile(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    // Inset by lw; the rim is 1.4 lw wide, so the 0.7 lw outside the path still fits in the
    // picture.
    roundedRect(cr, l.lw, l.lw, w - 2 * l.lw, h - 2 * l.lw, l.m * 0.22);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = mix(l.c, {1, 1, 1}, 0.8), bottom = mix(l.c, {1, 1, 1}, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.93, 0.71, 0.2);
    cairo_set_line_width(cr, l.lw * 1.4);
    cairo_stroke(cr);
}

void paintBackgroundKind(const Look& l) {
    paintBackground(l.cv.cr, l.cv.w, l.cv.h, l.c, l.text);
}

// Ignores the colour and covers the whole picture with black at an alpha of 160 out of 255.
void paintBlackBg(const Look& l) {
    cairo_set_source_rgba(l.cv.cr, 0, 0, 0, 160 / 255.0);
    cairo_paint(l.cv.cr);
}

void paintDot(const Look& l) {
    softDot(l.cv.cr, l.cv.w, l.cv.h, l.c, false);
}

void paintParticle(const Look& l) {
    softDot(l.cv.cr, l.cv.w, l.cv.h, l.c, true);
}

void paintShowerKind(const Look& l) {
    paintShower(l.cv, l.setup, l.c, l.labels);
}

void paintArrowKind(const Look& l) {
    paintArrow(l.cv, l.setup, l.c);
}

void paintEyesKind(const Look& l) {
    paintEyes(l.cv, l.setup, l.c);
}

void paintHandKind(const Look& l) {
    paintHand(l.cv, l.setup, l.c);
}

// Without labels it draws a soft shaded blob; with labels, a faint ellipse with a dashed edge, so
// that its extent and name can be read.
void paintOverlay(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    if (!l.labels) {
        // A soft shape: a shadow when black, else a liquid, paste or cream with a shine.
        const bool shadow = l.c.r + l.c.g + l.c.b < 0.05;
        const double a = l.setup.colour ? l.alpha : 1.0;
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The picture becomes a unit circle with a margin of one pixel. Path and gradient share
        // this scale, so the shading stretches with the shape; its inner centre sits up and to the
        // left, like a highlight.
        cairo_scale(cr, w / 2 - 1, h / 2 - 1);
        cairo_pattern_t* p = cairo_pattern_create_radial(-0.2, -0.25, 0, 0, 0, 1);
        const Rgb rim = mix(l.c, {0.3, 0.15, 0.05}, 0.2), mid = mix(l.c, {1, 1, 1}, 0.25);
        if (shadow) {
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.35);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        } else {
            cairo_pattern_add_color_stop_rgba(p, 0, mid.r, mid.g, mid.b, 0.85 * a);
            cairo_pattern_add_color_stop_rgba(p, 0.85, l.c.r, l.c.g, l.c.b, 0.8 * a);
            cairo_pattern_add_color_stop_rgba(p, 1, rim.r, rim.g, rim.b, 0.6 * a);
        }
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
        return;
    }
    ellipse(cr, w / 2, h / 2, w / 2 - l.lw, h / 2 - l.lw);
    setRgb(cr, l.c, l.setup.colour ? l.alpha * 0.45 : 0.45);
    cairo_fill_preserve(cr);
    const double dash = std::max(4.0, l.m / 10);
    cairo_set_dash(cr, &dash, 1, 0);
    setRgb(cr, darker(l.c), 0.8);
    cairo_set_line_width(cr, l.lw);
    cairo_stroke(cr);
    // The dash pattern stays in the context, and label would stroke its rim with it.
    cairo_set_dash(cr, nullptr, 0, 0);
    label(cr, l.text, w / 2, h * 0.3, w * 0.8, h * 0.3);
}

// Only the border is stroked, so the middle stays transparent. Insetting the path by half the
// thickness makes the border end at the picture's edge; with m = 200 it is 12 thick.
void paintFrame(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    const double t = std::clamp(l.m * 0.06, 4.0, 24.0);
    roundedRect(cr, t / 2, t / 2, w - t, h - t, l.m * 0.12);
    setRgb(cr, l.c, l.alpha);
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
    label(cr, l.text, w / 2, t * 2.2, w * 0.7, std::max(t * 2, 20.0));
}

// Only the lower rim, so what lies inside the container stays visible.
void paintFront(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    cairo_move_to(cr, l.lw, h * 0.55);
    // Closing the path draws the straight upper edge at 55% of the height. The curve stops short
    // of its control points: with h = 100 and lw = 4 the lowest point is 55 + 0.75 * 41 = 85.75.
    cairo_curve_to(cr, l.lw, h - l.lw, w - l.lw, h - l.lw, w - l.lw, h * 0.55);
    cairo_close_path(cr);
    fillAndOutline(cr, l.c, l.alpha * 0.95, darker(l.c), l.lw);
}

void paintItem(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    // The inset of lw leaves room for the outer half of the outline.
    ellipse(cr, w / 2, h / 2, w / 2 - l.lw, h / 2 - l.lw);
    fillAndOutline(cr, l.c, l.alpha, darker(l.c), l.lw);
    label(cr, l.text, w / 2, h / 2, w * 0.8, std::min(h * 0.5, 100.0));
}

void paintCharacter(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    roundedRect(cr, l.lw, l.lw, w - 2 * l.lw, h - 2 * l.lw, l.m * 0.35);
    fillAndOutline(cr, l.c, l.alpha, darker(l.c), l.lw);
    // The text sits a quarter of the way down rather than in the middle.
    label(cr, l.text, w / 2, h * 0.25, w * 0.8, std::min(h * 0.5, 100.0));
}

void paintIcon(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    ellipse(cr, w / 2, h / 2, w / 2 - l.lw, h / 2 - l.lw);
    // A white outline, half as thick again as usual; its outer half of 0.75 lw still fits in the
    // inset.
    fillAndOutline(cr, l.c, l.alpha, {1, 1, 1}, l.lw * 1.5);
    label(cr, l.text, w / 2, h / 2, w * 0.8, h * 0.5);
}

void paintBar(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    // Inset by just half the line, so the outline ends flush with the edge.
    cairo_rectangle(cr, l.lw / 2, l.lw / 2, w - l.lw, h - l.lw);
    fillAndOutline(cr, l.c, l.alpha, darker(l.c), l.lw);
    label(cr, l.text, w / 2, h / 2, w * 0.9, h * 0.8);
}

// Tools, buttons and panels: rounded boxes.
void paintBox(const Look& l) {
    cairo_t* cr = l.cv.cr;
    const double w = l.cv.w, h = l.cv.h;
    const std::string& k = l.setup.kind;
    // Panels stop growing rounder at 24: m = 80 gives 16, m = 300 gives 24. The other kinds scale
    // with m.
    const double radius = k == "panel" ? std::min(24.0, l.m * 0.2) : l.m * (k == "button" ? 0.25 : 0.18);
    roundedRect(cr, l.lw, l.lw, w - 2 * l.lw, h - 2 * l.lw, radius);
    if (k == "button") {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        const Rgb top = lighter(l.c);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, l.c.r, l.c.g, l.c.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setRgb(cr, darker(l.c));
        cairo_set_line_width(cr, l.lw * 1.3);
        cairo_stroke(cr);
    } else if (k == "panel" && !l.labels) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        const Rgb top = lighter(l.c), bottom = mix(l.c, {0.3, 0.15, 0.05}, 0.15);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, l.alpha * 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, l.alpha * 0.95);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setRgb(cr, darker(l.c));
        cairo_set_line_width(cr, l.lw);
        cairo_stroke(cr);
        // An inner gold line, with a smaller radius so that its corners follow the outer ones: for
        // m = 300 it lies 12 in, with radius 18.
        const double in = std::min(12.0, l.m * 0.06);
        roundedRect(cr, in, in, w - 2 * in, h - 2 * in, std::max(2.0, radius - in / 2));
        cairo_set_source_rgba(cr, 0.93, 0.71, 0.2, 0.9);
        cairo_set_line_width(cr, std::max(1.5, l.lw * 0.8));
        cairo_stroke(cr);
    } else {
        // Tools, unknown kinds and panels with debugging labels get a flat fill.
        fillAndOutline(cr, l.c, k == "panel" ? l.alpha * 0.9 : l.alpha, darker(l.c), l.lw);
    }
    // A panel's text goes near its top edge; the others have it in the middle.
    label(cr, l.text, w / 2, k == "panel" ? std::min(h * 0.12, 40.0) + l.lw : h / 2, w * 0.85,
          std::min(h * 0.5, 60.0));
    // The working point is a debugging aid, so it appears only with labels on.
    if (l.labels && l.setup.attrs.count("tip")) {
        double tx, ty;
        l.cv.point(l.setup, "tip", 0, 0, tx, ty);
        marker(cr, tx, ty, std::clamp(l.m * 0.05, 4.0, 9.0));
    }
}

// Leaves the picture fully transparent; a table entry needs a function to call.
void paintNothing(const Look&) {}

struct PictureKind {
    const char* name;
    void (*paint)(const Look&);
};

// Every picture kind a manifest line may name, and how it is drawn; the manifest check reads the names from
// here.
// clang-format off
constexpr PictureKind kPictureKinds[] = {
    {"background", paintBackgroundKind},
    {"character",  paintCharacter},
    {"overlay",    paintOverlay},
    {"frame",      paintFrame},
    {"front",      paintFront},
    {"tool",       paintBox},
    {"shower",     paintShowerKind},
    {"button",     paintBox},
    {"icon",       paintIcon},
    {"panel",      paintBox},
    {"item",       paintItem},
    {"bar",        paintBar},
    {"eyes",       paintEyesKind},
    {"hand",       paintHandKind},
    {"arrow",      paintArrowKind},
    {"dot",        paintDot},
    {"particle",   paintParticle},
    {"blackbg",    paintBlackBg},
    {"runtime",    paintNothing},  // written by the game at run time, never painted
};
// clang-format on

void paintKind(const Canvas& cv, const AssetSpec& assetSpec, Rgb c, double alpha, bool labels) {
    const double m = std::min(cv.w, cv.h);
    const auto given = assetSpec.attrs.find("label");
    const Look look{cv, assetSpec, c, alpha, std::clamp(m * 0.04, 1.5, 5.0), m,
                    // A label given in the manifest is the picture's own text (a question, a title); the
                    // picture's name is only written on it for debugging.
                    given != assetSpec.attrs.end() ? given->second
                    : labels                       ? shortName(assetSpec.name)
                                                   : std::string(),
                    labels};
    // Subject art is looked for before the table, so an "art" attribute overrides the kind's
    // painter.
    if (assetSpec.attrs.count("art")) {
        // A button shows its subject on the button's face; any other kind is the subject itself.
        if (assetSpec.kind == "button") {
            paintTile(look);
            // With m = 100 the subject moves 14 in from the top left and gets 28 less in both
            // directions, which keeps it clear of the tile's rim.
            const double inset = m * 0.14;
            cairo_save(cv.cr);
            cairo_translate(cv.cr, inset, inset);
            paintSubject(cv.cr, assetSpec, cv.w - 2 * inset, cv.h - 2 * inset);
            cairo_restore(cv.cr);
        } else {
            paintSubject(cv.cr, assetSpec, cv.w, cv.h);
        }
        // Over subject art even a label from the manifest is written only with labels on.
        if (labels) label(cv.cr, look.text, cv.w / 2, cv.h / 2, cv.w * 0.85, std::min(cv.h * 0.5, 60.0));
        if (labels && assetSpec.attrs.count("tip")) {
            double tx, ty;
            cv.point(assetSpec, "tip", 0, 0, tx, ty);
            marker(cv.cr, tx, ty, std::clamp(m * 0.05, 4.0, 9.0));
        }
        return;
    }
    for (const PictureKind& kind : kPictureKinds) {
        if (assetSpec.kind == kind.name) return kind.paint(look);
    }
    // A kind the table doesn't name is still drawn, as a box.
    paintBox(look);
}

// Collects libpng's output and its error message; the callbacks reach it through the io pointer.
struct PngSink {
    std::vector<uint8_t> bytes;
    std::string error;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes.insert(sink->bytes.end(), data, data + length);
}

// Memory needs no flushing, but a null callback would make libpng use its own, which takes the io
// pointer for a FILE.
void pngFlush(png_structp) {}

// libpng requires that an error handler never returns, so this jumps back to the setjmp in
// encodePng.
[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // The io pointer is null until png_set_write_fn has run.
    if (sink) sink->error = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default of printing warnings to stderr.
void pngWarning(png_structp, png_const_charp) {}

// PNG rows want straight alpha: undo cairo's premultiplication.
void unpremultiplyRow(const uint32_t* src, int width, uint8_t* dst) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = src[x];
        // Pixels are read as whole 32-bit words with alpha in the top byte, so the shifts hold for
        // either byte order; dst is filled in the order R, G, B, A.
        const uint32_t a = p >> 24;
        uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Alpha 0 has no colour to recover and would divide by zero; 255 needs no change.
        // Otherwise a / 2 rounds to nearest: alpha 128 with a stored 64 gives (16320 + 64) / 128 =
        // 128.
        if (a != 0 && a != 255) {
            r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        dst[4 * x] = uint8_t(r), dst[4 * x + 1] = uint8_t(g), dst[4 * x + 2] = uint8_t(b),
                dst[4 * x + 3] = uint8_t(a);
    }
}

}  // namespace

// The same name gives the same colour in every run. Separate bits of the hash drive the three
// parts: any hue, a saturation from 0.45 to 0.74 and a value from 0.72 to 0.91, so no colour is
// very dark or grey.
Colour colourForName(const std::string& name) {
    const uint32_t h = fnv1a(name);
    return hsv((h % 360), 0.45 + ((h >> 9) % 30) / 100.0, 0.72 + ((h >> 17) % 20) / 100.0);
}

// Drops the last extension, then everything up to the first underscore if at least three
// characters remain: "level01_spa.png" becomes "spa", but "btn_ok.png" becomes "btn_ok".
std::string shortName(const std::string& fileName) {
    std::string s = fileName;
    if (const auto dot = s.rfind('.'); dot != std::string::npos) s.erase(dot);
    const auto underscore = s.find('_');
    if (underscore != std::string::npos && s.size() - underscore - 1 >= 3) s.erase(0, underscore + 1);
    return s;
}

Picture paintPicture(const AssetSpec& assetSpec, bool labels) {
    Picture pic;
    pic.width = assetSpec.width;
    pic.height = assetSpec.height;
    // All zeros is transparent, so whatever a painter leaves alone stays see-through.
    pic.pixels.assign(size_t(assetSpec.width) * assetSpec.height, 0);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, assetSpec.width);
    // ARGB32 strides are width * 4 for every width, so cairo can draw straight into the vector.
    if (stride != assetSpec.width * 4) return pic;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pic.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, assetSpec.width, assetSpec.height, stride);
    cairo_t* cr = cairo_create(surface);
    const Colour colour = assetSpec.colour.value_or(colourForName(assetSpec.name));
    paintKind(Canvas{cr, double(assetSpec.width), double(assetSpec.height)}, assetSpec, rgbOf(colour),
              colour.a / 255.0, labels);
    cairo_destroy(cr);
    // The surface borrows the vector's memory: pending drawing must be flushed into it and the
    // surface released before the picture is handed out.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return pic;
}

std::vector<uint8_t> encodePng(const Picture& picture, std::string& error) {
    PngSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return {};
    }
    // Declared before setjmp, so that a jump back doesn't skip over its construction or its
    // destructor.
    std::vector<uint8_t> row(size_t(picture.width) * 4);
    // Returns 0 when first called and nonzero when pngError jumps here. It must come before the
    // libpng calls below, since any of them may report an error.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng: " + sink.error;
        return {};
    }
    png_set_write_fn(png, &sink, pngWrite, pngFlush);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Fast settings: hundreds of pictures must be written in a few seconds.
    png_set_compression_level(png, 1);
    // One fixed filter saves libpng from trying several on each row.
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        unpremultiplyRow(picture.pixels.data() + size_t(y) * picture.width, picture.width, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // A member isn't moved implicitly on return; without std::move the whole file would be copied.
    return std::move(sink.bytes);
}

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality, std::string& error) {
    tjhandle tj = tjInitCompress();
    if (!tj) {
        error = "turbojpeg: cannot start";
        return {};
    }
    // JPEG has no alpha: flatten onto white (premultiplied colour plus the uncovered white).
    std::vector<uint8_t> rgb(size_t(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // Alpha 128 with a stored red of 64 gives 64 + 127 = 191; a fully transparent pixel
        // becomes white.
        const uint32_t p = picture.pixels[i], inv = 255 - (p >> 24);
        rgb[3 * i] = uint8_t(std::min<uint32_t>(255, ((p >> 16) & 0xff) + inv));
        rgb[3 * i + 1] = uint8_t(std::min<uint32_t>(255, ((p >> 8) & 0xff) + inv));
        rgb[3 * i + 2] = uint8_t(std::min<uint32_t>(255, (p & 0xff) + inv));
    }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means tightly packed rows. With out null, turbojpeg allocates the buffer
    // itself, so it has to go back through tjFree after the copy.
    const int rc = tjCompress2(tj, rgb.data(), picture.width, 0, picture.height, TJPF_RGB, &out, &size,
                               TJSAMP_420, quality, TJFLAG_FASTDCT);
    std::vector<uint8_t> bytes;
    if (rc == 0)
        bytes.assign(out, out + size);
    else
        error = std::string("turbojpeg: ") + tjGetErrorStr2(tj);
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

// Built once from the table, in its order, so a kind added there shows up here without further
// work. It includes "runtime", which has no drawing of its own.
const std::vector<std::string>& pictureKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const PictureKind& kind : kPictureKinds) v.emplace_back(kind.name);
        return v;
    }();
    return names;
}

}  // namespace artkit
