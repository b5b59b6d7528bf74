// The cairo calls the game and its hosts make that reach the library's internal call-backs (curves flattened
// for a fill, a stroke, a dashed stroke, a hit test and a flattened copy; text in the built-in font): in the
// web build a call-back reached through a pointer of another signature traps, so each must run and draw.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(CairoPaths, CurvesDashesHitTestsAndTheBuiltInFontDraw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 64);
    cairo_t* cr = cairo_create(surface);
    const auto curve = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 56);
        cairo_curve_to(cr, 8, 0, 88, 0, 88, 56);
        cairo_close_path(cr);
    };
    cairo_set_source_rgb(cr, 1, 0, 0);
    curve();
    EXPECT_TRUE(cairo_in_fill(cr, 48, 40));
    EXPECT_FALSE(cairo_in_fill(cr, 2, 2));
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    EXPECT_GT(flat->num_data, 8) << "the curve is flattened into many lines";
    cairo_path_destroy(flat);
    cairo_fill(cr);

    cairo_set_line_width(cr, 3);
    curve();
    cairo_stroke(cr);
    const double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    curve();
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "Zumbara", &extents);
    EXPECT_GT(extents.width, 20);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_move_to(cr, 10, 60);
    cairo_show_text(cr, "Zumbara");
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);

    cairo_surface_flush(surface);
    const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    EXPECT_EQ(pixels[40 * stride + 48], 0xffff0000u) << "inside the filled curve";
    int blue = 0;
    for (int y = 44; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) blue += (pixels[y * stride + x] & 0xff) > 0x80;
    }
    EXPECT_GT(blue, 20) << "the text's pixels";
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
