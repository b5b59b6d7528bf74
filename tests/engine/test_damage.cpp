// Redrawing only what changed: every kind of change a scene makes between frames, drawn in part and checked
// against a full redraw of the same frame at zero tolerance, on a fitted (scaled) layer as on phones.
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

using engine::PixelBox;
using engine::Sprite;

// Builds a small layered scene and measures how much of each frame was redrawn. The members are
// public because the change functions below are plain lambdas that get the fixture by reference
// and alter its sprites from outside.
class DamageTest : public RenderTest {
public:
    void build(float frameW, float frameH) {
        startFrame(frameW, frameH);
        renderer()->setDamageCheck(true);
        layer = engine::Layer::create();
        scene->addChild(layer);
        // Width and height scale separately: on a 1080 by 2340 screen the factors are 1.6875 and
        // about 2.06, so sprite edges fall between whole pixels, while 640 by 1136 gives exactly
        // 1.
        layer->setScale(frameW / 640.f, frameH / 1136.f);
        background = Sprite::createWithTexture(standardQuadrants(640, 1136));
        background->setPosition(320.f, 568.f);
        layer->addChild(background);
        tool = Sprite::createWithTexture(solidTexture(60, 40, {250, 200, 40, 200}));
        tool->setPosition(200.f, 300.f);
        layer->addChild(tool, 2);
        badge = Sprite::createWithTexture(standardQuadrants(80, 80));
        badge->setPosition(450.f, 800.f);
        layer->addChild(badge, 1);
        cover = engine::RenderTexture::create(640, 1136);
        cover->setPosition(320.f, 568.f);
        // With z 3 the cover lies over the tool (2), the badge (1) and the background (0), so a
        // change below it has to be redrawn together with the cover.
        layer->addChild(cover, 3);
        // Two frames take the setup's own changes out of the way, so that the next frame's damage
        // comes from the change under test.
        drawFrame();
        drawFrame();
    }
    size_t pixelsDrawn() const {
        size_t n = 0;
        for (const PixelBox& b : renderer()->getFrameDamage())
            n += static_cast<size_t>(b.x1 - b.x0) * static_cast<size_t>(b.y1 - b.y0);
        return n;
    }

    engine::Layer* layer = nullptr;
    Sprite* background = nullptr;
    Sprite* tool = nullptr;
    Sprite* badge = nullptr;
    engine::RenderTexture* cover = nullptr;
};

struct Change {
    const char* what;
    std::function<void(DamageTest&)> apply;
};

TEST_F(DamageTest, EveryChangeDrawnInPartEqualsTheFullRedraw) {
    const Change changes[] = {
        {"a tool carried",
         [](DamageTest& t) { t.tool->setPosition(t.tool->getPosition() + engine::Vec2(7.3f, -4.1f)); }},
        {"a pulse", [](DamageTest& t) { t.badge->setScale(t.badge->getScale() * 0.97f); }},
        {"a turn", [](DamageTest& t) { t.badge->setRotation(t.badge->getRotation() + 11.f); }},
        {"a fade",
         [](DamageTest& t) { t.tool->setOpacity(static_cast<uint8_t>(t.tool->getOpacity() - 40)); }},
        {"hidden", [](DamageTest& t) { t.badge->setVisible(false); }},
        {"shown", [](DamageTest& t) { t.badge->setVisible(true); }},
        {"brought to the front", [](DamageTest& t) { t.badge->setDepth(5); }},
        {"flipped", [](DamageTest& t) { t.badge->setFlippedX(true); }},
        {"another picture",
         [](DamageTest& t) {
             t.tool->setTexture(solidTexture(30, 90, {20, 90, 250, 255}));
         }},
        {"added",
         [](DamageTest& t) {
             auto* s = Sprite::createWithTexture(solidTexture(50, 50, {10, 250, 10, 255}));
             s->setPosition(330.f, 620.f);
             s->setTag(4242);
             t.layer->addChild(s, 1);
         }},
        {"removed", [](DamageTest& t) { t.layer->removeChildByTag(4242); }},
        {"drawn into the cover",
         [](DamageTest& t) {
             auto* stamp = Sprite::createWithTexture(solidTexture(24, 24, {200, 30, 200, 255}));
             stamp->setPosition(333.f, 444.f);
             t.cover->begin();
             stamp->visit();
             t.cover->end();
         }},
        {"the cover cleared", [](DamageTest& t) { t.cover->clear(0.f, 0.f, 0.f, 0.f); }},
    };
    for (const engine::Size screen : {engine::Size(1080.f, 2340.f), engine::Size(640.f, 1136.f)}) {
        build(screen.width, screen.height);
        const size_t whole = static_cast<size_t>(screen.width * screen.height);
        for (const Change& change : changes) {
            change.apply(*this);
            drawFrame();
            const size_t drawn = pixelsDrawn();
            EXPECT_GT(drawn, 0u) << change.what;
            // The cover's clear touches it all; everything else is a small part of the screen.
            if (std::string(change.what) != "the cover cleared") {
                EXPECT_LT(drawn, whole / 4) << change.what;
            }
            drawFrame();
            EXPECT_EQ(pixelsDrawn(), 0u) << change.what << ": nothing changed since";
        }
        EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u) << screen.width << "x" << screen.height;
        EXPECT_GE(renderer()->getDamageCheckedFrames(), 2 * std::size(changes));
    }
}

