/*
 * Turns the art= word of a manifest line into a cairo drawing. paintSubject finds the word in the
 * kSubjects table, packs the context, size, number and colour into a Ctx, and calls the matching
 * painter between a cairo_save and a cairo_restore. A painter builds a path and then hands it to
 * flat, line or paint, which use it up, so each shape has to be finished before the next begins.
 * Order in a painter is depth: later shapes cover earlier ones. Bigger pictures reuse smaller
 * painters by moving the origin and passing an altered copy of the Ctx. Scattered details come
 * from a seeded hash, so the same manifest line gives the same picture each time.
 */
#include "tools/ArtSubjects.h"

#include "tools/CairoShapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace artkit {

namespace {

// Channels run from 0 to 1, as cairo takes them. There is no alpha here; opacity travels as a
// separate argument to the drawing helpers.
struct Rgb {
    double r, g, b;
};

// Unpacks 0xRRGGBB; bits above the lowest 24 are masked off. 0xf2b632 gives r = 242/255 = 0.949, g
// = 182/255 = 0.714 and b = 50/255 = 0.196.
Rgb hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
// Linear blend per channel: t = 0 gives a, t = 1 gives b. t is not clamped, so a value outside
// 0..1 would leave the channel range.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Darkens towards a deep brown instead of black, which keeps shadows and outlines warm. White at
// the default 0.35 becomes r = 1 - 0.75 * 0.35 = 0.74, with green and blue falling further.
Rgb shade(Rgb c, double t = 0.35) {
    return mix(c, {0.25, 0.1, 0.05}, t);
}
// Lightens towards white by the fraction t; at 0.5 each channel moves halfway, so 0.2 becomes 0.6.
Rgb tint(Rgb c, double t = 0.5) {
    return mix(c, {1, 1, 1}, t);
}

// The shared palette.
const Rgb kSkin = hex(0xf1c7a0), kGroomSkin = hex(0xe2ae84), kHair = hex(0x2b1810), kLine = hex(0x5a3422),
          kGold = hex(0xf2b632), kRed = hex(0xc62839), kWhite = hex(0xfffaf2), kGreen = hex(0x6cab3c),
          kHenna = hex(0x4e6b2a), kStain = hex(0xb5461c), kWood = hex(0xa66a3c), kSteel = hex(0xb8c2c8);
// A family's designs, by number.
const Rgb kDesign[10] = {hex(0xd81b60), hex(0xe53935), hex(0x8e24aa), hex(0x1e88e5), hex(0x00897b),
                         hex(0xf4511e), hex(0xfdd835), hex(0x43a047), hex(0x6d4c41), hex(0x3949ab)};

// Numbers count from 1 and wrap after ten: 1 takes entry 0, 10 takes entry 9, 11 takes entry 0
// again. Zero and negatives are treated as 1, so the index stays inside the table, also for
// callers that pass an offset such as c.n + 5.
Rgb design(int n) {
    return kDesign[((n > 0 ? n : 1) - 1) % 10];
}

// Lipstick shades: reds, pinks, corals, plums.
Rgb lipShade(int n) {
    static const unsigned kLips[10] = {0xc62839, 0xe04060, 0xd81b60, 0xff7043, 0x9c2760,
                                       0xb71c1c, 0xf06292, 0xad1457, 0xe57373, 0x880e4f};
    // The same wrapping as design(): shade 12 takes entry (12 - 1) % 10 = 1, and zero or less
    // falls back to the first shade.
    return hex(kLips[((n > 0 ? n : 1) - 1) % 10]);
}

// What a painter gets to work with. Copying a Ctx and changing w, h, n or base is the way to draw
// one subject inside another; the copy still refers to the same manifest line and the same cairo
// context. Because of the reference member it can be copied but not assigned, and it must not
// outlive that AssetSpec.
struct Ctx {
    // Borrowed: painters draw into it and neither create nor destroy it. The origin is the
    // top-left of the picture and y grows downwards.
    cairo_t* cr;
    // m is the shorter side. A copy with a new w or h keeps the old m, so it has to be set again
    // when the painter called next reads it, as paintFruitBowl does for the fruit slices.
    double w, h, m;
    int n;                   // the picture's number, 1 when it has none
    Rgb base;                // the manifest colour, or the design colour of n
    double lw;               // outline width
    const AssetSpec& setup;  // the manifest line
};

// Sets the colour without touching the current path, so it can stand between a fill that preserves
// the path and the stroke that follows.
void src(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Adds an ellipse to the current path and draws nothing. The scaling is undone before the caller
// fills or strokes, so the outline keeps an even width instead of being stretched with the shape;
// the path itself survives cairo_restore because it is not part of the saved state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero radius would make the matrix impossible to invert and put the whole cairo context
    // into an error state, after which nothing more is drawn. The floor of 0.1 prevents that.
    cairo_scale(cr, std::max(rx, 0.1), std::max(ry, 0.1));
    // Without a fresh sub-path cairo_arc would draw a straight line from the last point to the
    // start of the circle, which would show when several ellipses are collected in one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fills the current path with a top-to-bottom gradient of c (lighter above), then outlines it softly.
void paint(cairo_t* cr, Rgb c, double lw, double alpha = 1, bool outline = true) {
    double x0, y0, x1, y1;
    // The gradient is fitted to the height of whatever path is current. Several shapes collected
    // in one path therefore share a single gradient from the topmost to the lowest point instead
    // of getting one each.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb top = tint(c, 0.3), bottom = shade(c, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    // cairo_set_source takes its own reference to the pattern, so destroying ours straight
    // afterwards leaves the gradient alive for the fill.
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    // A width of zero or less means no outline. This branch uses the plain fill, which also clears
    // the path, so the path is gone on both ways out of the function.
    if (!outline || lw <= 0) {
        cairo_fill(cr);
        return;
    }
    // The stroke below needs the same path again, so the fill must preserve it; cairo_stroke then
    // clears it.
    cairo_fill_preserve(cr);
    // The outline's opacity follows the fill's, so a see-through shape does not get a solid rim:
    // with alpha 0.6 the line has 0.85 * 0.6 = 0.51.
    src(cr, shade(c, 0.55), 0.85 * alpha);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the whole current path with one colour and clears it. Shapes gathered beforehand are
// filled as one, so where they overlap a translucent colour is not laid on twice.
void flat(cairo_t* cr, Rgb c, double a = 1) {
    src(cr, c, a);
    cairo_fill(cr);
}

// Strokes and clears the current path. Width, cap and join stay set on the context afterwards, so
// code that calls cairo_stroke directly has to set what it depends on.
void line(cairo_t* cr, Rgb c, double lw, double a = 1) {
    src(cr, c, a);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills everything in the current path along with the circle, so earlier shapes must have been
// filled or stroked first, or they would take on the dot's colour.
void dot(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    flat(cr, c, a);
}

// A soft glow: full colour in the middle fading to nothing at the rim.
void glow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Drawing a unit circle under a scale lets one round gradient serve for elliptical glows. The
    // lower limit keeps the matrix invertible, as in ellipse().
    cairo_scale(cr, std::max(rx, 0.1), std::max(ry, 0.1));
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    // Opacity falls slowly at first and then quickly: with a = 0.5 it is 0.5 in the middle, 0.35
    // at 60% of the radius and 0 at the rim, so no edge is visible.
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, a * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    // There is no new sub-path here, so the current path must be empty when glow is called; a
    // leftover point would be joined to the circle by a line.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A fixed bit mixer: neighbouring inputs give unrelated outputs, and the same input gives the same
// output in each run. The products overflow on purpose, which is well defined for unsigned values.
// Zero maps to zero.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    return x ^ (x >> 16);
}

// A repeatable pseudo-random number from 0 to 1, both ends included, taken from the low 16 bits of
// the hash. Adjacent seeds start 7919 apart, so their sequences stay separate as long as i is
// below that; painters use offsets such as i + 100 to get further independent values from one
// seed.
double rnd(uint32_t seed, int i) {
    return (hash(seed * 7919u + uint32_t(i)) & 0xffff) / 65535.0;
}

// Declared ahead because paintSheen uses it, while the definition stands with the button glyphs
// further down.
void star(cairo_t* cr, double cx, double cy, double r);

// ---- Small motifs ---------------------------------------------------------------------------------------

void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb heart, int petals = 5) {
    // Petals sit on a ring of 0.55 r and have a radius of 0.45 r, so the flower reaches r from its
    // middle. With five petals the angles are 72 degrees apart, beginning to the right.
    for (int i = 0; i < petals; ++i) {
        const double a = 2 * M_PI * i / petals;
        ellipse(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.45, r * 0.45);
    }
    // All petals are one path and are filled in one go; the heart comes afterwards so that it
    // covers the place where they meet.
    src(cr, petal);
    cairo_fill(cr);
    dot(cr, x, y, r * 0.3, heart);
}

// A marigold: a ruffled orange ball.
void marigold(cairo_t* cr, double x, double y, double r, Rgb c) {
    // Ten lobes of radius 0.5 r on a ring of 0.5 r: together they reach r and overlap into a
    // ruffled edge.
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * M_PI * i / 10;
        ellipse(cr, x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5, r * 0.5, r * 0.5);
    }
    // The ruffle is a little darker than the ball laid over it at 0.6 r, which leaves a darker
    // rim. The pale spot up and to the left then acts as the highlight.
    src(cr, shade(c, 0.15));
    cairo_fill(cr);
    dot(cr, x, y, r * 0.6, c);
    dot(cr, x - r * 0.15, y - r * 0.15, r * 0.25, tint(c, 0.4));
}

// A paisley (mango shape) pointing up-right, with an inner loop and dots.
void paisley(cairo_t* cr, double x, double y, double s, double angle, Rgb c, double lw) {
    cairo_save(cr);
    // Moving and turning the origin lets the outline be written once around (0, 0), in multiples
    // of s. The shape runs from s below the origin to a tip 1.5 s above it and 0.5 s to the right,
    // so it is not centred vertically on (x, y).
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, s);
    cairo_curve_to(cr, -s * 1.1, s, -s * 1.1, -s * 0.6, 0, -s * 0.5);
    cairo_curve_to(cr, s * 0.6, -s * 0.45, s * 0.9, -s * 1.1, s * 0.5, -s * 1.5);
    cairo_curve_to(cr, s * 1.4, -s * 0.9, s * 1.1, s, 0, s);
    line(cr, c, lw);
    ellipse(cr, 0, s * 0.2, s * 0.38, s * 0.42);
    line(cr, c, lw * 0.8);
    dot(cr, 0, s * 0.2, s * 0.12, c);
    for (int i = 0; i < 5; ++i) {
        // The angles run from 54 to 270 degrees in steps of 54. With y pointing down, the dots go
        // from the lower right round the bottom and the left side up to the top.
        const double a = M_PI * (0.3 + i * 0.3);
        dot(cr, std::cos(a) * s * 0.75, s * 0.2 + std::sin(a) * s * 0.75, lw * 0.8, c);
    }
    cairo_restore(cr);
}

// A mandala: rings of petals around a dotted centre; `style` varies the petals.
void mandala(cairo_t* cr, double x, double y, double r, int style, Rgb c, double lw) {
    // 8, 12 or 16 petals for style % 3 = 0, 1 or 2. Together with the odd/even choice of petal
    // shape below, the pattern repeats every six styles, so style 7 looks like style 1.
    const int petals = 8 + (style % 3) * 4;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r * 0.22, 0, 2 * M_PI);
    line(cr, c, lw);
    dot(cr, x, y, r * 0.1, c);
    for (int ring = 0; ring < 2; ++ring) {
        // The inner ring reaches from 0.25 r to 0.6 r and the outer one from 0.6 r to r, so the
        // outer petals stand on the line where the inner ones end.
        const double r0 = r * (ring ? 0.6 : 0.25), r1 = r * (ring ? 1.0 : 0.6);
        for (int i = 0; i < petals; ++i) {
            // The outer ring is turned by half a petal, which places its petals between those of
            // the inner ring. da is half a petal's angle, so neighbours meet at their bases.
            const double a = 2 * M_PI * (i + (ring ? 0.5 : 0)) / petals, da = M_PI / petals;
            const double ax = std::cos(a), ay = std::sin(a);
            cairo_move_to(cr, x + std::cos(a - da) * r0, y + std::sin(a - da) * r0);
            // Odd styles get straight-sided spikes, even ones rounded petals that come to a point.
            if (style % 2)
                cairo_line_to(cr, x + ax * r1, y + ay * r1);
            else
                cairo_curve_to(cr, x + std::cos(a - da) * r1, y + std::sin(a - da) * r1,
                               x + std::cos(a + da) * r1, y + std::sin(a + da) * r1, x + ax * r1,
                               y + ay * r1);
            cairo_line_to(cr, x + std::cos(a + da) * r0, y + std::sin(a + da) * r0);
            line(cr, c, lw);
            // The bead lies beyond the petal's tip, so the mandala reaches r + 3.4 lw, not r.
            // Callers with a tight box pass a smaller radius for this reason.
            dot(cr, x + ax * (r1 + lw * 2.5), y + ay * (r1 + lw * 2.5), lw * 0.9, c);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r0, 0, 2 * M_PI);
        line(cr, c, lw * 0.7);
    }
}

// A vine along a wavy line from (x0, y0) to (x1, y1) with leaves on alternating sides.
void vine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double lw, int leaves) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Also guards the divisions by len below: two equal end points would otherwise give undefined
    // directions.
    if (len < 1) return;
    // (nx, ny) is the unit vector at right angles to the vine, and wave is how far the stem's
    // control points are pushed along it: 8 units for a vine 100 long.
    const double nx = -dy / len, ny = dx / len, wave = len * 0.08;
    cairo_move_to(cr, x0, y0);
    // The two control points are pushed to opposite sides, which makes a gentle S that still
    // begins and ends exactly at the given points.
    cairo_curve_to(cr, x0 + dx / 3 + nx * wave, y0 + dy / 3 + ny * wave, x0 + 2 * dx / 3 - nx * wave,
                   y0 + 2 * dy / 3 - ny * wave, x1, y1);
    line(cr, c, lw);
    for (int i = 1; i <= leaves; ++i) {
        // Leaves divide the length evenly and leave both ends free. With 3 leaves on a length of
        // 100 they stand at 25, 50 and 75, and each is 25 * 0.55 = 13.75 long, so it ends before
        // the next begins. They grow from the straight line between the ends, not from the curved
        // stem.
        const double t = double(i) / (leaves + 1), side = (i % 2) ? 1 : -1;
        const double px = x0 + dx * t, py = y0 + dy * t, s = len / (leaves + 1) * 0.55;
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px + nx * s * side + dx / len * s * 0.2, py + ny * s * side + dy / len * s * 0.2,
                       px + nx * s * side + dx / len * s, py + ny * s * side + dy / len * s,
                       px + dx / len * s, py + dy / len * s);
        cairo_curve_to(cr, px + dx / len * s * 0.6, py + dy / len * s * 0.6, px, py, px, py);
        line(cr, c, lw * 0.8);
    }
}

// ---- Faces ----------------------------------------------------------------------------------------------

struct FaceLook {
    // The defaults describe the bride with open eyes; the groom's painters replace the skin and
    // switch the lashes off.
    Rgb skin = kSkin;
    bool lashes = true;  // the bride's
    // Swaps the whole eye for one downward curve; iris, white and lashes are then not drawn.
    bool closed = false;
    // Read for the bride alone: face() gives everyone else a fixed brownish lip colour.
    Rgb lips = hex(0xd9546a);
    Rgb iris = hex(0x5a3a22);
};

// side is -1 for the eye on the left of the picture and 1 for the one on the right. It matters for
// the lashes, which sweep outwards. rx and ry are half the width and half the height.
void eye(cairo_t* cr, double x, double y, double rx, double ry, double side, const FaceLook& f, double lw) {
    // A closed eye is a single lid line sagging below y, and the function ends here whatever the
    // lashes setting says.
    if (f.closed) {
        cairo_move_to(cr, x - rx, y);
        cairo_curve_to(cr, x - rx * 0.5, y + ry * 0.9, x + rx * 0.5, y + ry * 0.9, x + rx, y);
        line(cr, kHair, lw * 1.2);
        return;
    }
    cairo_move_to(cr, x - rx, y);
    cairo_curve_to(cr, x - rx * 0.5, y - ry * 1.3, x + rx * 0.5, y - ry * 1.3, x + rx, y);
    cairo_curve_to(cr, x + rx * 0.5, y + ry * 1.1, x - rx * 0.5, y + ry * 1.1, x - rx, y);
    cairo_close_path(cr);
    // The clip set below can only be lifted by restoring a saved state, so this save and the
    // restore after the highlight belong together.
    cairo_save(cr);
    src(cr, kWhite);
    // The path is needed twice: filled white here, then turned into the clip, which uses it up.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The iris radius of 0.95 ry is more than the lower lid leaves room for (the curve sinks to
    // about 0.83 ry), so the clip trims its bottom and it seems to sit behind the lid.
    dot(cr, x, y, ry * 0.95, f.iris);
    dot(cr, x, y, ry * 0.5, hex(0x1a0e08));
    dot(cr, x + ry * 0.3, y - ry * 0.35, ry * 0.25, {1, 1, 1});
    cairo_restore(cr);
    // The upper lid is stroked after the clip has been lifted, because the line is slightly wider
    // than the eye and would otherwise be cut in half along the edge.
    cairo_move_to(cr, x - rx * 1.05, y + ry * 0.05);
    cairo_curve_to(cr, x - rx * 0.5, y - ry * 1.35, x + rx * 0.5, y - ry * 1.35, x + rx * 1.05,
                   y + ry * 0.05);
    line(cr, kHair, lw * 1.3);
    if (f.lashes) {
        for (int i = 0; i < 3; ++i) {
            // Three lashes from just past the middle to the outer corner. Their roots follow the
            // lid downwards: t = 0.55 starts 0.61 ry above the eye's centre line, t = 0.95 only
            // 0.25 ry above it.
            const double t = 0.55 + i * 0.2, bx = x + side * rx * t, by = y - ry * (1.1 - t * 0.9);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + side * rx * 0.3, by - ry * 0.45);
            line(cr, kHair, lw);
        }
    }
}

// A whole face in a circle-ish head of radius r at (cx, cy): used by the figures, cards and thumbnails.
void face(cairo_t* cr, double cx, double cy, double r, const FaceLook& f, bool bride) {
    // Line width grows with the head: 3.5 for a radius of 100. The floor of 1.2 keeps the features
    // visible on small thumbnails.
    const double lw = std::max(1.2, r * 0.035);
    if (bride) {  // the hair behind the head and the bun
        dot(cr, cx + r * 0.75, cy - r * 0.75, r * 0.42, kHair);
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * M_PI * i / 8;
            dot(cr, cx + r * 0.75 + std::cos(a) * r * 0.42, cy - r * 0.75 + std::sin(a) * r * 0.42, r * 0.08,
                kWhite);
        }
        // Wider and taller than the head drawn over it (1.12 r against 0.95 r), so the hair shows
        // as a rim all round.
        ellipse(cr, cx, cy + r * 0.05, r * 1.12, r * 1.15);
        flat(cr, kHair);
    }
    // Both ears go into one path and are painted before the head, which hides their inner halves.
    ellipse(cr, cx - r * 0.97, cy + r * 0.1, r * 0.16, r * 0.22);
    ellipse(cr, cx + r * 0.97, cy + r * 0.1, r * 0.16, r * 0.22);
    paint(cr, f.skin, lw);
    ellipse(cr, cx, cy, r * 0.95, r);
    paint(cr, f.skin, lw);
    glow(cr, cx - r * 0.5, cy + r * 0.4, r * 0.2, r * 0.13, hex(0xf28b8b), 0.45);
    glow(cr, cx + r * 0.5, cy + r * 0.4, r * 0.2, r * 0.13, hex(0xf28b8b), 0.45);
    if (bride) {  // the hair over the forehead, parted in the middle
        cairo_move_to(cr, cx - r * 1.0, cy + r * 0.1);
        cairo_curve_to(cr, cx - r * 1.05, cy - r * 0.9, cx - r * 0.4, cy - r * 1.1, cx, cy - r * 0.75);
        cairo_curve_to(cr, cx + r * 0.4, cy - r * 1.1, cx + r * 1.05, cy - r * 0.9, cx + r * 1.0,
                       cy + r * 0.1);
        cairo_curve_to(cr, cx + r * 0.85, cy - r * 0.45, cx + r * 0.4, cy - r * 0.6, cx, cy - r * 0.62);
        cairo_curve_to(cr, cx - r * 0.4, cy - r * 0.6, cx - r * 0.85, cy - r * 0.45, cx - r * 1.0,
                       cy + r * 0.1);
        flat(cr, kHair);
        dot(cr, cx, cy - r * 0.3, r * 0.06, kRed);
    } else {  // short hair
        cairo_move_to(cr, cx - r * 0.97, cy - r * 0.05);
        cairo_curve_to(cr, cx - r * 1.1, cy - r * 1.15, cx + r * 1.1, cy - r * 1.15, cx + r * 0.97,
                       cy - r * 0.05);
        cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.7, cx - r * 0.3, cy - r * 0.55, cx - r * 0.97,
                       cy - r * 0.05);
        flat(cr, kHair);
    }
    for (double s : {-1.0, 1.0}) {
        // The eyes lie 0.38 r either side of the middle and 0.02 r below it. paintBlink and the
        // cucumber slices on the first level card repeat these proportions, so a change here has
        // to be made there as well.
        eye(cr, cx + s * r * 0.38, cy + r * 0.02, r * 0.2, r * 0.13, s, f, lw);
        cairo_move_to(cr, cx + s * r * 0.55, cy - r * 0.2);
        cairo_curve_to(cr, cx + s * r * 0.45, cy - r * 0.3, cx + s * r * 0.3, cy - r * 0.3, cx + s * r * 0.2,
                       cy - r * 0.24);
        // The groom's brows are the same curve in a heavier stroke.
        line(cr, kHair, lw * (bride ? 1.2 : 2));
    }
    cairo_move_to(cr, cx - r * 0.05, cy + r * 0.28);
    cairo_curve_to(cr, cx, cy + r * 0.33, cx + r * 0.05, cy + r * 0.33, cx + r * 0.08, cy + r * 0.28);
    line(cr, shade(f.skin, 0.4), lw);
    cairo_move_to(cr, cx - r * 0.22, cy + r * 0.5);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.66, cx + r * 0.1, cy + r * 0.66, cx + r * 0.22, cy + r * 0.5);
    cairo_close_path(cr);
    flat(cr, bride ? f.lips : shade(hex(0xd9846a), 0.2));
}

