#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Events.h"
#include "engine/SceneManager.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A finger that moves less than this (design units, along a scrollable axis) is still tapping.
constexpr float kDragThreshold = 10.f;
// The release speed is measured over the last stretch of the drag.
constexpr double kVelocityWindow = 0.1;
constexpr double kRestBeforeRelease = 0.05;
constexpr float kMinFlingSpeed = 60.f;
constexpr float kMaxFlingSpeed = 6000.f;
// A fling glides for at most this long, slowing down all the way.
constexpr float kInertiaSeconds = 0.8f;
constexpr float kSpringSeconds = 0.3f;
// Bounce: a drag past an edge moves ever less, up to this share of the view; a fling may overshoot a
// smaller share before it springs back.
constexpr float kRubberShare = 0.25f;
constexpr float kRubberStiffness = 0.55f;
constexpr float kFlingOvershootShare = 0.1f;
// Frame times summed in floats may fall a hair short of a duration.
constexpr float kTimeEpsilon = 1e-4f;
constexpr float kBarThickness = 6.f, kBarMargin = 4.f, kBarMinLength = 20.f;
constexpr float kBarHold = 0.6f, kBarFade = 0.4f;
constexpr Rgba kBarColor{40, 40, 40, 140};

// How far a resisted drag goes for an `excess` past the edge; approaches `limit` and never reaches it.
float rubber(float excess, float limit) {
    if (limit <= 0.f) return 0.f;
    return excess * kRubberStiffness * limit / (limit + kRubberStiffness * excess);
}

float unrubber(float shown, float limit) {
    if (limit <= 0.f) return 0.f;
    shown = std::min(shown, limit * 0.999f);
    return shown * limit / (kRubberStiffness * (limit - shown));
}

float easeOutCubic(float s) {
    const float r = 1.f - s;
    return 1.f - r * r * r;
}

}  // namespace

struct ScrollView::Motion {
    Size requestedInner;
    // The touch that drives the view, and the widget that claimed it until a drag takes it over.
    RefPtr<Touch> touch;
    RefPtr<Widget> child;
    bool dragging = false;
    Vec2 touchStart;  // GL point where the touch began
    Vec2 dragAnchor;  // node-space point where the drag began
    Vec2 rawStart;    // the container position without edge resistance, at the drag start
    struct Sample {
        double time;
        Vec2 position;
    };
    std::vector<Sample> samples;

    bool autoScrolling = false;
    bool easedOut = false;
    Vec2 from, to;
    float duration = 0.f;
    float elapsed = 0.f;
    float barIdle = kBarHold + kBarFade;  // seconds since the view last moved
};

ScrollView* ScrollView::create() {
    return make<ScrollView>();
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    motion_ = std::make_unique<Motion>();
    if (!Widget::init()) return false;
    setAnchor(Vec2::Zero);
    inner_ = Node::create();
    inner_->setAnchor(Vec2::Zero);
    // The two-argument form: the one-argument one would dispatch back into our own addChild.
    Node::addChild(inner_, 0);
    return true;
}

void ScrollView::onEnter() {
    Widget::onEnter();
    startUpdates();
}

void ScrollView::onExit() {
    // A touch that began here cannot end here any more.
    motion_->touch.reset();
    motion_->child.reset();
    motion_->dragging = false;
    Widget::onExit();
}

// Geometry.

void ScrollView::setSize(const Size& size) {
    Widget::setSize(size);
    if (inner_) layoutInner();
}

void ScrollView::setScrolledSize(const Size& size) {
    motion_->requestedInner = size;
    layoutInner();
}

const Size& ScrollView::scrolledSize() const {
    return inner_->size();
}

void ScrollView::layoutInner() {
    const Size& view = size();
    const Size old = inner_->size();
    const Size size(std::max(view.width, motion_->requestedInner.width),
                    std::max(view.height, motion_->requestedInner.height));
    Vec2 position = inner_->getPosition();
    // The top edge stays put, so a vertical list keeps showing what it showed at its top.
    position.y += old.height - size.height;
    inner_->setSize(size);
    inner_->setPosition(clampToRange(position));
}

Vec2 ScrollView::minPosition() const {
    const Size& view = size();
    const Size& inner = inner_->size();
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 lo = minPosition();
    return {std::clamp(position.x, lo.x, 0.f), std::clamp(position.y, lo.y, 0.f)};
}

bool ScrollView::isOutOfRange() const {
    return clampToRange(inner_->getPosition()) != inner_->getPosition();
}

Vec2 ScrollView::scrolledPosition() const {
    return inner_->getPosition();
}

