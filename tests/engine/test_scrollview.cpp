// Scroll views: the container's range and percents, jumps and timed scrolls (the level strip), dragging
// that takes the touch from a button, edges with and without bounce, inertia, clipping of hits and of
// drawing.
#include <cmath>

#include "engine/Button.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "tests/engine/WidgetTestSupport.h"
#include "tests/engine/test_render_support.h"

using namespace engine;

namespace widgettest {
namespace {

using Dir = ScrollView::Direction;

ScrollView* makeView(Node* parent, Dir direction, const Size& view, const Size& inner, const Vec2& at) {
    ScrollView* sv = ScrollView::create();
    sv->setDirection(direction);
    sv->setSize(view);
    sv->setScrolledSize(inner);
    sv->setScrollBarEnabled(false);
    sv->setPosition(at);
    parent->addChild(sv);
    return sv;
}

class ScrollViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        behind = Node::create();
        scene->addChild(behind, -1);
        auto* l = TouchListener::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            events.push_back("behind:began");
            return true;
        };
        SceneManager::instance()->getInputDispatcher()->addListener(l, behind);
    }
    // The level strip: ten level buttons on a horizontal strip wider than the screen.
    ScrollView* makeStrip() {
        ScrollView* strip = makeView(scene, Dir::HORIZONTAL, {2200, 1500}, {8840, 0}, {0, 0});
        strip->setBounceEnabled(true);
        for (int level = 1; level <= 10; ++level) {
            Button* b = Button::create("level.png");
            b->setTag(level);
            b->setPressEffect(false);
            b->setPosition(317.f + 737.f * static_cast<float>(level - 1), 522.f);
            strip->addChild(b);
            record(b);
        }
        return strip;
    }
    float x(const ScrollView* sv) const { return sv->scrolledPosition().x; }
    float y(const ScrollView* sv) const { return sv->scrolledPosition().y; }
    Node* behind = nullptr;
};