// ---- The bride's bust: features placed where the scene's layers expect them ---------------------------

// In the scene's units, y up; (px, py) is where the picture's centre sits.
struct BustGeometry {
    // The scene point shown at the middle of the picture. mapperFor uses it to slide the drawing
    // so that the features land where the scene expects them.
    double px, py;
    // cx is the middle of the face, and the names ending in Dx are distances from it to either
    // side. eyeRx, eyeRy and faceRx are half sizes; the rest are heights in the scene, so a larger
    // number is further up.
    double cx, eyeY, eyeDx, eyeRx, eyeRy, browY, noseY, lipsY, chinY, earDx, earY, faceRx, hairline;
    // False leaves a bare neck running to the bottom of the picture, with no shoulders and no
    // clothing.
    bool shoulders;
    Rgb top;  // what she wears
};

// Spa: the eye, brow, nose and lip layers of the spa; makeup and dress-up: the look layers' points.
const BustGeometry kSpaBust{325, 411, 321, 670, 80,  40,  19,   730,          607,
                            521, 428, 163, 590, 160, 792, true, hex(0xf06292)};
// The initialisers are positional and follow the field order, so a field added in the middle of
// BustGeometry shifts the values in all three tables.
const BustGeometry kMakeupBust{328, 408, 321, 685, 92,  42,  20,   740,          612,
                               534, 440, 166, 585, 168, 804, true, hex(0xc62839)};
// The same face as for makeup, but centred higher in the scene and without shoulders.
const BustGeometry kDressupBust{327, 443, 321, 685, 92,  42,  20,    740,          612,
                                534, 440, 166, 585, 168, 804, false, hex(0xc62839)};

// Converts scene coordinates into picture coordinates. There is no scaling: one scene unit is one
// unit of the picture.
struct Mapper {
    double ox, oy;  // scene point of the picture's top-left
    double x(double sx) const { return sx - ox; }
    // Subtracting from oy turns the axis round, since scene heights grow upwards and cairo's
    // downwards.
    double y(double sy) const { return oy - sy; }
};

// Example for the spa bust in a picture 600 wide and 800 high: ox = 325 - 300 = 25 and oy = 411 +
// 400 = 811, so the face's middle at 321 comes to x = 296 and the eyes at 670 to y = 141.
Mapper mapperFor(const BustGeometry& g, double w, double h) {
    return {g.px - w / 2, g.py + h / 2};
}

// Drawn in two calls around the face: back = true for the mass behind it, before the head, and
// back = false for the parted front, after it. paintSpaHair uses the front part by itself.
void bustHair(cairo_t* cr, const BustGeometry& g, const Mapper& m, bool back, double lw) {
    // The hair rises 74 units above the hairline. If the picture ends lower than that, the top is
    // held at y = 4 so that the crown is squeezed instead of cut off.
    const double cx = m.x(g.cx), rx = g.faceRx, top = std::max(m.y(g.hairline + 74), 4.0);
    const double hl = m.y(g.hairline), ear = m.y(g.earY);
    if (back) {  // the mass behind the head down to the shoulders, and the bun high at her right
        dot(cr, cx + rx * 0.95, top + rx * 0.35, rx * 0.36, shade(kHair, 0.1));
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * M_PI * i / 10;
            dot(cr, cx + rx * 0.95 + std::cos(a) * rx * 0.36, top + rx * 0.35 + std::sin(a) * rx * 0.36,
                rx * 0.065, kWhite);
        }
        cairo_move_to(cr, cx - rx * 1.18, ear + rx * 0.5);
        cairo_curve_to(cr, cx - rx * 1.3, top, cx - rx * 0.6, top - 2, cx, top);
        cairo_curve_to(cr, cx + rx * 0.6, top - 2, cx + rx * 1.3, top, cx + rx * 1.18, ear + rx * 0.5);
        cairo_close_path(cr);
        paint(cr, kHair, lw);
        // Back and front never come from the same call; the front half would cover a face that has
        // not been drawn yet.
        return;
    }
    // The front: two swept halves meeting at the parting, over the top of the forehead.
    for (double s : {-1.0, 1.0}) {
        // s mirrors the half: the right one is the left one with each x offset reversed, so both
        // meet exactly at the parting.
        cairo_move_to(cr, cx, top + 2);
        cairo_curve_to(cr, cx + s * rx * 0.7, top, cx + s * rx * 1.12, top + (hl - top) * 0.4,
                       cx + s * rx * 1.08, ear);
        cairo_curve_to(cr, cx + s * rx * 0.98, hl + (ear - hl) * 0.3, cx + s * rx * 0.7, hl - 6, cx, hl - 10);
        cairo_close_path(cr);
        paint(cr, kHair, lw);
        // Shine.
        cairo_move_to(cr, cx + s * rx * 0.25, top + (hl - top) * 0.3);
        cairo_curve_to(cr, cx + s * rx * 0.55, top + (hl - top) * 0.25, cx + s * rx * 0.8,
                       top + (hl - top) * 0.5, cx + s * rx * 0.88, top + (hl - top) * 0.85);
        line(cr, tint(kHair, 0.25), lw * 1.5, 0.7);
    }
    // Comes after both halves, so the red line covers the seam between their outlines.
    cairo_move_to(cr, cx, top + 4);
    cairo_line_to(cr, cx, hl - 10);
    line(cr, hex(0xc62839), lw * 1.4);  // the parting, with sindoor
}

// Works strictly from back to front: back hair, shoulders, clothing, neck shadow, ears, face,
// features, front hair. Moving a step changes what hides what. Eyes, nose and lips are placed from
// the geometry table, while the remaining sizes are fixed units, so the bust does not shrink with
// a smaller picture.
void paintBust(const Ctx& c, const BustGeometry& g) {
    cairo_t* cr = c.cr;
    const Mapper m = mapperFor(g, c.w, c.h);
    const double cx = m.x(g.cx), lw = 3;
    const double chin = m.y(g.chinY), eyeY = m.y(g.eyeY), rx = g.faceRx;
    // The face begins 60 above the hairline, 14 lower than the hair, so the front hair covers its
    // upper edge. The limit of 6 likewise stays below the hair's limit of 4.
    const double faceTop = std::max(m.y(g.hairline + 60), 6.0), faceCy = (chin + faceTop) / 2,
                 faceRy = (chin - faceTop) / 2;
    bustHair(cr, g, m, true, lw);
    // Shoulders and top.
    const double neckW = rx * 0.42, neckTop = chin - 30, shoulderY = chin + 80;
    // The body is built from the neck outwards to the bottom edge of the picture, in skin first;
    // the garment is then laid over it and leaves the neckline bare.
    if (g.shoulders) {
        cairo_move_to(cr, cx - neckW, neckTop);
        cairo_line_to(cr, cx - neckW, shoulderY - 10);
        cairo_curve_to(cr, cx - rx * 1.3, shoulderY, cx - rx * 1.8, shoulderY + 30, cx - rx * 1.85, c.h);
        cairo_line_to(cr, cx + rx * 1.85, c.h);
        cairo_curve_to(cr, cx + rx * 1.8, shoulderY + 30, cx + rx * 1.3, shoulderY, cx + neckW,
                       shoulderY - 10);
        cairo_line_to(cr, cx + neckW, neckTop);
        cairo_close_path(cr);
        paint(cr, kSkin, lw);
        // The top she wears: a blouse with a round neckline, or the spa's wrap.
        const double neckline = shoulderY + 70;
        cairo_move_to(cr, cx - rx * 1.45, shoulderY + 22);
        cairo_curve_to(cr, cx - rx * 0.8, neckline + 40, cx + rx * 0.8, neckline + 40, cx + rx * 1.45,
                       shoulderY + 22);
        cairo_curve_to(cr, cx + rx * 1.75, shoulderY + 50, cx + rx * 1.85, c.h - 40, cx + rx * 1.85, c.h);
        cairo_line_to(cr, cx - rx * 1.85, c.h);
        cairo_curve_to(cr, cx - rx * 1.85, c.h - 40, cx - rx * 1.75, shoulderY + 50, cx - rx * 1.45,
                       shoulderY + 22);
        cairo_close_path(cr);
        paint(cr, g.top, lw);
        cairo_move_to(cr, cx - rx * 1.4, shoulderY + 34);
        cairo_curve_to(cr, cx - rx * 0.8, neckline + 52, cx + rx * 0.8, neckline + 52, cx + rx * 1.4,
                       shoulderY + 34);
        // The trim is chosen by the garment's red channel: the spa's pink has 240/255 = 0.94 and
        // gets white, the makeup scene's red has 198/255 = 0.78 and gets gold.
        line(cr, g.top.r > 0.9 ? kWhite : kGold, 8);
    } else {
        cairo_rectangle(cr, cx - neckW, neckTop, neckW * 2, c.h - neckTop);
        // Width 0 leaves out the outline, so no line crosses the bottom of the neck where the
        // picture ends.
        paint(cr, kSkin, 0);
    }
    // Neck shadow under the chin.
    glow(cr, cx, chin + 8, neckW * 1.1, 22, shade(kSkin, 0.3), 0.5);
    // Ears.
    for (double s : {-1.0, 1.0}) {
        // Painted before the face, whose edge then covers the inner part of each ear.
        ellipse(cr, cx + s * g.earDx, m.y(g.earY) - 4, 24, 42);
        paint(cr, kSkin, lw);
        ellipse(cr, cx + s * (g.earDx - 4), m.y(g.earY) - 4, 10, 24);
        line(cr, shade(kSkin, 0.35), 2.5);
    }
    // The face: a soft egg, fuller at the cheeks.
    cairo_move_to(cr, cx, faceTop);
    cairo_curve_to(cr, cx + rx * 0.75, faceTop, cx + rx, faceCy - faceRy * 0.6, cx + rx, faceCy);
    cairo_curve_to(cr, cx + rx, faceCy + faceRy * 0.6, cx + rx * 0.55, chin, cx, chin);
    cairo_curve_to(cr, cx - rx * 0.55, chin, cx - rx, faceCy + faceRy * 0.6, cx - rx, faceCy);
    cairo_curve_to(cr, cx - rx, faceCy - faceRy * 0.6, cx - rx * 0.75, faceTop, cx, faceTop);
    cairo_close_path(cr);
    // The light spot lies left of the middle near the eye line, and the colour deepens towards 1.3
    // times the half width, beyond the face's sides. This replaces the top-to-bottom gradient that
    // paint() would give.
    cairo_pattern_t* skin =
        cairo_pattern_create_radial(cx - rx * 0.2, eyeY - 10, rx * 0.2, cx, faceCy, rx * 1.3);
    const Rgb lit = tint(kSkin, 0.25), dark = shade(kSkin, 0.18);
    cairo_pattern_add_color_stop_rgb(skin, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(skin, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, skin);
    // The context holds its own reference, so the pattern stays usable for the fill in the next
    // line.
    cairo_pattern_destroy(skin);
    cairo_fill_preserve(cr);
    line(cr, shade(kSkin, 0.5), lw, 0.8);
    // Cheeks.
    for (double s : {-1.0, 1.0}) glow(cr, cx + s * rx * 0.6, m.y(g.noseY) + 10, 40, 26, hex(0xf28b8b), 0.35);
    // Eyes and brows.
    FaceLook look;
    // Multiplying by s makes inner and outer ends mirror each other: each brow starts near the
    // nose and runs out past the corner of its eye.
    for (double s : {-1.0, 1.0}) {
        const double ex = m.x(g.cx + s * g.eyeDx);
        eye(cr, ex, eyeY, g.eyeRx, g.eyeRy, s, look, 2.4);
        const double by = m.y(g.browY);
        cairo_move_to(cr, ex - s * g.eyeRx * 0.9, by + 8);
        cairo_curve_to(cr, ex - s * g.eyeRx * 0.4, by - 6, ex + s * g.eyeRx * 0.5, by - 8,
                       ex + s * g.eyeRx * 1.15, by + 6);
        line(cr, kHair, 7);
    }
    // Nose and lips.
    const double ny = m.y(g.noseY);
    cairo_move_to(cr, cx - 4, ny - 40);
    cairo_curve_to(cr, cx - 10, ny - 15, cx - 14, ny - 4, cx - 8, ny);
    line(cr, shade(kSkin, 0.35), 2.5, 0.7);
    cairo_move_to(cr, cx - 16, ny);
    cairo_curve_to(cr, cx - 8, ny + 8, cx + 8, ny + 8, cx + 16, ny);
    line(cr, shade(kSkin, 0.45), 3);
    // lwid is half the width of the mouth. The upper lip has two peaks 20 above the line with a
    // dip between them, and the lower lip is one curve back to the start.
    const double ly = m.y(g.lipsY), lwid = 44;
    cairo_move_to(cr, cx - lwid, ly);
    cairo_curve_to(cr, cx - lwid * 0.6, ly - 16, cx - 12, ly - 20, cx, ly - 10);
    cairo_curve_to(cr, cx + 12, ly - 20, cx + lwid * 0.6, ly - 16, cx + lwid, ly);
    cairo_curve_to(cr, cx + lwid * 0.5, ly + 24, cx - lwid * 0.5, ly + 24, cx - lwid, ly);
    cairo_close_path(cr);
    paint(cr, hex(0xd9727e), 2);
    cairo_move_to(cr, cx - lwid + 4, ly);
    cairo_curve_to(cr, cx - 15, ly + 5, cx + 15, ly + 5, cx + lwid - 4, ly);
    line(cr, shade(hex(0xd9727e), 0.5), 2);
    // Last, so that the two swept halves lie over the upper edge of the forehead.
    bustHair(cr, g, m, false, lw);
}

// ---- Hair for the spa's hair layer: the same hair, on its own
void paintSpaHair(const Ctx& c) {
    // A copy is changed because the table is constant and shared with the bust. Only the scene
    // point at the picture's centre moves; hairline, ears and face width stay, so this layer fits
    // the bust's hair when the scene puts it at that point.
    BustGeometry g = kSpaBust;
    g.px = 306, g.py = 606;
    const Mapper m = mapperFor(g, c.w, c.h);
    bustHair(c.cr, g, m, false, 3);
}

// ---- Layers over the face -------------------------------------------------------------------------------

// Two eyes' worth of something, `span` from the middle each way (the manifest's span=, else the default).
double spanOf(const Ctx& c, double fallback) {
    // A span= on the manifest line wins over the painter's default. Text that atof cannot read
    // counts as 0, which puts both halves in the middle.
    const auto it = c.setup.attrs.find("span");
    const double span = it == c.setup.attrs.end() ? fallback : std::atof(it->second.c_str());
    // The limit is measured from the middle: in a thumbnail 100 wide a span of 80 becomes 30, so
    // the marks sit at x = 20 and x = 80.
    return std::min(span, c.w * 0.3);  // a thumbnail shows both eyes on its face
}

// Eye layers are drawn for a face 300 units wide; a thumbnail shrinks them to its width.
double eyeScale(const Ctx& c) {
    // Only ever shrinks: a picture 150 wide gives 0.5, and one of 300 or more gives 1.
    return std::min(1.0, c.w / 300);
}

void paintLashes(const Ctx& c) {
    // The lid line lies at 68% of the height because the lashes rise from it and need the room
    // above.
    const double span = spanOf(c, 80), ey = c.h * 0.68, rx = 42 * eyeScale(c), ry = 20 * eyeScale(c);
    const Rgb col = c.setup.colour ? c.base : design(c.n);
    for (double s : {-1.0, 1.0}) {
        const double x = c.w / 2 + s * span;
        cairo_move_to(c.cr, x - rx * 1.05, ey);
        cairo_curve_to(c.cr, x - rx * 0.5, ey - ry * 1.35, x + rx * 0.5, ey - ry * 1.35, x + rx * 1.05, ey);
        // A colour on the manifest line selects plain dark lashes; without one they take a
        // darkened design colour, so numbered sets differ.
        line(c.cr, c.setup.colour ? kHair : shade(col, 0.5), 5);
        for (int i = 0; i < 6; ++i) {
            // t runs from -0.8 to 0.85 across the eye. The root height follows a parabola that
            // approximates the lid: highest near the middle, lower towards both corners.
            const double t = -0.8 + i * 0.33, bx = x + t * rx, by = ey - ry * (1.0 - t * t * 0.55);
            cairo_move_to(c.cr, bx, by);
            // Each lash leans with its position and a little more to the outer side of its eye.
            // The number sets the length in a cycle of three: 14, 17 or 20 units.
            cairo_line_to(c.cr, bx + (t + s * 0.5) * 8, by - 14 - (c.n % 3) * 3);
            line(c.cr, c.setup.colour ? kHair : shade(col, 0.5), 3);
        }
    }
}

void paintLids(const Ctx& c) {
    const double span = spanOf(c, 80), ey = c.h * 0.5;
    // The half width is tied to the span so that the lids cannot meet in a small picture: a span
    // of 80 allows the full 42, while a span of 30 gives 16.5. The height follows the width but
    // stays within the picture.
    const double rx = std::min(42.0, span * 0.55), ry = std::min(c.h * 0.4, rx * 0.5);
    // Skin over the open eyes; the manifest colour is the lash line's.
    const Rgb lash = c.setup.colour ? c.base : kHair;
    for (double s : {-1.0, 1.0}) {
        const double x = c.w / 2 + s * span;
        // The skin patch is larger than the eye it has to hide, 1.12 times in width and 1.3 times
        // in height, so nothing of the open eye looks out at the edges.
        ellipse(c.cr, x, ey, rx * 1.12, ry * 1.3);
        flat(c.cr, kSkin);
        cairo_move_to(c.cr, x - rx, ey);
        cairo_curve_to(c.cr, x - rx * 0.5, ey + ry * 0.9, x + rx * 0.5, ey + ry * 0.9, x + rx, ey);
        line(c.cr, lash, std::max(2.5, rx * 0.1));
        for (int i = 0; i < 3; ++i) {
            const double bx = x + (i - 1) * rx * 0.45;
            // The lid line sags to about 0.68 ry at its middle, so the lashes start on it there
            // and point downwards, as on a closed eye.
            cairo_move_to(c.cr, bx, ey + ry * 0.68);
            cairo_line_to(c.cr, bx + (i - 1) * 3, ey + ry * 0.68 + rx * 0.22);
            line(c.cr, lash, std::max(1.5, rx * 0.06));
        }
    }
}

void paintIrises(const Ctx& c) {
    // Eye colours a child knows from faces: browns, hazel, green, blue, grey.
    static const unsigned kIris[10] = {0x6d4c41, 0x8d6e63, 0xa1887f, 0x7cb342, 0x43a047,
                                       0x1e88e5, 0x64b5f6, 0x90a4ae, 0xc0a040, 0x5d4037};
    // Chosen by the manifest's kind, not by the size of the picture: buttons show one large
    // complete eye, anything else just the coloured discs for a face drawn elsewhere.
    if (c.setup.kind == "button") {  // the thumbnail: one big eye of that colour
        FaceLook f;
        f.iris = hex(kIris[(c.n - 1) % 10]);
        eye(c.cr, c.w / 2, c.h * 0.55, c.w * 0.4, c.h * 0.24, 1, f, 2.5);
        return;
    }
    const double span = spanOf(c, 92), k = eyeScale(c);
    for (double s : {-1.0, 1.0}) {
        const double x = c.w / 2 + s * span, y = c.h / 2 + 4 * k;
        // At 0.9 the disc lets a trace of what lies beneath through; pupil and light spot are
        // opaque and keep their place relative to it at any scale.
        dot(c.cr, x, y, 18 * k, hex(kIris[(c.n - 1) % 10]), 0.9);
        dot(c.cr, x, y, 9 * k, hex(0x1a0e08));
        dot(c.cr, x + 6 * k, y - 6 * k, 4 * k, {1, 1, 1});
    }
}

void paintShadow(const Ctx& c) {
    const double span = spanOf(c, 92);
    for (double s : {-1.0, 1.0}) {
        const double x = c.w / 2 + s * span;
        // Each patch is moved 4 units towards the nose. glow() fades it out, so the eyelid has no
        // hard edge.
        glow(c.cr, x - s * 4, c.h * 0.55, 58 * eyeScale(c), 24 * eyeScale(c), design(c.n), 0.75);
    }
}

void paintBlush(const Ctx& c) {
    const double span = spanOf(c, 110);
    // Blending halfway into pink keeps each design recognisable as a cheek colour: the blue
    // 0x1e88e5 comes out as a soft mauve with red 137, green 140 and blue 203.
    const Rgb col = mix(design(c.n), hex(0xf48fb1), 0.5);
    const double k = eyeScale(c);
    for (double s : {-1.0, 1.0}) glow(c.cr, c.w / 2 + s * span, c.h / 2, 48 * k, 36 * k, col, 0.7);
}

// hw and hh are half the width and half the height around the middle of the mouth. The upper edge
// peaks at hh above the line with a dip of half that in the middle, and the lower one is a single
// curve.
void lipsShape(cairo_t* cr, double cx, double cy, double hw, double hh, Rgb col) {
    cairo_move_to(cr, cx - hw, cy);
    cairo_curve_to(cr, cx - hw * 0.6, cy - hh * 0.8, cx - hw * 0.25, cy - hh, cx, cy - hh * 0.5);
    cairo_curve_to(cr, cx + hw * 0.25, cy - hh, cx + hw * 0.6, cy - hh * 0.8, cx + hw, cy);
    cairo_curve_to(cr, cx + hw * 0.5, cy + hh * 1.2, cx - hw * 0.5, cy + hh * 1.2, cx - hw, cy);
    cairo_close_path(cr);
    paint(cr, col, std::max(1.5, hw * 0.04));
    // The line between the lips and the pale patch on the lower lip come after the fill, because
    // they would vanish under it.
    cairo_move_to(cr, cx - hw * 0.9, cy);
    cairo_curve_to(cr, cx - hw * 0.3, cy + hh * 0.25, cx + hw * 0.3, cy + hh * 0.25, cx + hw * 0.9, cy);
    line(cr, shade(col, 0.5), std::max(1.5, hw * 0.04));
    ellipse(cr, cx + hw * 0.2, cy + hh * 0.45, hw * 0.18, hh * 0.15);
    flat(cr, {1, 1, 1}, 0.5);
}

void paintLips(const Ctx& c) {
    // A colour on the manifest line overrides the numbered shade.
    lipsShape(c.cr, c.w / 2, c.h * 0.48, c.w * 0.4, c.h * 0.4, c.setup.colour ? c.base : lipShade(c.n));
}

// The large look: a dupatta over the top of the head, falling either side of the face onto the shoulders.
void paintVeil(const Ctx& c) {
    cairo_t* cr = c.cr;
    // open is half the width of the gap left for the face. The outline goes down the outer edge on
    // the right, back up the inner edge, across the forehead and down the left side, so the gap is
    // outside the shape and stays transparent.
    const double w = c.w, h = c.h, cx = w / 2, open = w * 0.34;
    const Rgb col = design(c.n);
    cairo_move_to(cr, cx - w * 0.44, 0);
    cairo_line_to(cr, cx + w * 0.44, 0);
    cairo_curve_to(cr, cx + w * 0.5, h * 0.3, cx + w * 0.48, h * 0.7, cx + w * 0.49, h);
    cairo_line_to(cr, cx + open * 0.95, h);
    cairo_curve_to(cr, cx + open * 1.15, h * 0.7, cx + open, h * 0.35, cx + open, h * 0.1);
    cairo_curve_to(cr, cx + open * 0.6, h * 0.03, cx - open * 0.6, h * 0.03, cx - open, h * 0.1);
    cairo_curve_to(cr, cx - open, h * 0.35, cx - open * 1.15, h * 0.7, cx - open * 0.95, h);
    cairo_line_to(cr, cx - w * 0.49, h);
    cairo_curve_to(cr, cx - w * 0.48, h * 0.7, cx - w * 0.5, h * 0.3, cx - w * 0.44, 0);
    cairo_close_path(cr);
    // At 0.6 opacity, hair and shoulders below the cloth stay visible through it.
    paint(cr, col, 3, 0.6);
    // Gold border along the inner edge, and sequins.
    cairo_move_to(cr, cx - open * 0.95, h);
    // Retraces the inner edge of the outline above with the same control points; if one is
    // changed, the other has to follow or the gold border leaves the cloth.
    cairo_curve_to(cr, cx - open * 1.15, h * 0.7, cx - open, h * 0.35, cx - open, h * 0.1);
    cairo_curve_to(cr, cx - open * 0.6, h * 0.03, cx + open * 0.6, h * 0.03, cx + open, h * 0.1);
    cairo_curve_to(cr, cx + open, h * 0.35, cx + open * 1.15, h * 0.7, cx + open * 0.95, h);
    line(cr, kGold, 9);
    for (int i = 0; i < 12; ++i)
        for (double s : {-1.0, 1.0})
            dot(cr, cx + s * (open + 30 + (i % 2) * 20), h * (0.15 + i * 0.07), 4, kGold);
}

// The glow of the finishing wand: a soft light over the face with sparkles.
void paintSheen(const Ctx& c) {
    glow(c.cr, c.w / 2, c.h * 0.42, c.w * 0.42, c.h * 0.4, c.base, 0.45);
    for (int i = 0; i < 14; ++i) {
        // Separate seeds for x, y and size keep the three independent. The stars fall within 20 to
        // 80% of the width and 15 to 75% of the height, with radii from 6 to 14.
        star(c.cr, c.w * (0.2 + rnd(5, i) * 0.6), c.h * (0.15 + rnd(6, i) * 0.6), 6 + rnd(7, i) * 8);
        flat(c.cr, {1, 1, 1}, 0.8);
    }
}

// An earring hanging from top at the horizontal position cx, within a box w wide and h high: stud,
// rod, bell and a row of five beads. Both the earring pictures and the bride's figure use it.
void jhumka(cairo_t* cr, double cx, double top, double w, double h, Rgb gem) {
    const double lw = std::max(1.5, w * 0.05);
    dot(cr, cx, top + w * 0.16, w * 0.16, gem);
    cairo_move_to(cr, cx, top + w * 0.3);
    cairo_line_to(cr, cx, top + h * 0.35);
    line(cr, kGold, lw);
    cairo_move_to(cr, cx - w * 0.42, top + h * 0.78);
    cairo_curve_to(cr, cx - w * 0.4, top + h * 0.35, cx + w * 0.4, top + h * 0.35, cx + w * 0.42,
                   top + h * 0.78);
    cairo_close_path(cr);
    paint(cr, mix(kGold, gem, 0.3), lw);  // the bell takes a touch of the gem, so designs differ
    // Offsets from -2 to 2 spread the beads evenly about the middle, over 0.76 of the width
    // between the outermost centres.
    for (int i = 0; i < 5; ++i) dot(cr, cx + (i - 2) * w * 0.19, top + h * 0.85, w * 0.08, gem);
}

void paintEarring(const Ctx& c) {
    jhumka(c.cr, c.w / 2, 2, c.w * 0.9, c.h - 6, c.setup.colour && c.n <= 1 ? hex(0xd81b60) : design(c.n));
}

void paintNecklace(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h, lw = std::max(2.0, w * 0.02);
    const Rgb gem = design(c.n);
    cairo_move_to(cr, w * 0.06, h * 0.08);
    cairo_curve_to(cr, w * 0.15, h * 0.85, w * 0.85, h * 0.85, w * 0.94, h * 0.08);
    line(cr, kGold, lw * 3);
    for (int i = 0; i <= 8; ++i) {
        // The beads follow a sine arc, not the curve of the chain, but the two nearly agree: at
        // the middle the arc gives 0.65 h and the chain 0.66 h. At the ends both are close to the
        // top.
        const double t = i / 8.0, x = w * (0.1 + 0.8 * t), y = h * 0.1 + std::sin(t * M_PI) * h * 0.55;
        dot(cr, x, y, w * 0.035, kGold);
        dot(cr, x, y + w * 0.04, w * 0.025, gem);
    }
    cairo_move_to(cr, w * 0.5, h * 0.6);
    cairo_line_to(cr, w * 0.58, h * 0.78);
    cairo_line_to(cr, w * 0.5, h * 0.96);
    cairo_line_to(cr, w * 0.42, h * 0.78);
    cairo_close_path(cr);
    paint(cr, gem, lw);
}

// A big nose ring: the ring round its middle, a jewelled flower on it and a chain up to the hair.
void paintNath(const Ctx& c) {
    cairo_t* cr = c.cr;
    // Taking the shorter side keeps the ring round in a picture of any shape, with room left for
    // the pearls and the chain.
    const double r = std::min(c.w, c.h) * 0.36, cx = c.w / 2, cy = c.h / 2;
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.8);
    cairo_curve_to(cr, c.w * 0.8, c.h * 0.2, c.w * 0.9, c.h * 0.1, c.w - 2, 2);
    line(cr, kGold, 1.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    line(cr, kGold, std::max(2.0, r * 0.12));
    for (int i = 0; i < 7; ++i) {
        // From 27 to 157 degrees, which is the lower part of the ring because y points down.
        const double a = M_PI * (0.15 + i * 0.12);
        dot(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, std::max(1.5, r * 0.09), kWhite);
    }
    flower(cr, cx, cy, r * 0.45, design(c.n), kGold, 6);
}

void paintTika(const Ctx& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, c.w / 2, 0);
    cairo_line_to(cr, c.w / 2, c.h * 0.55);
    line(cr, kGold, 3);
    // The beads lie at 0.12, 0.24, 0.36 and 0.48 of the height, all on the string that ends at
    // 0.55.
    for (int i = 1; i < 5; ++i) dot(cr, c.w / 2, c.h * 0.12 * i, 3.5, kGold);
    const double y = c.h * 0.74, r = c.w * 0.3;
    cairo_move_to(cr, c.w / 2, y - r);
    cairo_curve_to(cr, c.w / 2 + r * 1.3, y - r * 0.4, c.w / 2 + r * 0.6, y + r, c.w / 2, y + r * 1.2);
    cairo_curve_to(cr, c.w / 2 - r * 0.6, y + r, c.w / 2 - r * 1.3, y - r * 0.4, c.w / 2, y - r);
    cairo_close_path(cr);
    paint(cr, kGold, 2);
    dot(cr, c.w / 2, y, r * 0.45, design(c.n));
}