void ScrollView::setScrolledPosition(const Vec2& position) {
    snapTo(position);
}

// Children live in the container.

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeAllChildren(bool cleanup) {
    inner_->removeAllChildren(cleanup);
}

// Jumps and timed scrolls.

namespace {

float horizontalFor(float percent, float minX) {
    return minX * std::clamp(percent, 0.f, 100.f) / 100.f;
}
// 0 % is the top, where the container sits lowest.
float verticalFor(float percent, float minY) {
    return minY * (1.f - std::clamp(percent, 0.f, 100.f) / 100.f);
}

}  // namespace

void ScrollView::snapTo(const Vec2& target) {
    motion_->autoScrolling = false;
    inner_->setPosition(clampToRange(target));
}

Vec2 ScrollView::destination() const {
    return motion_->autoScrolling ? motion_->to : inner_->getPosition();
}

void ScrollView::snapToLeft() {
    snapToPercentHorizontal(0.f);
}
void ScrollView::snapToRight() {
    snapToPercentHorizontal(100.f);
}
void ScrollView::snapToTop() {
    snapToPercentVertical(0.f);
}
void ScrollView::snapToBottom() {
    snapToPercentVertical(100.f);
}

void ScrollView::snapToPercentHorizontal(float percent) {
    snapTo({horizontalFor(percent, minPosition().x), inner_->getPositionY()});
}

void ScrollView::snapToPercentVertical(float percent) {
    snapTo({inner_->getPositionX(), verticalFor(percent, minPosition().y)});
}

void ScrollView::scrollToLeft(float seconds, bool easedOut) {
    scrollToPercentHorizontal(0.f, seconds, easedOut);
}
void ScrollView::scrollToRight(float seconds, bool easedOut) {
    scrollToPercentHorizontal(100.f, seconds, easedOut);
}
void ScrollView::scrollToTop(float seconds, bool easedOut) {
    scrollToPercentVertical(0.f, seconds, easedOut);
}
void ScrollView::scrollToBottom(float seconds, bool easedOut) {
    scrollToPercentVertical(100.f, seconds, easedOut);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool easedOut) {
    const Vec2 target(horizontalFor(percent, minPosition().x), destination().y);
    startAutoScroll(clampToRange(target), seconds, easedOut);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool easedOut) {
    const Vec2 target(destination().x, verticalFor(percent, minPosition().y));
    startAutoScroll(clampToRange(target), seconds, easedOut);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool easedOut) {
    Motion& m = *motion_;
    if (!(seconds > 0.f)) {
        m.autoScrolling = false;
        inner_->setPosition(target);
        return;
    }
    m.autoScrolling = true;
    m.easedOut = easedOut;
    m.from = inner_->getPosition();
    m.to = target;
    m.duration = seconds;
    m.elapsed = 0.f;
    m.barIdle = 0.f;
}

void ScrollView::springBack() {
    startAutoScroll(restingPlace(inner_->getPosition()), kSpringSeconds, true);
}

bool ScrollView::isScrolling() const {
    return motion_->dragging || motion_->autoScrolling;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float lo = minPosition().x;
    return lo < 0.f ? inner_->getPositionX() / lo * 100.f : 0.f;
}

float ScrollView::getScrolledPercentVertical() const {
    const float lo = minPosition().y;
    return lo < 0.f ? (1.f - inner_->getPositionY() / lo) * 100.f : 0.f;
}

void ScrollView::update(float dt) {
    Motion& m = *motion_;
    if (!m.autoScrolling) {
        if (!m.dragging) m.barIdle += dt;
        return;
    }
    m.elapsed += dt;
    m.barIdle = 0.f;
    if (m.elapsed < m.duration - kTimeEpsilon) {
        const float s = m.elapsed / m.duration;
        inner_->setPosition(m.from + (m.to - m.from) * (m.easedOut ? easeOutCubic(s) : s));
        return;
    }
    // Exactly on the target at the end, whatever the curve.
    m.autoScrolling = false;
    inner_->setPosition(m.to);
    if (!m.touch && isOutOfRange()) springBack();
}

// Dragging.

namespace {

struct Axes {
    bool x, y;
};

Axes axesOf(ScrollView::Direction d) {
    return {d == ScrollView::Direction::HORIZONTAL || d == ScrollView::Direction::BOTH,
            d == ScrollView::Direction::VERTICAL || d == ScrollView::Direction::BOTH};
}

}  // namespace