// A redrawn part is cleared where no opaque picture hides it, and only there: a translucent tool carried from
// over the background to past its edge, where the frame's clear shows.
TEST_F(DamageTest, ARedrawnPartIsClearedWhereNothingOpaqueHidesIt) {
    for (const engine::Size screen : {engine::Size(1080.f, 2340.f), engine::Size(640.f, 1136.f)}) {
        build(screen.width, screen.height);
        background->setScale(0.5f);
        tool->setPosition(300.f, 560.f);
        drawFrame();
        for (int k = 0; k < 8; ++k) {
            tool->setPosition(tool->getPosition() + engine::Vec2(23.f, 3.f));
            drawFrame();
            EXPECT_GT(pixelsDrawn(), 0u) << k;
            EXPECT_LT(pixelsDrawn(), static_cast<size_t>(screen.width * screen.height) / 8) << k;
        }
        EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u) << screen.width << "x" << screen.height;
    }
}

// Particles drawn by a node of their own: a few quads of one picture.
class Sparks : public engine::Node {
public:
    void draw(engine::Renderer* renderer, const engine::AffineTransform& nodeToWorld) override {
        toFrame = nodeToWorld;
        renderer->drawQuads(picture.get(), quads, nodeToWorld, 255, engine::Blend::Premultiplied);
    }
    engine::RefPtr<engine::Texture> picture;
    std::vector<engine::Quad> quads;
    engine::AffineTransform toFrame;  // as last drawn: node units to the frame's pixels
};

// An emitter parked out of sight costs nothing; one whose quads reach in past the screen's edge is drawn,
// and what it leaves behind when it goes is redrawn.
TEST_F(DamageTest, ParticlesOutOfSightAreLeftOutAndThoseReachingInAreDrawn) {
    build(1080.f, 2340.f);
    auto* sparks = new Sparks;
    sparks->init();
    sparks->autorelease();
    sparks->picture = solidTexture(8, 8, {255, 255, 255, 255});
    for (int k = 0; k < 3; ++k) sparks->quads.push_back({{0.f, 100.f * k}, 40.f, 0.f, {250, 20, 20, 255}});
    // Where the middle quad's centre lands with the emitter at the layer's left edge.
    sparks->setPosition(0.f, 300.f);
    layer->addChild(sparks, 4);
    drawFrame();
    const engine::Vec2 origin = sparks->toFrame.apply(sparks->quads[1].center);
    const int row = static_cast<int>(origin.y);
    const float perUnit = sparks->toFrame.a;

    sparks->setPosition(-84000.f, 300.f);
    drawFrame();
    const engine::Rgba before = drawFrame().colorAt(5, row);
    EXPECT_EQ(pixelsDrawn(), 0u) << "parked out of sight";
    // The centres 20 pixels left of the screen, the quads reaching in past its edge.
    sparks->setPosition(-(origin.x + 20.f) / perUnit, 300.f);
    const PixelBuffer in = drawFrame();
    ASSERT_NEAR(sparks->toFrame.apply(sparks->quads[1].center).x, -20.f, 0.5f);
    EXPECT_EQ(in.colorAt(5, row).r, 250) << "the quads reaching in are drawn";
    EXPECT_GT(pixelsDrawn(), 0u);
    sparks->setPosition(-84000.f, 300.f);
    EXPECT_EQ(drawFrame().colorAt(5, row), before) << "what they covered is drawn again";
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
}