void paintBindi(const Ctx& c) {
    // The size leaves room for the ring of small dots used by every third design: their outer edge
    // is at 1.3 r + 0.22 r = 1.52 r, which is 0.49 of the shorter side and just fits into half of
    // it.
    const double r = std::min(c.w, c.h) * 0.32;
    dot(c.cr, c.w / 2, c.h / 2, r, design(c.n));
    // Numbers 3, 6, 9 and so on get the six gold dots, one every 60 degrees.
    if (c.n % 3 == 0)
        for (int i = 0; i < 6; ++i)
            dot(c.cr, c.w / 2 + std::cos(i * M_PI / 3) * r * 1.3, c.h / 2 + std::sin(i * M_PI / 3) * r * 1.3,
                r * 0.22, kGold);
    dot(c.cr, c.w / 2 - r * 0.3, c.h / 2 - r * 0.3, r * 0.25, {1, 1, 1}, 0.7);
}

// A stray eyebrow hair for the tweezers: a thin curved stroke.
void paintStrayHair(const Ctx& c) {
    cairo_move_to(c.cr, c.w * 0.4, c.h - 3);
    cairo_curve_to(c.cr, c.w * 0.7, c.h * 0.6, c.w * 0.3, c.h * 0.35, c.w * 0.6, 3);
    // The stroke is thick compared with the narrow picture, and never thinner than 2.
    line(c.cr, kHair, std::max(2.0, c.w * 0.22));
}

// A little red scratch.
void paintScratch(const Ctx& c) {
    glow(c.cr, c.w / 2, c.h / 2, c.w * 0.45, c.h * 0.4, hex(0xf28b8b), 0.5);
    cairo_move_to(c.cr, c.w * 0.15, c.h * 0.6);
    cairo_curve_to(c.cr, c.w * 0.4, c.h * 0.35, c.w * 0.6, c.h * 0.65, c.w * 0.85, c.h * 0.4);
    line(c.cr, hex(0xc62839), 3, 0.8);
}

// The hint hand: a pointing hand whose fingertip is at the tip.
void paintPointer(const Ctx& c) {
    cairo_t* cr = c.cr;
    double tx = 0, ty = 0;
    // tip= is an offset from the middle of the picture with y pointing up. Without it the
    // fingertip is at the centre.
    if (const auto it = c.setup.attrs.find("tip"); it != c.setup.attrs.end()) parsePoint(it->second, tx, ty);
    // In a picture of 100 by 100 a tip of (10, 40) comes to (60, 10): ten to the right and, as the
    // sign of y is turned, forty above the middle.
    const double fx = c.w / 2 + tx, fy = c.h / 2 - ty;  // the fingertip
    const double px = c.w * 0.4, py = c.h * 0.34, pr = std::min(c.w, c.h) * 0.26;
    // The index finger from the fist to the tip, outlined then filled.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, px + pr * 0.4, py + pr * 0.3);
        cairo_line_to(cr, fx, fy);
        line(cr, pass ? c.base : shade(c.base, 0.5), pass ? pr * 0.42 : pr * 0.42 + 5);
    }
    // The fist covers the root of the finger, so it has to come after both passes.
    ellipse(cr, px, py, pr, pr * 0.9);
    paint(cr, c.base, 2.5);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, px - pr * 0.5 + k * pr * 0.35, py + pr * 0.15);
        cairo_line_to(cr, px - pr * 0.45 + k * pr * 0.35, py + pr * 0.6);
    }
    // The three creases are collected in one path and stroked together.
    line(cr, shade(c.base, 0.4), 2);
    // The cuff.
    roundedRect(cr, px - pr * 0.9, py - pr * 1.45, pr * 1.5, pr * 0.55, 6);
    paint(cr, hex(0x42a5f5), 2.5);
}

// ---- Covers the activities paint or erase: the opaque area stays the plain ellipse it always was ---------

void paintGrime(const Ctx& c) {
    cairo_t* cr = c.cr;
    // The opacity given in the manifest scales each layer of the dirt; without a colour it counts
    // as fully opaque.
    const double alpha = c.setup.colour ? c.setup.colour->a / 255.0 : 1;
    ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
    cairo_save(cr);
    // Keeps the spots inside the ellipse. The path is preserved because the same outline is filled
    // right afterwards.
    cairo_clip_preserve(cr);
    src(cr, c.base, 0.45 * alpha);
    cairo_fill(cr);
    // Size and number make the seed: 200 by 100 with number 3 gives 6200 + 100 + 3 = 6303. The
    // same picture repeats its spots, and others get a different scatter.
    const uint32_t seed = uint32_t(c.w * 31 + c.h + c.n);
    // With 60 spots, the offsets 100 and 200 keep the indices for x, y and radius from
    // overlapping.
    for (int i = 0; i < 60; ++i)
        dot(cr, rnd(seed, i) * c.w, rnd(seed, i + 100) * c.h, 2 + rnd(seed, i + 200) * c.m * 0.05,
            shade(c.base, 0.4), 0.35 * alpha);
    cairo_restore(cr);
}

// A thick paste spread over the face, with swirls of the brush.
void paintPaste(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double alpha = c.setup.colour ? c.setup.colour->a / 255.0 : 1;
    // The manifest colour comes first; otherwise 1 is green, 2 pink and any other number a pale
    // cream.
    const Rgb col = c.setup.colour ? c.base
                                   : (c.n == 1   ? hex(0x9ccc65)
                                      : c.n == 2 ? hex(0xf8bbd0)
                                                 : hex(0xffe0b2));
    ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
    cairo_save(cr);
    // The brush strokes below run from edge to edge of the picture and rely on this clip to stop
    // at the rim of the paste.
    cairo_clip_preserve(cr);
    src(cr, col, 0.8 * alpha);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        const double y = c.h * (0.1 + i * 0.1);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, c.w * 0.3, y - 20, c.w * 0.6, y + 20, c.w, y - 6);
        line(cr, tint(col, 0.4), 6, 0.6 * alpha);
    }
    // Lifts the clip, which would otherwise limit whatever is drawn next.
    cairo_restore(cr);
}

// ---- The tools ----------------------------------------------------------------------------------------

// Draws in a unit frame rotated so that "up" points at the tip: the tool's length runs from the grip (0)
// to the tip (len).
struct ToolFrame {
    // Grip position in the picture, distance from grip to tip, and direction in radians as atan2
    // gives it. After enter() the tip is at (len, 0).
    double gx, gy, len, angle;
};

// The tip of the tool has to be exact, because the scene works with that point; the grip is
// derived from it. The defaults apply when the manifest has no tip=, and like it they count from
// the middle with y up.
ToolFrame frameTo(const Ctx& c, double defTipX, double defTipY) {
    double tx = defTipX, ty = defTipY;
    if (const auto it = c.setup.attrs.find("tip"); it != c.setup.attrs.end()) parsePoint(it->second, tx, ty);
    const double px = c.w / 2 + tx, py = c.h / 2 - ty;
    // The grip sits opposite the tip through the centre.
    const double gx = c.w / 2 - tx * 0.9, gy = c.h / 2 + ty * 0.9;
    const double len = std::hypot(px - gx, py - gy);
    return {gx, gy, len, std::atan2(py - gy, px - gx)};
}

// Saves the state and leaves it saved: each caller must end with its own cairo_restore. Until then
// x runs along the tool and y across it.
void enter(cairo_t* cr, const ToolFrame& f) {
    cairo_save(cr);
    cairo_translate(cr, f.gx, f.gy);
    cairo_rotate(cr, f.angle);
}

// A long tool from the grip to the tip, drawn along x.
ToolFrame longFrame(const Ctx& c, double defTipX, double defTipY) {
    ToolFrame f = frameTo(c, defTipX, defTipY);
    // A tool shorter than half the longer side is replaced by one that fills the picture. For a
    // brush in a 200 by 60 picture the default tip (0, 25.2) gives a length of 47.9, below 100, so
    // it is laid flat from x = 4 with length 192. At 60 by 200 the length is 159.6 and the frame
    // stays.
    if (f.len < std::max(c.w, c.h) * 0.5) {  // no tip given: the longer diagonal of the picture
        const bool tall = c.h >= c.w;
        // Tall pictures start at the bottom and point straight up, since -90 degrees is upwards
        // here; wide ones start at the left and point right.
        f = tall ? ToolFrame{c.w / 2, c.h - 4, c.h - 8, -M_PI / 2} : ToolFrame{4, c.h / 2, c.w - 8, 0};
    }
    return f;
}

void paintLipstick(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w * 0.6, x = (c.w - w) / 2, h = c.h;
    const Rgb col = lipShade(c.n);
    // Case, collar and stick are drawn from the bottom up. The collar begins above the case's edge
    // and ends below it, which hides the joint.
    roundedRect(cr, x, h * 0.52, w, h * 0.46, 6);
    paint(cr, hex(0x3a2a3a), 2);
    roundedRect(cr, x + 3, h * 0.42, w - 6, h * 0.12, 3);
    paint(cr, kGold, 2);
    cairo_move_to(cr, x + 8, h * 0.42);
    cairo_line_to(cr, x + 8, h * 0.12);
    cairo_line_to(cr, x + w - 8, h * 0.02);
    cairo_line_to(cr, x + w - 8, h * 0.42);
    cairo_close_path(cr);
    paint(cr, col, 2);
}

void paintBrush(const Ctx& c) {
    cairo_t* cr = c.cr;
    const ToolFrame f = longFrame(c, 0, c.h * 0.42);
    // The thickness is a share of the shorter side, at least 6, so that a slim picture does not
    // reduce the handle to a line.
    const double L = f.len, t = std::max(6.0, std::min(c.w, c.h) * 0.12);
    enter(cr, f);
    roundedRect(cr, 0, -t / 2, L * 0.6, t, t / 2);
    paint(cr, kWood, 2);
    // The metal sleeve starts at 0.58 L while the handle ends at 0.6 L; the small overlap avoids a
    // gap between the rounded end and the sleeve.
    cairo_rectangle(cr, L * 0.58, -t * 0.6, L * 0.14, t * 1.2);
    paint(cr, kSteel, 2);
    // The manifest colour is used for the bristles when the line is a tool without a higher
    // number; otherwise the number picks them, so a row of brushes shows different colours.
    const Rgb bristle =
        c.setup.colour && c.setup.kind == "tool" && c.n <= 1 ? tint(c.base, 0.3) : design(c.n);
    cairo_move_to(cr, L * 0.72, -t * 0.7);
    cairo_curve_to(cr, L * 0.85, -t * 1.3, L, -t * 0.4, L, 0);
    cairo_curve_to(cr, L, t * 0.4, L * 0.85, t * 1.3, L * 0.72, t * 0.7);
    cairo_close_path(cr);
    paint(cr, bristle, 2);
    cairo_restore(cr);
}

void paintMascara(const Ctx& c) {
    cairo_t* cr = c.cr;
    const ToolFrame f = frameTo(c, c.w * 0.4, c.h * 0.4);
    // Five per cent longer than the frame, so the brush head reaches slightly past the tip.
    const double L = f.len * 1.05, t = c.m * 0.1;
    enter(cr, f);
    roundedRect(cr, -L * 0.05, -t, L * 0.5, t * 2, t);
    paint(cr, design(c.n), 2);
    cairo_move_to(cr, L * 0.45, 0);
    cairo_line_to(cr, L * 0.75, 0);
    line(cr, kSteel, 3);
    roundedRect(cr, L * 0.72, -t * 0.5, L * 0.28, t, t * 0.5);
    paint(cr, hex(0x2a1a1a), 1);
    // Eight short cross strokes over the head, from 0.74 L to 0.96 L, make the bristles; they are
    // stroked as a single path after the loop.
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, L * (0.74 + i * 0.032), -t * 0.8);
        cairo_line_to(cr, L * (0.74 + i * 0.032), t * 0.8);
    }
    line(cr, hex(0x2a1a1a), 1.5);
    cairo_restore(cr);
}

void paintTweezers(const Ctx& c) {
    cairo_t* cr = c.cr;
    const ToolFrame f = frameTo(c, -c.w * 0.33, c.h * 0.18);
    // The picture's name chooses the pose: with "_1" in it the arms are almost closed (0.02),
    // otherwise they stand open (0.1). Any "_1" counts, also the start of "_12".
    const double L = f.len * 1.05, open = c.setup.name.find("_1") != std::string::npos ? 0.02 : 0.1;
    enter(cr, f);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, L, s * L * 0.015);
        cairo_line_to(cr, L * 0.96, s * L * (open + 0.02));
        cairo_line_to(cr, 0, s * L * 0.05);
        cairo_close_path(cr);
        cairo_rotate(cr, s * open * 0.5);
        paint(cr, c.base, 2);
        cairo_rotate(cr, -s * open * 0.5);
    }
    cairo_restore(cr);
}

void paintTowel(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = c.base;
    // Counts down so that the lowest fold is painted first and the top one last, over it. Each
    // lower fold is 4 units narrower on either side, and the middle one is lighter.
    for (int i = 2; i >= 0; --i) {
        roundedRect(cr, w * 0.08 + i * 4, h * (0.2 + i * 0.2), w * 0.84 - i * 8, h * 0.3, h * 0.12);
        paint(cr, i % 2 ? tint(col, 0.35) : col, 2);
    }
    // The short stripes at 0.62 to 0.74 of the height fall on the lowest fold, which covers 0.6 to
    // 0.9.
    for (int i = 0; i < 9; ++i) {
        cairo_move_to(cr, w * (0.14 + i * 0.09), h * 0.62);
        cairo_line_to(cr, w * (0.14 + i * 0.09), h * 0.74);
    }
    line(cr, tint(col, 0.5), 2);
}

// The towel wrapped over the bride's head in the spa.
void paintHeadTowel(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    // Its lower edge stays above the brows.
    cairo_move_to(cr, w * 0.04, h * 0.78);
    // The upper curve bulges over the crown, and the lower one arches up in the middle so that the
    // forehead stays free.
    cairo_curve_to(cr, w * 0.0, h * 0.05, w * 1.0, h * 0.05, w * 0.96, h * 0.78);
    cairo_curve_to(cr, w * 0.7, h * 0.5, w * 0.3, h * 0.5, w * 0.04, h * 0.78);
    cairo_close_path(cr);
    paint(cr, c.base, 3);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * (0.15 + i * 0.05), h * (0.7 - i * 0.12));
        cairo_curve_to(cr, w * 0.4, h * (0.35 - i * 0.05), w * 0.6, h * (0.35 - i * 0.05),
                       w * (0.85 - i * 0.05), h * (0.7 - i * 0.12));
        line(cr, shade(c.base, 0.25), 3, 0.7);
    }
}

void paintCucumber(const Ctx& c) {
    const double r = std::min(c.w, c.h) / 2 - 3;
    // Peel, flesh and the lighter core are discs of falling size, so the order from large to small
    // matters.
    dot(c.cr, c.w / 2, c.h / 2, r, hex(0x3f7d2a));
    dot(c.cr, c.w / 2, c.h / 2, r * 0.86, hex(0xc5e1a5));
    glow(c.cr, c.w / 2, c.h / 2, r * 0.6, r * 0.6, hex(0xe8f5c8), 0.9);
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * M_PI * i / 7;
        ellipse(c.cr, c.w / 2 + std::cos(a) * r * 0.42, c.h / 2 + std::sin(a) * r * 0.42, r * 0.07, r * 0.11);
        flat(c.cr, hex(0xf4f8e6));
    }
}

