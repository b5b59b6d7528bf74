// Buttons: the event sequence of a touch, claiming and swallowing, who never reacts, the pressed look and
// the zoom on press.
#include <functional>

#include "engine/Button.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "tests/engine/WidgetTestSupport.h"

using namespace engine;

namespace widgettest {
namespace {

// Positions are world points, which a button added straight to the scene shares; the edges lie 50
// to each side of the centre and 30 above and below it.
constexpr Vec2 kAt{200.f, 300.f};  // the button's centre; it spans 150..250 x 270..330
constexpr Vec2 kOutside{400.f, 800.f};

class ButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below already use the scene.
        WidgetTest::SetUp();
        // Everything a button does not swallow lands here.
        behind = Node::create();
        // Order -1 puts the node below the buttons, which are added without an order, so a button
        // gets a touch before it does.
        scene->addChild(behind, -1);
        auto* l = TouchListener::create();
        // Returning true claims the touch, but only the began phase is recorded. A touch that gets
        // through therefore leaves exactly one "behind:began", however far the finger then moves.
        l->onTouchBegan = [this](Touch*, Event*) {
            events.push_back("behind:began");
            return true;
        };
        SceneManager::instance()->getInputDispatcher()->addListener(l, behind);
    }
    // The parent holds the button once it is added, so the returned pointer is good only while the
    // button stays in the tree or a test keeps its own reference. The position is in the parent's
    // coordinates, and the tag is the number in front of the expected events.
    Button* addButton(Node* parent, int tag = 1) {
        Button* b = Button::create("button.png");
        b->setTag(tag);
        b->setPosition(kAt);
        parent->addChild(b);
        return b;
    }
    Node* behind = nullptr;
};

// One finger path with the full list of events it must produce. The release point may differ from
// the last move and adds no "moved" of its own.
struct PathCase {
    const char* name;
    std::vector<Vec2> moves;  // after the touch down at kAt
    Vec2 release;
    Events expected;
};

// Moves are reported wherever the finger is; only the last event depends on where it ends. In the
// second row (230,300) is inside and (300,300) is past the right edge at 250, yet both give
// "moved", and the release at (320,300) gives "cancelled". The last row releases exactly on the
// corner, 200 + 50 and 300 + 30.
const PathCase kPaths[] = {
    {"tap", {{202, 300}}, {202, 300}, {"1:began", "1:moved", "1:ended"}},
    {"slides off and is released outside",
     {{230, 300}, {300, 300}},
     {320, 300},
     {"1:began", "1:moved", "1:moved", "1:cancelled"}},
    {"slides off and back",
     {{300, 300}, {210, 310}},
     {210, 310},
     {"1:began", "1:moved", "1:moved", "1:ended"}},
    {"edge of the content counts as inside", {}, {250, 330}, {"1:began", "1:ended"}},
};

TEST_F(ButtonTest, EventSequenceFollowsTheFinger) {
    for (const PathCase& c : kPaths) {
        SCOPED_TRACE(c.name);
        events.clear();
        Button* b = addButton(scene);
        record(b);
        down(kAt);
        // The press shows at once, before any move arrives.
        EXPECT_TRUE(b->isHighlighted());
        for (const Vec2& p : c.moves) move(p);
        up(c.release);
        EXPECT_FALSE(b->isHighlighted());
        EXPECT_EQ(events, c.expected);
        // Each row adds a fresh button at the same place, so the old one has to go or two would
        // lie on top of each other.
        b->removeFromParent();
    }
}

// The highlight tracks the finger during one touch: off at (300,300), 50 past the edge, on again
// at (200,310), and off after the release even though that happens inside.
TEST_F(ButtonTest, HighlightFollowsWhetherTheFingerIsInside) {
    Button* b = addButton(scene);
    down(kAt);
    move({300, 300});
    EXPECT_FALSE(b->isHighlighted());
    move({200, 310});
    EXPECT_TRUE(b->isHighlighted());
    up({200, 310});
    EXPECT_FALSE(b->isHighlighted());
}

// The first tap gives the button's three events and no "behind:began", which proves the
// swallowing. The second, at (400,800), gives only "behind:began". The "moved" comes from the tap
// helper, as a plain down and up reports none.
TEST_F(ButtonTest, ClaimsAndSwallowsOnlyTouchesThatHitIt) {
    Button* b = addButton(scene);
    record(b);
    tap(kAt);
    tap(kOutside);
    EXPECT_EQ(events, (Events{"1:began", "1:moved", "1:ended", "behind:began"}));
}

TEST_F(ButtonTest, WithoutACallbackItStillSwallowsWhatHitsIt) {
    // A full-screen backdrop button with no handler keeps touches from what lies under a popup.
    addButton(scene);
    tap(kAt);
    // No callback is recorded here, so an empty list can only mean that the touch did not reach
    // the node behind.
    EXPECT_TRUE(events.empty());
    tap(kOutside);
    EXPECT_EQ(events, (Events{"behind:began"}));
}