TEST_F(ScrollViewTest, ContainerIsAtLeastTheViewAndStartsAtTheTopLeft) {
    struct Case {
        const char* name;
        Dir direction;
        Size view, inner, expectedInner;
        Vec2 expectedPosition;
    };
    const Case cases[] = {
        {"level strip", Dir::HORIZONTAL, {2200, 1500}, {8840, 0}, {8840, 1500}, {0, 0}},
        {"side panel shows its top", Dir::VERTICAL, {200, 540}, {0, 1200}, {200, 1200}, {0, -660}},
        {"inner smaller than the view", Dir::BOTH, {300, 300}, {100, 100}, {300, 300}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* sv = makeView(scene, c.direction, c.view, c.inner, {0, 0});
        EXPECT_EQ(sv->scrolledSize(), c.expectedInner);
        EXPECT_EQ(sv->scrolledPosition(), c.expectedPosition);
        EXPECT_EQ(sv->size(), c.view);
        // The same sizes set the other way round give the same container.
        ScrollView* other = ScrollView::create();
        other->setScrolledSize(c.inner);
        other->setSize(c.view);
        EXPECT_EQ(other->scrolledPosition(), c.expectedPosition);
    }
}

TEST_F(ScrollViewTest, JumpsPlaceTheContainerByPercentOfTheRange) {
    ScrollView* h = makeView(scene, Dir::HORIZONTAL, {200, 100}, {600, 0}, {0, 0});
    ScrollView* v = makeView(scene, Dir::VERTICAL, {200, 540}, {0, 1200}, {0, 0});
    struct Case {
        const char* name;
        std::function<void()> jump;
        const ScrollView* view;
        Vec2 expected;
        float percent;  // as the view reports it afterwards
    };
    const Case cases[] = {
        {"right end", [&] { h->snapToRight(); }, h, {-400, 0}, 100},
        {"quarter", [&] { h->snapToPercentHorizontal(25); }, h, {-100, 0}, 25},
        {"past 100 clamps", [&] { h->snapToPercentHorizontal(140); }, h, {-400, 0}, 100},
        {"below 0 clamps", [&] { h->snapToPercentHorizontal(-5); }, h, {0, 0}, 0},
        {"left end", [&] { h->snapToLeft(); }, h, {0, 0}, 0},
        {"bottom", [&] { v->snapToBottom(); }, v, {0, 0}, 100},
        {"half way down", [&] { v->snapToPercentVertical(50); }, v, {0, -330}, 50},
        {"top", [&] { v->snapToTop(); }, v, {0, -660}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.jump();
        EXPECT_EQ(c.view->scrolledPosition(), c.expected);
        const float percent =
            c.view == h ? c.view->getScrolledPercentHorizontal() : c.view->getScrolledPercentVertical();
        EXPECT_NEAR(percent, c.percent, 1e-4);
    }
    // Positions set from outside stay inside the range.
    h->setScrolledPosition({120, 40});
    EXPECT_EQ(h->scrolledPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, LevelStripScrollsFromItsRightEndToEachLevelsPercentIn1_5s) {
    ScrollView* strip = makeStrip();
    constexpr float kRange = 8840.f - 2200.f;
    for (bool easedOut : {true, false}) {
        for (float p : {0.f, 11.f, 22.f, 33.f, 44.f, 55.f, 66.f, 77.f, 88.f, 100.f}) {
            SCOPED_TRACE(testing::Message() << (easedOut ? "eased out " : "linear ") << p << " %");
            strip->snapToRight();
            ASSERT_EQ(x(strip), -kRange);
            const float target = -kRange * p / 100.f;
            strip->scrollToPercentHorizontal(p, 1.5f, easedOut);
            EXPECT_TRUE(strip->isScrolling() || p == 100.f);
            frames(45);
            const float share = (x(strip) + kRange) / (target + kRange);  // of the way, at half the time
            if (p != 100.f) {
                if (easedOut) {
                    EXPECT_GT(share, 0.8f);  // eases out: most of the way early
                } else {
                    EXPECT_NEAR(share, 0.5f, 1e-3);
                }
                EXPECT_LT(share, 1.f);
            }
            frames(45);
            EXPECT_NEAR(x(strip), target, 1e-3);
            EXPECT_FALSE(strip->isScrolling());
            frames(5);
            EXPECT_NEAR(x(strip), target, 1e-3);
            EXPECT_NEAR(strip->getScrolledPercentHorizontal(), p, 1e-3);
        }
    }
}

TEST_F(ScrollViewTest, LevelButtonsAreHitThroughTheContainersOffset) {
    ScrollView* strip = makeStrip();
    strip->snapToPercentHorizontal(11);  // level 2 (x 1054) now shows at 323.6
    tap({324, 522});
    strip->snapToRight();  // level 10 (x 6950) at 310
    tap({310, 522});
    EXPECT_EQ(events, (Events{"2:began", "2:moved", "2:ended", "10:began", "10:moved", "10:ended"}));
}

struct DragCase {
    const char* name;
    Dir direction;
    std::vector<Vec2> moves;  // from a touch down on the button at (317, 522)
    Events expected;
    Vec2 containerMoved;
};

const DragCase kDrags[] = {
    {"tap", Dir::HORIZONTAL, {{320, 522}}, {"1:began", "1:moved", "1:ended"}, {0, 0}},
    {"small wobble stays a tap",
     Dir::HORIZONTAL,
     {{325, 530}, {309, 516}},
     {"1:began", "1:moved", "1:moved", "1:ended"},
     {0, 0}},
    // The drag starts where it passes the threshold, so the container does not jump by it.
    {"drag cancels the button",
     Dir::HORIZONTAL,
     {{312, 522}, {280, 522}, {200, 522}, {150, 522}},
     {"1:began", "1:moved", "1:cancelled"},
     {-130, 0}},
    {"across a vertical view stays a tap",
     Dir::VERTICAL,
     {{290, 522}, {340, 522}},
     {"1:began", "1:moved", "1:moved", "1:ended"},
     {0, 0}},
    {"along a vertical view drags",
     Dir::VERTICAL,
     {{317, 500}, {317, 400}},
     {"1:began", "1:cancelled"},
     {0, -100}},
};

TEST_F(ScrollViewTest, ADragPastTheThresholdCancelsTheButtonAndMovesTheContainer) {
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.name);
        events.clear();
        ScrollView* sv = makeView(scene, c.direction, {2200, 1500}, {8840, 3000}, {0, 0});
        sv->snapToPercentVertical(50);  // room to move both ways vertically
        Button* b = Button::create("level.png");
        b->setTag(1);
        sv->addChild(b);
        b->setPosition(sv->scrolledLayer()->toLocal({317, 522}));
        record(b);
        const Vec2 before = sv->scrolledPosition();
        down({317, 522});
        for (const Vec2& p : c.moves) move(p);
        up(c.moves.back());
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(sv->scrolledPosition() - before, c.containerMoved);
        EXPECT_FALSE(b->isHighlighted());
        sv->removeFromParent();
    }
}

TEST_F(ScrollViewTest, EmptySpaceInTheViewDragsAndTouchesOutsideItPassBy) {
    ScrollView* strip = makeStrip();
    strip->setPosition(0, 100);
    down({600, 400});  // between levels 1 and 2
    move({560, 400});
    move({400, 400});
    up({400, 400});
    EXPECT_FLOAT_EQ(x(strip), -160);
    tap({600, 50});  // below the view
    EXPECT_EQ(events, (Events{"behind:began"}));
}

TEST_F(ScrollViewTest, EdgesHoldWithoutBounceAndSpringBackWithIt) {
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        ScrollView* sv = makeView(scene, Dir::HORIZONTAL, {200, 100}, {600, 0}, {100, 100});
        sv->setBounceEnabled(bounce);
        down({150, 150});
        move({160, 150});
        move({161, 150});  // the drag starts here
        move({261, 150});  // 100 past the left edge
        if (bounce) {
            EXPECT_GT(x(sv), 0.f);
            EXPECT_LT(x(sv), 50.f);  // resisted: less than a quarter of the view
        } else {
            EXPECT_EQ(x(sv), 0.f);
        }
        frames(6);  // the finger rests before it lifts: no fling
        up({261, 150});
        frames(20);
        EXPECT_EQ(x(sv), 0.f);
        EXPECT_FALSE(sv->isScrolling());

        down({250, 150});
        move({239, 150});
        move({-800, 150});  // far past the right edge
        up({-800, 150});
        frames(20);
        EXPECT_EQ(x(sv), -400.f);
        sv->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndStopsWithinASecond) {
    struct Case {
        const char* name;
        bool inertia;
        int restFrames;  // the finger holds still this long before it lifts
        bool glides;
    };
    const Case cases[] = {
        {"fling", true, 1, true},
        {"inertia off", false, 1, false},
        {"finger rested first", true, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* sv = makeView(scene, Dir::HORIZONTAL, {400, 200}, {4000, 0}, {100, 100});
        sv->setInertiaScrollEnabled(c.inertia);
        down({450, 200});
        for (int i = 1; i <= 10; ++i) {  // 20 units a frame: 1200 units/s
            frames(1);
            move({450.f - 20.f * static_cast<float>(i), 200});
        }
        frames(c.restFrames);
        up({250, 200});
        const float released = x(sv);
        EXPECT_FLOAT_EQ(released, -180.f);
        frames(60);
        EXPECT_FALSE(sv->isScrolling());
        if (c.glides) {
            // The glide starts at the release speed and slows to a stop: speed * 0.8 s / 3.
            EXPECT_NEAR(x(sv), released - 1200.f * 0.8f / 3.f, 2.f);
        } else {
            EXPECT_EQ(x(sv), released);
        }
        sv->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AFlingStopsAtTheEdge) {
    ScrollView* sv = makeView(scene, Dir::HORIZONTAL, {400, 200}, {700, 0}, {100, 100});
    down({450, 200});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        move({450.f - 20.f * static_cast<float>(i), 200});
        frames(1);
    }
    up({250, 200});
    float furthest = 0.f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        furthest = std::min(furthest, x(sv));
    }
    EXPECT_EQ(furthest, -300.f);
    EXPECT_EQ(x(sv), -300.f);
}

TEST_F(ScrollViewTest, ATouchCatchesARunningScroll) {
    ScrollView* strip = makeStrip();
    strip->scrollToRight(1.5f, true);
    frames(30);
    down({600, 400});
    const float caught = x(strip);
    frames(30);
    EXPECT_EQ(x(strip), caught);
    up({600, 400});
    EXPECT_FALSE(strip->isScrolling());
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheViewCannotBeHitUnlessClippingIsOff) {
    for (bool clipping : {true, false}) {
        SCOPED_TRACE(clipping ? "clipping" : "no clipping");
        events.clear();
        ScrollView* sv = makeView(scene, Dir::HORIZONTAL, {200, 100}, {600, 0}, {100, 100});
        sv->setClippingEnabled(clipping);
        Button* b = Button::create("button.png");
        b->setTag(1);
        b->setPosition(350, 50);  // shows at 400..500 x, right of the view (100..300)
        sv->addChild(b);
        record(b);
        tap({450, 150});
        sv->snapToPercentHorizontal(50);  // now at 200..300: inside
        tap({250, 150});
        const Events expected =
            clipping ? Events{"behind:began", "1:began", "1:moved", "1:ended"}
                     : Events{"1:began", "1:moved", "1:ended", "1:began", "1:moved", "1:ended"};
        EXPECT_EQ(events, expected);
        sv->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AButtonOnAButtonGetsItsOwnTouchesAndADragStillCancelsIt) {
    // An item with a badge on it, in a panel row.
    ScrollView* row = makeView(scene, Dir::HORIZONTAL, {600, 400}, {3000, 0}, {0, 100});
    Button* item = Button::create("level.png");  // 400 x 600, shows 100..500 x 0..600
    item->setTag(1);
    item->setPosition(300, 200);
    row->addChild(item);
    Button* badge = Button::create("button.png");  // 100 x 60 at the item's centre
    badge->setTag(2);
    badge->setPosition(200, 300);
    item->addChild(badge);
    record(item);
    record(badge);
    tap({300, 300});  // on the badge
    tap({150, 300});  // on the item only
    down({300, 300});
    move({250, 300});  // the drag starts here
    move({210, 300});
    up({210, 300});
    EXPECT_EQ(events, (Events{"2:began", "2:moved", "2:ended", "1:began", "1:moved", "1:ended", "2:began",
                              "2:cancelled"}));
    EXPECT_FLOAT_EQ(x(row), -40.f);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    ScrollView* sv = makeView(scene, Dir::VERTICAL, {200, 200}, {200, 800}, {0, 0});
    Node* a = Node::create();
    Node* b = Node::create();
    sv->addChild(a);
    sv->addChild(b, 3, 7);
    EXPECT_EQ(a->getParent(), sv->scrolledLayer());
    EXPECT_EQ(b->depth(), 3);
    EXPECT_EQ(b->getTag(), 7);
    EXPECT_TRUE(a->isRunning());
    sv->removeAllChildren(true);
    EXPECT_EQ(sv->scrolledLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(sv->scrolledLayer()->getParent(), sv);
}

class ScrollViewRenderTest : public rendertest::RenderTest {
protected:
    void SetUp() override { startFrame(320.f, 568.f); }
};

TEST_F(ScrollViewRenderTest, ClipsItsContentToTheView) {
    scene->addChild(ColorLayer::create({30, 30, 30, 255}));
    ScrollView* sv = makeView(scene, Dir::HORIZONTAL, {400, 300}, {1200, 0}, {120, 400});
    constexpr Rgba kColors[] = {
        {230, 40, 40, 255},  {40, 200, 60, 255},  {40, 80, 230, 255},
        {240, 220, 40, 255}, {200, 60, 200, 255}, {40, 210, 210, 255},
    };
    for (int i = 0; i < 6; ++i) {
        // Taller than the view, so the top and bottom edges clip as well as the sides.
        Sprite* s = Sprite::createWithTexture(rendertest::solidTexture(180, 360, kColors[i]));
        s->setPosition(100.f + 200.f * static_cast<float>(i), 150.f);
        sv->addChild(s);
    }
    sv->snapToPercentHorizontal(30);  // x = -240: sprites cut at both sides
    const PixelBuffer frame = drawFrame();
    // Just outside the view (120..520 x 400..700 in design units, halved in pixels) only the backdrop shows.
    const uint32_t backdrop = rendertest::premultiply({30, 30, 30, 255});
    EXPECT_EQ(frame.pixelAt(59, 300), backdrop);   // left of the view, where the second sprite reaches
    EXPECT_EQ(frame.pixelAt(150, 216), backdrop);  // above it
    EXPECT_EQ(frame.pixelAt(150, 370), backdrop);  // below it
    EXPECT_NE(frame.pixelAt(61, 300), backdrop);
    rendertest::expectGolden(frame, "scrollview_clip");
}

TEST_F(ScrollViewRenderTest, TheScrollBarShowsWhileTheViewMovesAndFadesAfter) {
    scene->addChild(ColorLayer::create({30, 30, 30, 255}));
    ScrollView* sv = makeView(scene, Dir::VERTICAL, {400, 300}, {400, 1200}, {120, 400});
    sv->setScrollBarEnabled(true);
    // The bar runs along the right edge, 6 units wide and 4 in from it (pixel column 257), somewhere
    // between the view's top and bottom (pixel rows 218 to 368).
    const auto barShows = [&] {
        const PixelBuffer frame = engine::captureFrame();
        for (int row = 218; row < 368; ++row) {
            if (frame.pixelAt(257, row) != rendertest::premultiply({30, 30, 30, 255})) return true;
        }
        return false;
    };
    frames(90);
    EXPECT_FALSE(barShows());
    sv->scrollToPercentVertical(50, 0.5f, false);
    frames(10);
    EXPECT_TRUE(barShows());
    frames(90);  // the scroll ends at 30 frames, the bar is gone a second later
    EXPECT_FALSE(barShows());
}

}  // namespace
}  // namespace widgettest