// A picture that paints nothing and goes on moving (a spent drop faded out, a popup scaled to nothing) is no
// damage, until it shows again.
TEST_F(DamageTest, APicturePaintingNothingMovingIsNoChange) {
    const Change ways[] = {
        {"faded out", [](DamageTest& t) { t.tool->setOpacity(0); }},
        {"scaled to nothing", [](DamageTest& t) { t.tool->setScale(0.f); }},
    };
    for (const Change& way : ways) {
        build(1080.f, 2340.f);
        way.apply(*this);
        drawFrame();
        for (int k = 0; k < 3; ++k) {
            tool->setPosition(tool->getPosition() + engine::Vec2(9.f, 5.f));
            drawFrame();
            EXPECT_EQ(pixelsDrawn(), 0u) << way.what << ", move " << k;
        }
        tool->setOpacity(120);
        tool->setScale(1.f);
        drawFrame();
        EXPECT_GT(pixelsDrawn(), 0u) << way.what << ": shown again";
        way.apply(*this);
        drawFrame();
        EXPECT_GT(pixelsDrawn(), 0u) << way.what << ": what it covered is drawn again";
        EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u) << way.what;
    }
}

// A fade over a still scene, and a big tool carried over it, are drawn over a kept picture of what lies under
// them; that picture is mended where the scene under them changes, and drawn again when the split moves.
TEST_F(DamageTest, WhatLiesUnderAFadeOrACarriedToolIsKeptAndMendedWhereItChanges) {
    build(1080.f, 2340.f);
    auto* big = Sprite::createWithTexture(solidTexture(300, 260, {240, 120, 60, 230}));
    big->setPosition(300.f, 500.f);
    layer->addChild(big, 4);
    auto* dim = engine::ColorLayer::create({0, 0, 0, 255});
    dim->setOpacity(0);
    scene->addChild(dim, 10);
    drawFrame();
    enum class Under { Fade, Tool };
    struct Step {
        const char* what;
        std::function<void(DamageTest&)> apply;
        Under split;  // under which the frame is split: the draw that changed the most
    };
    const auto carry = [big](float dx) { big->setPosition(big->getPosition() + engine::Vec2(dx, 5.f)); };
    const auto stroke = [](DamageTest& t) {
        auto* mark = Sprite::createWithTexture(solidTexture(160, 150, {40, 200, 90, 255}));
        mark->setPosition(300.f, 700.f);
        t.cover->begin();
        mark->visit();
        t.cover->end();
    };
    const Step steps[] = {
        {"the fade begins", [dim](DamageTest&) { dim->setOpacity(30); }, Under::Fade},
        {"the fade goes on", [dim](DamageTest&) { dim->setOpacity(60); }, Under::Fade},
        {"a pulse under it",
         [dim](DamageTest& t) {
             dim->setOpacity(90);
             t.badge->setRotation(t.badge->getRotation() + 9.f);
         },
         Under::Fade},
        {"drawn into the cover under it",
         [dim](DamageTest& t) {
             dim->setOpacity(120);
             auto* stamp = Sprite::createWithTexture(solidTexture(24, 24, {200, 30, 200, 255}));
             stamp->setPosition(333.f, 444.f);
             t.cover->begin();
             stamp->visit();
             t.cover->end();
         },
         Under::Fade},
        {"the tool carried under it",
         [dim, carry](DamageTest&) {
             dim->setOpacity(150);
             carry(12.f);
         },
         Under::Fade},
        {"the fade done", [dim](DamageTest&) { dim->setOpacity(0); }, Under::Fade},
        {"a still frame", [](DamageTest&) {}, Under::Fade},
        {"the tool carried", [carry](DamageTest&) { carry(9.f); }, Under::Tool},
        {"carried on", [carry](DamageTest&) { carry(9.f); }, Under::Tool},
        // A brush moved in one frame, its stroke landing in the next: the split stays under the brush.
        {"its stroke lands in the cover", stroke, Under::Tool},
        {"carried again", [carry](DamageTest&) { carry(9.f); }, Under::Tool},
        {"another stroke lands", stroke, Under::Tool},
        {"held still", [](DamageTest&) {}, Under::Tool},
        {"carried over a pulse",
         [carry](DamageTest& t) {
             carry(9.f);
             t.badge->setScale(t.badge->getScale() * 0.95f);
         },
         Under::Tool},
        // The fade changes the whole frame: the picture under it is drawn again in the same pass, and kept.
        {"a fade over the tool carried",
         [dim, carry](DamageTest&) {
             dim->setOpacity(50);
             carry(-20.f);
         },
         Under::Fade},
        {"the fade goes on over the tool held", [dim](DamageTest&) { dim->setOpacity(80); }, Under::Fade},
    };
    size_t splits[2] = {0, 0};
    for (const Step& step : steps) {
        step.apply(*this);
        drawFrame();
        const size_t split = renderer()->getFrameSplit();
        size_t& expected = splits[static_cast<int>(step.split)];
        if (expected == 0) expected = split;
        EXPECT_EQ(split, expected) << step.what;
    }
    EXPECT_GT(splits[static_cast<int>(Under::Tool)], 0u);
    EXPECT_LT(splits[static_cast<int>(Under::Tool)], splits[static_cast<int>(Under::Fade)]);
    // A pulse under the fade, frame after frame, alone on screen: mending the kept picture costs what the
    // split saves, so the split is given up, and taken again in a frame drawn whole (not for the tool
    // carried).
    for (int k = 0; k < 12; ++k) {
        badge->setRotation(badge->getRotation() + 7.f);
        drawFrame();
    }
    EXPECT_EQ(renderer()->getFrameSplit(), 0u) << "the pulse under the fade";
    for (int k = 0; k < 12; ++k) {
        carry(6.f);
        drawFrame();
        EXPECT_EQ(renderer()->getFrameSplit(), 0u) << "the tool carried after the split was given up";
    }
    dim->setOpacity(40);
    drawFrame();
    EXPECT_EQ(renderer()->getFrameSplit(), splits[static_cast<int>(Under::Fade)]) << "the next fade";
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
    EXPECT_GE(renderer()->getDamageCheckedFrames(), std::size(steps));
}