// A round fruit slice in the manifest colour: rind, flesh, segments and seeds.
void paintFruitSlice(const Ctx& c) {
    // Rind, pith and flesh are nested discs; each must be smaller than the one before to leave its
    // ring visible.
    const double r = std::min(c.w, c.h) / 2 - 3, cx = c.w / 2, cy = c.h / 2;
    dot(c.cr, cx, cy, r, shade(c.base, 0.3));
    dot(c.cr, cx, cy, r * 0.88, tint(c.base, 0.6));
    dot(c.cr, cx, cy, r * 0.8, c.base);
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * M_PI * i / 8;
        cairo_move_to(c.cr, cx, cy);
        cairo_line_to(c.cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
        line(c.cr, tint(c.base, 0.55), 2);
        // The seeds are turned by 0.4 radians from the dividing lines. A segment spans 0.785, so
        // each seed lies about in its middle.
        dot(c.cr, cx + std::cos(a + 0.4) * r * 0.45, cy + std::sin(a + 0.4) * r * 0.45, r * 0.06,
            hex(0x2a1a10));
    }
}

void paintPlate(const Ctx& c) {
    ellipse(c.cr, c.w / 2, c.h / 2, c.w / 2 - 3, c.h / 2 - 3);
    paint(c.cr, kWhite, 2);
    ellipse(c.cr, c.w / 2, c.h / 2, c.w * 0.36, c.h * 0.3);
    paint(c.cr, tint(c.base, 0.5), 2);
}

// (x, y) is the top-left of a box w wide and h high. The inside is painted first, then the
// filling, then the outer wall, whose upper edge dips in the middle and so shows what is inside.
// col is the bowl's colour; filling is ignored unless filled is set.
void bowlShape(cairo_t* cr, double x, double y, double w, double h, Rgb col, Rgb filling, bool filled) {
    const double lw = std::max(2.0, w * 0.02);
    ellipse(cr, x + w / 2, y + h * 0.3, w / 2, h * 0.2);
    paint(cr, shade(col, 0.3), lw);
    if (filled) {
        ellipse(cr, x + w / 2, y + h * 0.32, w * 0.44, h * 0.15);
        // No outline around the filling, so it looks like a surface and not like a second plate.
        paint(cr, filling, 0);
    }
    cairo_move_to(cr, x, y + h * 0.3);
    cairo_curve_to(cr, x + w * 0.05, y + h * 1.05, x + w * 0.95, y + h * 1.05, x + w, y + h * 0.3);
    // The wall's front edge sags to about 0.44 h between its ends at 0.3 h; that sag is the
    // opening through which the inside is seen.
    cairo_curve_to(cr, x + w * 0.8, y + h * 0.48, x + w * 0.2, y + h * 0.48, x, y + h * 0.3);
    cairo_close_path(cr);
    paint(cr, col, lw);
    cairo_move_to(cr, x + w * 0.12, y + h * 0.62);
    cairo_curve_to(cr, x + w * 0.35, y + h * 0.75, x + w * 0.65, y + h * 0.75, x + w * 0.88, y + h * 0.62);
    line(cr, tint(col, 0.5), lw * 2, 0.8);
}

void paintBowl(const Ctx& c) {
    bowlShape(c.cr, 3, 3, c.w - 6, c.h - 6, c.base, tint(c.base, 0.3), false);
}

void paintFilledBowl(const Ctx& c) {
    // Here the manifest colour belongs to the contents and the bowl itself is a fixed grey-brown,
    // the reverse of paintBowl.
    bowlShape(c.cr, 3, 3, c.w - 6, c.h - 6, hex(0xbcaaa4), c.base, true);
}

// The back of a container: its inside, so that what is poured in sits in it.
void paintBowlBack(const Ctx& c) {
    // Together with paintBowlFront this makes a container in two layers, with the contents between
    // them. Both use the full width less 3 units and rims at 0.42 and 0.45 of the height; these
    // have to stay matched.
    ellipse(c.cr, c.w / 2, c.h * 0.42, c.w / 2 - 3, c.h * 0.3);
    paint(c.cr, c.base, 3);
    ellipse(c.cr, c.w / 2, c.h * 0.45, c.w / 2 - 16, c.h * 0.24);
    paint(c.cr, shade(c.base, 0.35), 0);
}

// The front rim, drawn over the contents.
void paintBowlFront(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_move_to(cr, 3, h * 0.45);
    cairo_curve_to(cr, w * 0.25, h * 0.7, w * 0.75, h * 0.7, w - 3, h * 0.45);
    cairo_curve_to(cr, w - 6, h * 0.95, 6, h * 0.95, 3, h * 0.45);
    cairo_close_path(cr);
    paint(cr, c.base, 3);
    cairo_move_to(cr, w * 0.15, h * 0.7);
    cairo_curve_to(cr, w * 0.35, h * 0.8, w * 0.65, h * 0.8, w * 0.85, h * 0.7);
    line(cr, tint(c.base, 0.5), 5, 0.7);
}

// Liquid or powder seen from above, in its colour.
void paintContents(const Ctx& c) {
    const double alpha = c.setup.colour ? c.setup.colour->a / 255.0 : 1;
    ellipse(c.cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
    // No outline, and the manifest's own opacity is applied, so that several contents can lie over
    // each other in a bowl.
    paint(c.cr, c.base, 0, 0.9 * alpha, false);
    glow(c.cr, c.w * 0.4, c.h * 0.4, c.w * 0.2, c.h * 0.15, tint(c.base, 0.6), 0.6 * alpha);
}

void paintJug(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_move_to(cr, w * 0.25, h * 0.15);
    cairo_line_to(cr, w * 0.05, h * 0.05);
    cairo_line_to(cr, w * 0.72, h * 0.12);
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.78, h * 0.9, w * 0.7, h * 0.97);
    cairo_line_to(cr, w * 0.25, h * 0.97);
    cairo_curve_to(cr, w * 0.15, h * 0.9, w * 0.15, h * 0.5, w * 0.25, h * 0.15);
    cairo_close_path(cr);
    paint(cr, c.base, 3, 0.95);
    cairo_move_to(cr, w * 0.74, h * 0.25);
    cairo_curve_to(cr, w * 1.0, h * 0.25, w * 1.0, h * 0.7, w * 0.76, h * 0.75);
    line(cr, shade(c.base, 0.3), w * 0.07);
    cairo_rectangle(cr, w * 0.22, h * 0.45, w * 0.52, h * 0.5);
    // The water is a translucent blue over the finished jug, so the jug's shading still shows
    // through it.
    src(cr, hex(0x5ab4ff), 0.5);
    cairo_fill(cr);
}

void paintSpoon(const Ctx& c) {
    cairo_t* cr = c.cr;
    // By default the bowl of the spoon points to the lower left.
    const ToolFrame f = frameTo(c, -c.w * 0.35, -c.h * 0.35);
    const double L = f.len * 1.1, t = std::max(5.0, c.m * 0.08);
    enter(cr, f);
    roundedRect(cr, -L * 0.05, -t / 2, L * 0.72, t, t / 2);
    paint(cr, c.setup.name.find("Cone") != std::string::npos ? kSteel : c.base, 2);
    ellipse(cr, L * 0.82, 0, L * 0.17, L * 0.11);
    paint(cr, c.base, 2);
    // A name containing "Cone" gives the spoon a steel handle and a heap of henna; the test is
    // made once for the handle and once for the filling, and both must look for the same word.
    if (c.setup.name.find("Cone") != std::string::npos) {
        ellipse(cr, L * 0.82, 0, L * 0.12, L * 0.07);
        flat(cr, kHenna);
    }
    cairo_restore(cr);
}

// The henna cone: a paper cone, its nozzle at the tip.
void paintCone(const Ctx& c) {
    cairo_t* cr = c.cr;
    // The default tip points down, the opposite of the brush. In a wide picture longFrame replaces
    // it by one that points right.
    ToolFrame f = longFrame(c, 0, -c.h * 0.42);
    const double L = f.len, t = std::min(c.w, c.h) * 0.32;
    enter(cr, f);
    // Two straight sides narrow from t at the open end to 0.08 t just before the nozzle; the
    // closing curve rounds the folded back end.
    cairo_move_to(cr, 0, -t);
    cairo_line_to(cr, L * 0.92, -t * 0.08);
    cairo_line_to(cr, L, 0);
    cairo_line_to(cr, L * 0.92, t * 0.08);
    cairo_line_to(cr, 0, t);
    cairo_curve_to(cr, -t * 0.4, t * 0.5, -t * 0.4, -t * 0.5, 0, -t);
    cairo_close_path(cr);
    paint(cr, hex(0xf3e0c0), 2.5);
    cairo_move_to(cr, L * 0.1, -t * 0.9);
    cairo_line_to(cr, L * 0.9, t * 0.05);
    line(cr, hex(0xc8a878), 2);
    cairo_move_to(cr, L * 0.2, 0);
    cairo_line_to(cr, L * 0.75, 0);
    line(cr, kHenna, t * 0.25, 0.6);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, L * 0.02, -t * (0.8 - i * 0.25));
        cairo_line_to(cr, L * 0.02, t * (0.8 - i * 0.25));
    }
    line(cr, kRed, 2);
    cairo_restore(cr);
}

// The big cone the paste is filled into: upright, its mouth at the top, nozzle at the bottom.
void paintBigCone(const Ctx& c, bool front) {
    // One outline serves for two layers. The back layer is the whole cone with its mouth; the
    // front layer is what covers its lower part, so contents placed between them seem to be
    // inside.
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_move_to(cr, w * 0.05, h * 0.05);
    cairo_line_to(cr, w * 0.95, h * 0.05);
    cairo_line_to(cr, w * 0.54, h * 0.97);
    cairo_line_to(cr, w * 0.46, h * 0.97);
    cairo_close_path(cr);
    if (front) {
        cairo_save(cr);
        // The clip turns the rectangle below into the lower 40% of the cone. The rectangle reaches
        // past the bottom on purpose, since the clip cuts it to shape.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, h * 0.6, w, h);
        paint(cr, c.base, 0, 0.95, false);
        cairo_restore(cr);
        return;
    }
    paint(cr, c.base, 3);
    ellipse(cr, w / 2, h * 0.05, w * 0.45, h * 0.03);
    paint(cr, shade(c.base, 0.3), 2);
}

void paintBottle(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    roundedRect(cr, w * 0.38, h * 0.02, w * 0.24, h * 0.12, 3);
    paint(cr, kGold, 2);
    cairo_move_to(cr, w * 0.4, h * 0.14);
    cairo_line_to(cr, w * 0.6, h * 0.14);
    // Both sides of the bottle use mirrored numbers (0.6 and 0.92 against 0.4 and 0.08), so a
    // change to one curve needs the same change to its partner.
    cairo_curve_to(cr, w * 0.6, h * 0.3, w * 0.92, h * 0.35, w * 0.92, h * 0.55);
    cairo_line_to(cr, w * 0.92, h * 0.92);
    cairo_curve_to(cr, w * 0.92, h * 0.98, w * 0.08, h * 0.98, w * 0.08, h * 0.92);
    cairo_line_to(cr, w * 0.08, h * 0.55);
    cairo_curve_to(cr, w * 0.08, h * 0.35, w * 0.4, h * 0.3, w * 0.4, h * 0.14);
    cairo_close_path(cr);
    paint(cr, c.base, 3, 0.95);
    roundedRect(cr, w * 0.2, h * 0.55, w * 0.6, h * 0.25, 6);
    paint(cr, kWhite, 1.5);
    flower(cr, w * 0.5, h * 0.675, h * 0.08, c.base, kGold);
}

// A hand shower as it lies in the tray: the head at the top, the handle down to a bit of hose.
void paintShowerHead(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    // Hose, handle and head are drawn in this order so that each covers the end of the one before.
    cairo_move_to(cr, w * 0.5, h * 0.4);
    cairo_curve_to(cr, w * 0.55, h * 0.7, w * 0.7, h * 0.8, w * 0.6, h * 0.98);
    line(cr, shade(c.base, 0.3), w * 0.1);
    cairo_move_to(cr, w * 0.5, h * 0.42);
    cairo_line_to(cr, w * 0.45, h * 0.2);
    line(cr, c.base, w * 0.2);
    ellipse(cr, w * 0.45, h * 0.16, w * 0.38, h * 0.13);
    paint(cr, hex(0xd9e0e4), 2.5);
    ellipse(cr, w * 0.45, h * 0.19, w * 0.28, h * 0.08);
    paint(cr, tint(c.base, 0.4), 1.5);
    for (int i = -2; i <= 2; ++i)
        dot(cr, w * 0.45 + i * w * 0.1, h * 0.19, std::max(1.5, w * 0.025), hex(0x33475b));
}

void paintCreamJar(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    roundedRect(cr, w * 0.1, h * 0.4, w * 0.8, h * 0.55, 10);
    paint(cr, c.base, 3);
    ellipse(cr, w / 2, h * 0.4, w * 0.4, h * 0.12);
    paint(cr, kWhite, 2);
    cairo_move_to(cr, w * 0.35, h * 0.4);
    cairo_curve_to(cr, w * 0.4, h * 0.18, w * 0.6, h * 0.22, w * 0.5, h * 0.05);
    cairo_curve_to(cr, w * 0.72, h * 0.2, w * 0.7, h * 0.35, w * 0.65, h * 0.4);
    cairo_close_path(cr);
    paint(cr, kWhite, 2);
    flower(cr, w / 2, h * 0.68, h * 0.1, tint(c.base, 0.5), kGold);
}

void paintNoseStrip(const Ctx& c) {
    cairo_t* cr = c.cr;
    // The peeling frames lift the strip a little more each time.
    int peel = 0;
    // "UTool3_" has seven characters, so reading starts right behind it and stops at the first
    // non-digit: "UTool3_4.png" gives 4. Names without it keep 0, the flat strip.
    if (const auto u = c.setup.name.find("UTool3_"); u != std::string::npos)
        peel = std::atoi(&c.setup.name[u + 7]);
    const double w = c.w, h = c.h;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Negative angles turn anticlockwise on screen. Stage 4 is turned by 0.24 radians, about 14
    // degrees, around the middle of the strip.
    cairo_rotate(cr, -peel * 0.06);
    cairo_move_to(cr, -w * 0.45, -h * 0.3);
    cairo_curve_to(cr, -w * 0.2, -h * 0.05, w * 0.2, -h * 0.05, w * 0.45, -h * 0.3);
    cairo_line_to(cr, w * 0.45, h * 0.3);
    cairo_curve_to(cr, w * 0.2, h * 0.45, -w * 0.2, h * 0.45, -w * 0.45, h * 0.3);
    cairo_close_path(cr);
    paint(cr, c.base, 2);
    cairo_restore(cr);
}

void paintStripBox(const Ctx& c) {
    roundedRect(c.cr, 6, 6, c.w - 12, c.h - 12, 10);
    paint(c.cr, hex(0x81d4fa), 3);
    // A copy with a smaller size and its own colour; moving the origin places it on the box. Its m
    // is left alone because paintNoseStrip does not read it.
    Ctx strip = c;
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w * 0.2, c.h * 0.3);
    strip.w = c.w * 0.6, strip.h = c.h * 0.4, strip.base = hex(0xf5deb3);
    paintNoseStrip(strip);
    cairo_restore(c.cr);
}

void paintSteamer(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    roundedRect(cr, w * 0.2, h * 0.55, w * 0.6, h * 0.4, 14);
    paint(cr, c.base, 3);
    cairo_move_to(cr, w * 0.45, h * 0.55);
    cairo_line_to(cr, w * 0.4, h * 0.35);
    cairo_line_to(cr, w * 0.15, h * 0.3);
    line(cr, shade(c.base, 0.2), w * 0.08);
    ellipse(cr, w * 0.14, h * 0.3, w * 0.1, h * 0.08);
    paint(cr, tint(c.base, 0.3), 2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * (0.08 + i * 0.06), h * 0.22);
        cairo_curve_to(cr, w * (0.02 + i * 0.06), h * 0.15, w * (0.14 + i * 0.06), h * 0.1,
                       w * (0.08 + i * 0.06), h * 0.02);
        line(cr, kWhite, 4, 0.8);
    }
    dot(cr, w * 0.5, h * 0.75, w * 0.06, hex(0x66bb6a));
}

void paintWand(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    roundedRect(cr, w * 0.3, h * 0.35, w * 0.4, h * 0.62, w * 0.2);
    paint(cr, hex(0xce93d8), 2);
    cairo_move_to(cr, w * 0.5, h * 0.35);
    cairo_line_to(cr, w * 0.5, h * 0.18);
    line(cr, kSteel, w * 0.12);
    glow(cr, w * 0.5, h * 0.12, w * 0.45, w * 0.45, c.base, 0.9);
    for (int i = 0; i < 5; ++i) {
        // Five rays, half a radian apart, spread evenly about straight up.
        const double a = -M_PI / 2 + (i - 2) * 0.5;
        cairo_move_to(cr, w * 0.5 + std::cos(a) * w * 0.2, h * 0.12 + std::sin(a) * w * 0.2);
        cairo_line_to(cr, w * 0.5 + std::cos(a) * w * 0.45, h * 0.12 + std::sin(a) * w * 0.45);
    }
    line(cr, kWhite, 2);
}

void paintLemon(const Ctx& c) {
    const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 - 4;
    dot(c.cr, cx, cy, r, hex(0xf9a825));
    dot(c.cr, cx, cy, r * 0.85, hex(0xfff59d));
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * M_PI * i / 8;
        // Each wedge covers 0.435 of the 0.785 radians between two segments, so the pale disc
        // beneath shows as pith in the gaps. The inner point lies slightly off the centre for the
        // same reason.
        cairo_move_to(c.cr, cx + std::cos(a + 0.12) * r * 0.12, cy + std::sin(a + 0.12) * r * 0.12);
        cairo_line_to(c.cr, cx + std::cos(a + 0.3) * r * 0.75, cy + std::sin(a + 0.3) * r * 0.75);
        cairo_line_to(c.cr, cx + std::cos(a - 0.05 + M_PI / 4) * r * 0.75,
                      cy + std::sin(a - 0.05 + M_PI / 4) * r * 0.75);
        cairo_close_path(c.cr);
        flat(c.cr, c.base);
    }
}

void paintDryer(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    // The handle comes first, so the dryer's body covers its upper end.
    roundedRect(cr, w * 0.5, h * 0.45, w * 0.2, h * 0.5, w * 0.06);
    paint(cr, shade(c.base, 0.2), 2);
    ellipse(cr, w * 0.5, h * 0.35, w * 0.38, h * 0.22);
    paint(cr, c.base, 2);
    roundedRect(cr, w * 0.02, h * 0.24, w * 0.2, h * 0.22, 4);
    paint(cr, shade(c.base, 0.3), 2);
    for (int i = 0; i < 3; ++i) dot(cr, w * (0.42 + i * 0.12), h * 0.35, w * 0.03, tint(c.base, 0.6));
}

void paintPan(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    // The handle reaches in under the pan, which is painted over it. The pan's colour comes from
    // the number, not from the manifest, so the designs can be told apart.
    cairo_move_to(cr, w * 0.55, h * 0.5);
    cairo_line_to(cr, w * 0.98, h * 0.3);
    line(cr, hex(0x4e342e), h * 0.1);
    ellipse(cr, w * 0.38, h * 0.52, w * 0.36, h * 0.4);
    paint(cr, design(c.n), 3);
    ellipse(cr, w * 0.38, h * 0.52, w * 0.28, h * 0.31);
    paint(cr, shade(design(c.n), 0.4), 0);
    flower(cr, w * 0.38, h * 0.52, h * 0.12, tint(design(c.n), 0.5), kGold, 6);
}

void paintStove(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    roundedRect(cr, w * 0.04, h * 0.45, w * 0.92, h * 0.5, 18);
    paint(cr, c.base, 3);
    ellipse(cr, w / 2, h * 0.45, w * 0.34, h * 0.1);
    paint(cr, hex(0x37474f), 3);
    for (int i = 0; i < 8; ++i) {
        // The holes follow an ellipse somewhat smaller than the burner plate (0.28 w by 0.08 h
        // inside 0.34 w by 0.1 h), so they stay on it in the same perspective.
        const double a = 2 * M_PI * i / 8;
        dot(cr, w / 2 + std::cos(a) * w * 0.28, h * 0.45 + std::sin(a) * h * 0.08, 5, hex(0x263238));
    }
}

void paintKnob(const Ctx& c) {
    dot(c.cr, c.w / 2, c.h / 2, c.m / 2 - 4, c.base);
    dot(c.cr, c.w / 2, c.h / 2, c.m * 0.32, tint(c.base, 0.25));
    // The white mark points straight up, which makes that the knob's position when the picture is
    // not turned.
    cairo_move_to(c.cr, c.w / 2, c.h * 0.22);
    cairo_line_to(c.cr, c.w / 2, c.h * 0.5);
    line(c.cr, kWhite, 6);
}

// base is the height of the flame's foot; the tip lies h above it. The two sides mirror each other
// and there is no outline, so flames can be laid over one another.
void flame(cairo_t* cr, double x, double base, double w, double h, Rgb col) {
    cairo_move_to(cr, x, base - h);
    cairo_curve_to(cr, x + w * 0.6, base - h * 0.5, x + w * 0.55, base, x, base);
    cairo_curve_to(cr, x - w * 0.55, base, x - w * 0.6, base - h * 0.5, x, base - h);
    cairo_close_path(cr);
    paint(cr, col, 0, 0.95, false);
}

void paintFlames(const Ctx& c) {
    // Wide pictures get five tongues: 150 by 100 exceeds the limit of 140, while 130 by 100 stays
    // at three.
    const int tongues = c.w > c.h * 1.4 ? 5 : 3;
    for (int i = 0; i < tongues; ++i) {
        // Tall and low tongues alternate between 0.95 and 0.7 of the height. An odd number swaps
        // them, so two consecutive pictures shown in turn make the fire flicker.
        const double x = c.w * (i + 0.5) / tongues, hh = c.h * (0.7 + 0.25 * ((i + c.n) % 2));
        flame(c.cr, x, c.h - 2, c.w / tongues * 1.1, hh, hex(0xff7a1a));
        // The yellow core is 60% as high as the orange tongue and shares its foot, so it always
        // lies inside it.
        flame(c.cr, x, c.h - 2, c.w / tongues * 0.6, hh * 0.6, hex(0xffd54f));
    }
}

