/*
 * Supplies the small value types that placement, hit testing and drawing are computed with. Points
 * and rects pass through AffineTransform, whose products chain a node's space to its parent's and
 * whose inverse leads back. Float geometry has y up, while PixelBox counts whole pixels with y
 * down, so the two must not be mixed without a conversion. Colours and blend factors are plain
 * data with no clamping or checks. The named constants are declared inside their types but defined
 * after them, because a type is incomplete within its own body.
 */
#pragma once
// Geometry and colour value types. Design units, origin bottom left, angles in degrees clockwise-positive.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison: values reached by different arithmetic may differ in the last bit
    // and compare unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Saves the square root; compare it with a squared radius.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise of this vector with y up: (1, 0) cross (0, 1) is 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 getNormalized() const {
        const float l = length();
        // A zero vector has no direction and stays zero instead of dividing by 0.
        return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
    }
    constexpr Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
    static const Vec2 Zero;
    static const Vec2 Centre;  // the anchor at the middle of the content
};
inline constexpr Vec2 Vec2::Zero{0.f, 0.f};
inline constexpr Vec2 Vec2::Centre{0.5f, 0.5f};
using Point = Vec2;

struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    static const Size Zero;
};
inline constexpr Size Size::Zero{0.f, 0.f};

// Kept as the lowest corner plus a size, and never normalised: with a negative width getMaxX falls
// below getMinX and containsPoint rejects every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, so a point on the border of a button hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as meeting; an empty rect meets nothing.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    static const Rect Zero;
};
inline constexpr Rect Rect::Zero{0.f, 0.f, 0.f, 0.f};

// Half-open pixel box [x0, x1) x [y0, y1), y down.
struct PixelBox {
    // The default box has no area, so it can seed a running unite.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Inverted boxes count as empty too, which intersect relies on.
    constexpr bool empty() const { return x0 >= x1 || y0 >= y1; }
    constexpr bool operator==(const PixelBox& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
    // The smallest box holding both; an empty box adds nothing.
    constexpr PixelBox unite(const PixelBox& o) const {
        // Without these two tests an empty box at 0, 0 would drag the result out to the origin.
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    constexpr PixelBox intersect(const PixelBox& o) const {
        // Boxes that are apart or only touch give x0 >= x1 or y0 >= y1: [0, 4) and [4, 8) give [4,
        // 4).
        const PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        // Every empty result becomes the default box, so empty intersections compare equal to each
        // other.
        return r.empty() ? PixelBox{} : r;
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // Defaults to the identity. Brace lists elsewhere depend on this member order: a, b, c, d, tx,
    // ty.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o) applies o first, then this.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // The offset of `o` is carried through this matrix before this offset is added, so order
        // matters: scale(2, 2) * translation(3, 0) has tx 6, while translation(3, 0) * scale(2, 2)
        // has tx 3.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        const float det = a * d - b * c;
        // A transform flattened by a zero scale cannot be undone. The all-zero result sends every
        // point to (0, 0) and keeps infinities and NaN out of the caller's sums.
        if (det == 0.f) return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        const float id = 1.f / det;
        // The offset is undone in the inverted axes. For scale 2 and tx 6: det is 4, a becomes 0.5
        // and tx becomes -12 * 0.25 = -3, so x = 6 returns to 0.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    Rect applyToRect(const Rect& r) const;
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static const AffineTransform IDENTITY;
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed because a turn can make any of them the extreme one.
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Seeded from a real corner, not from 0, which would stretch the box to the origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // The upright box around the turned shape: a 4 x 2 rect at the origin turned 90 degrees
    // counter-clockwise spans x from -2 to 0 and y from 0 to 4, giving {-2, 0, 2, 4}.
    return {minX, minY, maxX - minX, maxY - minY};
}

// Defaults to white, whereas a default Rgba is transparent black.
struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Rgb White;
    static const Rgb Black;
};
inline constexpr Rgb Rgb::White{255, 255, 255};
inline constexpr Rgb Rgb::Black{0, 0, 0};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Rgba White;
    static const Rgba Black;
};
inline constexpr Rgba Rgba::White{255, 255, 255, 255};
inline constexpr Rgba Rgba::Black{0, 0, 0, 255};

struct RgbaF {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
};

// GL blend factor enums, as particle files and the game spell them.
namespace gl {
// These are OpenGL's own numeric values, so they must not be renumbered.
inline constexpr unsigned ZERO = 0;
inline constexpr unsigned ONE = 1;
inline constexpr unsigned SRC_COLOR = 0x300;
inline constexpr unsigned ONE_MINUS_SRC_COLOR = 0x301;
inline constexpr unsigned SRC_ALPHA = 0x302;
inline constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x303;
inline constexpr unsigned DST_ALPHA = 0x304;
inline constexpr unsigned ONE_MINUS_DST_ALPHA = 0x305;
inline constexpr unsigned DST_COLOR = 0x306;
inline constexpr unsigned ONE_MINUS_DST_COLOR = 0x307;
// A depth and stencil storage format, not a blend factor.
inline constexpr unsigned DEPTH24_STENCIL8 = 0x88F0;
}  // namespace gl

// The result is source * src + target * dst. The default equals Premultiplied.
struct Blend {
    unsigned src = gl::ONE;
    unsigned dst = gl::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const Blend& o) const { return src == o.src && dst == o.dst; }
    static const Blend Premultiplied;  // colours already multiplied by their alpha: our pictures
    static const Blend Straight;       // colours not multiplied by alpha
    static const Blend Additive;
    static const Blend Erase;  // takes the source's alpha away from the target
};
inline constexpr Blend Blend::Premultiplied{gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
inline constexpr Blend Blend::Straight{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
// The target is kept whole and the source, weighted by its alpha, is added, so overlaps brighten.
inline constexpr Blend Blend::Additive{gl::SRC_ALPHA, gl::ONE};
// The source's colour counts for nothing: alpha 255 clears the target, alpha 0 leaves it, and 128
// leaves about half.
inline constexpr Blend Blend::Erase{gl::ZERO, gl::ONE_MINUS_SRC_ALPHA};

// Pi / 180, so 90 degrees gives about 1.5708.
inline constexpr float kDegToRad = 0.01745329252f;
inline constexpr float kRadToDeg = 57.29577951f;

}  // namespace engine