// A way to silence a button. The step gets both the button and its parent, because some cases
// switch off an ancestor rather than the button.
struct SilentCase {
    const char* name;
    std::function<void(Button* button, Node* parent)> setUp;
};

// One flat axis is enough to leave no usable inverse for the hit test: with scale (0, 1) the
// determinant is 0 * 1 = 0.
const SilentCase kSilent[] = {
    {"hidden", [](Button* b, Node*) { b->setVisible(false); }},
    {"under a hidden parent", [](Button*, Node* p) { p->setVisible(false); }},
    {"under a parent of scale 0", [](Button*, Node* p) { p->setScale(0.f); }},
    {"under a parent of x scale 0", [](Button*, Node* p) { p->setScale(0.f, 1.f); }},
    {"of scale 0 itself", [](Button* b, Node*) { b->setScale(0.f); }},
    {"disabled", [](Button* b, Node*) { b->setEnabled(false); }},
    {"touch disabled", [](Button* b, Node*) { b->setTouchEnabled(false); }},
};

TEST_F(ButtonTest, HiddenScaledToNothingOrDisabledButtonsNeverReactAndLetTouchesThrough) {
    for (const SilentCase& c : kSilent) {
        SCOPED_TRACE(c.name);
        events.clear();
        // A popup-like parent at the origin: with scale 0, every point would map onto the button's corner.
        Node* parent = Node::create();
        scene->addChild(parent);
        Button* b = addButton(parent);
        // Centred on the origin, the button spans -50..50 x -30..30, so both taps below would hit
        // it if the case did not silence it.
        b->setPosition(0.f, 0.f);
        record(b);
        // The case is applied last, to a button that is already in the tree with its callback set,
        // so only the changed state can explain the silence.
        c.setUp(b, parent);
        tap({0.f, 0.f});
        tap({10.f, 10.f});
        EXPECT_EQ(events, (Events{"behind:began", "behind:began"}));
        parent->removeFromParent();
    }
}

// Nothing is done to the button between the two taps. The scale has to be looked at when a touch
// arrives; a result kept from the time of scale 0 would leave the button dead.
TEST_F(ButtonTest, ParentScaledBackUpMakesTheButtonReactAgain) {
    Node* popup = Node::create();
    scene->addChild(popup);
    popup->setScale(0.f);
    Button* b = addButton(popup);
    record(b);
    tap(kAt);
    popup->setScale(1.f);
    tap(kAt);
    EXPECT_EQ(events, (Events{"behind:began", "1:began", "1:moved", "1:ended"}));
}

TEST_F(ButtonTest, HitTestGoesThroughTheParentsTransform) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->setScale(0.5f);  // about the layer's centre (320, 568)
    Button* b = addButton(layer);
    record(b);
    // Halving about (320,568) moves the centre to 320 - 120 / 2 = 260 and 568 - 268 / 2 = 434. The
    // button then covers 235..285 x 419..449, which leaves out kAt at (200,300).
    const Vec2 shown = layer->toWorld(kAt);
    tap(shown);
    tap(kAt);  // where the button would be without the scale: now outside it
    EXPECT_EQ(events, (Events{"1:began", "1:moved", "1:ended", "behind:began"}));
}

// The zoom multiplies the scale the button had when pressed: 0.8 becomes 0.88, not 0.9. Sliding
// off returns to 0.8, so sliding back on gives 0.88 again instead of compounding to 0.968.
TEST_F(ButtonTest, ZoomOnPressScalesUpWhilePressedAndRestoresTheScale) {
    Button* b = addButton(scene);
    b->setScale(0.8f);
    down(kAt);
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.8f * 1.1f);
    move({400, 300});  // sliding off lets go of the zoom
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.8f);
    move(kAt);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.8f * 1.1f);
    up(kAt);
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.8f);
}

TEST_F(ButtonTest, WithoutZoomThePressLeavesTheScaleAlone) {
    struct Off {
        const char* name;
        bool pressedAction;
        float zoomScale;
    };
    // Each switch must be enough by itself: the first row keeps a zoom of 0.1 but turns the effect
    // off, the second keeps the effect on with a zoom of 0.
    for (const Off& c : {Off{"pressed action off", false, 0.1f}, Off{"zoom scale 0", true, 0.f}}) {
        SCOPED_TRACE(c.name);
        Button* b = addButton(scene);
        b->setPressEffect(c.pressedAction);
        b->setPressZoom(c.zoomScale);
        b->setScale(0.85f);  // as a pulse leaves it
        down(kAt);
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.85f);
        // A release that put back the scale remembered from the press would give 0.85 here instead
        // of 0.9.
        b->setScale(0.9f);  // the game scales the pressed button; the release must not undo it
        up(kAt);
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.9f);
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, PressedAndDisabledPicturesShowInTheirStates) {
    Button* b = Button::create("button.png", "button_pressed.png", "button_disabled.png");
    b->setPosition(kAt);
    scene->addChild(b);
    EXPECT_EQ(b->size(), Size(100.f, 60.f));
    // Joins the names of all visible pictures, so two shown at once give a longer string and fail
    // the comparison. The cast relies on every child of the button being a sprite.
    const auto shown = [b] {
        std::string names;
        for (Node* child : b->getChildren()) {
            if (child->isVisible()) names += static_cast<Sprite*>(child)->getFileName();
        }
        return names;
    };
    EXPECT_EQ(shown(), "button.png");
    down(kAt);
    EXPECT_EQ(shown(), "button_pressed.png");
    up(kAt);
    EXPECT_EQ(shown(), "button.png");
    b->setEnabled(false);
    EXPECT_EQ(shown(), "button_disabled.png");
    b->setEnabled(true);
    EXPECT_EQ(shown(), "button.png");
    // Pictures sit centred in the button.
    EXPECT_EQ(b->normalPicture()->getPosition(), Vec2(50.f, 30.f));
}

