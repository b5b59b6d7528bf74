#pragma once
// The cairo renderer: a front end that queues a frame's draw commands and hands them to the cairo backend
// (CairoBackend.h) when the frame ends, leaving out what an opaque picture drawn later hides (Occlusion.h);
// a render target's drawing is queued the same way until the target ends; otherwise every draw goes to the
// backend at once. The backend draws into premultiplied ARGB32 textures (the framebuffer and render
// targets); erase stamps (EraseStamps.h) and the gradient pictures (GradientCache.h) have files of their own.
//
// Choices that the interface leaves open:
// - Blend pairs map to operators: (ONE|SRC_ALPHA, ONE_MINUS_SRC_ALPHA) OVER, (ZERO, ONE_MINUS_SRC_ALPHA)
//   DEST_OUT, (SRC_ALPHA|ONE, ONE) ADD; any other pair draws as OVER and is logged once per pair.
// - Pure translations are snapped to whole pixels and copied; pictures scaled or turned are sampled
//   bilinearly in the target's own pixel coordinates, so clips never change a pixel: upright ones through
//   pixman, filling the pixels whose centres their rect holds with their edge texels repeated, turned ones by
//   TurnedSampler.h, fading out over their edge texels; erase stamps and particles stay nearest-sampled.
// - A sprite's colour tint is not applied (the game tints nothing but particles); quads are tinted.
// - A gradient runs from the start colour on the side the vector points away from to the end colour on the
//   side it points to, spanning the whole rect, so the two extreme corners show the pure colours. Gradients
//   are drawn once into a picture and then painted (a full-screen gradient costs 20 paints).
// - Upright erase stamps outside a clip are composited directly, without cairo's per-paint set-up.
// - Opaque pictures are drawn without blending, and the frame's clear (and any drawing) that an opaque
//   picture or gradient covering the whole frame would hide is skipped.
// - A frame's drawing is recorded and drawn when the frame ends, leaving out what an opaque picture drawn
//   later hides (see Occlusion.h) and, when the frame before it was recorded too, everything outside what
//   changed since (see DamageTracker.h). Under the draw that changed the most (a fade, a carried tool) the
//   frame may be split: what lies under it is kept in a picture of the frame's size, mended where it
//   changed, and the frame starts from a copy of that picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/RefCounted.h"
#include "engine/render/Renderer.h"
#include "engine/render/cairo/DamageTracker.h"
#include "engine/render/cairo/Occlusion.h"
#include "engine/render/cairo/PreparedPictures.h"

namespace engine {

class CairoBackend;
class FrameRecording;
class OpaqueTileCache;
class Texture;

class CairoRenderer final : public Renderer {
public:
    CairoRenderer();
    CairoRenderer(int frameWidth, int frameHeight);
    ~CairoRenderer() override;
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    void drawTexture(const TextureDraw& draw) override;
    void drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start, const Rgba& end,
                      const Vec2& vector, uint8_t opacity, const Blend& blend) override;
    void drawQuads(const Texture* texture, const std::vector<Quad>& quads, const AffineTransform& transform,
                   uint8_t opacity, const Blend& blend) override;
    void pushClip(const Rect& rect, const AffineTransform& transform) override;
    void popClip() override;

    void beginTarget(Texture* target, bool clear, const Rgba& clearColor) override;
    void endTarget() override;
    AffineTransform getTargetRootTransform() const override;
    void flush() override;

    void beginFrame() override;
    void endFrame() override;
    void setFrameSize(int width, int height) override;
    const Texture* getFramebuffer() const override;
    void releaseUndrawnPictures() override;
    void forgetLastFrame() override;

    // How pictures drawn scaled or turned are sampled: bilinear unless set; nearest is the old look, and
    // the best filter (far too slow for frames) is the reference the others are judged by.
    enum class PictureFilter { Nearest, Bilinear, Best };
    void setPictureFilter(PictureFilter filter);

