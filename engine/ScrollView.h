#pragma once
// A clipped view over a larger scrolled layer that the finger drags, with inertia and bounce. A drag past a
// small threshold takes the touch from the button under the finger (it hears "cancelled").
#include <memory>

#include "engine/Widget.h"

namespace engine {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // The view is size() big; the scrolled layer is at least as large as the view.
    void setSize(const Size& size) override;
    void setScrolledSize(const Size& size);
    const Size& scrolledSize() const;
    Node* scrolledLayer() const { return inner_; }
    Vec2 scrolledPosition() const;
    void setScrolledPosition(const Vec2& position);
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    // Horizontal stops every `spacing` units from the left edge (0: none): a drag or fling let go comes to
    // rest on the nearest one within the range, as a strip of cards settles on a card.
    void setStopSpacing(float spacing) { stopSpacing_ = spacing; }
    float stopSpacing() const { return stopSpacing_; }

    // Children go into the scrolled layer.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren(bool cleanup) override;

    // At once. Percent 0 is the left (top) edge, 100 the right (bottom) edge of the scroll range.
    void snapToLeft();
    void snapToRight();
    void snapToTop();
    void snapToBottom();
    void snapToPercentHorizontal(float percent);
    void snapToPercentVertical(float percent);
    // Over a duration; `easedOut` eases out.
    void scrollToLeft(float seconds, bool easedOut);
    void scrollToRight(float seconds, bool easedOut);
    void scrollToTop(float seconds, bool easedOut);
    void scrollToBottom(float seconds, bool easedOut);
    void scrollToPercentHorizontal(float percent, float seconds, bool easedOut);
    void scrollToPercentVertical(float percent, float seconds, bool easedOut);
    bool isScrolling() const;
    // Horizontal scroll position as a percent of the range (0 at the left edge).
    float getScrolledPercentHorizontal() const;
    float getScrolledPercentVertical() const;

    // Called by a widget inside the view for each phase of a touch it claimed.
    void interceptTouchEvent(TapPhase type, Widget* sender, Touch* touch);

    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    void onEnter() override;
    void onExit() override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    Node* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool inertia_ = true;
    bool scrollBar_ = true;
    bool clipping_ = true;
    float stopSpacing_ = 0.f;

    // Drag handling, fed by the view's own touches and by the widgets inside it.
    void pressed(Touch* touch, Widget* child);
    void dragged(Touch* touch);
    void released(Touch* touch);
    // Where a fling let go now glides to and for how long; both unchanged when it flings nothing.
    void flingTarget(Vec2& target, float& seconds) const;
    // A position inside the range, on the nearest stop when the view has stops.
    Vec2 restingPlace(const Vec2& position) const;
    // The scroll range per axis: positions from minPosition() to (0, 0).
    Vec2 minPosition() const;
    Vec2 clampToRange(const Vec2& position) const;
    bool isOutOfRange() const;
    // Moves the container over `seconds` (at once when 0) to a target inside the range.
    void startAutoScroll(const Vec2& target, float seconds, bool easedOut);
    void snapTo(const Vec2& target);
    // The target of a running auto-scroll, else where the container is.
    Vec2 destination() const;
    void springBack();
    void layoutInner();
    void drawScrollBar(Renderer* renderer, const AffineTransform& nodeToWorld);

    struct Motion;
    std::unique_ptr<Motion> motion_;  // drag, inertia and auto-scroll state
};

}  // namespace engine
