#include "engine/render/cairo/PreparedPictures.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/cairo/CairoPixels.h"
#include "engine/render/cairo/Occlusion.h"
#include "engine/render/cairo/ScaledSampler.h"

namespace engine {
namespace {

// Larger pictures than this (in pixels shown) are never prepared: a full-screen background is drawn whole
// only when a scene starts, and would take a tenth of the budget.
constexpr double kMaxPicturePixels = 1.5e6;
// Nor smaller ones: drawing a small picture from its texels costs next to nothing, and a shrinking drop or
// sparkle passes through a new scale every frame.
constexpr double kMinPicturePixels = 64.0 * 64.0;
// Copies made in one frame, at most.
constexpr int kCopiesPerFrame = 8;
// A copy unused for this many frames may make way for a picture on screen when the budget is full.
constexpr uint64_t kStaleFrames = 15;

size_t bytesOf(const Texture* t) {
    return t ? static_cast<size_t>(t->pixelWidth()) * t->pixelHeight() * 4 : 0;
}

}  // namespace

// Mixed in 64 bits whatever the width of size_t (32 bits in wasm and on 32-bit ARM phones), and folded at the
// end.
size_t PreparedPictures::KeyHash::operator()(const Key& k) const {
    uint64_t h = std::hash<const void*>()(k.texture);
    const auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    const auto pair = [](int hi, int lo) {
        return uint64_t{static_cast<uint32_t>(hi)} << 32 | static_cast<uint32_t>(lo);
    };
    mix(pair(k.x0, k.y0));
    mix(pair(k.sw, k.sh));
    mix(std::hash<float>()(k.a));
    mix(std::hash<float>()(k.d));
    if constexpr (sizeof(size_t) < sizeof(uint64_t)) h ^= h >> 32;
    return static_cast<size_t>(h);
}

size_t PreparedPictures::Entry::bytes() const {
    size_t n = 0;
    for (const Copy& c : copies) n += bytesOf(c.pixels.get());
    return n;
}

bool PreparedPictures::substitute(const TextureDraw& draw, TextureDraw& out) {
    const Texture* texture = draw.texture;
    // Loaded pictures only: render targets change all the time.
    if (!texture || texture->getPath().empty()) return false;
    if (draw.blend != Blend::Premultiplied && draw.blend != Blend::Straight) return false;
    const TexelPlacement place = placeTexels(draw);
    if (!place.valid) return false;
    const AffineTransform& m = place.texelToTarget;
    constexpr float eps = 1e-6f;
    if (std::fabs(m.b) > eps || std::fabs(m.c) > eps || !(m.a > 0.f) || !(m.d > 0.f) || isWholePixelCopy(m) ||
        !(std::fabs(m.tx) < 1e6f) || !(std::fabs(m.ty) < 1e6f))
        return false;
    const double shown = static_cast<double>(place.sw) * m.a * place.sh * m.d;
    if (shown > kMaxPicturePixels || shown < kMinPicturePixels) return false;

    Entry& e = entries_[Key{texture, place.x0, place.y0, place.sw, place.sh, m.a, m.d}];
    if (!e.source) e.source = const_cast<Texture*>(texture);
    if (e.lastFrame != frame_) {
        const bool last = e.lastFrame + 1 == frame_;
        e.lastPhases = last ? std::move(e.phases) : std::vector<std::pair<float, float>>{};
        e.lastPlaces = last ? std::move(e.places) : std::vector<std::pair<float, float>>{};
        e.phases.clear();
        e.places.clear();
        e.moving = false;
        e.lastFrame = frame_;
    }
    const size_t instance = e.places.size();
    e.places.emplace_back(m.tx, m.ty);
    const bool moved = instance < e.lastPlaces.size() && e.lastPlaces[instance] != e.places.back();
    if (e.copies.empty()) e.version = texture->getVersion();
    if (e.version != texture->getVersion()) return false;

    const float phaseX = m.tx - std::floor(m.tx), phaseY = m.ty - std::floor(m.ty);
    const Copy* use = nullptr;
    for (const Copy& c : e.copies) {
        if (c.phaseX == phaseX && c.phaseY == phaseY) use = &c;
    }
    if (!use && moved) {
        e.moving = true;
        e.movingPhase = {phaseX, phaseY};
        // On the move, a copy made at another phase lands on the nearest whole pixel.
        if (e.copies.empty()) return false;
        use = &e.copies.front();
    } else if (!use && e.copies.size() >= kPhasesPerPicture) {
        // Shown in more places than it keeps copies for: the rest land on the nearest whole pixel.
        use = &e.copies.front();
    } else if (!use) {
        // A few candidates are enough: a picture shown in many places keeps a copy for a few of them.
        if (e.phases.size() < 2 * kPhasesPerPicture) e.phases.emplace_back(phaseX, phaseY);
        return false;
    }
    // At its own phase the copy lands exactly where the picture would.
    const float x = std::round(m.tx - use->phaseX), y = std::round(m.ty - use->phaseY);
    const Texture* copy = use->pixels.get();
    const auto w = static_cast<float>(copy->pixelWidth()), h = static_cast<float>(copy->pixelHeight());
    out = draw;
    out.texture = copy;
    out.source = {0.f, 0.f, w, h};
    out.size = {w, h};
    // Node space is y up: the copy's texel (u, v) lands on pixel (x + u, y + v).
    out.transform = AffineTransform{1.f, 0.f, 0.f, -1.f, x, y + h};
    out.flipX = out.flipY = false;
    return true;
}

namespace {

// An enlarged picture's copy sampled as the frame samples it from its texels (the same kernel, the same
// 16.16 map from pixel centres, edge texels repeated): a quarter of what cairo's filter costs, and the pixels
// the frame showed before the copy was taken up. False when the placement has no such map.
bool sampleEnlarged(Texture* copy, const Texture* source, int x0, int y0, int sw, int sh,
                    const AffineTransform& texelToCopy) {
    pixman_f_transform_t forward, inverse;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = texelToCopy.a;
    forward.m[0][2] = texelToCopy.tx;
    forward.m[1][1] = texelToCopy.d;
    forward.m[1][2] = texelToCopy.ty;
    pixman_transform_t fixed;
    if (!pixman_f_transform_invert(&inverse, &forward) ||
        !pixman_transform_from_pixman_f_transform(&fixed, &inverse))
        return false;
    const TurnedSource texels{source->data() + static_cast<size_t>(y0) * source->pixelWidth() + x0,
                              source->pixelWidth(), sw, sh};
    const ScaledMap map{fixed.matrix[0][0], fixed.matrix[0][2], fixed.matrix[1][1], fixed.matrix[1][2]};
    ScaledSampler sampler;
    // The pixels whose centres the picture's rect holds: a first column or row whose centre lies before
    // the picture's start stays clear.
    const int w = copy->pixelWidth(), h = copy->pixelHeight();
    const int left = static_cast<int>(std::ceil(texelToCopy.tx - 0.5f)),
              top = static_cast<int>(std::ceil(texelToCopy.ty - 0.5f));
    if (left >= w || top >= h) return true;
    uint32_t* out = copy->data() + static_cast<size_t>(top) * w + left;
    sampler.sample(texels, map, {left, top, w, h}, out, static_cast<size_t>(w));
    return true;
}

}  // namespace

bool PreparedPictures::make(Entry& e, const Key& k, float phaseX, float phaseY) {
    const double right = phaseX + static_cast<double>(k.sw) * k.a;
    const double bottom = phaseY + static_cast<double>(k.sh) * k.d;
    // The pixels whose centres the picture's rect holds, from the first pixel it touches.
    const int w = std::max(1, static_cast<int>(std::ceil(right - 0.5)));
    const int h = std::max(1, static_cast<int>(std::ceil(bottom - 0.5)));
    RefPtr<Texture> copy = Texture::create(w, h);
    if (!copy) return false;
    const AffineTransform texelToCopy{k.a, 0.f, 0.f, k.d, phaseX, phaseY};
    if (k.a >= 1.f && k.d >= 1.f &&
        sampleEnlarged(copy.get(), k.texture, k.x0, k.y0, k.sw, k.sh, texelToCopy)) {
        copy->markChanged();
        copy->setPath(k.texture->getPath() + "#prepared");
        e.copies.push_back({phaseX, phaseY, copy});
        return true;
    }
    cairo_surface_t* target = wrapPixels(copy.get(), 0, 0, w, h);
    cairo_t* cr = cairo_create(target);
    cairo_surface_t* texels = wrapPixels(k.texture, k.x0, k.y0, k.sw, k.sh);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texels);
    // Shrunk, cairo's good filter averages the texels each pixel covers; its best costs some 30 times as
    // much (43 ns a pixel here), more than a frame can spend on a scene's pictures.
    const bool placed = placePattern(pattern, texelToCopy, CAIRO_FILTER_GOOD);
    if (placed) {
        cairo_set_source(cr, pattern);
        clipToPictureCentres(cr, pattern, texelToCopy, k.sw, k.sh);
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
    e.copies.push_back({phaseX, phaseY, copy});
    return true;
}

void PreparedPictures::endFrame() {
    struct Wanted {
        bool moving;
        double pixels;
        const Key* key;
        Entry* entry;
        std::pair<float, float> phase;
    };
    std::vector<Wanted> wanted;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        const Key& k = it->first;
        const unsigned holders = e.source->referenceCount();
        const bool drawn = e.lastFrame == frame_;
        // Nobody else holds the picture, or only its cache does and nothing drew it: it is gone from the
        // scene. A picture not drawn this frame without copies is forgotten; copies unused a while go too.
        if (holders <= 1 || (holders <= 2 && !drawn) || (!drawn && e.copies.empty()) ||
            frame_ - e.lastFrame > kIdleFrames) {
            bytes_ -= e.bytes();
            it = entries_.erase(it);
            continue;
        }
        if (e.version != e.source->getVersion()) {
            // New pixels: the copies of the old ones go, and new ones are made as for a new picture.
            bytes_ -= e.bytes();
            e.copies.clear();
            e.phases.clear();
            e.lastPhases.clear();
            e.version = e.source->getVersion();
            e.refusedUntil = 0;
        }
        if (drawn && frame_ >= e.refusedUntil && e.copies.size() < kPhasesPerPicture) {
            const double pixels = static_cast<double>(k.sw) * k.a * k.sh * k.d;
            if (e.moving && e.copies.empty()) {
                // Pictures on the move are drawn every frame: they come first.
                wanted.push_back({true, pixels, &k, &e, e.movingPhase});
            } else {
                for (const auto& phase : e.phases) {
                    if (std::find(e.lastPhases.begin(), e.lastPhases.end(), phase) == e.lastPhases.end())
                        continue;
                    wanted.push_back({false, pixels, &k, &e, phase});
                    break;
                }
            }
        }
        ++it;
    }
    // Pictures on the move first, then smaller ones (more of them fit the frame's share).
    std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) {
        return a.moving != b.moving ? a.moving : a.pixels < b.pixels;
    });
    double made = 0;
    int copiesMade = 0;
    std::vector<Entry*> stale;
    bool staleSorted = false;
    size_t nextStale = 0;
    for (const Wanted& w : wanted) {
        if (copiesMade == kCopiesPerFrame) break;
        const size_t need = static_cast<size_t>(w.pixels) * 4 + 64;
        if (made > 0 && made + w.pixels > static_cast<double>(kPixelsPerFrame)) break;
        // Still pictures leave a quarter of the budget to pictures on the move.
        const size_t share = w.moving ? budget_ : budget_ / 4 * 3;
        if (bytes_ + need > share) {
            // Copies unused a while (a design shown before, a tool put down) make way, the longest unused
            // first: a picture on screen now is drawn again next frame, they may never be. One that only
            // blinks off for a frame or two keeps its copy, so two pictures never take turns making theirs.
            if (!staleSorted) {
                for (auto& [key, other] : entries_) {
                    if (frame_ - other.lastFrame >= kStaleFrames && !other.copies.empty())
                        stale.push_back(&other);
                }
                std::sort(stale.begin(), stale.end(),
                          [](const Entry* a, const Entry* b) { return a->lastFrame < b->lastFrame; });
                staleSorted = true;
            }
            while (nextStale < stale.size() && bytes_ + need > share) {
                bytes_ -= stale[nextStale]->bytes();
                stale[nextStale++]->copies.clear();
            }
        }
        if (bytes_ + need > share) {
            // Room may come when the last scene's copies go, or others fall unused.
            w.entry->refusedUntil = frame_ + kStaleFrames;
            continue;
        }
        if (!make(*w.entry, *w.key, w.phase.first, w.phase.second)) {
            w.entry->refusedUntil = UINT64_MAX;
            continue;
        }
        bytes_ += bytesOf(w.entry->copies.back().pixels.get());
        made += w.pixels;
        ++copiesMade;
    }
    ++frame_;
}

void PreparedPictures::releaseUndrawn() {
    // endFrame has moved on to the next frame: the one just ended is frame_ - 1.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastFrame + 1 == frame_) {
            ++it;
            continue;
        }
        bytes_ -= it->second.bytes();
        it = entries_.erase(it);
    }
}

void PreparedPictures::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == screenWidth_ && height == screenHeight_)) return;
    screenWidth_ = width;
    screenHeight_ = height;
    budget_ = size_t{2} * static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

size_t PreparedPictures::count() const {
    size_t n = 0;
    for (const auto& [key, e] : entries_) n += e.copies.size();
    return n;
}

}  // namespace engine