// The check itself can fail: pixels changed behind the renderer's back (no markChanged) are not redrawn,
// and the full redraw shows them.
// What moves under an opaque picture does not show: no damage while the lid stays, and when the lid goes,
// what lay under it is drawn as it now is.
TEST_F(DamageTest, AChangeHiddenUnderAnOpaquePictureIsNoDamage) {
    build(1080.f, 2340.f);
    auto* lid = Sprite::createWithTexture(solidTexture(300, 360, {90, 60, 200, 255}));
    lid->setPosition(450.f, 800.f);
    layer->addChild(lid, 2);
    drawFrame();
    drawFrame();
    for (int k = 0; k < 6; ++k) {
        badge->setPosition(badge->getPosition() + engine::Vec2(3.1f, -2.3f));
        badge->setScale(1.f - 0.05f * static_cast<float>(k));
        drawFrame();
        EXPECT_EQ(pixelsDrawn(), 0u) << "the badge moved under the lid, frame " << k;
    }
    lid->setPosition(150.f, 200.f);
    drawFrame();
    EXPECT_GT(pixelsDrawn(), 0u);
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
    EXPECT_GE(renderer()->getDamageCheckedFrames(), 1u);
}

// A picture shown enlarged 6 times: a texel that changes reaches the filtered pixels of its neighbours, six
// pixels each way, wherever it falls against the tiles.
TEST_F(DamageTest, AChangedTexelOfAnEnlargedPictureDamagesItsFilteredNeighbours) {
    build(640.f, 1136.f);
    engine::Texture* picture = solidTexture(24, 24, {240, 240, 240, 255});
    auto* board = Sprite::createWithTexture(picture);
    board->setPosition(320.f, 600.f);
    board->setScale(6.f);
    layer->addChild(board, 4);
    drawFrame();
    drawFrame();
    for (int k = 0; k < 20; ++k) {
        const int x = 2 + k, y = 3 + (k * 7) % 18;
        picture->data()[y * picture->pixelWidth() + x] = k % 2 ? 0xff102030u : 0xff20c040u;
        picture->markChanged({x, y, x + 1, y + 1});
        drawFrame();
        EXPECT_GT(pixelsDrawn(), 0u) << "texel " << x << ", " << y;
    }
    EXPECT_EQ(renderer()->getDamageCheckFailures(), 0u);
    EXPECT_GE(renderer()->getDamageCheckedFrames(), 20u);
}

TEST_F(DamageTest, PixelsChangedUnannouncedAreCaughtByTheCheck) {
    build(1080.f, 2340.f);
    engine::Texture* picture = badge->getTexture();
    for (int i = 0; i < picture->pixelWidth() * 10; ++i) picture->data()[i] = 0xff00ff00u;
    tool->setPosition(tool->getPosition() + engine::Vec2(3.f, 0.f));
    drawFrame();
    EXPECT_GT(renderer()->getDamageCheckFailures(), 0u);
    picture->markChanged();
    drawFrame();
    const size_t before = renderer()->getDamageCheckFailures();
    drawFrame();
    EXPECT_EQ(renderer()->getDamageCheckFailures(), before) << "announced, it is redrawn";
}

}  // namespace
}  // namespace rendertest
