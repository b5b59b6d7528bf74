#pragma once
// A picture in memory: premultiplied RGBA, stored as 32-bit native-endian ARGB words (cairo's ARGB32 layout).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

class Image;

class Texture : public RefCounted {
public:
    // A texture of the given size, fully transparent.
    static Texture* create(int width, int height);
    bool init(int width, int height);
    // Takes the decoded pixels over (the image is left empty); null for an empty image.
    static Texture* createWithImage(Image& image);
    bool initWithImage(Image& image);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The size the game lays the picture out by. It is the size in pixels, except for a picture reduced on
    // load: that keeps the size of the file it came from, and its fewer pixels are drawn stretched over it.
    Size size() const {
        return size_.width > 0.f ? size_ : Size{static_cast<float>(width_), static_cast<float>(height_)};
    }
    void setSize(const Size& size) { size_ = size; }
    // A rect in content units (as sprites name their part of the picture) in this texture's pixels.
    Rect contentToPixels(const Rect& rect) const;
    int getStride() const { return width_ * 4; }
    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    // Premultiplied pixel at (x, y), y counted from the top row.
    uint32_t pixelAt(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // The stored (premultiplied) channels at (x, y), y from the top; transparent black outside the picture.
    Rgba colorAt(int x, int y) const;

    // Moves the pixels out, leaving an empty (0 x 0) texture, for a picture nobody will show again.
    std::vector<uint32_t> takePixels();

    // Where the picture came from (resolved path), empty for render targets.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    // Bumped by every change of the pixels, so a backend may cache what it derives from them.
    unsigned getVersion() const { return version_; }
    // Any pixel may have changed.
    void markChanged() { markChanged({0, 0, width_, height_}); }
    // Only the pixels of `box` (y down) changed.
    void markChanged(const PixelBox& box);
    // The pixels changed since `version`: the union of the last few changes, or the whole picture when
    // they are too long ago to know.
    PixelBox changedSince(unsigned version) const;

private:
    int width_ = 0;
    int height_ = 0;
    Size size_;  // zero: the size in pixels
    std::vector<uint32_t> pixels_;
    std::string path_;
    unsigned version_ = 0;
    // The boxes of the latest changes, by version.
    static constexpr unsigned kHistory = 8;
    PixelBox changes_[kHistory];
};

}  // namespace engine