void paintDrop(const Ctx& c) {
    cairo_move_to(c.cr, c.w / 2, 2);
    cairo_curve_to(c.cr, c.w * 0.95, c.h * 0.55, c.w * 0.85, c.h - 2, c.w / 2, c.h - 2);
    cairo_curve_to(c.cr, c.w * 0.15, c.h - 2, c.w * 0.05, c.h * 0.55, c.w / 2, 2);
    cairo_close_path(c.cr);
    paint(c.cr, c.base, 1.5);
}

// ---- Hands and feet for the mehndi
// -------------------------------------------------------------------------

// The outline of an open hand, fingers up, in a w x h box: a palm and five rounded fingers.
struct Finger {
    // x, w and lean are fractions of the hand's width, top and base of its height. x is the centre
    // at the base, and lean shifts the tip sideways. For a hand 200 wide the first finger is 28
    // thick with its base at 40 and its tip at 32.
    double x, w, top, base, lean;
};

// Builds the silhouette and paints nothing, so that it can serve as outline, fill or clip. It
// consists of overlapping pieces that all run clockwise on screen; under the winding rule the
// overlaps then add up. A piece drawn the other way round, or the even-odd rule, would punch holes
// where pieces meet.
void handPath(cairo_t* cr, double w, double h, bool foot) {
    // Discards anything left over, because the caller uses the complete path, possibly as a clip.
    cairo_new_path(cr);
    if (!foot) {
        // The palm, then the fingers as round-ended bars.
        const double palmTop = h * 0.4;
        cairo_move_to(cr, w * 0.26, h);
        cairo_curve_to(cr, w * 0.24, h * 0.82, w * 0.1, h * 0.68, w * 0.08, palmTop + h * 0.06);
        cairo_curve_to(cr, w * 0.08, palmTop - h * 0.02, w * 0.3, palmTop - h * 0.04, w * 0.5,
                       palmTop - h * 0.04);
        cairo_curve_to(cr, w * 0.7, palmTop - h * 0.04, w * 0.95, palmTop - h * 0.02, w * 0.95,
                       palmTop + h * 0.1);
        cairo_curve_to(cr, w * 0.95, h * 0.7, w * 0.8, h * 0.82, w * 0.76, h);
        cairo_close_path(cr);
        const Finger fingers[] = {{0.2, 0.14, 0.12, 0.42, -0.04},
                                  {0.38, 0.15, 0.03, 0.4, -0.01},
                                  {0.56, 0.15, 0.05, 0.4, 0.01},
                                  {0.74, 0.14, 0.14, 0.42, 0.04}};
        for (const Finger& f : fingers) {
            const double fx = w * f.x, fw = w * f.w, top = h * f.top, base = h * f.base, lean = w * f.lean;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, fx - fw / 2, base);
            cairo_line_to(cr, fx - fw / 2 + lean, top + fw / 2);
            // From pi to 2 pi the arc passes over the top, as y points down; this makes the
            // rounded fingertip and joins both straight sides.
            cairo_arc(cr, fx + lean, top + fw / 2, fw / 2, M_PI, 2 * M_PI);
            cairo_line_to(cr, fx + fw / 2, base);
            cairo_close_path(cr);
        }
        // The thumb, out to the left.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, w * 0.12, h * 0.66);
        cairo_curve_to(cr, w * 0.02, h * 0.56, w * 0.0, h * 0.46, w * 0.06, h * 0.4);
        cairo_curve_to(cr, w * 0.1, h * 0.36, w * 0.16, h * 0.4, w * 0.18, h * 0.46);
        cairo_line_to(cr, w * 0.24, h * 0.6);
        cairo_close_path(cr);
        return;
    }
    // A foot from above: heel at the bottom, a big toe and four smaller ones at the top.
    cairo_move_to(cr, w * 0.36, h);
    cairo_curve_to(cr, w * 0.3, h * 0.8, w * 0.1, h * 0.5, w * 0.12, h * 0.3);
    cairo_curve_to(cr, w * 0.14, h * 0.16, w * 0.4, h * 0.14, w * 0.6, h * 0.16);
    cairo_curve_to(cr, w * 0.82, h * 0.18, w * 0.92, h * 0.3, w * 0.9, h * 0.45);
    cairo_curve_to(cr, w * 0.88, h * 0.65, w * 0.72, h * 0.8, w * 0.68, h);
    cairo_close_path(cr);
    // Each toe has its centre as a fraction of the width, its radius as a fraction of the width
    // and its top as a fraction of the height. paintLimb and paintMehndi hold the same table for
    // nails and coloured tips, so the three have to be changed together.
    const double toes[5][3] = {
        {0.22, 0.1, 0.1}, {0.4, 0.075, 0.05}, {0.55, 0.07, 0.06}, {0.69, 0.065, 0.09}, {0.82, 0.06, 0.14}};
    for (const auto& t : toes) {
        ellipse(cr, w * t[0], h * t[2] + w * t[1], w * t[1], w * t[1] * 1.25);
    }
}

void paintLimb(const Ctx& c, bool foot) {
    cairo_t* cr = c.cr;
    // The outline first, the fill over it: the parts' inner edges vanish, only the silhouette's rim shows.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    handPath(cr, c.w, c.h, foot);
    line(cr, shade(kSkin, 0.5), 8);
    // The stroke has used up the path, so it is built again for the fill. The fill covers the
    // inner half of the 8 wide line and leaves 4 around the outside.
    handPath(cr, c.w, c.h, foot);
    paint(cr, kSkin, 0);
    glow(cr, c.w * 0.5, c.h * 0.62, c.w * 0.3, c.h * 0.2, tint(kSkin, 0.4), 0.5);
    // Nails and creases.
    if (!foot) {
        // The nails repeat the finger table: centre plus lean for x, and a height slightly below
        // each fingertip.
        const double nails[4][2] = {
            {0.2 - 0.04, 0.15}, {0.38 - 0.01, 0.06}, {0.56 + 0.01, 0.08}, {0.74 + 0.04, 0.17}};
        for (const auto& n : nails) {
            ellipse(cr, c.w * n[0], c.h * n[1], c.w * 0.04, c.h * 0.025);
            paint(cr, tint(hex(0xf8bbd0), 0.3), 2);
        }
        cairo_move_to(cr, c.w * 0.2, c.h * 0.55);
        cairo_curve_to(cr, c.w * 0.4, c.h * 0.6, c.w * 0.6, c.h * 0.5, c.w * 0.85, c.h * 0.52);
        line(cr, shade(kSkin, 0.3), 3, 0.5);
    } else {
        const double toes[5][3] = {{0.22, 0.1, 0.1},
                                   {0.4, 0.075, 0.05},
                                   {0.55, 0.07, 0.06},
                                   {0.69, 0.065, 0.09},
                                   {0.82, 0.06, 0.14}};
        for (const auto& t : toes) {
            // The nail is placed 0.6 of the toe's radius below its top and is about half as wide
            // as the toe.
            ellipse(cr, c.w * t[0], c.h * t[2] + c.w * t[1] * 0.6, c.w * t[1] * 0.55, c.w * t[1] * 0.5);
            paint(cr, tint(hex(0xf8bbd0), 0.3), 2);
        }
    }
}

// A design drawn on the limb, clipped to it: mandala at the palm, vines up the fingers, paisleys around.
void paintMehndi(const Ctx& c, bool foot, double size) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = c.setup.colour ? c.base : kHenna;
    // size sets the line width on its own, apart from the picture's size: the full pictures pass
    // their width, the thumbnails three times theirs. At 100 wide that is 1.8 instead of the
    // minimum of 1.2, so the pattern can still be read when small.
    const double lw = std::max(1.2, size * 0.006), style = c.n;
    cairo_save(cr);
    // The same silhouette as in paintLimb, so with equal sizes the design ends exactly at the
    // skin's edge. All that follows may run past it freely and is cut off.
    handPath(cr, w, h, foot);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    const double mx = w * 0.52, my = foot ? h * 0.5 : h * 0.62;
    // The number changes the pattern and also the radius, from 0.18 to 0.22 of the width.
    mandala(cr, mx, my, w * (0.18 + 0.02 * (c.n % 3)), c.n, col, lw * 1.5);
    // Around the mandala.
    const int around = 4 + c.n % 4;
    for (int i = 0; i < around; ++i) {
        const double a = 2 * M_PI * i / around + style * 0.3;
        paisley(cr, mx + std::cos(a) * w * 0.3, my + std::sin(a) * w * 0.3, w * 0.05, a + M_PI / 2, col, lw);
    }
    // Fingers or toes: vines up to the tips, tips filled.
    if (!foot) {
        const double fx[4] = {0.16, 0.37, 0.57, 0.78}, ft[4] = {0.12, 0.03, 0.05, 0.14};
        for (int i = 0; i < 4; ++i) {
            // The vine runs from the finger's base to just below the filled tip. The x values lie
            // near the fingertips, which lean away from the bases.
            vine(cr, w * fx[i], h * 0.4, w * fx[i], h * (ft[i] + 0.08), col, lw * 1.2, 3 + c.n % 3);
            cairo_rectangle(cr, w * (fx[i] - 0.08), h * (ft[i] - 0.01), w * 0.16, h * 0.06);
            // Even designs fill with opacity 0. Nothing is visible then, but the call still clears
            // the rectangle from the path, which would otherwise be outlined by the stroke below.
            flat(cr, col, c.n % 2 ? 0.9 : 0.0);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, w * (fx[i] - 0.07), h * (ft[i] + 0.06 + k * 0.01));
                cairo_line_to(cr, w * (fx[i] + 0.07), h * (ft[i] + 0.06 + k * 0.01));
            }
            line(cr, col, lw);
        }
        vine(cr, w * 0.1, h * 0.42, w * 0.2, h * 0.64, col, lw * 1.2, 3);
        // Bracelet band at the wrist.
        for (int k = 0; k < 3; ++k) {
            // The wrist lines cross the whole picture; the clip shortens them to the arm.
            cairo_move_to(cr, 0, h * (0.9 + k * 0.025));
            cairo_line_to(cr, w, h * (0.9 + k * 0.025));
        }
        line(cr, col, lw * 1.5);
    } else {
        const double toes[5][3] = {{0.22, 0.1, 0.1},
                                   {0.4, 0.075, 0.05},
                                   {0.55, 0.07, 0.06},
                                   {0.69, 0.065, 0.09},
                                   {0.82, 0.06, 0.14}};
        for (const auto& t : toes) {
            // Centre and radius come from the toe table; at 0.6 of the radius the colour stays
            // inside the toe.
            ellipse(cr, w * t[0], h * t[2] + w * t[1], w * t[1] * 0.6, w * t[1] * 0.6);
            flat(cr, col, 0.85);
        }
        for (int k = 0; k < 4; ++k) {
            cairo_move_to(cr, 0, h * (0.28 + k * 0.02));
            cairo_curve_to(cr, w * 0.3, h * (0.24 + k * 0.02), w * 0.7, h * (0.24 + k * 0.02), w,
                           h * (0.28 + k * 0.02));
        }
        // The four arcs across the foot are one path and are stroked once.
        line(cr, col, lw * 1.4);
        vine(cr, w * 0.5, h * 0.72, w * 0.5, h * 0.98, col, lw * 1.2, 5);
        for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, 0, h * (0.88 + k * 0.04));
            cairo_line_to(cr, w, h * (0.88 + k * 0.04));
        }
        line(cr, col, lw * 2);
    }
    // Ends the clip to the limb; callers go on drawing with the state they had before.
    cairo_restore(cr);
}

void paintHennaHand(const Ctx& c) {
    paintMehndi(c, false, c.w);
}
void paintHennaFoot(const Ctx& c) {
    paintMehndi(c, true, c.w);
}
void paintHand(const Ctx& c) {
    paintLimb(c, false);
}
void paintFoot(const Ctx& c) {
    paintLimb(c, true);
}
// A thumbnail: the limb with its design.
void paintHandDesign(const Ctx& c) {
    paintLimb(c, false);
    Ctx d = c;
    // The tripled size thickens the lines for a small picture; the layout still follows the real
    // width.
    paintMehndi(d, false, c.w * 3);
}
void paintFootDesign(const Ctx& c) {
    paintLimb(c, true);
    paintMehndi(c, true, c.w * 3);
}

// ---- Figures ------------------------------------------------------------------------------------------

// A standing bride in a lehenga: head radius r at the top, the skirt flaring to the bottom.
void bride(cairo_t* cr, double w, double h, double headCy, double r, Rgb dress, bool closedEyes = false) {
    // r drives all proportions of the upper body, and only the skirt stretches with the picture's
    // width and height.
    const double cx = w / 2, lw = std::max(2.0, r * 0.03);
    // The waist lies 0.95 + 0.3 + 1.3 = 2.55 r below the middle of the head. For paintGirl, with r
    // = 102 and the head 260 above the centre, this puts it at the middle of the picture.
    const double neckY = headCy + r * 0.95, shoulderY = neckY + r * 0.3, waist = shoulderY + r * 1.3;
    // Arms.
    for (double s : {-1.0, 1.0}) {
        // Each arm is stroked twice along the same curve, first darker and wider, then in skin
        // colour, which leaves a rim of 0.03 r. They come before the skirt and the blouse, which
        // cover the ends.
        cairo_move_to(cr, cx + s * r * 0.7, shoulderY + r * 0.1);
        cairo_curve_to(cr, cx + s * r * 1.05, shoulderY + r * 0.6, cx + s * r * 1.05, waist, cx + s * r * 0.8,
                       waist + r * 0.45);
        line(cr, shade(kSkin, 0.4), r * 0.28);
        cairo_move_to(cr, cx + s * r * 0.7, shoulderY + r * 0.1);
        cairo_curve_to(cr, cx + s * r * 1.05, shoulderY + r * 0.6, cx + s * r * 1.05, waist, cx + s * r * 0.8,
                       waist + r * 0.45);
        line(cr, kSkin, r * 0.22);
        for (int k = 0; k < 3; ++k) {
            ellipse(cr, cx + s * r * 0.86, waist + r * (0.25 + k * 0.07), r * 0.13, r * 0.035);
            line(cr, kGold, lw);
        }
    }
    // Skirt.
    cairo_move_to(cr, cx - r * 0.55, waist);
    // The hem nearly fills the picture's width; its control points lie below the bottom edge so
    // that it sags a little in the middle.
    cairo_curve_to(cr, cx - r * 0.9, waist + (h - waist) * 0.4, cx - w * 0.48, h * 0.9, cx - w * 0.47, h - 4);
    cairo_curve_to(cr, cx - w * 0.2, h + 4, cx + w * 0.2, h + 4, cx + w * 0.47, h - 4);
    cairo_curve_to(cr, cx + w * 0.48, h * 0.9, cx + r * 0.9, waist + (h - waist) * 0.4, cx + r * 0.55, waist);
    cairo_close_path(cr);
    paint(cr, dress, lw * 1.5);
    // The pleats start close together at the waist and spread towards the hem, which gives the
    // skirt its flare.
    for (int k = 0; k < 5; ++k) {
        const double x = cx + (k - 2) * w * 0.16;
        cairo_move_to(cr, cx + (k - 2) * r * 0.2, waist + r * 0.1);
        cairo_line_to(cr, x, h - 12);
    }
    line(cr, shade(dress, 0.25), lw * 2, 0.5);
    cairo_move_to(cr, cx - w * 0.46, h - 22);
    cairo_curve_to(cr, cx - w * 0.2, h - 8, cx + w * 0.2, h - 8, cx + w * 0.46, h - 22);
    line(cr, kGold, r * 0.12);
    // Blouse and dupatta.
    roundedRect(cr, cx - r * 0.7, shoulderY, r * 1.4, waist - shoulderY + r * 0.1, r * 0.3);
    paint(cr, shade(dress, 0.1), lw * 1.5);
    cairo_move_to(cr, cx + r * 0.65, shoulderY + r * 0.05);
    cairo_curve_to(cr, cx + r * 0.2, waist * 0.8 + shoulderY * 0.2, cx - r * 0.6, waist, cx - r * 0.8,
                   waist + r * 0.7);
    line(cr, tint(dress, 0.45), r * 0.3, 0.85);
    // Neck, necklace, head.
    cairo_rectangle(cr, cx - r * 0.2, neckY - r * 0.2, r * 0.4, shoulderY - neckY + r * 0.25);
    paint(cr, kSkin, 0);
    cairo_move_to(cr, cx - r * 0.35, shoulderY + r * 0.02);
    cairo_curve_to(cr, cx - r * 0.3, shoulderY + r * 0.35, cx + r * 0.3, shoulderY + r * 0.35, cx + r * 0.35,
                   shoulderY + r * 0.02);
    line(cr, kGold, r * 0.07);
    FaceLook f;
    f.closed = closedEyes;
    face(cr, cx, headCy, r, f, true);
    // 0.97 r is where face() puts the ears, so the earrings hang from them. They have to follow
    // the face, or it would cover them.
    jhumka(cr, cx - r * 0.97, headCy + r * 0.28, r * 0.22, r * 0.35, kRed);
    jhumka(cr, cx + r * 0.97, headCy + r * 0.28, r * 0.22, r * 0.35, kRed);
    // Tika on the parting.
    dot(cr, cx, headCy - r * 0.55, r * 0.08, kGold);
}

void turban(cairo_t* cr, double cx, double cy, double r, Rgb col) {
    // Drawn relative to a head at (cx, cy) with radius r. The brim lies 0.25 r above the centre,
    // and the plume ends 1.55 r above it, so the head needs that much room.
    cairo_move_to(cr, cx - r * 1.05, cy - r * 0.25);
    cairo_curve_to(cr, cx - r * 1.2, cy - r * 1.5, cx + r * 1.2, cy - r * 1.5, cx + r * 1.05, cy - r * 0.25);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.45, cx - r * 0.5, cy - r * 0.45, cx - r * 1.05,
                   cy - r * 0.25);
    cairo_close_path(cr);
    paint(cr, col, std::max(2.0, r * 0.04));
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, cx - r * (0.95 - k * 0.1), cy - r * (0.5 + k * 0.25));
        cairo_curve_to(cr, cx - r * 0.2, cy - r * (0.7 + k * 0.2), cx + r * 0.3, cy - r * (0.9 + k * 0.15),
                       cx + r * (0.9 - k * 0.15), cy - r * (0.45 + k * 0.3));
        line(cr, shade(col, 0.3), std::max(1.5, r * 0.04), 0.7);
    }
    dot(cr, cx, cy - r * 0.7, r * 0.14, kRed);
    cairo_move_to(cr, cx, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.1, cy - r * 1.2, cx + r * 0.4, cy - r * 1.3, cx + r * 0.35, cy - r * 1.55);
    line(cr, kWhite, r * 0.12);
}

// A sherwani: long coat with buttons and a stole; body from the shoulders (y0) to the feet.
void sherwani(cairo_t* cr, double w, double y0, double h, Rgb col, double lw) {
    // sw is the half width of the coat with its shoulders. y0 and the 80 units below it are
    // absolute, while the hem, sleeves and shoes follow the picture's height.
    const double cx = w / 2, sw = w * 0.46;
    // Legs (churidar) and shoes.
    for (double s : {-1.0, 1.0}) {
        // Legs and shoes first: they begin at 0.78 h and the coat reaches down to 0.86 h over
        // them.
        roundedRect(cr, cx + s * w * 0.12 - w * 0.08, h * 0.78, w * 0.16, h * 0.2, 8);
        paint(cr, kWhite, lw);
        ellipse(cr, cx + s * w * 0.14, h - 10, w * 0.13, 10);
        paint(cr, kGold, lw);
    }
    cairo_move_to(cr, cx - sw * 0.5, y0);
    cairo_curve_to(cr, cx - sw, y0 + 10, cx - sw, y0 + 40, cx - sw * 0.95, y0 + 80);
    cairo_line_to(cr, cx - sw * 0.85, h * 0.86);
    cairo_line_to(cr, cx + sw * 0.85, h * 0.86);
    cairo_line_to(cr, cx + sw * 0.95, y0 + 80);
    cairo_curve_to(cr, cx + sw, y0 + 40, cx + sw, y0 + 10, cx + sw * 0.5, y0);
    cairo_close_path(cr);
    paint(cr, col, lw);
    // Sleeves.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + s * sw * 0.92, y0 + 30);
        cairo_line_to(cr, cx + s * sw * 0.98, h * 0.55);
        line(cr, shade(col, 0.2), w * 0.14);
        dot(cr, cx + s * sw * 0.98, h * 0.57, w * 0.06, kGroomSkin);
    }
    cairo_move_to(cr, cx, y0 + 10);
    cairo_line_to(cr, cx, h * 0.86);
    line(cr, kGold, lw * 2);
    // Six buttons share the stretch between the shoulders and half the picture's height, just
    // right of the gold front edge.
    for (int k = 0; k < 6; ++k) dot(cr, cx + 8, y0 + 40 + k * (h * 0.5 - y0) / 6, lw * 2, kGold);
    cairo_move_to(cr, cx - sw * 0.85, h * 0.84);
    cairo_line_to(cr, cx + sw * 0.85, h * 0.84);
    line(cr, kGold, lw * 3);
    // Collar.
    roundedRect(cr, cx - w * 0.12, y0 - 8, w * 0.24, 22, 6);
    paint(cr, shade(col, 0.2), lw);
    // Stole over the shoulder.
    cairo_move_to(cr, cx + sw * 0.6, y0 + 6);
    cairo_curve_to(cr, cx + sw * 0.2, y0 + 120, cx - sw * 0.3, h * 0.4, cx - sw * 0.6, h * 0.6);
    line(cr, kRed, w * 0.07, 0.9);
}

void groom(cairo_t* cr, double w, double h, double headCy, double r, Rgb col, bool closed = false) {
    const double lw = std::max(2.0, r * 0.03);
    // The coat first, then neck, face, moustache and turban. The coat begins 1.25 r below the
    // middle of the head, the same distance as the bride's shoulders.
    sherwani(cr, w, headCy + r * 1.25, h, col, lw);
    cairo_rectangle(cr, w / 2 - r * 0.22, headCy + r * 0.8, r * 0.44, r * 0.5);
    paint(cr, kGroomSkin, 0);
    FaceLook f;
    f.skin = kGroomSkin, f.lashes = false, f.closed = closed;
    face(cr, w / 2, headCy, r, f, false);
    // Moustache.
    cairo_move_to(cr, w / 2 - r * 0.25, headCy + r * 0.45);
    cairo_curve_to(cr, w / 2 - r * 0.1, headCy + r * 0.35, w / 2 + r * 0.1, headCy + r * 0.35,
                   w / 2 + r * 0.25, headCy + r * 0.45);
    line(cr, kHair, r * 0.07);
    // The turban has to be last because it hides the top of the hair that face() draws.
    turban(cr, w / 2, headCy, r, hex(0xf4511e));
}

