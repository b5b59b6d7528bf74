/*
 * Cairo drawing primitives for overlays: rounded boxes, single-line and wrapped text, buttons, and
 * a canvas that wraps a caller's pixel buffer. Text is measured with the font currently selected
 * on the context, so each drawing function selects its font before measuring, and the colour and
 * font it sets stay on the context afterwards.
 */
#include "platform/desktop/OverlayPaint.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace host {
namespace {

void setColor(cairo_t* cr, const OverlayColor& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// The advance rather than the inked width, so leading and trailing spaces count and centring
// follows the pen's movement.
double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void showLineCentred(cairo_t* cr, const std::string& line, double centreX, double baseline) {
    cairo_move_to(cr, centreX - textWidth(cr, line) / 2, baseline);
    cairo_show_text(cr, line.c_str());
}

}  // namespace

void fillRoundedRect(cairo_t* cr, const OverlayRect& rect, double radius, const OverlayColor& color) {
    // Capped at half the shorter side, otherwise the corner arcs would overlap; a very large
    // radius thus gives a pill shape.
    const double r = std::min({radius, rect.width / 2, rect.height / 2});
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // Starts the outline afresh, so no line is drawn from an earlier current point to the first
    // arc. The arcs run clockwise on screen from the top right, and cairo joins them with the
    // straight edges.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill(cr);
}

void drawCentredText(cairo_t* cr, const std::string& text, const OverlayRect& rect, double size,
                     const OverlayColor& color, bool bold) {
    selectFont(cr, size, bold);
    const double width = textWidth(cr, text);
    // Width grows roughly in step with size: text 300 wide at size 30 in a rect 200 wide is drawn
    // at size 20. The font's height must be read after this.
    if (width > rect.width && width > 0) selectFont(cr, size * rect.width / width, bold);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    setColor(cr, color);
    // Centres the font's ascent and descent, not the glyphs' ink, so labels with and without
    // descenders share a baseline. With ascent 20 and descent 6 in a rect 40 high, the baseline is
    // at 27, leaving 7 above and 7 below.
    const double baseline = rect.y + rect.height / 2 + (font.ascent - font.descent) / 2;
    showLineCentred(cr, text, rect.x + rect.width / 2, baseline);
}

double drawWrappedText(cairo_t* cr, const std::string& text, const OverlayRect& rect, double size,
                       const OverlayColor& color, bool bold) {
    selectFont(cr, size, bold);
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    // Splitting on whitespace folds line breaks and repeated spaces into single spaces. A word
    // wider than the rect gets a line of its own and sticks out, as it is neither split nor
    // shrunk.
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(cr, longer) > rect.width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    setColor(cr, color);
    double baseline = rect.y + font.ascent;
    for (const std::string& l : lines) {
        showLineCentred(cr, l, rect.x + rect.width / 2, baseline);
        baseline += font.height;
    }
    return static_cast<double>(lines.size()) * font.height;
}

// All proportions follow the height: a 200 x 40 button has corners of radius 10, text of size 18
// and 8 pixels kept free at either side of the label.
void drawButton(cairo_t* cr, const OverlayRect& rect, const std::string& text, const OverlayColor& fill,
                const OverlayColor& textColor) {
    fillRoundedRect(cr, rect, rect.height * 0.25, fill);
    drawCentredText(cr, text,
                    {rect.x + rect.height * 0.2, rect.y, rect.width - rect.height * 0.4, rect.height},
                    rect.height * 0.45, textColor, true);
}

// The surface draws straight into the caller's pixels, so they must outlive the canvas; rows are
// width * 4 bytes with no padding. On failure cr_ stays null, and get() has to be checked before
// drawing.
PixelCanvas::PixelCanvas(unsigned char* pixels, int width, int height) {
    surface_ = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height,
                                                   cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width));
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cr_ = nullptr;
    }
}

// The context goes before the surface it draws on, and the flush completes pending drawing in the
// caller's pixels.
PixelCanvas::~PixelCanvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) {
        cairo_surface_flush(surface_);
        cairo_surface_destroy(surface_);
    }
}

}  // namespace host