void ScrollView::interceptTouchEvent(TapPhase type, Widget* sender, Touch* touch) {
    if (!touch) return;
    RefPtr<ScrollView> keep(this);
    switch (type) {
        case TapPhase::Began:
            pressed(touch, sender);
            break;
        case TapPhase::Moved:
            dragged(touch);
            break;
        case TapPhase::Ended:
        case TapPhase::Cancelled:
            released(touch);
            break;
    }
}

void ScrollView::pressed(Touch* touch, Widget* child) {
    Motion& m = *motion_;
    if (m.touch.get() == touch) {
        // The same touch fed twice (a widget inside that lets touches through): only note who claimed it.
        if (child && !m.dragging) m.child = child;
        return;
    }
    // The latest finger drives the view; it catches a running scroll.
    m.touch = touch;
    m.child = child;
    m.dragging = false;
    m.touchStart = touch->getLocation();
    m.samples.clear();
    m.autoScrolling = false;
}

void ScrollView::dragged(Touch* touch) {
    Motion& m = *motion_;
    if (m.touch.get() != touch) return;
    const Axes axes = axesOf(direction_);
    if (!axes.x && !axes.y) return;
    const double now = SceneManager::instance()->getTotalTime();
    if (!m.dragging) {
        const Vec2 d = touch->getLocation() - m.touchStart;
        const float distance = axes.x && axes.y ? d.length() : std::abs(axes.x ? d.x : d.y);
        if (distance <= kDragThreshold) return;
        m.dragging = true;
        m.dragAnchor = toLocal(touch->getLocation());
        // Starting from where the container is, so it does not jump by the threshold.
        const Vec2 at = inner_->getPosition();
        const Vec2 lo = minPosition();
        const Size& view = size();
        const auto raw = [](float p, float low, float limit) {
            if (p < low) return low - unrubber(low - p, limit);
            if (p > 0.f) return unrubber(p, limit);
            return p;
        };
        m.rawStart = {raw(at.x, lo.x, view.width * kRubberShare),
                      raw(at.y, lo.y, view.height * kRubberShare)};
        m.autoScrolling = false;
        m.samples.assign(1, {now, at});
        if (m.child) {
            RefPtr<Widget> child = std::move(m.child);
            m.child.reset();
            child->cancelTouch();
        }
        return;
    }
    Vec2 delta = toLocal(touch->getLocation()) - m.dragAnchor;
    if (!axes.x) delta.x = 0.f;
    if (!axes.y) delta.y = 0.f;
    const Vec2 raw = m.rawStart + delta;
    Vec2 position = clampToRange(raw);
    if (bounce_) {
        const Size& view = size();
        const auto resist = [](float r, float clamped, float limit) {
            return r < clamped ? clamped - rubber(clamped - r, limit) : clamped + rubber(r - clamped, limit);
        };
        position = {resist(raw.x, position.x, view.width * kRubberShare),
                    resist(raw.y, position.y, view.height * kRubberShare)};
    }
    inner_->setPosition(position);
    m.autoScrolling = false;
    m.barIdle = 0.f;
    // Only motion counts: a finger resting between moves must not dilute the release speed.
    if (m.samples.empty() || m.samples.back().position != position) m.samples.push_back({now, position});
    // Twice the window is enough to find the oldest sample inside it.
    while (m.samples.size() > 2 && m.samples.front().time < now - 2 * kVelocityWindow) {
        m.samples.erase(m.samples.begin());
    }
}

void ScrollView::released(Touch* touch) {
    Motion& m = *motion_;
    if (m.touch.get() != touch) return;
    if (m.dragging) dragged(touch);
    const bool wasDragging = m.dragging;
    m.touch.reset();
    m.child.reset();
    m.dragging = false;
    if (isOutOfRange()) {
        springBack();
        return;
    }
    if (!wasDragging) return;
    const Vec2 from = inner_->getPosition();
    Vec2 target = from;
    float seconds = 0.f;
    flingTarget(target, seconds);
    if (stopSpacing_ > 0.f) {
        // The glide ends on the stop nearest to where it would have ended; a short one still takes time.
        target = restingPlace(target);
        if (target != from) seconds = std::max(seconds, kSpringSeconds);
    }
    if (seconds > 1e-3f) startAutoScroll(target, seconds, true);
}