void paintGirl(const Ctx& c) {
    // Head position and radius are repeated in paintGirlBlink; if they differ, the lids miss the
    // eyes.
    bride(c.cr, c.w, c.h, c.h / 2 - 260, 102, hex(0xd81b60));
}
void paintBoy(const Ctx& c) {
    // These two numbers have to agree with paintBoyBlink in the same way.
    groom(c.cr, c.w, c.h, c.h / 2 - 290, 92, hex(0xf5deb3));
}

// Closed eyes for the main screen's blink: skin lids over the figure's open eyes.
void paintBlink(const Ctx& c, double r, double headCy, Rgb skin) {
    for (double s : {-1.0, 1.0}) {
        const double x = c.w / 2 + s * r * 0.38, y = headCy + r * 0.02;
        // The patch is wider and higher than the eye drawn by face() (0.24 by 0.18 against 0.2 by
        // 0.13 of the radius), so the lid line cut at 1.05 of the eye's width is covered too.
        ellipse(c.cr, x, y - r * 0.02, r * 0.24, r * 0.18);
        flat(c.cr, skin);
        cairo_move_to(c.cr, x - r * 0.2, y);
        cairo_curve_to(c.cr, x - r * 0.1, y + r * 0.1, x + r * 0.1, y + r * 0.1, x + r * 0.2, y);
        line(c.cr, kHair, std::max(2.0, r * 0.045));
    }
}
void paintGirlBlink(const Ctx& c) {
    paintBlink(c, 102, c.h / 2 - 260, kSkin);
}
void paintBoyBlink(const Ctx& c) {
    paintBlink(c, 92, c.h / 2 - 290, kGroomSkin);
}

// The dress-up's dress, hung from the neck (its top) down to the feet.
void paintDress(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h, cx = w / 2, lw = 3;
    const Rgb col = design(c.n);
    const double shoulder = 26, waist = h * 0.36;
    for (double s : {-1.0, 1.0}) {
        // Arms come with the dress and lie behind it. As in bride(), a wide dark stroke under a
        // narrower one of skin makes the outline.
        cairo_move_to(cr, cx + s * w * 0.24, shoulder + 14);
        cairo_curve_to(cr, cx + s * w * 0.36, h * 0.2, cx + s * w * 0.36, h * 0.32, cx + s * w * 0.3,
                       h * 0.44);
        line(cr, shade(kSkin, 0.4), w * 0.1);
        cairo_move_to(cr, cx + s * w * 0.24, shoulder + 14);
        cairo_curve_to(cr, cx + s * w * 0.36, h * 0.2, cx + s * w * 0.36, h * 0.32, cx + s * w * 0.3,
                       h * 0.44);
        line(cr, kSkin, w * 0.08);
        for (int k = 0; k < 3; ++k) {
            ellipse(cr, cx + s * w * 0.31, h * (0.38 + k * 0.018), w * 0.05, 4);
            line(cr, kGold, 2);
        }
    }
    cairo_move_to(cr, cx - w * 0.16, waist);
    cairo_curve_to(cr, cx - w * 0.3, h * 0.6, cx - w * 0.48, h * 0.9, cx - w * 0.48, h - 4);
    cairo_curve_to(cr, cx - w * 0.2, h + 2, cx + w * 0.2, h + 2, cx + w * 0.48, h - 4);
    cairo_curve_to(cr, cx + w * 0.48, h * 0.9, cx + w * 0.3, h * 0.6, cx + w * 0.16, waist);
    cairo_close_path(cr);
    paint(cr, col, lw);
    for (int k = 0; k < 7; ++k) {
        // The pleats are 0.05 w apart at the waist and 0.14 w at the hem.
        cairo_move_to(cr, cx + (k - 3) * w * 0.05, waist + 6);
        cairo_line_to(cr, cx + (k - 3) * w * 0.14, h - 16);
    }
    line(cr, shade(col, 0.25), 3, 0.45);
    // Border and motifs on the skirt.
    cairo_move_to(cr, cx - w * 0.47, h - 24);
    cairo_curve_to(cr, cx - w * 0.2, h - 8, cx + w * 0.2, h - 8, cx + w * 0.47, h - 24);
    line(cr, kGold, 14);
    for (int k = 0; k < 6; ++k) {
        // The motifs zigzag between 0.62 and 0.72 of the height. Odd designs get flowers, even
        // ones paisleys, so neighbouring designs differ in more than colour.
        const double x = cx + (k - 2.5) * w * 0.13, y = h * (0.62 + (k % 2) * 0.1);
        if (c.n % 2)
            flower(cr, x, y, 9, kGold, tint(col, 0.5));
        else
            paisley(cr, x, y, 7, 0.3, kGold, 2);
    }
    // Blouse.
    cairo_move_to(cr, cx - w * 0.26, shoulder + 6);
    cairo_curve_to(cr, cx - w * 0.1, shoulder + 40, cx + w * 0.1, shoulder + 40, cx + w * 0.26, shoulder + 6);
    cairo_line_to(cr, cx + w * 0.2, waist + 8);
    cairo_line_to(cr, cx - w * 0.2, waist + 8);
    cairo_close_path(cr);
    // Painted after the skirt so that its lower edge, 8 units below the waist, covers the skirt's
    // top; the gold belt then hides the joint.
    paint(cr, shade(col, 0.12), lw);
    cairo_move_to(cr, cx - w * 0.2, waist + 6);
    cairo_line_to(cr, cx + w * 0.2, waist + 6);
    line(cr, kGold, 8);
    // Dupatta.
    cairo_move_to(cr, cx + w * 0.24, shoulder + 8);
    cairo_curve_to(cr, cx + w * 0.1, h * 0.25, cx - w * 0.25, h * 0.4, cx - w * 0.35, h * 0.55);
    // Three entries further along the palette, so the scarf does not take the dress's own colour.
    line(cr, tint(design(c.n + 3), 0.3), w * 0.09, 0.8);
}

void paintSherwani(const Ctx& c) {
    // Starts five entries along the palette: number 1 gets the sixth design colour. The turban
    // picture uses the same offset, so equal numbers match.
    sherwani(c.cr, c.w, 40, c.h, design(c.n + 5), 3);
}

// The groom's head pieces, placed on his face by the scene.
// The turban sits with its brim on his forehead, flattened to the picture's height.
void paintTurbanItem(const Ctx& c) {
    const double r = c.w * 0.42, brim = c.h * 0.49;
    cairo_save(c.cr);
    // The origin moves to the middle of the brim, so the squeeze in the next line leaves the brim
    // where it is and presses the rest down towards it.
    cairo_translate(c.cr, c.w / 2, brim);
    // Shrinks the height when 1.27 r is more than the room above the brim, and never stretches it.
    // At 200 by 200, r = 84 and the brim is at 98, so the factor is 98 / 106.7 = 0.92.
    cairo_scale(c.cr, 1, std::min(1.0, brim / (r * 1.27)));
    // The head's centre is set 0.25 r below the origin, which puts the brim exactly on it.
    turban(c.cr, 0, r * 0.25, r, design(c.n + 5));
    cairo_restore(c.cr);
}
// Along the jaw and chin, leaving the mouth free.
void paintBeard(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_move_to(cr, w * 0.1, h * 0.2);
    // The outer edge goes down one cheek, round the chin and up the other; the inner edge comes
    // back higher, which leaves a U with the mouth free.
    cairo_curve_to(cr, w * 0.1, h * 0.8, w * 0.3, h * 0.98, w * 0.5, h * 0.98);
    cairo_curve_to(cr, w * 0.7, h * 0.98, w * 0.9, h * 0.8, w * 0.9, h * 0.2);
    cairo_line_to(cr, w * 0.8, h * 0.2);
    cairo_curve_to(cr, w * 0.78, h * 0.55, w * 0.65, h * 0.7, w * 0.5, h * 0.72);
    cairo_curve_to(cr, w * 0.35, h * 0.7, w * 0.22, h * 0.55, w * 0.2, h * 0.2);
    cairo_close_path(cr);
    // Fifteen per cent of the design colour gives each number its own tone while all stay dark.
    paint(cr, mix(kHair, design(c.n), 0.15), 2, 0.92);
}

void paintMoustache(const Ctx& c) {
    cairo_t* cr = c.cr;
    // curl lifts the tips in a cycle of three: they end at 0.2, 0.12 or 0.04 of the height. k is
    // the half width of the moustache.
    const double w = c.w, h = c.h, curl = 0.1 + (c.n % 3) * 0.08, k = w * 0.3;
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, w / 2, h * 0.42);
        cairo_curve_to(cr, w / 2 + s * k * 0.4, h * 0.25, w / 2 + s * k * 0.85, h * 0.45, w / 2 + s * k,
                       h * (0.3 - curl));
        cairo_curve_to(cr, w / 2 + s * k * 0.9, h * 0.65, w / 2 + s * k * 0.35, h * 0.62, w / 2, h * 0.55);
        cairo_close_path(cr);
        paint(cr, mix(kHair, design(c.n), 0.1), 2);
    }
}

void paintGlasses(const Ctx& c) {
    cairo_t* cr = c.cr;
    // The lens size is limited by the width and by the height, so both lenses fit in a flat
    // picture as well.
    const double w = c.w, h = c.h, r = std::min(w * 0.22, h * 0.42);
    for (double s : {-1.0, 1.0}) {
        // Odd numbers get nearly round lenses, even ones only slightly rounded corners.
        roundedRect(cr, w / 2 + s * w * 0.24 - r, h / 2 - r * 0.8, r * 2, r * 1.6, r * (c.n % 2 ? 0.8 : 0.3));
        paint(cr, mix(hex(0x263238), design(c.n), 0.4), 3, 0.85);
    }
    cairo_move_to(cr, w / 2 - w * 0.06, h / 2 - r * 0.3);
    cairo_line_to(cr, w / 2 + w * 0.06, h / 2 - r * 0.3);
    line(cr, hex(0x263238), 4);
}
void paintKalgi(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    dot(cr, w / 2, h * 0.75, h * 0.14, design(c.n));
    // Five plumes fan out from the jewel; k = 0 is the upright one and the only white one.
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, w / 2, h * 0.7);
        cairo_curve_to(cr, w / 2 + k * w * 0.05, h * 0.4, w / 2 + k * w * 0.12, h * 0.25,
                       w / 2 + k * w * 0.18, h * 0.08);
        line(cr, k == 0 ? kWhite : kGold, 5);
    }
}

void paintGroomFace(const Ctx& c) {
    FaceLook f;
    f.skin = kGroomSkin, f.lashes = false;
    // His eyes where the glasses go (3 units above the picture's centre), the chin above the neck.
    const double r = std::min(c.w * 0.42, c.h * 0.37);
    face(c.cr, c.w / 2, c.h / 2 - 3, r, f, false);
}

void paintNeck(const Ctx& c) {
    cairo_rectangle(c.cr, c.w * 0.3, 0, c.w * 0.4, c.h);
    // No outline, so the neck joins the face and the body without a line; the shade at the top
    // stands for the chin's shadow.
    paint(c.cr, c.base, 0);
    glow(c.cr, c.w / 2, 4, c.w * 0.25, c.h * 0.15, shade(c.base, 0.3), 0.5);
}

// The haldi bride lying on the bed, seen from above: head at the top.
void paintLyingBride(const Ctx& c) {
    // The head's centre at 112 and its radius of 95 are used again by paintHaldiPaste and
    // paintLyingHands, whose layers must land on this figure.
    bride(c.cr, c.w, c.h, 112, 95, hex(0xfdd835), true);
}

void paintHaldiPaste(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double alpha = c.setup.colour ? c.setup.colour->a / 255.0 : 1;
    // Over the face, arms and feet, where the paste is spread; a soft wash over the rest.
    glow(cr, c.w / 2, 112, 100, 105, c.base, 0.9 * alpha);
    roundedRect(cr, 6, 150, c.w - 12, c.h - 160, 60);
    src(cr, c.base, 0.55 * alpha);
    cairo_fill(cr);
    // A fixed seed gives the same splashes each time. With 40 of them the offsets 50 and 99 keep
    // the three index ranges apart.
    const uint32_t seed = 77;
    for (int i = 0; i < 40; ++i)
        dot(cr, 20 + rnd(seed, i) * (c.w - 40), 30 + rnd(seed, i + 50) * (c.h - 60),
            6 + rnd(seed, i + 99) * 10, shade(c.base, 0.1), 0.5 * alpha);
}

// Her hands folded on her lap, over the paste.
void paintLyingHands(const Ctx& c) {
    cairo_t* cr = c.cr;
    // The height follows bride()'s proportions: 112 + 118.75 reaches the shoulders, and 152 more
    // ends at 382.75, which is 0.3 r below the waist.
    const double y = 112 + 95 * 1.25 + 95 * 1.6;
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, c.w / 2 + s * 28, y, 34, 24);
        paint(cr, kSkin, 3);
        for (int k = 0; k < 3; ++k) {
            ellipse(cr, c.w / 2 + s * 54, y - 10 + k * 8, 8, 14);
            line(cr, kGold, 3);
        }
    }
}

void paintPetals(const Ctx& c) {
    const uint32_t seed = 31;
    for (int i = 0; i < 26; ++i) {
        // Petals alternate between the two sides while t moves them down, so each side gets 13,
        // staggered against the other.
        const double t = i / 26.0, side = (i % 2) ? 1 : -1;
        const double x = c.w / 2 + side * (c.w * 0.42 + rnd(seed, i) * 10), y = 40 + t * (c.h - 80);
        flower(c.cr, x, y, 10 + rnd(seed, i + 40) * 6, (i % 3) ? c.base : hex(0xffd54f), kGold);
    }
}

void paintBed(const Ctx& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 10, 10, c.w - 20, c.h - 20, 40);
    paint(cr, kWood, 4);
    roundedRect(cr, 30, 30, c.w - 60, c.h - 60, 30);
    paint(cr, c.base, 3);
    // Eight flowers along the head and as many along the foot, from 60 units off one side to 60
    // off the other.
    for (int i = 0; i < 8; ++i) {
        const double x = 60 + i * (c.w - 120) / 7.0;
        flower(cr, x, 50, 12, kWhite, kGold);
        flower(cr, x, c.h - 50, 12, kWhite, kGold);
    }
    // The pillow is drawn last and covers the flowers that lie under it.
    roundedRect(cr, c.w * 0.25, 40, c.w * 0.5, 110, 40);
    paint(cr, kWhite, 3);
}

// ---- Hairstyle ------------------------------------------------------------------------------------------

// The seated bride under a salon cape, seen from the shoulders down to the picture's bottom.
void paintCaped(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    // The neck comes first and the cape's collar overlaps it, so the joint is hidden. Widths near
    // the neck are fixed units, whereas the cape's sides follow the picture.
    cairo_rectangle(cr, w / 2 - 40, 0, 80, 70);
    paint(cr, kSkin, 0);
    cairo_move_to(cr, w / 2 - 60, 50);
    cairo_curve_to(cr, w * 0.1, 70, 0, 160, 4, h);
    cairo_line_to(cr, w - 4, h);
    cairo_curve_to(cr, w, 160, w * 0.9, 70, w / 2 + 60, 50);
    cairo_curve_to(cr, w / 2 + 30, 80, w / 2 - 30, 80, w / 2 - 60, 50);
    cairo_close_path(cr);
    paint(cr, hex(0x80cbc4), 4);
    for (int k = 0; k < 6; ++k) {
        // The folds spread from 0.14 w apart at the top to 0.16 w at the bottom.
        cairo_move_to(cr, w * (0.15 + k * 0.14), 120);
        cairo_line_to(cr, w * (0.1 + k * 0.16), h);
    }
    line(cr, hex(0x4db6ac), 3, 0.6);
}

// A head with one of the styles at stage t (0 loose, 1 done): loose hair gathers into braid, bun or plait.
void hairstyleHead(cairo_t* cr, double w, double h, int style, double t) {
    // The head is limited by both width and height, which leaves space above for a bun and below
    // for loose hair.
    const double r = std::min(w * 0.26, h * 0.2), cx = w / 2, cy = h * 0.3;
    const double lw = std::max(2.0, r * 0.025);
    // The neck first, behind the hair, down to where the cape begins.
    cairo_rectangle(cr, cx - r * 0.25, cy + r * 0.8, r * 0.5, r * 0.85);
    paint(cr, kSkin, 0);
    // Loose hair falling behind, shorter as it is styled.
    const double fall = (1 - t) * h * 0.45;
    cairo_move_to(cr, cx - r * 1.15, cy);
    cairo_curve_to(cr, cx - r * 1.3, cy + r + fall * 0.5, cx - r * 1.2, cy + r * 0.6 + fall, cx - r * 0.6,
                   cy + r * 0.7 + fall);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.7 + fall);
    cairo_curve_to(cr, cx + r * 1.2, cy + r * 0.6 + fall, cx + r * 1.3, cy + r + fall * 0.5, cx + r * 1.15,
                   cy);
    cairo_close_path(cr);
    paint(cr, kHair, lw);
    const Rgb bloom = design(style);
    // The first stage has t = 0 and shows loose hair alone.
    if (t > 0.05) {
        // Styles repeat in fours: 1 and 3 are braids, 2 is a bun on top and 4 a bun to the side; 5
        // to 8 go through the same again.
        const int kind = (style - 1) % 4;
        if (kind == 0 || kind == 2) {  // a braid down her side, longer as it is plaited
            // From one link up to eight: t = 0.5 gives 1 + 3 = 4 and t = 1 gives 8. Each link is
            // 0.3 r below the last and shifted 6 units left or right, which looks like plaiting.
            const int links = 1 + int(t * 7);
            for (int k = 0; k < links; ++k) {
                const double y = cy + r * 0.6 + k * r * 0.3, x = cx + r * 1.05 + (k % 2 ? 6 : -6);
                ellipse(cr, x, y, r * 0.2, r * 0.18);
                paint(cr, kHair, lw);
            }
            // Ornaments appear in the last tenth of the progress; the flower closes the braid
            // below its final link.
            if (t > 0.9) flower(cr, cx + r * 1.05, cy + r * 0.6 + links * r * 0.3, r * 0.16, bloom, kGold);
        } else {  // a bun on top that grows
            const double br = r * (0.2 + 0.35 * t);
            dot(cr, cx + (kind == 1 ? 0 : r * 0.7), cy - r * 0.95, br, kHair);
            if (t > 0.9)
                for (int k = 0; k < 10; ++k) {
                    const double a = 2 * M_PI * k / 10;
                    dot(cr, cx + (kind == 1 ? 0 : r * 0.7) + std::cos(a) * br,
                        cy - r * 0.95 + std::sin(a) * br, r * 0.07, kWhite);
                }
        }
    }
    // Drawn after the hair and the bun so that the face lies in front of them.
    FaceLook f;
    face(cr, cx, cy, r, f, true);
    if (t > 0.9) {
        flower(cr, cx - r * 0.7, cy - r * 0.75, r * 0.15, bloom, kGold);
        dot(cr, cx, cy - r * 0.7, r * 0.07, kGold);
    }
}

void paintHairStep(const Ctx& c) {
    // "HairStyleView_HS3_Step7": style 3, stage 7 of the style's steps.
    int style = 1;
    // Reads the style from the digits right after "_HS"; c.n holds the step, because it is the
    // last number in the name. Without the marker it stays style 1.
    if (const auto p = c.setup.name.find("_HS"); p != std::string::npos)
        style = std::atoi(&c.setup.name[p + 3]);
    // Number of steps in each style, indexed by the style itself; entry 0 is a filler.
    const int steps[9] = {0, 19, 24, 10, 21, 21, 21, 32, 18};
    // Step 7 of style 3 gives (7 - 1) / (10 - 1) = 0.67. The clamp keeps an unexpected style
    // number inside the table, and max keeps the divisor from becoming zero.
    const double t = double(c.n - 1) / std::max(1, steps[std::clamp(style, 1, 8)] - 1);
    hairstyleHead(c.cr, c.w, c.h, style, t);
}

void paintHairStyleCard(const Ctx& c) {
    hairstyleHead(c.cr, c.w, c.h, c.n, 1.0);
}

void paintComb(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    roundedRect(cr, w * 0.04, h * 0.1, w * 0.92, h * 0.32, h * 0.12);
    paint(cr, c.base, 3);
    // The 22 teeth go into one path and are filled together after the loop. The last one ends at
    // 0.942 of the width, still under the comb's back, which reaches 0.96.
    for (int i = 0; i < 22; ++i) {
        const double x = w * (0.08 + i * 0.04);
        roundedRect(cr, x, h * 0.38, w * 0.022, h * 0.52, 3);
    }
    src(cr, c.base);
    cairo_fill(cr);
}

void paintHairFlower(const Ctx& c) {
    const double r = std::min(c.w, c.h) * 0.3;
    flower(c.cr, c.w / 2, c.h / 2, r * 1.3, design(c.n), kGold, 5 + c.n % 3);
    for (int i = 0; i < 3; ++i) {
        // 2.1 radians is about 120 degrees, so the three leaves are spread round the flower. Drawn
        // later, they lie over the edges of its petals.
        const double a = i * 2.1;
        ellipse(c.cr, c.w / 2 + std::cos(a) * r * 1.4, c.h / 2 + std::sin(a) * r * 1.4, r * 0.35, r * 0.18);
        flat(c.cr, kGreen);
    }
}

void paintHairPin(const Ctx& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, c.w * 0.15, c.h * 0.85);
    cairo_line_to(cr, c.w * 0.85, c.h * 0.15);
    line(cr, kGold, 5);
    // Three stones along the pin, each one palette entry further than the one before.
    for (int i = 0; i < 3; ++i)
        dot(cr, c.w * (0.6 + i * 0.1), c.h * (0.4 - i * 0.1), c.m * 0.1, design(c.n + i));
}

void paintGajra(const Ctx& c) {
    for (int i = 0; i < 9; ++i) {
        // Nine blossoms from 18 to 162 degrees, left to right. The sine term lowers the middle, so
        // the string hangs in an arc.
        const double a = M_PI * (0.1 + 0.8 * i / 8);
        dot(c.cr, c.w / 2 - std::cos(a) * c.w * 0.38, c.h * 0.2 + std::sin(a) * c.h * 0.55, c.m * 0.08,
            kWhite);
        dot(c.cr, c.w / 2 - std::cos(a) * c.w * 0.38, c.h * 0.2 + std::sin(a) * c.h * 0.55, c.m * 0.03,
            design(c.n));
    }
}

// ---- Glyphs for the buttons -------------------------------------------------------------------------------

