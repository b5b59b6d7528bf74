/*
 * Draws a linear gradient once into a texture and hands the same texture back while its inputs
 * stay equal. picture() looks for a match, and on a miss evicts if full, then has createGradient()
 * build the pattern and fillRect() paint it. A use counter orders the entries both for eviction
 * and for the per-frame release.
 */
#include "engine/render/cairo/GradientCache.h"

#include <algorithm>

#include "engine/render/cairo/CairoPixels.h"

namespace engine {
namespace {

constexpr size_t kCacheSize = 4;

}  // namespace

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* createGradient(const Size& size, const Rgba& start, const Rgba& end, const Vec2& vector,
                                double alpha) {
    const Vec2 u = vector.getNormalized();
    const Vec2 corners[4] = {{0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    // Projects the corners on the direction to find where the colours begin and end. For a 100 x
    // 50 rect and direction (0, -1), lo is -50 and hi 0, so the line runs from (0, 50) to (0, 0).
    float lo = corners[0].dot(u), hi = lo;
    for (const Vec2& c : corners) {
        lo = std::min(lo, c.dot(u));
        hi = std::max(hi, c.dot(u));
    }
    if (start == end || hi - lo <= 1e-6f) {
        // One colour (or no direction): a solid fill, which cairo does at paint speed.
        return cairo_pattern_create_rgba(start.r / 255.0, start.g / 255.0, start.b / 255.0,
                                         start.a / 255.0 * alpha);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_linear(u.x * lo, u.y * lo, u.x * hi, u.y * hi);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, start.r / 255.0, start.g / 255.0, start.b / 255.0,
                                      start.a / 255.0 * alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, end.r / 255.0, end.g / 255.0, end.b / 255.0,
                                      end.a / 255.0 * alpha);
    return pattern;
}

void fillRect(cairo_t* cr, const Size& size, const AffineTransform& transform, cairo_pattern_t* pattern,
              cairo_operator_t op) {
    cairo_save(cr);
    // Replaces the context's matrix instead of adding to it. It must come before the source is
    // set, since cairo fixes a pattern to the matrix in force at that moment.
    const cairo_matrix_t m = toCairo(transform);
    cairo_set_matrix(cr, &m);
    cairo_set_operator(cr, op);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A hit ignores w and h, so they must follow from `size` and `local`. The reference lasts only
// until its entry is evicted or released.
const RefPtr<Texture>& GradientCache::picture(const Size& size, const AffineTransform& local,
                                              const Rgba& start, const Rgba& end, const Vec2& vector, int w,
                                              int h) {
    Entry* entry = nullptr;
    for (const auto& e : entries_) {
        if (e->matches(size, local, start, end, vector)) entry = e.get();
    }
    if (!entry) {
        if (entries_.size() >= kCacheSize) {
            entries_.erase(
                std::min_element(entries_.begin(), entries_.end(),
                                 [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; }));
        }
        auto created =
            std::make_unique<Entry>(Entry{size, local, start, end, vector, Texture::create(w, h), 0});
        cairo_surface_t* surface = wrapPixels(created->picture.get(), 0, 0, w, h);
        cairo_t* cr = cairo_create(surface);
        // Drawn at full alpha, so one picture serves every opacity.
        cairo_pattern_t* pattern = createGradient(size, start, end, vector, 1.0);
        fillRect(cr, size, local, pattern, CAIRO_OPERATOR_SOURCE);
        cairo_pattern_destroy(pattern);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
        entry = created.get();
        entries_.push_back(std::move(created));
    }
    entry->lastUse = ++useCounter_;
    return entry->picture;
}

void GradientCache::releaseUnusedSinceMark() {
    // With mark_ at 7, an entry last used at 7 goes and one used at 8 stays.
    std::erase_if(entries_, [this](const auto& e) { return e->lastUse <= mark_; });
}

}  // namespace engine
