#pragma once
// The cairo backend's own compositing of upright erase (DEST_OUT) stamps. Engine-internal.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"

namespace engine {

// Erase stamps come by the hundred per touch move; for small pictures cairo's set-up per paint costs more
// than the pixels, so upright DEST_OUT paints are composited here, sampled exactly as placePattern samples
// them. A stroke repeats a handful of samplings of one dot (one per sub-pixel phase), so each is kept as the
// factor every pixel under it is multiplied by, and a stamp is one straight multiply of rows.
class EraseStamps {
public:
    // How one axis of a stamp's box samples the picture. Positions and origins are exact in doubles, so boxes
    // with the same phase (first pixel minus origin), scale and length sample the same texels.
    struct AxisSampling {
        double phase = 0, scale = 0;
        int length = 0, texels = 0;
        bool operator==(const AxisSampling&) const = default;
    };

    // False when the transform is not upright. `changed` (when given) receives the pixels that were not
    // already transparent, which are all the stamp could change.
    bool erase(Texture* target, const Texture* source, int x0, int y0, int sw, int sh, AffineTransform m,
               uint8_t opacity, PixelBox* changed = nullptr);

private:
    struct Sampling {
        RefPtr<Texture> source;  // held, so that its address cannot come back as another picture
        unsigned version = 0;
        int x0 = 0, y0 = 0;
        uint8_t opacity = 0;
        AxisSampling x, y;
        std::vector<uint32_t> keep;              // per pixel of the box, 255 - alpha in every byte
        std::vector<std::pair<int, int>> spans;  // per row, the columns [first, last) that change
        uint64_t lastUse = 0;
    };
    const Sampling& sampling(const Texture* source, int x0, int y0, uint8_t opacity, const AxisSampling& x,
                             double originX, int boxX, const AxisSampling& y, double originY, int boxY);
    void eraseTexels(Texture* target, const Texture* source, int x0, int y0, int px0, int px1, int py0,
                     int py1, const AffineTransform& m, int sw, int sh, uint8_t opacity, PixelBox& changed);

    std::vector<int> columns_, rows_;  // scratch
    std::vector<std::unique_ptr<Sampling>> samplings_;
    uint64_t useCounter_ = 0;
};

}  // namespace engine
