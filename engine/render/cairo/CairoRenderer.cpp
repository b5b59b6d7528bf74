#include "engine/render/cairo/CairoRenderer.h"

#include <cairo.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/render/cairo/CairoBackend.h"
#include "engine/render/cairo/DamageTracker.h"
#include "engine/render/cairo/Occlusion.h"

namespace engine {

CairoRenderer::CairoRenderer()
    : backend_(std::make_unique<CairoBackend>()),
      frame_(std::make_unique<FrameRecording>()),
      target_(std::make_unique<FrameRecording>()),
      masks_(std::make_unique<OpaqueTileCache>()),
      prepared_(std::make_unique<PreparedPictures>()),
      tracker_(std::make_unique<DamageTracker>()) {
    backend_->setTileMasks(masks_.get());
}

CairoRenderer::CairoRenderer(int frameWidth, int frameHeight) : CairoRenderer() {
    setFrameSize(frameWidth, frameHeight);
}

CairoRenderer::~CairoRenderer() = default;

void CairoRenderer::fillTexture(Texture* texture, const Rgba& color) {
    CairoBackend::fillTexture(texture, color);
}

void CairoRenderer::drawTexture(const TextureDraw& draw) {
    if (FrameRecording* recording = activeRecording()) {
        // A draw that paints nothing (a faded-out drop, a popup scaled to nothing) is no command: moving it
        // is no change.
        const AffineTransform& m = draw.transform;
        if (!draw.texture || draw.opacity == 0 || !(draw.size.width > 0.f) || !(draw.size.height > 0.f) ||
            (m.a == 0.f && m.b == 0.f) || (m.c == 0.f && m.d == 0.f))
            return;
        // The frame's own pictures, at the game's filter, may be drawn from copies prepared at their size.
        TextureDraw prepared;
        if (recording_ && filter_ == PictureFilter::Bilinear && prepared_->substitute(draw, prepared)) {
            recording->add(FrameRecording::TextureCmd{prepared, const_cast<Texture*>(prepared.texture)});
            return;
        }
        recording->add(FrameRecording::TextureCmd{draw, const_cast<Texture*>(draw.texture)});
    } else {
        backend_->drawTexture(draw);
    }
}

void CairoRenderer::drawGradient(const Size& size, const AffineTransform& transform, const Rgba& start,
                                 const Rgba& end, const Vec2& vector, uint8_t opacity, const Blend& blend) {
    if (FrameRecording* recording = activeRecording()) {
        if (opacity == 0 || !(size.width > 0.f) || !(size.height > 0.f)) return;
        recording->add(FrameRecording::GradientCmd{size, transform, start, end, vector, opacity, blend});
    } else {
        backend_->drawGradient(size, transform, start, end, vector, opacity, blend);
    }
}

void CairoRenderer::drawQuads(const Texture* texture, const std::vector<Quad>& quads,
                              const AffineTransform& transform, uint8_t opacity, const Blend& blend) {
    if (FrameRecording* recording = activeRecording()) {
        if (opacity == 0 || quads.empty()) return;
        // Particles wholly off the picture (an emitter parked out of sight) leave no command to compare,
        // plan and replay every frame.
        const Texture* into = recording_ ? backend_->frameTexture() : recordedTarget_.get();
        if (into && quadSetBounds(texture, quads, transform, into->pixelWidth(), into->pixelHeight()).empty())
            return;
        recording->add(
            FrameRecording::QuadsCmd{const_cast<Texture*>(texture), quads, transform, opacity, blend});
    } else {
        backend_->drawQuads(texture, quads, transform, opacity, blend);
    }
}

void CairoRenderer::pushClip(const Rect& rect, const AffineTransform& transform) {
    if (FrameRecording* recording = activeRecording()) {
        recording->add(FrameRecording::PushClipCmd{rect, transform});
    } else {
        backend_->pushClip(rect, transform);
    }
}

void CairoRenderer::popClip() {
    if (FrameRecording* recording = activeRecording()) {
        recording->add(FrameRecording::PopClipCmd{});
    } else {
        backend_->popClip();
    }
}

FrameRecording* CairoRenderer::activeRecording() {
    if (recording_) return frame_.get();
    return recordedTarget_ ? target_.get() : nullptr;
}

void CairoRenderer::beginTarget(Texture* target, bool clear, const Rgba& clearColor) {
    // The target's pixels may be what the frame showed so far: that drawing lands first, and so does what
    // an enclosing target holds so far (a target inside a target is drawn as issued).
    if (target) replayFrame(false);
    const bool outermost = !recordedTarget_;
    replayTarget();
    const size_t depth = backend_->getTargetDepth();
    backend_->beginTarget(target, clear, clearColor);
    // Recorded like a frame, so what is drawn into it and then hidden (a scene's layers) is left out.
    if (target && outermost && occlusionCulling_ && backend_->getTargetDepth() > depth)
        recordedTarget_ = target;
}

void CairoRenderer::endTarget() {
    replayTarget();
    backend_->endTarget();
}

void CairoRenderer::replayTarget() {
    if (!recordedTarget_) return;
    const int width = recordedTarget_->pixelWidth(), height = recordedTarget_->pixelHeight();
    // The target's clear is left to the backend: what it begins with is not the frame's clear colour.
    replay(*backend_, *target_, planReplay(*target_, width, height, *masks_, recordedTarget_.get()), nullptr,
           0, target_->commands().size());
    target_->clear();
    recordedTarget_.reset();
}

AffineTransform CairoRenderer::getTargetRootTransform() const {
    return backend_->getTargetRootTransform();
}

void CairoRenderer::flush() {
    replayFrame(false);
    replayTarget();
    backend_->flush();
}

void CairoRenderer::beginFrame() {
    if (!backend_->beginFrame()) return;
    hiddenDraws_ = 0;
    frame_->clear();
    recording_ = occlusionCulling_;
    // Without a recording the frame is drawn as issued, whole.
    const Texture* pixels = backend_->frameTexture();
    damage_.assign(1, PixelBox{0, 0, pixels->pixelWidth(), pixels->pixelHeight()});
    if (!recording_) tracker_->forget();
}

void CairoRenderer::endFrame() {
    if (!backend_->frameTexture()) return;
    replayTarget();
    backend_->endTargetsAboveFrame();
    replayFrame(true);
    backend_->endFrame();
    prepared_->endFrame();
    masks_->prune();
}

void CairoRenderer::setFrameSize(int width, int height) {
    backend_->setFrameSize(width, height);
    prepared_->setScreenSize(width, height);
}

const Texture* CairoRenderer::getFramebuffer() const {
    return backend_->getFramebuffer();
}

void CairoRenderer::releaseUndrawnPictures() {
    prepared_->releaseUndrawn();
    masks_->releaseUnshown();
    // A full-screen gradient is a screen of memory, in the frame's backend and in the one under the split.
    backend_->releaseUndrawnGradients();
    if (under_) under_->releaseUndrawnGradients();
    if (check_) check_->releaseUndrawnGradients();
}

void CairoRenderer::forgetLastFrame() {
    tracker_->forget();
}

void CairoRenderer::setDamageTracking(bool on) {
    damageTracking_ = on;
    if (!on) tracker_->forget();
}

namespace {

void setPictureFilterOf(CairoBackend& backend, CairoRenderer::PictureFilter filter) {
    using PictureFilter = CairoRenderer::PictureFilter;
    backend.setPictureFilter(filter == PictureFilter::Nearest ? CAIRO_FILTER_FAST
                             : filter == PictureFilter::Best  ? CAIRO_FILTER_BEST
                                                              : CAIRO_FILTER_BILINEAR);
}

}  // namespace

void CairoRenderer::setPictureFilter(PictureFilter filter) {
    filter_ = filter;
    // What is on screen was drawn with the other filter.
    tracker_->forget();
    setPictureFilterOf(*backend_, filter);
}

void CairoRenderer::setClearColor(const Rgba& color) {
    clearColor_ = color;
    backend_->setClearColor(color);
}

size_t CairoRenderer::getTargetDepth() const {
    return backend_->getTargetDepth();
}

void CairoRenderer::replayFrame(bool atFrameEnd) {
    if (!recording_) return;
    recording_ = false;
    Texture* pixels = backend_->frameTexture();
    if (!pixels) {
        frame_->clear();
        return;
    }
    const int width = pixels->pixelWidth(), height = pixels->pixelHeight();
    const size_t count = frame_->commands().size();
    // Drawing that follows goes to the frame directly, unrecorded: the next frame cannot build on this one.
    if (!atFrameEnd) tracker_->forget();
    const bool tracked = atFrameEnd && damageTracking_;
    const bool comparable = tracked && tracker_->compare(frame_->commands(), width, height, clearColor_);
    split_ = comparable ? tracker_->chooseSplit() : 0;
    plan_.reset();
    const DamageTracker::Region& damage = tracker_->damage();
    // What changed where it stays hidden is no damage: found with the plan the frame is drawn by.
    if (comparable && (!damage.boxes().empty() || (split_ > 0 && !tracker_->under().boxes().empty())))
        tracker_->restrictToShown(framePlan().steps, split_);
    // Without the picture under the split (it could not be made) the frame is drawn whole, unsplit. The plan
    // made for the split still serves: it leaves out only what draws on its own side of the split hide.
    if (split_ > 0 && !replayOverUnder(damage, split_)) split_ = 0;
    const bool partial = comparable && !damage.mostOfFrame();
    if (split_ == 0 && partial) {
        damage_ = damage.boxes();
        // A frame with nothing changed needs no plan.
        const ReplayPlan* plan = damage_.empty() ? nullptr : &framePlan();
        backend_->redrawOnly(damage_, plan && plan->anyCovered ? &plan->clearShown : nullptr);
        if (!damage_.empty()) {
            replay(*backend_, *frame_, framePlan(), &damage, 0, count);
            backend_->popPixelClip();
        }
    } else if (split_ == 0) {
        // The clear too only where nothing hides it.
        const ReplayPlan& plan = framePlan();
        if (plan.anyCovered) backend_->clearFrameIn(plan.clearShown);
        replay(*backend_, *frame_, plan, nullptr, 0, count);
    }
    if ((split_ > 0 || partial) && damageCheck_) checkAgainstFullRedraw();
    if (tracked) {
        tracker_->keep(frame_->takeCommands(), split_);
    } else {
        frame_->clear();
    }
}

const ReplayPlan& CairoRenderer::framePlan() {
    if (!plan_) {
        const Texture* pixels = backend_->frameTexture();
        plan_ = planReplay(*frame_, pixels->pixelWidth(), pixels->pixelHeight(), *masks_, pixels, split_);
    }
    return *plan_;
}

bool CairoRenderer::replayOverUnder(const DamageTracker::Region& damage, size_t split) {
    Texture* pixels = backend_->frameTexture();
    const int width = pixels->pixelWidth(), height = pixels->pixelHeight();
    const size_t count = frame_->commands().size();
    // Mended where the draws under the split changed, or drawn again whole when there is nothing to mend.
    const bool mend = under_ && tracker_->underFollows() && !tracker_->under().mostOfFrame();
    const DamageTracker::Region& changedUnder = tracker_->under();
    // The frame's pixels outside the damage are right whatever became of the picture under them.
    const bool whole = damage.mostOfFrame();
    damage_ = whole ? std::vector<PixelBox>{{0, 0, width, height}} : damage.boxes();
    if (mend && changedUnder.boxes().empty() && damage_.empty()) {
        backend_->startFrameFrom(under_->getFramebuffer(), {});
        return true;
    }
    const ReplayPlan& plan = framePlan();
    if (!under_) {
        under_ = std::make_unique<CairoBackend>();
        under_->setTileMasks(masks_.get());
    }
    under_->setClearColor(clearColor_);
    setPictureFilterOf(*under_, filter_);
    under_->setFrameSize(width, height);
    if (!under_->beginFrame()) {
        under_.reset();
        return false;
    }
    if (!mend && whole) {
        // One pass: the draws under the split land in the frame, which is then kept as their picture.
        if (plan.anyCovered) backend_->clearFrameIn(plan.clearShown);
        replay(*backend_, *frame_, plan, nullptr, 0, split);
        backend_->flush();
        under_->startFrameFrom(backend_->frameTexture(), damage_);
        under_->endFrame();
        replay(*backend_, *frame_, plan, nullptr, split, count);
        return true;
    }
    if (mend) {
        under_->redrawOnly(changedUnder.boxes());
        if (!changedUnder.boxes().empty()) {
            replay(*under_, *frame_, plan, &changedUnder, 0, split);
            under_->popPixelClip();
        }
    } else {
        if (plan.anyCovered) under_->clearFrameIn(plan.clearShown);
        replay(*under_, *frame_, plan, nullptr, 0, split);
    }
    under_->endFrame();
    backend_->startFrameFrom(under_->getFramebuffer(), damage_);
    if (!whole) backend_->pushPixelClip(damage_);
    replay(*backend_, *frame_, plan, whole ? nullptr : &damage, split, count);
    if (!whole) backend_->popPixelClip();
    return true;
}

void CairoRenderer::replay(CairoBackend& into, const FrameRecording& recording, const ReplayPlan& plan,
                           const DamageTracker::Region* only, size_t begin, size_t end) {
    const auto draw = [&into](const FrameRecording::Command& command) {
        if (const auto* c = std::get_if<FrameRecording::TextureCmd>(&command)) {
            into.drawTexture(c->draw);
        } else if (const auto* g = std::get_if<FrameRecording::GradientCmd>(&command)) {
            into.drawGradient(g->size, g->transform, g->start, g->end, g->vector, g->opacity, g->blend);
        } else if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&command)) {
            into.drawQuads(q->texture.get(), q->quads, q->transform, q->opacity, q->blend);
        } else if (const auto* p = std::get_if<FrameRecording::PushClipCmd>(&command)) {
            into.pushClip(p->rect, p->transform);
        } else {
            into.popClip();
        }
    };
    // `only` is a region of the frame's pixels.
    const Texture* pixels = only ? into.frameTexture() : nullptr;
    const int width = pixels ? pixels->pixelWidth() : 0, height = pixels ? pixels->pixelHeight() : 0;
    const std::vector<FrameRecording::Command>& commands = recording.commands();
    const bool counted = &into != check_.get();
    // The clips opened under `begin` and still open there.
    std::vector<const FrameRecording::PushClipCmd*> open;
    for (size_t i = 0; i < begin; ++i) {
        if (const auto* p = std::get_if<FrameRecording::PushClipCmd>(&commands[i])) {
            open.push_back(p);
        } else if (std::holds_alternative<FrameRecording::PopClipCmd>(commands[i]) && !open.empty()) {
            open.pop_back();
        }
    }
    for (const FrameRecording::PushClipCmd* p : open) into.pushClip(p->rect, p->transform);
    size_t depth = open.size();
    for (size_t i = begin; i < end; ++i) {
        const bool isPush = std::holds_alternative<FrameRecording::PushClipCmd>(commands[i]);
        const bool isPop = std::holds_alternative<FrameRecording::PopClipCmd>(commands[i]);
        if (isPush || isPop) {
            if (isPop && depth == 0) continue;
            depth = isPush ? depth + 1 : depth - 1;
            draw(commands[i]);
            continue;
        }
        if (pixels && !only->touches(commandBounds(commands[i], width, height))) continue;
        const ReplayStep& step = plan.steps[i];
        if (step.visibility == CoverageGrid::Visibility::Visible) {
            draw(commands[i]);
            continue;
        }
        if (counted) ++hiddenDraws_;
        if (step.visibility == CoverageGrid::Visibility::Hidden) continue;
        // A picture still waiting must land whole, not inside this draw's clip.
        into.settleFrame();
        into.pushPixelClip(step.shown);
        draw(commands[i]);
        into.popPixelClip();
    }
    // Clips left open at `end` close with it.
    for (; depth > 0; --depth) into.popClip();
}

