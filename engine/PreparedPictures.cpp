#include "engine/PreparedPictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/CairoPixels.h"
#include "engine/Occlusion.h"

namespace engine {
namespace {

// Larger pictures than this (in pixels shown) are never prepared: a full-screen background is drawn whole
// only when a scene starts, and would take a tenth of the budget.
constexpr double kMaxPicturePixels = 1.5e6;

size_t bytesOf(const Texture* t) {
    return t ? static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4 : 0;
}

}  // namespace

size_t PreparedPictures::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.x0) << 32 | static_cast<uint32_t>(k.y0));
    mix(static_cast<size_t>(k.sw) << 32 | static_cast<uint32_t>(k.sh));
    mix(std::hash<float>()(k.a));
    mix(std::hash<float>()(k.d));
    return h;
}

bool PreparedPictures::substitute(const TextureDraw& draw, TextureDraw& out) {
    const Texture* texture = draw.texture;
    // Loaded pictures only: render targets change all the time.
    if (!texture || texture->getPath().empty()) return false;
    if (draw.blend != BlendFunc::ALPHA_PREMULTIPLIED && draw.blend != BlendFunc::ALPHA_NON_PREMULTIPLIED)
        return false;
    const TexelPlacement place = placeTexels(draw);
    if (!place.valid) return false;
    const AffineTransform& m = place.texelToTarget;
    constexpr float eps = 1e-6f;
    if (std::fabs(m.b) > eps || std::fabs(m.c) > eps || !(m.a > 0.f) || !(m.d > 0.f) || isWholePixelCopy(m) ||
        !(std::fabs(m.tx) < 1e6f) || !(std::fabs(m.ty) < 1e6f))
        return false;
    if (static_cast<double>(place.sw) * m.a * place.sh * m.d > kMaxPicturePixels) return false;

    Entry& e = entries_[Key{texture, place.x0, place.y0, place.sw, place.sh, m.a, m.d}];
    if (!e.source) e.source = const_cast<Texture*>(texture);
    if (e.lastFrame != frame_) e.framesInARow = e.lastFrame + 1 == frame_ ? e.framesInARow + 1 : 1;
    e.lastFrame = frame_;
    e.wantX = m.tx - std::floor(m.tx);
    e.wantY = m.ty - std::floor(m.ty);
    if (!e.copy || e.version != texture->getVersion()) return false;

    // At the phase it was made for, the copy lands exactly; elsewhere on the nearest whole pixel.
    const float x = std::round(m.tx - e.phaseX), y = std::round(m.ty - e.phaseY);
    const auto w = static_cast<float>(e.copy->getPixelsWide()), h = static_cast<float>(e.copy->getPixelsHigh());
    out = draw;
    out.texture = e.copy.get();
    out.source = {0.f, 0.f, w, h};
    out.size = {w, h};
    // Node space is y up: the copy's texel (u, v) lands on pixel (x + u, y + v).
    out.transform = AffineTransform{1.f, 0.f, 0.f, -1.f, x, y + h};
    out.flipX = out.flipY = false;
    return true;
}

bool PreparedPictures::make(Entry& e, const Key& k) {
    const double right = e.wantX + static_cast<double>(k.sw) * k.a;
    const double bottom = e.wantY + static_cast<double>(k.sh) * k.d;
    // The pixels whose centres the picture's rect holds, from the first pixel it touches.
    const int w = std::max(1, static_cast<int>(std::ceil(right - 0.5)));
    const int h = std::max(1, static_cast<int>(std::ceil(bottom - 0.5)));
    RefPtr<Texture> copy = Texture::create(w, h);
    if (!copy) return false;
    cairo_surface_t* target = wrapPixels(copy.get(), 0, 0, w, h);
    cairo_t* cr = cairo_create(target);
    cairo_surface_t* texels = wrapPixels(k.texture, k.x0, k.y0, k.sw, k.sh);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texels);
    const AffineTransform texelToCopy{k.a, 0.f, 0.f, k.d, e.wantX, e.wantY};
    const bool placed = placePattern(pattern, texelToCopy, CAIRO_FILTER_BEST);
    if (placed) {
        // As an upright picture is drawn filtered: its edge texels repeated up to the edge of its rect.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        const cairo_matrix_t matrix = toCairo(texelToCopy);
        cairo_set_matrix(cr, &matrix);
        cairo_rectangle(cr, 0, 0, k.sw, k.sh);
        cairo_identity_matrix(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_clip(cr);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(texels);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    if (!placed) return false;
    copy->markChanged();
    // Named after its picture, so the backend knows it for a loaded picture (and whether it is opaque).
    copy->setPath(k.texture->getPath() + "#prepared");
    e.copy = copy;
    e.version = k.texture->getVersion();
    e.phaseX = e.wantX;
    e.phaseY = e.wantY;
    return true;
}

void PreparedPictures::endFrame() {
    // Copies to make: pictures drawn at one scale in this frame and the one before, smaller ones first (more
    // of them fit the frame's share).
    std::vector<std::pair<double, std::pair<const Key, Entry>*>> wanted;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        const unsigned holders = e.source->referenceCount();
        const bool drawn = e.lastFrame == frame_;
        // Nobody else holds the picture, or only its cache does and nothing drew it: it is gone from the
        // scene. A copy unused for a while goes too, and so does a picture drawn only once in passing.
        if (holders <= 1 || (holders <= 2 && !drawn) || frame_ - e.lastFrame > kIdleFrames) {
            bytes_ -= bytesOf(e.copy.get());
            it = entries_.erase(it);
            continue;
        }
        const bool stale = e.copy && e.version != e.source->getVersion();
        if (stale) {
            bytes_ -= bytesOf(e.copy.get());
            e.copy = nullptr;
        }
        if (drawn && !e.copy && !e.refused && e.framesInARow >= 2) {
            const Key& k = it->first;
            wanted.push_back({static_cast<double>(k.sw) * k.a * k.sh * k.d, &*it});
        }
        ++it;
    }
    std::sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t made = 0;
    for (auto& [pixels, item] : wanted) {
        const size_t need = static_cast<size_t>(pixels) * 4 + 64;
        if (bytes_ + need > budget_) {
            item->second.refused = true;
            continue;
        }
        if (made > 0 && made + static_cast<size_t>(pixels) > kPixelsPerFrame) break;
        if (!make(item->second, item->first)) {
            item->second.refused = true;
            continue;
        }
        bytes_ += bytesOf(item->second.copy.get());
        made += static_cast<size_t>(pixels);
    }
    ++frame_;
}

void PreparedPictures::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == screenWidth_ && height == screenHeight_)) return;
    screenWidth_ = width;
    screenHeight_ = height;
    budget_ = size_t{3} * static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

size_t PreparedPictures::count() const {
    size_t n = 0;
    for (const auto& [key, e] : entries_) n += e.copy ? 1 : 0;
    return n;
}

void PreparedPictures::clear() {
    entries_.clear();
    bytes_ = 0;
}

}  // namespace engine
