/*
 * Paints the debug overlay's collected data over a finished frame: damage boxes, sprite outlines,
 * labels, touch paths and a frame-time graph. Nothing is gathered or changed here; the overlay is
 * read only. Later parts cover earlier ones, so the graph ends up on top. The helpers rely on the
 * font face chosen once at the start, and sizes scale with one unit taken from the frame.
 */
#include "platform/desktop/DebugOverlayPaint.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/common/DebugOverlay.h"

namespace host {
namespace {

// Only builds the path; the caller sets the colour and strokes it. Four free corners are used
// instead of a rectangle so that rotated boxes keep their shape.
void quad(cairo_t* cr, const OverlayBox& box) {
    cairo_move_to(cr, box.corners[0].x, box.corners[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, box.corners[i].x, box.corners[i].y);
    cairo_close_path(cr);
}

// Inside the box's quad (convex, either winding).
bool contains(const OverlayBox& box, const engine::Vec2& p) {
    // The cross product tells which side of each edge the point is on; inside, no two edges
    // disagree. For a square from (0,0) to (10,10), the point (5,5) gives 50 for each edge, while
    // (15,5) gives 50 and then -50 and is rejected. Zero, a point on the edge's line, decides
    // nothing, so the border counts as inside.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2& a = box.corners[i];
        const engine::Vec2& b = box.corners[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
    }
    return true;
}

void text(cairo_t* cr, const std::string& line, double x, double y, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, line.c_str());
    // Dark rim, light fill: readable on any picture.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.85);
    cairo_set_line_width(cr, size / 5);
    // Keeps the path for the fill, which then covers the inner half of the rim and leaves a tenth
    // of the text size showing outside the letters.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void labels(cairo_t* cr, const DebugOverlay& overlay, double size) {
    for (const OverlayBox& box : overlay.boxes()) {
        if (box.label.empty() || box.opacity == 0) continue;
        double cx = 0, cy = 0;
        for (const engine::Vec2& c : box.corners) {
            cx += c.x / 4;
            cy += c.y / 4;
        }
        cairo_text_extents_t extents;
        // The size must be set before measuring, or the width would belong to whatever size was
        // used last.
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, box.label.c_str(), &extents);
        text(cr, box.label, cx - extents.width / 2, cy, size);
    }
}

}  // namespace

