#pragma once
// Drawing helpers shared by the host's overlays (dialogs and advertisements). They draw with cairo onto the
// copy of the frame that goes to the window, never into the game's own pictures. Sizes are in frame pixels.
#include <cairo.h>

#include <string>

namespace host {

struct OverlayRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

struct OverlayColor {
    double r = 0, g = 0, b = 0, a = 1;
};

void fillRoundedRect(cairo_t* cr, const OverlayRect& rect, double radius, const OverlayColor& color);
// One line centred in the rect, shrunk until it fits its width.
void drawCentredText(cairo_t* cr, const std::string& text, const OverlayRect& rect, double size,
                     const OverlayColor& color, bool bold = false);
// Words wrapped to the width, lines centred, starting at the top of the rect; returns the height used.
double drawWrappedText(cairo_t* cr, const std::string& text, const OverlayRect& rect, double size,
                       const OverlayColor& color, bool bold = false);
void drawButton(cairo_t* cr, const OverlayRect& rect, const std::string& text, const OverlayColor& fill,
                const OverlayColor& textColor);

// A cairo context on premultiplied ARGB32 pixels (the frame copy); null when cairo refuses the buffer.
class PixelCanvas {
public:
    PixelCanvas(unsigned char* pixels, int width, int height);
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;
    cairo_t* get() const { return cr_; }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace host