void CairoRenderer::checkAgainstFullRedraw() {
    const Texture* drawn = backend_->frameTexture();
    if (!check_) {
        check_ = std::make_unique<CairoBackend>();
        check_->setTileMasks(masks_.get());
    }
    check_->setClearColor(clearColor_);
    setPictureFilterOf(*check_, filter_);
    check_->setFrameSize(drawn->pixelWidth(), drawn->pixelHeight());
    if (!check_->beginFrame()) return;
    // Planned afresh and unsplit: the reference owes nothing to how the frame was drawn.
    const ReplayPlan plan = planReplay(*frame_, drawn->pixelWidth(), drawn->pixelHeight(), *masks_, drawn);
    if (plan.anyCovered) check_->clearFrameIn(plan.clearShown);
    replay(*check_, *frame_, plan, nullptr, 0, frame_->commands().size());
    check_->endFrame();
    backend_->flush();
    ++damageCheckedFrames_;
    const Texture* full = check_->getFramebuffer();
    const size_t count = static_cast<size_t>(drawn->pixelWidth()) * drawn->pixelHeight();
    if (std::memcmp(drawn->data(), full->data(), count * sizeof(uint32_t)) == 0) return;
    size_t differing = 0, first = count;
    for (size_t k = 0; k < count; ++k) {
        if (drawn->data()[k] == full->data()[k]) continue;
        if (first == count) first = k;
        ++differing;
    }
    ++damageCheckFailures_;
    const int w = drawn->pixelWidth();
    log("Renderer: damage check: a frame drawn in part differs from its full redraw in %zu pixels, the first "
        "at (%d, %d): 0x%08x drawn, 0x%08x in full",
        differing, static_cast<int>(first % w), static_cast<int>(first / w), drawn->data()[first],
        full->data()[first]);
}

}  // namespace engine