void glyphHome(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx, cy - s * 0.9);
    cairo_line_to(cr, cx + s, cy);
    cairo_close_path(cr);
    flat(cr, kWhite);
    // The walls overlap the roof's lower edge slightly; both are white, so no seam shows. The door
    // is then painted over them in blue.
    cairo_rectangle(cr, cx - s * 0.65, cy - s * 0.05, s * 1.3, s * 0.85);
    flat(cr, kWhite);
    cairo_rectangle(cr, cx - s * 0.2, cy + s * 0.3, s * 0.4, s * 0.5);
    flat(cr, hex(0x3f7fd9));
}

void glyphArrow(cairo_t* cr, double cx, double cy, double s, bool twin) {
    for (int k = 0; k < (twin ? 2 : 1); ++k) {
        // The skip sign is two arrows, 0.35 s either side of cx; a single arrow stays on cx.
        const double x = cx + (twin ? (k - 0.5) * s * 0.7 : 0);
        cairo_move_to(cr, x - s * 0.45, cy - s * 0.75);
        cairo_line_to(cr, x + s * 0.45, cy);
        cairo_line_to(cr, x - s * 0.45, cy + s * 0.75);
        line(cr, kWhite, s * 0.32);
    }
}

void glyphCheck(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.7, cy);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.55);
    cairo_line_to(cr, cx + s * 0.75, cy - s * 0.55);
    line(cr, kWhite, s * 0.3);
}

void glyphSpeaker(cairo_t* cr, double cx, double cy, double s, bool on) {
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.4, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.1, cy - s * 0.75);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.8, cy + s * 0.3);
    cairo_close_path(cr);
    flat(cr, kWhite);
    if (on) {
        for (int k = 1; k <= 2; ++k) {
            // The sound waves are open arcs 45 degrees either way. The new sub-path keeps cairo
            // from joining them to an earlier point.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.1, cy, s * 0.35 * k, -M_PI / 4, M_PI / 4);
            line(cr, kWhite, s * 0.14);
        }
    } else {
        // Both strokes of the cross are one path, in red so that the muted state is recognised at
        // a glance.
        cairo_move_to(cr, cx + s * 0.35, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.85, cy + s * 0.35);
        cairo_move_to(cr, cx + s * 0.85, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.35);
        line(cr, hex(0xe53935), s * 0.16);
    }
}

// Only builds the path: the caller has to fill or stroke it, and anything left in the path before
// it would be painted along with it.
void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting at the top, alternate between r and 0.45 r, which
        // makes five spikes.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

void glyphShare(cairo_t* cr, double cx, double cy, double s) {
    const double p[3][2] = {{cx + s * 0.5, cy - s * 0.55}, {cx - s * 0.5, cy}, {cx + s * 0.5, cy + s * 0.55}};
    cairo_move_to(cr, p[0][0], p[0][1]);
    cairo_line_to(cr, p[1][0], p[1][1]);
    cairo_line_to(cr, p[2][0], p[2][1]);
    line(cr, kWhite, s * 0.13);
    for (const auto& q : p) dot(cr, q[0], q[1], s * 0.22, kWhite);
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // The half circle passes over the top. One leg continues from its right end; the left one
    // needs its own cairo_move_to.
    cairo_arc(cr, cx, cy - s * 0.2, s * 0.42, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.42, cy - s * 0.2);
    line(cr, kSteel, s * 0.16);
    // The body is painted over the lower ends of the shackle, so it seems to go into the lock.
    roundedRect(cr, cx - s * 0.65, cy, s * 1.3, s * 0.95, s * 0.15);
    paint(cr, kGold, std::max(2.0, s * 0.05));
    dot(cr, cx, cy + s * 0.38, s * 0.13, hex(0x5a3422));
    cairo_move_to(cr, cx, cy + s * 0.4);
    cairo_line_to(cr, cx, cy + s * 0.7);
    line(cr, hex(0x5a3422), s * 0.1);
}

void playTriangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.6, cy);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.55);
    cairo_close_path(cr);
    flat(cr, kWhite);
}

// A round, raised button face in c.base.
void buttonFace(const Ctx& c) {
    // Three units of margin leave room for the shadow, which is the same disc moved down by 3.
    const double r = c.m / 2 - 3;
    dot(c.cr, c.w / 2, c.h / 2 + 3, r, shade(c.base, 0.5), 0.6);
    ellipse(c.cr, c.w / 2, c.h / 2, r, r);
    paint(c.cr, c.base, 3);
    glow(c.cr, c.w / 2, c.h / 2 - r * 0.45, r * 0.6, r * 0.3, {1, 1, 1}, 0.35);
}

void paintGlyph(const Ctx& c) {
    // paintSubject got here by finding "art" in these attributes, so at() has its key. Calling
    // this painter with a line that lacks it would throw.
    const std::string& art = c.setup.attrs.at("art");
    const double s = c.m * 0.3, cx = c.w / 2, cy = c.h / 2;
    cairo_t* cr = c.cr;
    // These first four signs bring their own background and return early; the others share the
    // round button face below.
    if (art == "lock") {  // on a locked level card: a big padlock on a pale disc
        dot(cr, cx, cy, c.m / 2 - 3, kWhite, 0.8);
        padlock(cr, cx, cy - c.m * 0.1, c.m * 0.5);
        return;
    }
    if (art == "check-sign") {
        dot(cr, cx, cy, c.m / 2 - 2, c.base);
        glyphCheck(cr, cx, cy, s);
        return;
    }
    if (art == "privacy") {
        roundedRect(cr, 3, 3, c.w - 6, c.h - 6, c.h * 0.3);
        paint(cr, c.base, 3);
        const double k = c.h * 0.3;
        cairo_move_to(cr, c.w / 2, c.h / 2 - k);
        cairo_line_to(cr, c.w / 2 + k * 0.8, c.h / 2 - k * 0.6);
        cairo_curve_to(cr, c.w / 2 + k * 0.8, c.h / 2 + k * 0.3, c.w / 2, c.h / 2 + k, c.w / 2, c.h / 2 + k);
        cairo_curve_to(cr, c.w / 2, c.h / 2 + k, c.w / 2 - k * 0.8, c.h / 2 + k * 0.3, c.w / 2 - k * 0.8,
                       c.h / 2 - k * 0.6);
        cairo_close_path(cr);
        flat(cr, kWhite);
        return;
    }
    if (art == "video") {
        roundedRect(cr, 3, 3, c.w - 6, c.h - 6, 12);
        paint(cr, c.base, 3);
        playTriangle(cr, cx, cy, c.m * 0.45);
        return;
    }
    // The words tested from here on are the remaining ones that the table sends to this painter. A
    // new word added there needs its own branch here, or it shows an empty button.
    buttonFace(c);
    if (art == "home") glyphHome(cr, cx, cy + s * 0.1, s);
    if (art == "next") glyphArrow(cr, cx + s * 0.1, cy, s, false);
    if (art == "skip") glyphArrow(cr, cx + s * 0.1, cy, s * 0.9, true);
    if (art == "done") glyphCheck(cr, cx, cy, s);
    if (art == "sound-on") glyphSpeaker(cr, cx, cy, s, true);
    if (art == "sound-off") glyphSpeaker(cr, cx, cy, s, false);
    if (art == "share") glyphShare(cr, cx, cy, s);
    if (art == "play") playTriangle(cr, cx + s * 0.1, cy, s * 1.6);
    if (art == "rate") {
        star(cr, cx, cy, s * 1.05);
        flat(cr, hex(0xffd54f));
    }
    if (art == "delete") {
        cairo_move_to(cr, cx - s * 0.6, cy - s * 0.6);
        cairo_line_to(cr, cx + s * 0.6, cy + s * 0.6);
        cairo_move_to(cr, cx + s * 0.6, cy - s * 0.6);
        cairo_line_to(cr, cx - s * 0.6, cy + s * 0.6);
        line(cr, kWhite, s * 0.3);
    }
    if (art == "rotate") {
        cairo_new_sub_path(cr);
        // The arc leaves a gap at the upper right, from 252 degrees round to 324, and the triangle
        // sits at its open end as the arrow head.
        cairo_arc(cr, cx, cy, s * 0.7, -M_PI * 0.2, M_PI * 1.4);
        line(cr, kWhite, s * 0.22);
        cairo_move_to(cr, cx + s * 0.95, cy - s * 0.75);
        cairo_line_to(cr, cx + s * 0.75, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.2, cy - s * 0.45);
        cairo_close_path(cr);
        flat(cr, kWhite);
    }
    if (art == "bigger" || art == "smaller") {
        // The minus is the horizontal bar; the plus adds a vertical one to the same path before it
        // is stroked.
        cairo_move_to(cr, cx - s * 0.7, cy);
        cairo_line_to(cr, cx + s * 0.7, cy);
        if (art == "bigger") {
            cairo_move_to(cr, cx, cy - s * 0.7);
            cairo_line_to(cr, cx, cy + s * 0.7);
        }
        line(cr, kWhite, s * 0.3);
    }
}

// ---- Titles, level cards ----------------------------------------------------------------------------------

void banner(cairo_t* cr, double w, double h, Rgb col, const char* text) {
    // A ribbon with notched ends: on both sides the outline runs 40 units inwards at half height.
    cairo_move_to(cr, 4, h * 0.2);
    cairo_line_to(cr, w - 4, h * 0.2);
    cairo_line_to(cr, w - 40, h * 0.5);
    cairo_line_to(cr, w - 4, h * 0.8);
    cairo_line_to(cr, 4, h * 0.8);
    cairo_line_to(cr, 40, h * 0.5);
    cairo_close_path(cr);
    paint(cr, col, 4);
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.36);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Text is drawn from a baseline point, not from a corner. Subtracting the bearings as well as
    // half the extents centres the visible ink; without them letters with descenders or side space
    // would sit off the middle.
    cairo_move_to(cr, w / 2 - e.width / 2 - e.x_bearing, h / 2 - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text);
    src(cr, shade(col, 0.6));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    src(cr, hex(0xfff3c4));
    cairo_fill(cr);
}

void paintTitle(const Ctx& c) {
    banner(c.cr, c.w, c.h, c.base, "Zumbara");
    for (int i = 0; i < 7; ++i) marigold(c.cr, c.w * (0.12 + i * 0.127), c.h * 0.12, 14, hex(0xffa000));
    // star() makes the path and flat() fills it; the comma keeps both inside the loop body that
    // has no braces.
    for (int i = 0; i < 4; ++i) star(c.cr, c.w * (0.2 + i * 0.2), c.h * 0.9, 10), flat(c.cr, kGold);
}

// The mandap in miniature (pillars, canopy, marigold strings, the fire).
void miniMandap(cairo_t* cr, double x, double y, double w, double h, Rgb col) {
    for (double px : {x + w * 0.12, x + w * 0.82}) {
        roundedRect(cr, px, y + h * 0.25, w * 0.06, h * 0.7, 4);
        paint(cr, kGold, 2);
    }
    cairo_move_to(cr, x, y + h * 0.28);
    cairo_curve_to(cr, x + w * 0.2, y, x + w * 0.8, y, x + w, y + h * 0.28);
    cairo_close_path(cr);
    paint(cr, col, 2);
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k)
            marigold(cr, x + w * (0.1 + i * 0.16), y + h * (0.3 + k * 0.08), w * 0.03, hex(0xffa000));
    bowlShape(cr, x + w * 0.38, y + h * 0.72, w * 0.24, h * 0.16, hex(0x8d6e63), kRed, false);
    flame(cr, x + w * 0.5, y + h * 0.76, w * 0.1, h * 0.18, hex(0xff7a1a));
    flame(cr, x + w * 0.5, y + h * 0.76, w * 0.05, h * 0.1, hex(0xffd54f));
}

void miniCard(cairo_t* cr, double x, double y, double w, double h, Rgb col) {
    roundedRect(cr, x, y, w, h, w * 0.05);
    paint(cr, hex(0xfff3e0), 3);
    roundedRect(cr, x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.88, w * 0.04);
    line(cr, col, 4);
    // Style 2 is the rounded pattern with 16 petals.
    mandala(cr, x + w / 2, y + h * 0.4, w * 0.25, 2, col, 2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x + w * 0.25, y + h * (0.72 + i * 0.06));
        cairo_line_to(cr, x + w * 0.75, y + h * (0.72 + i * 0.06));
    }
    line(cr, kGold, 3);
}

void paintLevelCard(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = design(c.n);
    roundedRect(cr, 8, 8, w - 16, h - 16, 60);
    // The gradient spans the whole card and both ends are pale tints, in place of the stronger
    // shading paint() would give; the picture on top needs a calm background.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb a = tint(col, 0.75), b = tint(col, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    line(cr, kGold, 16);
    roundedRect(cr, 30, 30, w - 60, h - 60, 44);
    line(cr, kWhite, 4, 0.8);
    // The activity's picture.
    const double px = w * 0.12, py = h * 0.08, pw = w * 0.76, ph = h * 0.66;
    FaceLook f;
    switch (c.n) {
        case 1: {  // spa: the face with cucumber eyes and a towel
            face(cr, w / 2, py + ph * 0.55, pw * 0.33, f, true);
            for (double s : {-1.0, 1.0}) {
                // 0.125 pw matches the eyes: the face has a radius of 0.33 pw and its eyes lie
                // 0.38 of that from the middle.
                dot(cr, w / 2 + s * pw * 0.125, py + ph * 0.555, pw * 0.085, hex(0x3f7d2a));
                dot(cr, w / 2 + s * pw * 0.125, py + ph * 0.555, pw * 0.07, hex(0xc5e1a5));
            }
            cairo_move_to(cr, w / 2 - pw * 0.38, py + ph * 0.45);
            cairo_curve_to(cr, w / 2 - pw * 0.4, py + ph * 0.05, w / 2 + pw * 0.4, py + ph * 0.05,
                           w / 2 + pw * 0.38, py + ph * 0.45);
            cairo_curve_to(cr, w / 2, py + ph * 0.32, w / 2, py + ph * 0.32, w / 2 - pw * 0.38,
                           py + ph * 0.45);
            paint(cr, hex(0xf48fb1), 4);
            break;
        }
        case 2: {  // makeup: the face and a lipstick
            face(cr, w / 2 - pw * 0.08, py + ph * 0.5, pw * 0.33, f, true);
            cairo_save(cr);
            cairo_translate(cr, px + pw * 0.72, py + ph * 0.45);
            cairo_rotate(cr, 0.35);
            // The copy gets the lipstick's own size and shade 1. The origin was moved and turned
            // before, and the shift by half its width below makes it turn about the middle of its
            // upper edge.
            Ctx l = c;
            l.w = pw * 0.22, l.h = ph * 0.5, l.n = 1;
            cairo_translate(cr, -l.w / 2, 0);
            paintLipstick(l);
            cairo_restore(cr);
            break;
        }
        case 3:
        case 4: {  // mehndi on the hand, on the foot
            Ctx l = c;
            // Number 2 is fixed here, so the card shows one design whatever the level is; c.n
            // still decides between hand and foot.
            l.w = pw * 0.7, l.h = ph, l.n = 2;
            // paintMehndi takes base when the manifest line has a colour, which on this line would
            // be the card's; setting it to henna keeps the pattern right in both cases.
            l.base = kHenna;
            cairo_save(cr);
            cairo_translate(cr, px + pw * 0.15, py);
            paintLimb(l, c.n == 4);
            paintMehndi(l, c.n == 4, l.w * 2.5);
            cairo_restore(cr);
            break;
        }
        case 5:
            cairo_save(cr);
            cairo_translate(cr, px, py);
            // Style 1 at t = 1 is the finished braid with its flowers.
            hairstyleHead(cr, pw, ph, 1, 1.0);
            cairo_restore(cr);
            break;
        case 6:  // haldi: the bowl of yellow paste and marigolds
            bowlShape(cr, px + pw * 0.1, py + ph * 0.35, pw * 0.8, ph * 0.45, hex(0xa1887f), hex(0xf2c12e),
                      true);
            for (int i = 0; i < 5; ++i)
                marigold(cr, px + pw * (0.1 + i * 0.2), py + ph * 0.2, pw * 0.07, hex(0xffa000));
            break;
        case 7:
            miniCard(cr, px + pw * 0.15, py, pw * 0.7, ph, kRed);
            break;
        case 8:
            miniMandap(cr, px, py, pw, ph, hex(0xd81b60));
            break;
        case 9: {
            cairo_save(cr);
            cairo_translate(cr, px + pw * 0.15, py);
            bride(cr, pw * 0.7, ph, ph * 0.18, ph * 0.14, hex(0xd81b60));
            cairo_restore(cr);
            break;
        }
        // Level 10 and any number without a case of its own.
        default: {
            cairo_save(cr);
            cairo_translate(cr, px + pw * 0.2, py + ph * 0.06);
            groom(cr, pw * 0.6, ph * 0.94, ph * 0.16, ph * 0.13, hex(0xf5deb3));
            cairo_restore(cr);
            break;
        }
    }
    // The level's number on a ribbon.
    const std::string num = std::to_string(c.n);
    roundedRect(cr, w * 0.3, h * 0.78, w * 0.4, h * 0.14, h * 0.07);
    paint(cr, col, 4);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.1);
    cairo_text_extents_t e;
    cairo_text_extents(cr, num.c_str(), &e);
    // Centred on the ribbon by the visible ink, in the same way as the banner's text; the ribbon
    // runs from 0.78 h to 0.92 h, so its middle is 0.85 h.
    cairo_move_to(cr, w / 2 - e.width / 2 - e.x_bearing, h * 0.85 - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, num.c_str());
    src(cr, kWhite);
    cairo_fill(cr);
}

// ---- Mandap and wedding card -----------------------------------------------------------------------------

void marigoldString(cairo_t* cr, double x, double y0, double y1, double r, Rgb a, Rgb b) {
    // Flowers are 1.7 r apart and 2 r wide, so they overlap into a garland. The colour follows the
    // parity of int(y / r): from y = 0 the whole parts are 0, 1, 3, 5, 6, which gives b, a, a, a,
    // b and looks loosely mixed. r must be above zero for the loop to advance.
    for (double y = y0; y < y1; y += r * 1.7) marigold(cr, x, y, r, (int(y / r) % 2) ? a : b);
}

void paintMandapFloor(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = design(c.n);
    // The top edge is narrower than the bottom one, so the floor seems to recede; the strip below
    // it is the front step.
    cairo_move_to(cr, w * 0.12, 6);
    cairo_line_to(cr, w * 0.88, 6);
    cairo_line_to(cr, w - 4, h * 0.6);
    cairo_line_to(cr, 4, h * 0.6);
    cairo_close_path(cr);
    paint(cr, tint(col, 0.4), 4);
    cairo_rectangle(cr, 4, h * 0.6, w - 8, h * 0.4 - 4);
    paint(cr, shade(col, 0.2), 4);
    // A rangoli in the middle and steps.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.3);
    // Squashing the height to 0.4 lays the round pattern flat on the floor. The strokes are made
    // under the same scale and are flattened with it.
    cairo_scale(cr, 1, 0.4);
    mandala(cr, 0, 0, h * 0.55, c.n, kWhite, 4);
    cairo_restore(cr);
    for (int i = 0; i < 12; ++i) flower(cr, 30 + i * (w - 60) / 11, h * 0.7, 12, kGold, kRed);
}

void paintMandapDrape(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = design(c.n);
    for (int i = 0; i < 6; ++i) {
        const double x0 = i * w / 6, x1 = (i + 1) * w / 6;
        cairo_move_to(cr, x0, 0);
        // Equal control points below the top edge let each panel's upper border sag like hung
        // cloth. The half-transparent panels alternate between the colour and a lighter tint.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.5, h * 0.25, x0 + (x1 - x0) * 0.5, h * 0.25, x1, 0);
        cairo_line_to(cr, x1, h);
        cairo_line_to(cr, x0, h);
        cairo_close_path(cr);
        src(cr, i % 2 ? col : tint(col, 0.5), 0.5);
        cairo_fill(cr);
    }
    // One path for the whole swag: each curve begins where the last ended, so the gold line runs
    // through without a break.
    cairo_move_to(cr, 0, 4);
    for (int i = 0; i < 6; ++i) {
        const double x0 = i * w / 6, x1 = (i + 1) * w / 6;
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, h * 0.22, x0 + (x1 - x0) * 0.7, h * 0.22, x1, 4);
    }
    line(cr, kGold, 8);
}

// The canopy's edge hanging from the top: a scalloped valance and marigold strings.
void paintMandapTop(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = design(c.n);
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, w - 4, 4);
    cairo_line_to(cr, w - 4, h * 0.35);
    // Counts down because the outline arrives at the right edge and has to go back to the left;
    // each step adds one scallop an eighth of the width wide.
    for (int i = 8; i > 0; --i) {
        const double x0 = i * w / 8, x1 = (i - 1) * w / 8;
        cairo_curve_to(cr, x0, h * 0.5, x1, h * 0.5, x1, h * 0.35);
    }
    cairo_close_path(cr);
    paint(cr, col, 4);
    for (int i = 0; i < 9; ++i) {
        const double x = 4 + i * (w - 8) / 8;
        // Long and short strings alternate, ending at 0.95 or 0.75 of the height. They start above
        // the lowest points of the scallops and are painted over them.
        marigoldString(cr, x, h * 0.4, h * (0.75 + 0.2 * (i % 2)), 12, hex(0xffa000), hex(0xfdd835));
    }
    for (int i = 0; i < 16; ++i) dot(cr, 20 + i * (w - 40) / 15, h * 0.12, 6, kGold);
}

void paintMandapPillars(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = mix(kGold, design(c.n), 0.25);
    // Each pillar is 50 wide, so starting at 30 and at w - 80 leaves 30 units free on both sides.
    for (double x : {30.0, w - 80}) {
        roundedRect(cr, x - 10, h - 40, 70, 36, 6);
        paint(cr, shade(col, 0.2), 3);
        roundedRect(cr, x, 40, 50, h - 80, 10);
        paint(cr, col, 3);
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, x + 4, 70 + k * (h - 140) / 5.0);
            cairo_line_to(cr, x + 46, 70 + k * (h - 140) / 5.0);
        }
        line(cr, shade(col, 0.3), 3);
        roundedRect(cr, x - 10, 10, 70, 36, 6);
        paint(cr, shade(col, 0.2), 3);
        // A garland wound round it.
        marigoldString(cr, x + 25, 60, h - 60, 9, hex(0xffa000), kRed);
    }
    // The arch joining them.
    cairo_move_to(cr, 60, 40);
    // The control points lie above the picture, but the curve itself only comes near the upper
    // edge.
    cairo_curve_to(cr, w * 0.3, -10, w * 0.7, -10, w - 60, 40);
    line(cr, col, 14);
}