TEST_F(ButtonTest, MissingPicturesLeaveAnEmptyButtonThatNothingHits) {
    Button* b = Button::create("no_such_picture.png", "also_missing.png");
    ASSERT_NE(b, nullptr);
    b->setPosition(kAt);
    scene->addChild(b);
    record(b);
    EXPECT_EQ(b->size(), Size(0.f, 0.f));
    // Edges count as inside, so even a 0 x 0 area contains its own centre point. The tap goes 20
    // to the right to be clearly off it.
    tap({kAt.x + 20, kAt.y});
    EXPECT_EQ(events, (Events{"behind:began"}));
    // A missing pressed picture does not make a real button vanish while pressed.
    Button* real = Button::create("button.png", "missing_pressed.png");
    real->setPosition(kAt);
    scene->addChild(real);
    down(kAt);
    EXPECT_TRUE(real->normalPicture()->isVisible());
    up(kAt);
}

// Disabling ends the press immediately with "cancelled". The move and release that follow belong
// to a finger the button has let go of, so they add nothing.
TEST_F(ButtonTest, DisablingAPressedButtonCancelsThePress) {
    Button* b = addButton(scene);
    record(b);
    down(kAt);
    b->setEnabled(false);
    EXPECT_FALSE(b->isHighlighted());
    move({205, 300});
    up({205, 300});
    EXPECT_EQ(events, (Events{"1:began", "1:cancelled"}));
}

TEST_F(ButtonTest, RemovingOrReplacingFromTheCallbackIsSafe) {
    Button* b = addButton(scene);
    // The event is noted before the removal, and the button takes itself out of the tree while its
    // own callback is still running.
    b->onTap([this](RefCounted* sender, engine::TapPhase type) {
        events.push_back(typeName(type));
        if (type == engine::TapPhase::Began) static_cast<Node*>(sender)->removeFromParent();
    });
    down(kAt);
    // From here on b may point to a destroyed button and must not be used; the later touches go in
    // by position only.
    frames(1);  // the pool drops the last reference
    move({205, 300});
    up({205, 300});
    // Whether the touch then falls through to what lies behind is the dispatcher's rule, not the button's.
    Events own;
    for (const std::string& e : events) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (e.rfind("behind", 0) != 0) own.push_back(e);
    }
    EXPECT_EQ(own, (Events{"began"}));

    Button* again = addButton(scene);
    again->onTap([](RefCounted*, engine::TapPhase type) {
        if (type == engine::TapPhase::Ended) SceneManager::instance()->replaceScene(Scene::create());
    });
    tap(kAt);
    frames(2);
    // The old scene may be gone by now, so its pointer is only compared, never followed.
    EXPECT_NE(SceneManager::instance()->runningScene(), scene);
}

TEST_F(ButtonTest, AButtonAddedAgainAfterCleanupStillReacts) {
    Button* b = addButton(scene);
    // Removal gives up the parent's reference; this one keeps the button alive until it is added
    // again.
    RefPtr<Button> keep(b);
    record(b);
    b->removeFromParent();  // cleanup drops its listener
    scene->addChild(b);
    tap(kAt);
    EXPECT_EQ(events, (Events{"1:began", "1:moved", "1:ended"}));
}

// The second finger's press first cancels the first one and then begins its own. Lifting finger 1
// afterwards is silent, and only finger 2 can end the press.
TEST_F(ButtonTest, TheLatestFingerDrivesTheButton) {
    Button* b = addButton(scene);
    record(b);
    down(kAt, 1);
    down({210, 300}, 2);  // the first finger's press is dropped
    up(kAt, 1);
    up({210, 300}, 2);
    EXPECT_EQ(events, (Events{"1:began", "1:cancelled", "1:began", "1:ended"}));
}

TEST_F(ButtonTest, TheSenderIsTheButtonWithItsTag) {
    Button* b = addButton(scene, 11);
    RefCounted* seen = nullptr;
    b->onTap([&](RefCounted* sender, engine::TapPhase) { seen = sender; });
    tap(kAt);
    EXPECT_EQ(seen, b);
    EXPECT_EQ(b->getTag(), 11);
}

}  // namespace
}  // namespace widgettest
