/*
 * Checks scene nodes against results worked out by hand: transforms and bounding boxes, view
 * conversion, child order, the rule for being drawn, and lifetime. Node space has y upwards, and
 * turns are in degrees. Most tests build a small tree and read it back at once; the last two also
 * run frames, since frames are what fire scheduled calls and empty the release pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

class NodeTest : public enginetest::EngineTest {};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

struct BoxCase {
    const char* name;
    Vec2 anchor;
    float rotation;
    float scaleX, scaleY;
    bool flipped;
    Rect expected;
};

// The anchor of a 100 x 50 sprite sits at (200, 300). Centred, the box starts at 200 - 50 = 150
// and 300 - 25 = 275. Scale applies before rotation: with scaleX 2 and a quarter turn, the width
// becomes 200 and then stands upright, giving 50 x 200 and not 100 x 100.
TEST_F(NodeTest, BoundingBoxIsTheTransformedContentRectAsAnAxisAlignedBox) {
    // A w x h box turned by 45 degrees spans (w + h) / sqrt(2) on both axes, here about 106.
    const float diag = 150.f / std::sqrt(2.f);
    const BoxCase cases[] = {
        {"plain", {0.5f, 0.5f}, 0.f, 1.f, 1.f, false, {150, 275, 100, 50}},
        {"quarter turn", {0.5f, 0.5f}, 90.f, 1.f, 1.f, false, {175, 250, 50, 100}},
        {"eighth turn", {0.5f, 0.5f}, 45.f, 1.f, 1.f, false, {200 - diag / 2, 300 - diag / 2, diag, diag}},
        {"non-uniform scale", {0.5f, 0.5f}, 0.f, 2.f, 0.5f, false, {100, 287.5f, 200, 25}},
        {"mirrored by scale", {0.5f, 0.5f}, 0.f, -1.f, 1.f, false, {150, 275, 100, 50}},
        {"flipped picture", {0.5f, 0.5f}, 0.f, 1.f, 1.f, true, {150, 275, 100, 50}},
        {"top-left anchor", {0.f, 1.f}, 0.f, 1.f, 1.f, false, {200, 250, 100, 50}},
        {"turned and scaled", {0.5f, 0.5f}, 90.f, 2.f, 1.f, false, {175, 200, 50, 200}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create();
        s->setSize({100, 50});
        s->setAnchor(c.anchor);
        s->setPosition(200, 300);
        s->setRotation(c.rotation);
        s->setScale(c.scaleX, c.scaleY);
        s->setFlippedX(c.flipped);
        const Rect r = s->bounds();
        expectRect(r, c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST_F(NodeTest, PositiveRotationTurnsClockwise) {
    Node* n = Node::create();
    n->setSize({100, 0});
    n->setRotation(90.f);
    // The expected point also relies on a plain node's default anchor being at its origin: with an
    // anchor at half the width, y would come out as -50.
    const Vec2 p = n->toParentTransform().apply({100, 0});
    EXPECT_NEAR(p.x, 0.f, 1e-4f);
    EXPECT_NEAR(p.y, -100.f, 1e-4f);
}

TEST_F(NodeTest, ChildOfANonUniformlyScaledLayerConvertsBothWays) {
    Layer* layer = Layer::create();
    layer->setScale(0.5f, 1.f);  // about its centre, as the scenes fit a wider screen
    scene->addChild(layer);
    Sprite* child = Sprite::create();
    child->setSize({100, 100});
    child->setPosition(320, 568);
    layer->addChild(child);

    // The layer maps x to 320 + (x - 320) * 0.5, so the child's edges 270 and 370 become 295 and
    // 345. Going back divides by 0.5, which takes 300 to 280 below.
    const Rect world = child->toWorldTransform().applyToRect({0, 0, 100, 100});
    expectRect(world, 295, 518, 50, 100);
    // The child's bounding box stays in its parent's space.
    expectRect(child->bounds(), 270, 518, 100, 100);

    const Vec2 inLayer = layer->toLocal({300, 600});
    EXPECT_NEAR(inLayer.x, 280.f, 1e-3f);
    EXPECT_NEAR(inLayer.y, 600.f, 1e-3f);
    const Vec2 back = layer->toWorld(inLayer);
    EXPECT_NEAR(back.x, 300.f, 1e-3f);
    EXPECT_NEAR(back.y, 600.f, 1e-3f);
}

TEST_F(NodeTest, ViewPointsGoThroughTheStretchPolicy) {
    start(1080.f, 2340.f);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    const Vec2 centre = layer->viewToLocal({540.f, 1170.f});
    EXPECT_NEAR(centre.x, 320.f, 1e-3f);
    EXPECT_NEAR(centre.y, 568.f, 1e-3f);
    // View y runs downwards, so the view's bottom left is the layer's origin. Each axis is
    // stretched on its own; one common scale of 1080 / 640 would leave bars and put this corner
    // near y -125.
    const Vec2 corner = layer->viewToLocal({0.f, 2340.f});
    EXPECT_NEAR(corner.x, 0.f, 1e-3f);
    EXPECT_NEAR(corner.y, 0.f, 1e-3f);
}

std::vector<int> tagsInOrder(const Node* parent) {
    std::vector<int> tags;
    for (const Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenArrival) {
    Node* parent = Node::create();
    // Tags are the arrival index, so depth -1 holds 3, depth 0 holds 0, 2, 5 and depth 1 holds 1,
    // 4.
    const int zs[] = {0, 1, 0, -1, 1, 0};
    for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), zs[i], i);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 0, 2, 5, 1, 4}));
    // Changing the z-order makes the node arrive anew among its equals.
    parent->getChildByTag(0)->setDepth(1);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 2, 5, 1, 4, 0}));
    // Going back does not restore the old place: tag 0 led 2 and 5 at first and now follows them.
    parent->getChildByTag(0)->setDepth(0);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 2, 5, 0, 1, 4}));
}

TEST_F(NodeTest, DefaultsAndMarkerOpacitiesSurvive) {
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->getTag(), -1);
    EXPECT_EQ(s->anchor(), Vec2(0.5f, 0.5f));
    Layer* l = Layer::create();
    EXPECT_EQ(l->size(), Size(640.f, 1136.f));
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int o = 251; o <= 255; ++o) {
        s->setOpacity(static_cast<uint8_t>(o));
        EXPECT_EQ(s->getOpacity(), o);
    }
}

// A sprite two levels down: what any link of the chain does to whether it is drawn.
TEST_F(NodeTest, DrawnMeansVisibleOpaqueEnoughAndNotScaledToNothingAlongTheChain) {
    struct Case {
        const char* name;
        std::function<void(Node& top, Node& middle, Node& leaf)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"plain", [](Node&, Node&, Node&) {}, true},
        {"leaf hidden", [](Node&, Node&, Node& l) { l.setVisible(false); }, false},
        {"top hidden", [](Node& t, Node&, Node&) { t.setVisible(false); }, false},
        {"leaf transparent", [](Node&, Node&, Node& l) { l.setOpacity(0); }, false},
        {"leaf nearly transparent", [](Node&, Node&, Node& l) { l.setOpacity(1); }, true},
        {"middle transparent, fading its children",
         [](Node&, Node& m, Node&) {
             // An opacity of 0 reaches the children only with the flag below set; the next case
             // leaves it off and the leaf stays drawn.
             m.setOpacity(0);
             m.setFadesChildren(true);
         },
         false},
        {"middle transparent on its own", [](Node&, Node& m, Node&) { m.setOpacity(0); }, true},
        {"middle scaled to nothing", [](Node&, Node& m, Node&) { m.setScale(0); }, false},
        {"top flattened in y", [](Node& t, Node&, Node&) { t.setScaleY(0); }, false},
        {"leaf flattened in x", [](Node&, Node&, Node& l) { l.setScaleX(0); }, false},
        {"middle mirrored and small", [](Node&, Node& m, Node&) { m.setScale(-0.01f, 0.01f); }, true},
    };
    for (const Case& c : cases) {
        Node* top = Node::create();
        Node* middle = Node::create();
        Sprite* leaf = Sprite::create();
        top->addChild(middle);
        middle->addChild(leaf);
        c.change(*top, *middle, *leaf);
        EXPECT_EQ(leaf->isDrawn(), c.drawn) << c.name;
    }
}

TEST_F(NodeTest, ParentRetainsChildrenAndRemovalStopsTheirWork) {
    Node* child = Node::create();
    // This extra reference keeps the child readable after removal. Creation, retain and the parent
    // make three; the pool's goes with the first frame and the parent's on removal, which leaves
    // the 1 expected below.
    child->retain();
    scene->addChild(child);
    EXPECT_TRUE(child->isRunning());
    int fired = 0;
    child->schedule([&](float) { ++fired; }, "tick");
    frames(2);
    EXPECT_EQ(fired, 2);
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->isScheduled("tick"));
    frames(2);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(child->referenceCount(), 1u);
    child->release();
}

TEST_F(NodeTest, AutoreleasedNodesLiveUntilTheEndOfTheFrame) {
    Node* kept = Node::create();
    scene->addChild(kept);
    // Only the pool holds this node, so the pointer must not be used after the frame; the later
    // checks look at the pool and the kept node instead.
    Node* loose = Node::create();
    EXPECT_TRUE(ReleasePool::instance().contains(loose));
    frames(1);
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
    EXPECT_EQ(kept->referenceCount(), 1u);  // only the parent holds it now
}

}  // namespace
