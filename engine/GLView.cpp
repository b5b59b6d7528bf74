/*
 * Converts between the host's view points, with y running down from the top, and the design space
 * the game draws in, with y running up, and turns the host's touch calls into events. Both
 * directions rest on the two scale factors, which updateScale() derives again after a change of
 * frame or design size. A finger is kept in touches_ from its begin call to its end or cancel
 * call, so the same Touch object carries through its events.
 */
#include "engine/GLView.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {
namespace {

// Built on first use and shared by all views, so the attributes can be set before a view exists.
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return createWithFrameSize(viewName, {640.f, 1136.f});
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    return createAutoreleased<GLView>(viewName, frameSize);
}

bool GLView::init(const std::string& viewName, const Size& frameSize) {
    viewName_ = viewName;
    frameSize_ = frameSize;
    // Design and frame start out equal, which makes both scales 1 until a design size is set.
    designSize_ = frameSize;
    updateScale();
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    // Without a policy the design size follows the window and the scale stays 1; otherwise the
    // design size stays and only the scale changes.
    if (policy_ == ResolutionPolicy::NONE) designSize_ = frameSize_;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive is ignored whole: the previous size and policy stay in force.
    if (width <= 0.f || height <= 0.f) return;
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

// The axes scale independently and the policy plays no part: a 640 x 1136 frame over a 320 x 568
// design gives 2 and 2.
void GLView::updateScale() {
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
}

// The flip happens in frame units, before the division. With a frame height of 1136 and scales of
// 2, (100, 136) becomes (50, 500); convertToUI() takes it back.
Vec2 GLView::convertToGL(const Vec2& viewPoint) const {
    return {viewPoint.x / scaleX_, (frameSize_.height - viewPoint.y) / scaleY_};
}

Vec2 GLView::convertToUI(const Vec2& glPoint) const {
    return {glPoint.x * scaleX_, frameSize_.height - glPoint.y * scaleY_};
}

// The mapping of convertToUI() as a matrix: the negative y scale flips, and the frame height moves
// the origin to the bottom edge.
AffineTransform GLView::getDesignToFrameTransform() const {
    return {scaleX_, 0.f, 0.f, -scaleY_, 0.f, frameSize_.height};
}

void GLView::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < num; ++i) {
        const Vec2 view(xs[i], ys[i]);
        // An id that begins again without having ended replaces its old touch, for which no event
        // is sent, so an id appears at most once in the list.
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                      [&](const RefPtr<Touch>& t) { return t->getID() == ids[i]; }),
                       touches_.end());
        RefPtr<Touch> touch(Touch::create(ids[i], view, convertToGL(view)));
        touches_.push_back(touch);
        dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, touch.get());
    }
}

void GLView::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < num; ++i) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const RefPtr<Touch>& t) { return t->getID() == ids[i]; });
        if (it == touches_.end()) continue;
        // An own reference, because a handler may change touches_ during the dispatch, which would
        // invalidate the iterator and could release the touch.
        RefPtr<Touch> touch = *it;
        const Vec2 view(xs[i], ys[i]);
        touch->moveTo(view, convertToGL(view));
        dispatcher->dispatchTouch(EventTouch::EventCode::MOVED, touch.get());
    }
}

namespace {

void finishTouches(std::vector<RefPtr<Touch>>& touches, const GLView& view, EventTouch::EventCode code,
                   int num, const int ids[], const float xs[], const float ys[]) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < num; ++i) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const RefPtr<Touch>& t) { return t->getID() == ids[i]; });
        if (it == touches.end()) continue;
        RefPtr<Touch> touch = *it;
        // Removed before the dispatch, so a handler that asks for the active count no longer finds
        // this finger; the local reference keeps the touch alive until the event is delivered.
        touches.erase(it);
        const Vec2 viewPoint(xs[i], ys[i]);
        // The end point counts as the last move only when the finger went somewhere new.
        if (viewPoint != touch->getLocationInView()) touch->moveTo(viewPoint, view.convertToGL(viewPoint));
        dispatcher->dispatchTouch(code, touch.get());
    }
}

}  // namespace

void GLView::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
    finishTouches(touches_, *this, EventTouch::EventCode::ENDED, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
    finishTouches(touches_, *this, EventTouch::EventCode::CANCELLED, num, ids, xs, ys);
}

int GLView::getActiveTouchCount() const {
    return static_cast<int>(touches_.size());
}

}  // namespace engine
