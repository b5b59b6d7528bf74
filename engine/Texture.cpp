/*
 * Holds a picture's pixels, either zero-filled or moved in from a decoded image, and records which
 * part changed with each version. Each method here that replaces the pixels sets the new
 * dimensions first and then calls markChanged, which clips its box to them. A reader keeps the
 * version it last saw and passes it to changedSince to learn what to refresh.
 */
#include "engine/Texture.h"

#include "engine/Image.h"

namespace engine {

Texture* Texture::create(int width, int height) {
    return make<Texture>(width, height);
}

bool Texture::init(int width, int height) {
    if (width < 0 || height < 0 || width > Image::kMaxDimension || height > Image::kMaxDimension)
        return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    markChanged();
    return true;
}

Texture* Texture::createWithImage(Image& image) {
    if (image.empty()) return nullptr;
    Texture* texture = create(0, 0);
    return texture && texture->initWithImage(image) ? texture : nullptr;
}

bool Texture::initWithImage(Image& image) {
    if (image.empty()) return false;
    width_ = image.getWidth();
    height_ = image.getHeight();
    pixels_ = image.takePixels();
    markChanged();
    return true;
}

std::vector<uint32_t> Texture::takePixels() {
    std::vector<uint32_t> pixels = std::move(pixels_);
    // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared to match the
    // 0 x 0 size.
    pixels_.clear();
    width_ = 0;
    height_ = 0;
    markChanged();
    return pixels;
}

void Texture::markChanged(const PixelBox& box) {
    ++version_;
    // The history is a ring: with 8 slots, version 9 overwrites the box of version 1.
    changes_[version_ % kHistory] = box.intersect({0, 0, width_, height_});
}

PixelBox Texture::changedSince(unsigned version) const {
    // Unsigned subtraction stays right when the counter wraps; a version ahead of the current one
    // gives a huge distance and so the whole picture.
    const unsigned behind = version_ - version;
    if (behind == 0) return {};
    if (behind >= kHistory) return {0, 0, width_, height_};
    PixelBox box;
    // From version 7 to 10 this unites slots 0, 1 and 2.
    for (unsigned v = version + 1; v != version_ + 1; ++v) box = box.unite(changes_[v % kHistory]);
    return box;
}

Rect Texture::contentToPixels(const Rect& rect) const {
    const Size content = size();
    // Without a content size of its own the texture's units are already pixels; the other tests
    // keep the divisions below from a zero divisor.
    if (size_.width <= 0.f || content.width <= 0.f || content.height <= 0.f) return rect;
    // A picture 2048 wide kept at 1024 pixels gives 0.5, so x = 100 becomes 50.
    const float sx = static_cast<float>(width_) / content.width;
    const float sy = static_cast<float>(height_) / content.height;
    return Rect(rect.origin.x * sx, rect.origin.y * sy, rect.size.width * sx, rect.size.height * sy);
}

Rgba Texture::colorAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint32_t p = pixelAt(x, y);
    // The word 0x80402010 yields red 0x40, green 0x20, blue 0x10 and alpha 0x80.
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

}  // namespace engine
