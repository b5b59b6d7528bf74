/*
 * Stands between the game's drawing calls and a CairoBackend, which does the painting. While a
 * frame is being recorded, pictures, gradients, quads and clips are queued in frame_ instead of
 * drawn. The queue is replayed at the end of the frame, on a flush or when a render target begins,
 * and what later drawing hides is left out or clipped. After a replay the rest of that frame goes
 * straight to the backend.
 */
#include "engine/CairoRenderer.h"

#include <cairo.h>

#include "engine/CairoBackend.h"
#include "engine/Occlusion.h"

namespace engine {

CairoRenderer::CairoRenderer()
    : backend_(std::make_unique<CairoBackend>()),
      frame_(std::make_unique<FrameRecording>()),
      masks_(std::make_unique<OpaqueTileCache>()) {}

CairoRenderer::CairoRenderer(int frameWidth, int frameHeight) : CairoRenderer() {
    setFrameSize(frameWidth, frameHeight);
}

// Defaulted here rather than in the header because the unique_ptr members need their complete
// types to be destroyed, and the includes above supply them.
CairoRenderer::~CairoRenderer() = default;

void CairoRenderer::fillTexture(Texture* texture, const Rgba& color) {
    CairoBackend::fillTexture(texture, color);
}

void CairoRenderer::drawTexture(const TextureDraw& draw) {
    if (recording_) {
        frame_->add(FrameRecording::TextureCmd{draw, const_cast<Texture*>(draw.texture)});
    } else {
        backend_->drawTexture(draw);
    }
}

void CairoRenderer::drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start,
                                 const Rgba& end, const Vec2& vector, uint8_t opacity,
                                 const BlendFunc& blend) {
    if (recording_) {
        frame_->add(FrameRecording::GradientCmd{size, transform, start, end, vector, opacity, blend});
    } else {
        backend_->drawGradient(size, transform, start, end, vector, opacity, blend);
    }
}

void CairoRenderer::drawQuads(const Texture* texture, const std::vector<Quad>& quads,
                              const AffineTransform& transform, uint8_t opacity, const BlendFunc& blend) {
    // The command has to carry all that the draw needs, since the backend sees it only at replay.
    if (recording_) {
        frame_->add(
            FrameRecording::QuadsCmd{const_cast<Texture*>(texture), quads, transform, opacity, blend});
    } else {
        backend_->drawQuads(texture, quads, transform, opacity, blend);
    }
}

void CairoRenderer::pushClip(const Rect& rect, const AffineTransform& transform) {
    if (recording_) {
        frame_->add(FrameRecording::PushClipCmd{rect, transform});
    } else {
        backend_->pushClip(rect, transform);
    }
}

void CairoRenderer::popClip() {
    if (recording_) {
        frame_->add(FrameRecording::PopClipCmd{});
    } else {
        backend_->popClip();
    }
}

// Recording stays off after this replay, so draws into the target, and those that follow
// endTarget, reach the backend in call order.
void CairoRenderer::beginTarget(Texture* target, bool clear, const Rgba& clearColor) {
    // The target's pixels may be what the frame showed so far: that drawing lands first.
    if (target) replayFrame();
    backend_->beginTarget(target, clear, clearColor);
}

void CairoRenderer::endTarget() {
    backend_->endTarget();
}

AffineTransform CairoRenderer::getTargetRootTransform() const {
    return backend_->getTargetRootTransform();
}

void CairoRenderer::flush() {
    replayFrame();
    backend_->flush();
}

void CairoRenderer::beginFrame() {
    // When the backend does not begin a frame, the recording and the hidden count stay as they
    // were.
    if (!backend_->beginFrame()) return;
    hiddenDraws_ = 0;
    frame_->clear();
    // Read once per frame: turning culling on or off in mid-frame takes effect at the next
    // beginFrame.
    recording_ = occlusionCulling_;
}

void CairoRenderer::endFrame() {
    if (!backend_->frameTexture()) return;
    // Targets left open above the frame are ended first, so that the replayed commands land in the
    // frame and not in one of them.
    backend_->endTargetsAboveFrame();
    replayFrame();
    backend_->endFrame();
    // Pruned only now because the replay above still consults the masks for its plan.
    masks_->prune();
}

void CairoRenderer::setFrameSize(int width, int height) {
    backend_->setFrameSize(width, height);
}

const Texture* CairoRenderer::getFramebuffer() const {
    // Nothing is replayed here, so in the middle of a recorded frame the pixels lack the queued
    // drawing until a flush or endFrame.
    return backend_->getFramebuffer();
}

void CairoRenderer::setPictureFilter(PictureFilter filter) {
    backend_->setPictureFilter(filter == PictureFilter::Nearest ? CAIRO_FILTER_FAST
                               : filter == PictureFilter::Best  ? CAIRO_FILTER_BEST
                                                                : CAIRO_FILTER_BILINEAR);
}

void CairoRenderer::setClearColor(const Rgba& color) {
    backend_->setClearColor(color);
}

size_t CairoRenderer::getTargetDepth() const {
    return backend_->getTargetDepth();
}

void CairoRenderer::replayFrame() {
    // A second call in the same frame returns here, which lets flush, beginTarget and endFrame
    // each call this without checking.
    if (!recording_) return;
    recording_ = false;
    Texture* pixels = backend_->frameTexture();
    if (frame_->empty() || !pixels) {
        frame_->clear();
        return;
    }
    // The plan looks at the whole queue at once, because whether a draw is hidden depends on the
    // commands after it.
    const FrameRecording::Plan plan =
        frame_->plan(pixels->getPixelsWide(), pixels->getPixelsHigh(), *masks_, pixels);
    // The clear too only where nothing hides it.
    if (plan.anyCovered) backend_->clearFrameIn(plan.clearShown);
    const auto draw = [this](const FrameRecording::Command& command) {
        if (const auto* c = std::get_if<FrameRecording::TextureCmd>(&command)) {
            backend_->drawTexture(c->draw);
        } else if (const auto* g = std::get_if<FrameRecording::GradientCmd>(&command)) {
            backend_->drawGradient(g->size, g->transform, g->start, g->end, g->vector, g->opacity, g->blend);
        } else if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&command)) {
            backend_->drawQuads(q->texture.get(), q->quads, q->transform, q->opacity, q->blend);
        } else if (const auto* p = std::get_if<FrameRecording::PushClipCmd>(&command)) {
            backend_->pushClip(p->rect, p->transform);
        } else {
            backend_->popClip();
        }
    };
    const std::vector<FrameRecording::Command>& commands = frame_->commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        // Steps run parallel to the commands, one for each index, so neither list may be filtered
        // or reordered alone.
        const FrameRecording::Step& step = plan.steps[i];
        if (step.visibility == CoverageGrid::Visibility::Visible) {
            draw(commands[i]);
            continue;
        }
        // Counts fully hidden and partly hidden draws alike: one hidden and two partly hidden
        // among ten commands add 3, though nine are still drawn.
        ++hiddenDraws_;
        if (step.visibility == CoverageGrid::Visibility::Hidden) continue;
        // A picture still waiting must land whole, not inside this draw's clip.
        backend_->settleFrame();
        // The clip holds for this one command and must be popped straight after it, or later
        // commands would be cut to the same pixels.
        backend_->pushPixelClip(step.shown);
        draw(commands[i]);
        backend_->popPixelClip();
    }
    frame_->clear();
}

}  // namespace engine