void drawDebugOverlay(cairo_t* cr, const DebugOverlay& overlay, bool paused, double speed, int width,
                      int height) {
    if (!cr || !overlay.drawsAnything()) return;
    // One at 640 pixels on the shorter side or below, growing from there: a shorter side of 1280
    // gives 2.
    const double unit = std::max(1.0, std::min(width, height) / 640.0);
    cairo_save(cr);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Labels can be on while the rest of the overlay is off.
    if (!overlay.shown()) {
        labels(cr, overlay, 14 * unit);
        cairo_restore(cr);
        return;
    }
    // What this frame drew again.
    cairo_set_source_rgba(cr, 1, 0.1, 0.6, 0.9);
    cairo_set_line_width(cr, 2 * unit);
    for (const engine::PixelBox& box : overlay.damage()) {
        // Half of the 2-unit line falls on each side of the path, so moving it in by one unit
        // keeps the outline within the damaged box.
        cairo_rectangle(cr, box.x0 + unit, box.y0 + unit, box.x1 - box.x0 - 2 * unit,
                        box.y1 - box.y0 - 2 * unit);
    }
    cairo_stroke(cr);
    // The sprites' boxes, as the game tests touches against them: thin grey; a tap target whose marker says
    // it was used (251 to 254) in orange with its marker; a node a touch listener follows in green; those
    // under the last touch in yellow, with their markers.
    const OverlayTouch* lastTouch = nullptr;
    for (const auto& [id, touch] : overlay.touches()) {
        // The last touch in the container's order that has a path wins, whether or not the finger
        // is still down.
        if (!touch.path.empty()) lastTouch = &touch;
    }
    for (const OverlayBox& box : overlay.boxes()) {
        // Runs from 0.35 at opacity 0 to 1 at 255, so fully transparent sprites still show an
        // outline.
        const double a = 0.35 + 0.65 * box.opacity / 255.0;
        const bool touched = lastTouch && contains(box, lastTouch->path.back());
        const bool marked = touched || (box.marker >= 251 && box.marker < 255);
        // The order of these cases sets the priority: touched, then listening, then marked. A
        // listening box with a used marker is therefore green, not orange.
        if (touched) {
            cairo_set_source_rgba(cr, 1, 0.95, 0.1, a);
            cairo_set_line_width(cr, 3 * unit);
        } else if (box.answersTouches) {
            cairo_set_source_rgba(cr, 0.1, 1, 0.3, a);
            cairo_set_line_width(cr, 2 * unit);
        } else if (marked) {
            cairo_set_source_rgba(cr, 1, 0.55, 0, a);
            cairo_set_line_width(cr, 2 * unit);
        } else {
            cairo_set_source_rgba(cr, 0.85, 0.85, 0.85, a * 0.6);
            cairo_set_line_width(cr, unit);
        }
        quad(cr, box);
        cairo_stroke(cr);
        if (marked || box.answersTouches) {
            char note[16];
            std::snprintf(note, sizeof note, "%d", box.marker);
            text(cr, note, box.corners[3].x + 3 * unit, box.corners[3].y + 14 * unit, 12 * unit);
        }
    }
    labels(cr, overlay, 14 * unit);
    // The touches: the path, and a ring where the finger is (filled while it is down).
    for (const auto& [id, touch] : overlay.touches()) {
        if (touch.path.empty()) continue;
        cairo_set_source_rgba(cr, 1, 0.85, 0, 0.9);
        cairo_set_line_width(cr, 3 * unit);
        cairo_move_to(cr, touch.path.front().x, touch.path.front().y);
        for (const engine::Vec2& p : touch.path) cairo_line_to(cr, p.x, p.y);
        cairo_stroke(cr);
        const engine::Vec2& at = touch.path.back();
        // The stroke above cleared the path; otherwise the arc would be joined to it by a line.
        cairo_arc(cr, at.x, at.y, 14 * unit, 0, 6.2832);
        if (touch.down) cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    // The frame times: the last frame in numbers, the last two seconds as bars (a line at 1/60 s).
    const double graphW = 240 * unit, graphH = 60 * unit, x0 = 8 * unit, y0 = height - graphH - 8 * unit;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_rectangle(cr, x0, y0 - 36 * unit, graphW, graphH + 36 * unit);
    cairo_fill(cr);
    const auto& times = overlay.times();
    const double scale = graphH / 33.3;  // two frames' time fills the graph
    const double barW = graphW / DebugOverlay::kTimesKept;
    for (size_t i = 0; i < times.size(); ++i) {
        const double x = x0 + i * barW;
        const double step = std::min(times[i].stepMs * scale, graphH);
        // Stacked on the step bar and cut to the room left: at unit 1, 20 ms of each gives 36 for
        // the step and only 24 of 36 for this.
        const double shown = std::min(times[i].presentMs * scale, graphH - step);
        cairo_set_source_rgba(cr, 0.3, 0.8, 1, 0.9);
        cairo_rectangle(cr, x, y0 + graphH - step, barW, step);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 0.6, 0.2, 0.9);
        cairo_rectangle(cr, x, y0 + graphH - step - shown, barW, shown);
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, unit);
    cairo_move_to(cr, x0, y0 + graphH - 16.7 * scale);
    cairo_line_to(cr, x0 + graphW, y0 + graphH - 16.7 * scale);
    cairo_stroke(cr);
    char line[128];
    // Calling back() on an empty list is undefined, so a default entry stands in before the first
    // frame is recorded.
    const FrameTimes last = times.empty() ? FrameTimes{} : times.back();
    std::snprintf(line, sizeof line, "frame %.1f ms  window %.1f ms", last.stepMs, last.presentMs);
    text(cr, line, x0 + 4 * unit, y0 - 20 * unit, 13 * unit);
    std::snprintf(line, sizeof line, "%s  %gx  damage %zu", paused ? "PAUSED" : "running", speed,
                  overlay.damage().size());
    text(cr, line, x0 + 4 * unit, y0 - 4 * unit, 13 * unit);
    cairo_restore(cr);
}

}  // namespace host