void ScrollView::flingTarget(Vec2& target, float& seconds) const {
    const Motion& m = *motion_;
    if (!inertia_ || m.samples.empty()) return;
    // A finger that rested before it lifted flings nothing; else the speed of its last stretch of motion.
    const double now = SceneManager::instance()->getTotalTime();
    const Motion::Sample& last = m.samples.back();
    if (now - last.time > kRestBeforeRelease) return;
    auto first = std::find_if(m.samples.begin(), m.samples.end(),
                              [&](const Motion::Sample& s) { return s.time >= last.time - kVelocityWindow; });
    if (first == m.samples.end() || last.time <= first->time) return;
    Vec2 velocity = (last.position - first->position) / static_cast<float>(last.time - first->time);
    const float speed = velocity.length();
    if (speed < kMinFlingSpeed) return;
    if (speed > kMaxFlingSpeed) velocity = velocity * (kMaxFlingSpeed / speed);

    // An ease-out glide over T that starts at the release speed covers speed * T / 3.
    const Vec2 from = inner_->getPosition();
    const Vec2 travel = velocity * (kInertiaSeconds / 3.f);
    Vec2 lo = minPosition(), hi = Vec2::Zero;
    if (bounce_) {
        const Size& view = size();
        const Vec2 over(view.width * kFlingOvershootShare, view.height * kFlingOvershootShare);
        lo -= over;
        hi += over;
    }
    target = Vec2(std::clamp(from.x + travel.x, lo.x, hi.x), std::clamp(from.y + travel.y, lo.y, hi.y));
    // An edge that cuts the glide short shortens it, so it still starts at the release speed.
    float share = 0.f;
    if (travel.x != 0.f) share = std::max(share, std::abs((target.x - from.x) / travel.x));
    if (travel.y != 0.f) share = std::max(share, std::abs((target.y - from.y) / travel.y));
    seconds = kInertiaSeconds * share;
}

Vec2 ScrollView::restingPlace(const Vec2& position) const {
    Vec2 at = clampToRange(position);
    if (stopSpacing_ > 0.f) {
        const float lo = minPosition().x;
        at.x = std::clamp(std::round(at.x / stopSpacing_) * stopSpacing_, lo, 0.f);
    }
    return at;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled_ || !enabled_ || !hitTest(touch->getLocation())) return false;
    pressed(touch, nullptr);
    touchId_ = touch->getID();
    tracking_ = true;
    touchBegan_ = touchMoved_ = touch->getLocation();
    notify(TapPhase::Began);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<ScrollView> keep(this);
    touchMoved_ = touch->getLocation();
    dragged(touch);
    notify(TapPhase::Moved);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<ScrollView> keep(this);
    tracking_ = false;
    touchEnded_ = touch->getLocation();
    released(touch);
    notify(TapPhase::Ended);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<ScrollView> keep(this);
    tracking_ = false;
    touchEnded_ = touch->getLocation();
    released(touch);
    notify(TapPhase::Cancelled);
}

// Drawing.

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!visible_ || !renderer) return;
    const AffineTransform transform = parentToWorld * toParentTransform();
    if (clipping_) renderer->pushClip(Rect(0.f, 0.f, size_.width, size_.height), transform);
    Widget::visit(renderer, parentToWorld);
    drawScrollBar(renderer, transform);
    if (clipping_) renderer->popClip();
}

void ScrollView::drawScrollBar(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Motion& m = *motion_;
    if (!scrollBar_ || m.barIdle >= kBarHold + kBarFade) return;
    const float fade = m.barIdle <= kBarHold ? 1.f : 1.f - (m.barIdle - kBarHold) / kBarFade;
    const auto opacity = static_cast<uint8_t>(std::lround(255.f * fade * shownOpacity() / 255.f));
    const Axes axes = axesOf(direction_);
    const Size& view = size_;
    const Size& inner = inner_->size();
    const Vec2 position = inner_->getPosition();
    const Rgba c = kBarColor;
    if (axes.y && inner.height > view.height) {
        const float length = std::max(kBarMinLength, view.height * view.height / inner.height);
        const float travel = view.height - length;
        const float shown = std::clamp(-position.y / (inner.height - view.height), 0.f, 1.f);
        const AffineTransform at = nodeToWorld * AffineTransform::translation(
                                                     view.width - kBarMargin - kBarThickness, travel * shown);
        renderer->drawGradient({kBarThickness, length}, at, c, c, {0.f, -1.f}, opacity, Blend::Straight);
    }
    if (axes.x && inner.width > view.width) {
        const float length = std::max(kBarMinLength, view.width * view.width / inner.width);
        const float travel = view.width - length;
        const float shown = std::clamp(-position.x / (inner.width - view.width), 0.f, 1.f);
        const AffineTransform at = nodeToWorld * AffineTransform::translation(travel * shown, kBarMargin);
        renderer->drawGradient({length, kBarThickness}, at, c, c, {0.f, -1.f}, opacity, Blend::Straight);
    }
}

}  // namespace engine
