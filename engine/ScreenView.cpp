/*
 * Maps between frame pixels and design units, and turns host touches into events for the scene
 * manager's input dispatcher. An accepted change of frame or design size ends in updateScale(),
 * whose two factors the conversions use. A touch enters touches_ when it begins, is moved in place
 * by id, and leaves the list when it ends or is cancelled; moves and ends for an unlisted id are
 * dropped.
 */
#include "engine/ScreenView.h"

#include <algorithm>

#include "engine/ProcessState.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

// One set of attributes for the whole process, shared by all views, so it can be set before a view
// exists.
SurfaceAttributes& contextAttrs() {
    return processState().surface;
}

}  // namespace

ScreenView* ScreenView::create(const std::string& viewName) {
    return createWithSize(viewName, {640.f, 1136.f});
}

ScreenView* ScreenView::createWithSize(const std::string& viewName, const Size& frameSize) {
    return make<ScreenView>(viewName, frameSize);
}

bool ScreenView::init(const std::string& viewName, const Size& frameSize) {
    viewName_ = viewName;
    frameSize_ = frameSize;
    designSize_ = frameSize;
    updateScale();
    return true;
}

void ScreenView::setSurfaceAttributes(const SurfaceAttributes& attrs) {
    contextAttrs() = attrs;
}
SurfaceAttributes ScreenView::getSurfaceAttributes() {
    return contextAttrs();
}

// Under NONE the design follows the frame and both scales are 1. Under STRETCH the design stays:
// 640x1136 in a 1280x2272 frame gives scales of 2.
void ScreenView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    if (policy_ == FitPolicy::NONE) designSize_ = frameSize_;
    updateScale();
}

void ScreenView::setDesignSize(float width, float height, FitPolicy policy) {
    // A zero or negative size is ignored together with its policy, leaving the former mapping in
    // force.
    if (width <= 0.f || height <= 0.f) return;
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

void ScreenView::updateScale() {
    // Keeps the divisions below from dividing by zero when the view was created with an empty
    // frame.
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
}

// The y flip happens in pixels, before scaling: in a 1280x2272 frame with scale 2, (200, 272)
// becomes (100, 1000).
Vec2 ScreenView::viewToDesign(const Vec2& viewPoint) const {
    return {viewPoint.x / scaleX_, (frameSize_.height - viewPoint.y) / scaleY_};
}

Vec2 ScreenView::designToView(const Vec2& designPoint) const {
    return {designPoint.x * scaleX_, frameSize_.height - designPoint.y * scaleY_};
}

// The same mapping as designToView() in matrix form: the negative y scale flips the axis and the
// frame height moves the origin.
AffineTransform ScreenView::getDesignToFrameTransform() const {
    return {scaleX_, 0.f, 0.f, -scaleY_, 0.f, frameSize_.height};
}

void ScreenView::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
    InputDispatcher* dispatcher = SceneManager::instance()->getInputDispatcher();
    for (int i = 0; i < num; ++i) {
        const Vec2 view(xs[i], ys[i]);
        // An id that begins again replaces its old entry, so the list holds at most one touch per
        // id.
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                      [&](const RefPtr<Touch>& t) { return t->getID() == ids[i]; }),
                       touches_.end());
        RefPtr<Touch> touch(Touch::create(ids[i], view, viewToDesign(view)));
        touches_.push_back(touch);
        dispatcher->dispatchTouch(TouchEvent::Phase::Began, touch.get());
    }
}

void ScreenView::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
    InputDispatcher* dispatcher = SceneManager::instance()->getInputDispatcher();
    for (int i = 0; i < num; ++i) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const RefPtr<Touch>& t) { return t->getID() == ids[i]; });
        if (it == touches_.end()) continue;
        // This reference keeps the touch alive if a listener changes touches_ during the dispatch,
        // which could also invalidate the iterator.
        RefPtr<Touch> touch = *it;
        const Vec2 view(xs[i], ys[i]);
        touch->moveTo(view, viewToDesign(view));
        dispatcher->dispatchTouch(TouchEvent::Phase::Moved, touch.get());
    }
}

namespace {

void finishTouches(std::vector<RefPtr<Touch>>& touches, const ScreenView& view, TouchEvent::Phase code,
                   int num, const int ids[], const float xs[], const float ys[]) {
    InputDispatcher* dispatcher = SceneManager::instance()->getInputDispatcher();
    for (int i = 0; i < num; ++i) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const RefPtr<Touch>& t) { return t->getID() == ids[i]; });
        if (it == touches.end()) continue;
        RefPtr<Touch> touch = *it;
        // Removed before the dispatch, so a listener calling isTouchDown() or
        // getActiveTouchCount() no longer finds this touch. Later touches of the same batch are
        // still listed then.
        touches.erase(it);
        const Vec2 viewPoint(xs[i], ys[i]);
        // The end point counts as the last move only when the finger went somewhere new.
        if (viewPoint != touch->getLocationInView()) touch->moveTo(viewPoint, view.viewToDesign(viewPoint));
        dispatcher->dispatchTouch(code, touch.get());
    }
}

}  // namespace

void ScreenView::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
    finishTouches(touches_, *this, TouchEvent::Phase::Ended, num, ids, xs, ys);
}

void ScreenView::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
    finishTouches(touches_, *this, TouchEvent::Phase::Cancelled, num, ids, xs, ys);
}

bool ScreenView::isTouchDown(int id) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [id](const RefPtr<Touch>& t) { return t->getID() == id; });
}

int ScreenView::getActiveTouchCount() const {
    return static_cast<int>(touches_.size());
}

}  // namespace engine