    // What each frame starts from (straight colour); opaque black unless set.
    void setClearColor(const Rgba& color);
    // Targets begun and not yet ended, the frame included.
    size_t getTargetDepth() const;
    // Leaving out hidden drawing is on unless turned off (which draws every frame exactly as issued).
    void setOcclusionCulling(bool on) { occlusionCulling_ = on; }
    bool isOcclusionCulling() const { return occlusionCulling_; }
    // Draws left out or clipped because something drawn later hid them, in the last frame and the render
    // targets drawn since it began.
    size_t getHiddenDrawCount() const { return hiddenDraws_; }

    // Redrawing only what changed since the last frame is on unless turned off (or occlusion is off, which
    // draws every frame exactly as issued).
    void setDamageTracking(bool on);
    bool isDamageTracking() const { return damageTracking_; }
    // The framebuffer's pixels the last frame drew: all of it, some boxes, or none when nothing changed.
    const std::vector<PixelBox>& getFrameDamage() const { return damage_; }
    // Where the last frame was split: the commands under it were drawn into a picture kept between frames,
    // and the frame drawn on a copy of that picture; 0 when it was not split.
    size_t getFrameSplit() const { return split_; }
    // The copies of pictures prepared at the size they are shown.
    PreparedPictures& preparedPictures() { return *prepared_; }
    // A test mode: every frame drawn in part is drawn in full as well and the two compared pixel for
    // pixel; a difference is logged and counted.
    void setDamageCheck(bool on) { damageCheck_ = on; }
    size_t getDamageCheckFailures() const { return damageCheckFailures_; }
    size_t getDamageCheckedFrames() const { return damageCheckedFrames_; }

    // Fills a whole texture with one straight colour (premultiplied on the way in).
    static void fillTexture(Texture* texture, const Rgba& color);

private:
    // Hands what the frame queued so far to the backend, leaving out what is hidden and, at the frame's end,
    // what did not change; from then on the frame draws directly.
    void replayFrame(bool atFrameEnd);
    // Draws the recorded commands [begin, end) into `into` as planned, inside the clips in force at `begin`;
    // with `only`, just those meeting it.
    void replay(CairoBackend& into, const FrameRecording& recording, const ReplayPlan& plan,
                const DamageTracker::Region* only, size_t begin, size_t end);
    // Where a draw goes while it is being recorded: the frame's recording or the render target's; null when
    // draws go straight to the backend.
    FrameRecording* activeRecording();
    // Draws what the render target being recorded holds so far, leaving out what is hidden; from then on
    // the target is drawn into directly.
    void replayTarget();
    // Draws the frame on the picture of what lies under `split`, mending that picture first; false (nothing
    // drawn) when there is no such picture.
    bool replayOverUnder(const DamageTracker::Region& damage, size_t split);
    // The occlusion plan of the frame being replayed, for its split; made once, when first asked for.
    const ReplayPlan& framePlan();
    void checkAgainstFullRedraw();

    std::unique_ptr<CairoBackend> backend_;
    std::unique_ptr<FrameRecording> frame_;
    std::unique_ptr<FrameRecording> target_;  // the drawing into the outermost render target begun
    RefPtr<Texture> recordedTarget_;          // that target while its drawing is recorded
    // The opacity masks of the pictures that may hide others.
    std::unique_ptr<OpaqueTileCache> masks_;
    std::unique_ptr<PreparedPictures> prepared_;
    std::unique_ptr<DamageTracker> tracker_;
    std::unique_ptr<CairoBackend> under_;  // what the draws under the frame's split give, kept between frames
    std::unique_ptr<CairoBackend> check_;  // the full redraw of the damage check
    std::vector<PixelBox> damage_;
    size_t split_ = 0;
    std::optional<ReplayPlan> plan_;  // see framePlan()
    Rgba clearColor_ = Rgba::Black;
    PictureFilter filter_ = PictureFilter::Bilinear;
    bool recording_ = false;
    bool occlusionCulling_ = true;
    bool damageTracking_ = true;
    bool damageCheck_ = false;
    size_t hiddenDraws_ = 0;
    size_t damageCheckFailures_ = 0;
    size_t damageCheckedFrames_ = 0;
};

}  // namespace engine