void paintToran(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_move_to(cr, 6, h * 0.2);
    cairo_curve_to(cr, w * 0.3, h * 0.45, w * 0.7, h * 0.45, w - 6, h * 0.2);
    line(cr, shade(kGreen, 0.2), 6);
    for (int i = 0; i < 11; ++i) {
        // The sine follows the rope closely: in the middle it gives 0.38 h and the rope 0.39 h, so
        // the ornaments seem to hang from it.
        const double t = i / 10.0, x = 10 + t * (w - 20), y = h * 0.2 + std::sin(t * M_PI) * h * 0.18;
        // Mango leaves and marigolds, alternating.
        if (i % 2) {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x - 12, y + 25, x - 4, y + 45, x, y + 55);
            cairo_curve_to(cr, x + 4, y + 45, x + 12, y + 25, x, y);
            paint(cr, kGreen, 2);
        } else {
            marigold(cr, x, y + 20, 16, design(c.n + 5));
        }
    }
}

// Two kalash pots or lamps either side of the fire.
void paintMandapPots(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    for (double x : {w * 0.13, w * 0.87}) {
        ellipse(cr, x, h * 0.62, w * 0.12, h * 0.3);
        paint(cr, design(c.n), 3);
        roundedRect(cr, x - w * 0.06, h * 0.28, w * 0.12, h * 0.08, 4);
        paint(cr, kGold, 2);
        // The leaves come before the coconut, which covers the point where they start.
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, x, h * 0.3);
            cairo_curve_to(cr, x + k * 8, h * 0.2, x + k * 14, h * 0.14, x + k * 18, h * 0.1);
            line(cr, kGreen, 6);
        }
        dot(cr, x, h * 0.15, w * 0.04, hex(0x8d6e63));
        dot(cr, x, h * 0.62, w * 0.04, kGold);
    }
}

void paintMandapMandala(const Ctx& c) {
    const double r = std::min(c.w, c.h) / 2 - 8;
    dot(c.cr, c.w / 2, c.h / 2, r, design(c.n), 0.25);
    // The mandala takes 0.9 of the disc's radius, since its outer beads reach past the radius it
    // is given.
    mandala(c.cr, c.w / 2, c.h / 2, r * 0.9, c.n, tint(design(c.n), 0.4), 5);
}

void paintFlowerBeds(const Ctx& c) {
    for (int i = 0; i < 14; ++i) {
        // The sine of an arbitrary step scatters the flowers up and down between 0.3 and 0.8 of
        // the height, the same way each time.
        const double x = 20 + i * (c.w - 40) / 13, y = c.h * (0.55 + 0.25 * std::sin(i * 1.3));
        flower(c.cr, x, y, 18, (i % 2) ? design(c.n) : hex(0xffa000), kGold, 6);
    }
}

void paintHavan(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_move_to(cr, w * 0.05, h * 0.35);
    cairo_line_to(cr, w * 0.95, h * 0.35);
    cairo_line_to(cr, w * 0.8, h * 0.95);
    cairo_line_to(cr, w * 0.2, h * 0.95);
    cairo_close_path(cr);
    paint(cr, hex(0xb87333), 3);
    for (int k = 0; k < 3; ++k) {
        // Each lower band starts 0.05 w further in on both sides to follow the narrowing vessel.
        cairo_move_to(cr, w * (0.1 + k * 0.05), h * (0.5 + k * 0.15));
        cairo_line_to(cr, w * (0.9 - k * 0.05), h * (0.5 + k * 0.15));
    }
    line(cr, kGold, 3);
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, w * (0.25 + k * 0.15), h * 0.36);
        cairo_line_to(cr, w * (0.35 + k * 0.12), h * 0.2);
        line(cr, kWood, 8);
    }
}

void paintTopCurtain(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    // s is the edge itself, 0 for left and 1 for right, and the sign reverses the offsets so that
    // both halves hang inwards.
    for (double s : {0.0, 1.0}) {
        cairo_move_to(cr, s * w, 0);
        cairo_line_to(cr, s * w + (s ? -1 : 1) * w * 0.22, 0);
        cairo_curve_to(cr, s * w + (s ? -1 : 1) * w * 0.18, h * 0.2, s * w + (s ? -1 : 1) * w * 0.05, h * 0.3,
                       s * w + (s ? -1 : 1) * w * 0.07, h * 0.5);
        cairo_curve_to(cr, s * w + (s ? -1 : 1) * w * 0.1, h * 0.7, s * w + (s ? -1 : 1) * w * 0.03, h * 0.9,
                       s * w, h);
        cairo_close_path(cr);
        paint(cr, c.base, 3);
    }
    for (int i = 0; i < 16; ++i) marigold(cr, 20 + i * (w - 40) / 15, 16, 14, (i % 2) ? hex(0xffa000) : kRed);
}

void paintCardBorder(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = design(c.n);
    // The stroke of 18 is centred 10 units from the edge, so it covers 1 to 19 and is not cut off.
    roundedRect(cr, 10, 10, w - 20, h - 20, 24);
    line(cr, col, 18);
    roundedRect(cr, 30, 30, w - 60, h - 60, 16);
    line(cr, kGold, 4);
    for (double x : {40.0, w - 40})
        for (double y : {40.0, h - 40}) flower(cr, x, y, 22, kGold, col, 6);
    for (int i = 1; i < 8; ++i) {
        dot(cr, 10 + i * (w - 20) / 8, 10, 6, kGold);
        dot(cr, 10 + i * (w - 20) / 8, h - 10, 6, kGold);
    }
}

void paintCardPaper(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    // Very pale, so that writing and ornaments stay readable on it; the paisleys are a stronger
    // tint of the same colour. They stand 105 units apart at fixed positions, with each second row
    // moved by 50.
    const Rgb col = tint(design(c.n), 0.82);
    cairo_rectangle(cr, 0, 0, w, h);
    paint(cr, col, 0);
    // A faint all-over pattern of little paisleys.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            paisley(cr, 60 + x * 105 + (y % 2) * 50, 60 + y * 105, 14, 0.4, tint(design(c.n), 0.5), 2);
}

void paintCardEmblem(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h, r = std::min(w, h) / 2 - 6;
    // Three motifs take turns: 1, 4, 7 give the pot, 2, 5, 8 the lamp, and multiples of three the
    // medallion, while the number keeps changing the colour.
    if (c.n % 3 == 1) {  // a kalash with leaves and a coconut
        ellipse(cr, w / 2, h * 0.65, r * 0.6, r * 0.5);
        paint(cr, design(c.n), 3);
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, w / 2, h * 0.32);
            cairo_line_to(cr, w / 2 + k * r * 0.25, h * 0.18);
            line(cr, kGreen, 8);
        }
        dot(cr, w / 2, h * 0.24, r * 0.22, hex(0x8d6e63));
        roundedRect(cr, w / 2 - r * 0.3, h * 0.3, r * 0.6, h * 0.08, 4);
        paint(cr, kGold, 2);
    } else if (c.n % 3 == 2) {  // a diya
        flame(cr, w / 2, h * 0.55, r * 0.4, r * 0.8, hex(0xff9800));
        flame(cr, w / 2, h * 0.55, r * 0.2, r * 0.45, hex(0xffeb3b));
        cairo_move_to(cr, w / 2 - r * 0.9, h * 0.55);
        cairo_curve_to(cr, w / 2 - r * 0.6, h * 0.9, w / 2 + r * 0.6, h * 0.9, w / 2 + r * 0.9, h * 0.55);
        cairo_close_path(cr);
        paint(cr, design(c.n), 3);
    } else {  // a peacock-feather medallion
        mandala(cr, w / 2, h / 2, r * 0.9, c.n, design(c.n), 3);
    }
}

void paintCardTitle(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const Rgb col = design(c.n + 2);
    // Two hearts joined, flourishes either side.
    for (double s : {-1.0, 1.0}) {
        const double x = w / 2 + s * 26, y = h * 0.5, r = h * 0.22;
        // A heart from two mirrored curves, beginning at the lower point and meeting in the notch
        // at the top.
        cairo_move_to(cr, x, y + r);
        cairo_curve_to(cr, x - r * 2, y - r * 0.3, x - r * 0.6, y - r * 1.6, x, y - r * 0.5);
        cairo_curve_to(cr, x + r * 0.6, y - r * 1.6, x + r * 2, y - r * 0.3, x, y + r);
        cairo_close_path(cr);
        paint(cr, s < 0 ? col : kRed, 3);
        // Multiplying by s sends both vines outwards, from 70 units beside the middle to 10 units
        // before the edge.
        vine(cr, w / 2 + s * 70, h / 2, w / 2 + s * (w / 2 - 10), h / 2, kGold, 3, 5);
    }
}

void paintCardDivider(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_move_to(cr, 10, h / 2);
    cairo_line_to(cr, w - 10, h / 2);
    line(cr, design(c.n), 4);
    for (int i = 0; i < 9; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 30 + i * (w - 60) / 8, h / 2);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -7, -7, 14, 14);
        // Restoring first is fine because the path keeps the turned square; flat() then fills it
        // without the rotation. A square of 14 stands on its corner about 20 wide.
        cairo_restore(cr);
        flat(cr, i % 2 ? kGold : design(c.n));
    }
}

void paintCardRings(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h, r = h * 0.3;
    for (double s : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        // The centres are 1.1 r apart, less than two radii, so the rings interlock.
        cairo_arc(cr, w / 2 + s * r * 0.55, h * 0.55, r, 0, 2 * M_PI);
        line(cr, kGold, 10);
    }
    star(cr, w / 2 - r * 0.55, h * 0.55 - r - 8, 12);
    flat(cr, design(c.n));
    for (int i = 0; i < 6; ++i) flower(cr, w * (0.08 + i * 0.168), h * 0.1, 9, design(c.n), kGold);
}

// ---- The subjects and category icons ----------------------------------------------------------------

void paintGlyphSubject(const Ctx& c) {
    // All button words lead here; paintGlyph reads the word again from the manifest line to choose
    // the sign.
    paintGlyph(c);
}

// Makeup categories 1..11 and dress-up categories, by number: a small picture of what each holds.
void paintMakeupCategory(const Ctx& c) {
    Ctx d = c;
    // In these category icons c.n says which category is meant. The item drawn must not inherit
    // it, or category 8 would show the eighth necklace design; number 1 gives the plain first one.
    d.n = 1;
    switch (c.n) {
        case 1:
            paintVeil(d);
            break;
        case 2:
            // Which of the two iris pictures appears depends on the manifest's kind, which the
            // copy shares: a button shows the single big eye.
            paintIrises(d);
            break;
        case 3:
            paintMascara(d);
            break;
        case 4:
        case 5:
            paintBrush(d);
            break;
        case 6:
            paintLipstick(d);
            break;
        case 7:
            paintEarring(d);
            break;
        case 8:
            paintNecklace(d);
            break;
        case 9:
            paintNath(d);
            break;
        case 10:
            paintTika(d);
            break;
        // The eleventh category, and the fallback for other numbers.
        default:
            paintBindi(d);
            break;
    }
}

void paintBrideCategory(const Ctx& c) {
    Ctx d = c;
    d.n = 1;
    switch (c.n) {
        case 1:
            paintDress(d);
            break;
        case 2:
            paintVeil(d);
            break;
        case 3:
            paintEarring(d);
            break;
        case 4:
            paintNecklace(d);
            break;
        case 5:
            paintTika(d);
            break;
        case 6:
            paintNath(d);
            break;
        case 7:
            paintBindi(d);
            break;
        // The eighth category and everything beyond it.
        default:
            paintHairFlower(d);
            break;
    }
}

void paintGroomCategory(const Ctx& c) {
    Ctx d = c;
    d.n = 1;
    switch (c.n) {
        case 1:
            paintSherwani(d);
            break;
        case 2:
            paintTurbanItem(d);
            break;
        case 3:
            paintBeard(d);
            break;
        case 4:
            paintMoustache(d);
            break;
        case 5:
            paintGlasses(d);
            break;
        default:
            paintKalgi(d);
            break;
    }
}

void paintMandapCategory(const Ctx& c) {
    Ctx d = c;
    d.n = 1;
    switch (c.n) {
        case 1:
            paintMandapFloor(d);
            break;
        case 2:
            paintMandapDrape(d);
            break;
        case 3:
            paintMandapTop(d);
            break;
        case 4:
            paintMandapPillars(d);
            break;
        case 5:
            paintToran(d);
            break;
        case 6:
            paintMandapPots(d);
            break;
        case 7:
            paintMandapMandala(d);
            break;
        default:
            paintFlowerBeds(d);
            break;
    }
}

void paintCardCategory(const Ctx& c) {
    Ctx d = c;
    d.n = 1;
    switch (c.n) {
        case 1:
            paintCardBorder(d);
            break;
        case 2:
            paintCardPaper(d);
            break;
        case 3:
        case 5:
            // Categories 3 and 5 share an icon: with d.n = 1 it is the pot in both cases.
            paintCardEmblem(d);
            break;
        case 4:
            paintCardTitle(d);
            break;
        case 6:
            paintCardDivider(d);
            break;
        default:
            paintCardRings(d);
            break;
    }
}

void paintFruitBowl(const Ctx& c) {
    // The popup's bowls: a bowl with the fruit of its number (kiwi, lemon, orange, strawberry).
    const Rgb fruit[4] = {hex(0x8bc34a), hex(0xffca28), hex(0xff7043), hex(0xec407a)};
    // The manifest colour is not used: the number selects the fruit and wraps after four, so 5 is
    // the first again.
    bowlShape(c.cr, c.w * 0.1, c.h * 0.3, c.w * 0.8, c.h * 0.55, hex(0xffffff), fruit[(c.n - 1) % 4], true);
    Ctx s = c;
    s.base = fruit[(c.n - 1) % 4];
    for (int i = 0; i < 3; ++i) {
        cairo_save(c.cr);
        cairo_translate(c.cr, c.w * (0.2 + i * 0.2), c.h * 0.15);
        // The slice is square and much smaller than the picture, so m is set along with the size
        // to keep the copy consistent.
        s.w = s.h = c.w * 0.25;
        s.m = s.w;
        // The slices come after the bowl and stand over its rim.
        paintFruitSlice(s);
        cairo_restore(c.cr);
    }
}

// One art= word with its painter. The name points to a string literal, so it lives as long as the
// program.
struct Subject {
    const char* name;
    // A plain function pointer: lambdas without captures convert to it, which lets painters that
    // need an extra argument sit in the same constexpr table.
    void (*paint)(const Ctx&);
};

// clang-format off
constexpr Subject kSubjects[] = {
    {"bust-spa",        [](const Ctx& c) { paintBust(c, kSpaBust); }},
    {"bust-makeup",     [](const Ctx& c) { paintBust(c, kMakeupBust); }},
    {"bust-dressup",    [](const Ctx& c) { paintBust(c, kDressupBust); }},
    {"hair-spa",        paintSpaHair},
    {"lashes",          paintLashes},
    {"lids",            paintLids},
    {"irises",          paintIrises},
    {"eyeshadow",       paintShadow},
    {"blush",           paintBlush},
    {"lips",            paintLips},
    {"veil",            paintVeil},
    {"earring",         paintEarring},
    {"necklace",        paintNecklace},
    {"nath",            paintNath},
    {"tika",            paintTika},
    {"bindi",           paintBindi},
    {"grime",           paintGrime},
    {"paste",           paintPaste},
    {"sheen",           paintSheen},
    {"stray-hair",      paintStrayHair},
    {"scratch",         paintScratch},
    {"pointer",         paintPointer},
    {"lipstick",        paintLipstick},
    {"brush",           paintBrush},
    {"mascara",         paintMascara},
    {"tweezers",        paintTweezers},
    {"towel",           paintTowel},
    {"head-towel",      paintHeadTowel},
    {"cucumber",        paintCucumber},
    {"fruit",           paintFruitSlice},
    {"fruit-bowl",      paintFruitBowl},
    {"plate",           paintPlate},
    {"bowl",            paintBowl},
    {"filled-bowl",     paintFilledBowl},
    {"bowl-back",       paintBowlBack},
    {"bowl-front",      paintBowlFront},
    {"contents",        paintContents},
    {"jug",             paintJug},
    {"spoon",           paintSpoon},
    {"cone",            paintCone},
    {"big-cone",        [](const Ctx& c) { paintBigCone(c, false); }},
    {"big-cone-front",  [](const Ctx& c) { paintBigCone(c, true); }},
    {"bottle",          paintBottle},
    {"cream-jar",       paintCreamJar},
    {"shower-head",     paintShowerHead},
    {"nose-strip",      paintNoseStrip},
    {"strip-box",       paintStripBox},
    {"steamer",         paintSteamer},
    {"wand",            paintWand},
    {"lemon",           paintLemon},
    {"dryer",           paintDryer},
    {"pan",             paintPan},
    {"stove",           paintStove},
    {"knob",            paintKnob},
    {"flames",          paintFlames},
    {"drop",            paintDrop},
    {"hand",            paintHand},
    {"foot",            paintFoot},
    {"henna-hand",      paintHennaHand},
    {"henna-foot",      paintHennaFoot},
    {"hand-design",     paintHandDesign},
    {"foot-design",     paintFootDesign},
    {"girl",            paintGirl},
    {"boy",             paintBoy},
    {"girl-blink",      paintGirlBlink},
    {"boy-blink",       paintBoyBlink},
    {"dress",           paintDress},
    {"sherwani",        paintSherwani},
    {"turban",          paintTurbanItem},
    {"beard",           paintBeard},
    {"moustache",       paintMoustache},
    {"glasses",         paintGlasses},
    {"kalgi",           paintKalgi},
    {"groom-face",      paintGroomFace},
    {"neck",            paintNeck},
    {"lying-bride",     paintLyingBride},
    {"haldi-paste",     paintHaldiPaste},
    {"lying-hands",     paintLyingHands},
    {"petals",          paintPetals},
    {"bed",             paintBed},
    {"caped",           paintCaped},
    {"hair-step",       paintHairStep},
    {"hairstyle",       paintHairStyleCard},
    {"comb",            paintComb},
    {"hair-flower",     paintHairFlower},
    {"hair-pin",        paintHairPin},
    {"gajra",           paintGajra},
    {"title",           paintTitle},
    {"level",           paintLevelCard},
    {"mandap-floor",    paintMandapFloor},
    {"mandap-drape",    paintMandapDrape},
    {"mandap-top",      paintMandapTop},
    {"mandap-pillars",  paintMandapPillars},
    {"toran",           paintToran},
    {"mandap-pots",     paintMandapPots},
    {"mandap-mandala",  paintMandapMandala},
    {"flower-beds",     paintFlowerBeds},
    {"havan",           paintHavan},
    {"curtain",         paintTopCurtain},
    {"card-border",     paintCardBorder},
    {"card-paper",      paintCardPaper},
    {"card-emblem",     paintCardEmblem},
    {"card-title",      paintCardTitle},
    {"card-divider",    paintCardDivider},
    {"card-rings",      paintCardRings},
    {"makeup-category", paintMakeupCategory},
    {"bride-category",  paintBrideCategory},
    {"groom-category",  paintGroomCategory},
    {"mandap-category", paintMandapCategory},
    {"card-category",   paintCardCategory},
    {"home",            paintGlyphSubject},
    {"next",            paintGlyphSubject},
    {"skip",            paintGlyphSubject},
    {"done",            paintGlyphSubject},
    {"sound-on",        paintGlyphSubject},
    {"sound-off",       paintGlyphSubject},
    {"share",           paintGlyphSubject},
    {"rate",            paintGlyphSubject},
    {"play",            paintGlyphSubject},
    {"privacy",         paintGlyphSubject},
    {"video",           paintGlyphSubject},
    {"lock",            paintGlyphSubject},
    {"check-sign",      paintGlyphSubject},
    {"delete",          paintGlyphSubject},
    {"rotate",          paintGlyphSubject},
    {"bigger",          paintGlyphSubject},
    {"smaller",         paintGlyphSubject},
};
// clang-format on

int numberOf(const std::string& name) {
    // The last run of digits before the extension: "MV_UseItem6_12.png" -> 12.
    const auto dot = name.rfind('.');
    // Without a dot rfind returns npos, and substr then takes the whole name.
    const std::string stem = name.substr(0, dot);
    // Works backwards: end first skips whatever follows the last digit, then begin runs to the
    // start of that group. "Face2_left.png" therefore gives 2, although the number is not at the
    // end.
    size_t end = stem.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(stem[end - 1]))) --end;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(stem[begin - 1]))) --begin;
    // A name without digits counts as number 1, so single pictures get the first design.
    return begin == end ? 1 : std::atoi(stem.substr(begin, end - begin).c_str());
}

}  // namespace

// w and h are the size to draw in, with the origin of cr as the top-left corner. False means the
// line has no art= or names an unknown subject; nothing has been drawn then, so the caller can
// paint something else.
bool paintSubject(cairo_t* cr, const AssetSpec& assetSpec, double w, double h) {
    const auto it = assetSpec.attrs.find("art");
    if (it == assetSpec.attrs.end()) return false;
    for (const Subject& s : kSubjects) {
        // Compares the text exactly, including upper and lower case; the first match in the table
        // wins.
        if (it->second != s.name) continue;
        const int n = numberOf(assetSpec.name);
        // Only the three colour channels go into base. Painters that respect the manifest's
        // opacity read it from setup.colour themselves.
        const Rgb base = assetSpec.colour ? Rgb{assetSpec.colour->r / 255.0, assetSpec.colour->g / 255.0,
                                                assetSpec.colour->b / 255.0}
                                          : design(n);
        const double m = std::min(w, h);
        // Contains what a painter changes: clip, transformation, fill rule, line settings and
        // source. A path is not part of that state, so painters have to use up their own.
        cairo_save(cr);
        // The Ctx is a temporary that lives until the painter returns, so no painter may keep a
        // pointer to it. Its values are positional and follow the field order of the struct.
        s.paint(Ctx{cr, w, h, m, n, base, std::clamp(m * 0.02, 1.5, 4.0), assetSpec});
        cairo_restore(cr);
        return true;
    }
    return false;
}

// Checks a word against the same table that paintSubject uses, so a word accepted here also has a
// painter. The comparison is exact.
bool isArtSubject(const std::string& word) {
    const auto& names = artSubjects();
    return std::find(names.begin(), names.end(), word) != names.end();
}

const std::vector<std::string>& artSubjects() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the initialisation of a local static is thread-safe in C++11 and later. The names
    // come in table order, and a new table row appears here without further changes.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Subject& s : kSubjects) v.emplace_back(s.name);
        return v;
    }();
    return names;
}

}  // namespace artkit
