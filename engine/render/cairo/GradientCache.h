#pragma once
// Gradients drawn once into a picture and then painted: pixman's gradients cost about 20 times a plain paint,
// and gradient layers rarely change. Engine-internal (the cairo backend's).
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"

namespace engine {

// The linear pattern from start (on the side the vector points away from) to end, across the whole rect; a
// solid colour when there is only one colour or no direction.
cairo_pattern_t* createGradient(const Size& size, const Rgba& start, const Rgba& end, const Vec2& vector,
                                double alpha);
// Fills (0, 0, size) in node space, placed by `transform`, with the pattern.
void fillRect(cairo_t* cr, const Size& size, const AffineTransform& transform, cairo_pattern_t* pattern,
              cairo_operator_t op);

// The last few gradients drawn, each as a picture of its pixel bounds, keyed by everything but its opacity
// and a whole-pixel shift.
class GradientCache {
public:
    // The picture (w x h pixels) of the gradient over `size` placed by `local` (node space to the picture's
    // pixels), drawn now if it is not kept; the least recently used one makes room.
    const RefPtr<Texture>& picture(const Size& size, const AffineTransform& local, const Rgba& start,
                                   const Rgba& end, const Vec2& vector, int w, int h);
    // Marks the start of a frame; releaseUnusedSinceMark() then lets go of the pictures not drawn since.
    void mark() { mark_ = useCounter_; }
    void releaseUnusedSinceMark();

private:
    struct Entry {
        Size size;
        AffineTransform local;
        Rgba start, end;
        Vec2 vector;
        RefPtr<Texture> picture;
        uint64_t lastUse = 0;

        bool matches(const Size& s, const AffineTransform& l, const Rgba& a, const Rgba& b,
                     const Vec2& v) const {
            return size == s && local.a == l.a && local.b == l.b && local.c == l.c && local.d == l.d &&
                   local.tx == l.tx && local.ty == l.ty && start == a && end == b && vector == v;
        }
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t useCounter_ = 0;
    uint64_t mark_ = 0;
};

}  // namespace engine
