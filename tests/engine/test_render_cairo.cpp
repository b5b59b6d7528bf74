// The cairo backend: blend operators, opacity, flips and turns, z order, clips, quads, gradients, and the
// golden test scene at two frame sizes.
#include <cmath>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/render/cairo/GradientCache.h"
#include "tests/engine/test_render_support.h"

namespace rendertest {
namespace {

using engine::Blend;
using engine::CairoRenderer;
using engine::Texture;
using engine::TextureDraw;

// All four colours are opaque, so premultiplying leaves their channels as they are and the frames
// can be compared exactly. In an unturned standardQuadrants picture they stand at top left, top
// right, bottom left and bottom right in this order, and as no two are alike a swapped quadrant
// cannot pass.
constexpr Rgba kRed{230, 40, 40, 255}, kGreen{40, 200, 60, 255}, kBlue{40, 80, 230, 255},
    kYellow{240, 220, 40, 255};

// Draws a 4x4 picture of `src` over a 4x4 target of `dst` and returns the target's top-left word.
uint32_t blendOnce(CairoRenderer& r, const Rgba& dst, const Rgba& src, const Blend& blend,
                   uint8_t opacity = 255) {
    engine::RefPtr<Texture> target = solidTexture(4, 4, dst);
    engine::RefPtr<Texture> picture = solidTexture(4, 4, src);
    // The target is filled with dst before drawing begins, because that fill is what the blend has
    // to work on.
    r.beginTarget(target.get(), false, {});
    TextureDraw d;
    d.texture = picture.get();
    d.source = {0, 0, 4, 4};
    d.size = {4, 4};
    // The root transform is asked for once the target is begun, as in the other tests here that
    // draw straight through a renderer.
    d.transform = r.getTargetRootTransform();
    d.blend = blend;
    d.opacity = opacity;
    r.drawTexture(d);
    r.endTarget();
    // Both pictures are one flat colour and cover the same 4x4 area, so one pixel stands for the
    // whole result. It is read only after endTarget.
    return target->pixelAt(1, 1);
}

struct BlendCase {
    const char* name;
    Blend blend;
    Rgba dst, src;      // straight
    // Worked for the first case: blue at alpha 128 premultiplies to 80000080, red keeps 255 * 127
    // / 255 = 7f, and alpha is 80 + 7f = ff, giving ff7f0080. In the additive case red is 200 +
    // 100, which clamps to ff, while green stays c8.
    uint32_t expected;  // premultiplied ARGB
};

// Premultiplied results: OVER = src + dst (1 - srcA); DEST_OUT = dst (1 - srcA); ADD = src + dst, clamped.
constexpr BlendCase kBlendCases[] = {
    {"premultiplied", Blend::Premultiplied, {255, 0, 0, 255}, {0, 0, 255, 128}, 0xff7f0080},
    {"non-premultiplied", Blend::Straight, {255, 0, 0, 255}, {0, 0, 255, 128}, 0xff7f0080},
    {"erase half", Blend::Erase, {255, 0, 0, 255}, {0, 255, 0, 128}, 0x7f7f0000},
    {"erase full", Blend::Erase, {100, 200, 50, 255}, {0, 255, 0, 255}, 0x00000000},
    {"erase transparent", Blend::Erase, {0, 0, 0, 0}, {0, 255, 0, 128}, 0x00000000},
    {"erase half-transparent", Blend::Erase, {255, 255, 255, 128}, {255, 255, 255, 128}, 0x40404040},
    {"additive", Blend::Additive, {200, 0, 0, 255}, {100, 200, 0, 255}, 0xffffc800},
    {"one-one", {engine::gl::ONE, engine::gl::ONE}, {0, 0, 100, 255}, {0, 100, 0, 255}, 0xff006464},
    {"unknown pair draws as normal",
     {engine::gl::DST_COLOR, engine::gl::ZERO},
     {255, 0, 0, 255},
     {0, 0, 255, 128},
     0xff7f0080},
};

TEST_F(RenderTest, BlendPairsMapToTheirOperators) {
    CairoRenderer r;
    // One renderer draws every case in turn, so an operator left over from the case before would
    // show up as a wrong result.
    for (const BlendCase& c : kBlendCases) {
        const uint32_t got = blendOnce(r, c.dst, c.src, c.blend);
        // One step of difference per channel is allowed for rounding: the half-transparent erase
        // gives 128 * 127 / 255 = 63.75, which may end as 3f or 40.
        EXPECT_LE(pixelDiff(got, c.expected), 1)
            << c.name << ": got " << std::hex << got << " expected " << c.expected;
    }
}

TEST_F(RenderTest, UnknownBlendPairIsLoggedOncePerPair) {
    // The capture is set up before the renderer exists, so nothing the renderer logs can be
    // missed.
    LogCapture log;
    CairoRenderer r;
    for (int i = 0; i < 3; ++i)
        blendOnce(r, {0, 0, 0, 255}, {255, 255, 255, 255}, {engine::gl::DST_COLOR, 0});
    // A second unmapped pair adds a line of its own, while the additive pair after it is mapped
    // and adds none. Three draws of the first pair and one of this make 2 lines.
    blendOnce(r, {0, 0, 0, 255}, {255, 255, 255, 255}, {engine::gl::SRC_COLOR, 0});
    blendOnce(r, {0, 0, 0, 255}, {255, 255, 255, 255}, Blend::Additive);
    EXPECT_EQ(log.count("blend function"), 2u);
}

TEST_F(RenderTest, OpacityScalesTheSourceAlsoForErase) {
    CairoRenderer r;
    // White at opacity 128 becomes 80808080; over opaque black the colour stays 80 and alpha is 80
    // + 7f = ff. For the erase below, the stamp's alpha drops to 128, so 127 of the target's 255
    // remain in both alpha and red.
    EXPECT_LE(
        pixelDiff(blendOnce(r, {0, 0, 0, 255}, {255, 255, 255, 255}, Blend::Premultiplied, 128), 0xff808080),
        1);
    // An opaque stamp at half opacity removes half.
    EXPECT_LE(pixelDiff(blendOnce(r, {255, 0, 0, 255}, {0, 0, 0, 255}, Blend::Erase, 128), 0x7f7f0000), 1);
}

// Upright erase stamps skip cairo; under a clip they go through it. Both must give the same bytes.
TEST_F(RenderTest, DirectEraseMatchesCairoErase) {
    // Alpha runs 0, 7, 14 and on, wrapping after 252 to 3. Since 7 and 256 share no factor, the
    // 144 texels all have different alphas, so a stamp that is shifted, mirrored or sampled
    // differently changes the result.
    engine::RefPtr<Texture> dot = engine::Texture::create(12, 12);
    for (int i = 0; i < 144; ++i)
        dot->data()[i] = premultiply({0, 255, 0, static_cast<uint8_t>(i * 7 % 256)});
    engine::RefPtr<Texture> direct = solidTexture(64, 48, {200, 100, 50, 230});
    engine::RefPtr<Texture> viaCairo = solidTexture(64, 48, {200, 100, 50, 230});
    struct Stamp {
        float x, y, scaleX, scaleY;
        uint8_t opacity;
    };
    // The stamps cover a whole-pixel position, fractional positions, enlargement, a mirrored x
    // scale, reduced opacity and overhang. The fifth starts at x = -4, and the last reaches 70.2
    // by 71.9, beyond both far edges of the 64x48 target.
    const Stamp stamps[] = {{5, 40, 1, 1, 255},
                            {10.3f, 30.6f, 1, 1, 255},
                            {20.5f, 20.5f, 1.5f, 1.5f, 255},
                            {33.7f, 12.2f, -1.5f, 1.5f, 128},
                            {-4, 4, 1.5f, 0.75f, 200},
                            {58.2f, 47.9f, 1, 2, 255}};
    CairoRenderer r;
    for (Texture* target : {direct.get(), viaCairo.get()}) {
        r.beginTarget(target, false, {});
        // The clip is as large as the target and cuts nothing away; it is there only to send the
        // stamps through cairo. The direct target is drawn first, before any clip is pushed.
        if (target == viaCairo.get()) r.pushClip({0, 0, 64, 48}, r.getTargetRootTransform());
        for (const Stamp& s : stamps) {
            TextureDraw d;
            d.texture = dot.get();
            d.source = {0, 0, 12, 12};
            d.size = {12, 12};
            d.transform =
                r.getTargetRootTransform() * engine::AffineTransform{s.scaleX, 0, 0, s.scaleY, s.x, s.y};
            d.blend = Blend::Erase;
            d.opacity = s.opacity;
            r.drawTexture(d);
        }
        r.endTarget();
    }
    // The tolerance is 0, as a stroke must not change its look when a clip makes it take the other
    // path.
    const Comparison c = compare(engine::copyPixels(direct.get()), engine::copyPixels(viaCairo.get()), 0);
    EXPECT_EQ(c.beyond, 0u) << "max diff " << c.maxDiff;
    // Two untouched targets would be equal too, so this checks that a pixel under the stamps has
    // really changed.
    EXPECT_NE(direct->pixelAt(12, 12), solidTexture(1, 1, {200, 100, 50, 230})->pixelAt(0, 0))
        << "stamps landed";
}

struct Orientation {
    bool flipX, flipY;
    float rotation;
    Rgba tl, tr, bl, br;  // what each quadrant of the destination shows
};

// The expected quadrants are those seen after the change. Turned 90 degrees clockwise, the
// bottom-left blue moves to the top left and the top-left red to the top right; yellow and green
// follow round to the bottom.
constexpr Orientation kOrientations[] = {
    {false, false, 0.f, kRed, kGreen, kBlue, kYellow},   {true, false, 0.f, kGreen, kRed, kYellow, kBlue},
    {false, true, 0.f, kBlue, kYellow, kRed, kGreen},    {true, true, 0.f, kYellow, kBlue, kGreen, kRed},
    {false, false, 90.f, kBlue, kRed, kYellow, kGreen},  // clockwise
    {false, false, -90.f, kGreen, kYellow, kRed, kBlue},
};

TEST_F(RenderTest, FlipsAndTurnsShowTheRightQuadrants) {
    for (const Orientation& o : kOrientations) {
        // Each orientation is drawn in the same place, so the sprite before it has to go first.
        scene->removeAllChildren();
        auto* sprite = engine::Sprite::createWithTexture(standardQuadrants(40, 40));
        sprite->setPosition(100.f, 100.f);  // frame pixels x 80..120, y 1016..1056
        sprite->setFlippedX(o.flipX);
        sprite->setFlippedY(o.flipY);
        sprite->setRotation(o.rotation);
        scene->addChild(sprite);
        const PixelBuffer f = drawFrame();
        const std::string what = "flip " + std::to_string(o.flipX) + std::to_string(o.flipY) + " rotation " +
                                 std::to_string(o.rotation);
        // The four points lie in the middle of their 20-pixel quadrants, 10 pixels from any edge,
        // where filtering cannot mix in a neighbour. That is why exact equality can be asked for.
        // The last two points lie 2 pixels outside the picture, to its left and right.
        EXPECT_EQ(f.pixelAt(90, 1026), premultiply(o.tl)) << what;
        EXPECT_EQ(f.pixelAt(110, 1026), premultiply(o.tr)) << what;
        EXPECT_EQ(f.pixelAt(90, 1046), premultiply(o.bl)) << what;
        EXPECT_EQ(f.pixelAt(110, 1046), premultiply(o.br)) << what;
        EXPECT_EQ(f.pixelAt(78, 1036), 0xff000000u) << what << ": nothing outside the picture";
        EXPECT_EQ(f.pixelAt(122, 1036), 0xff000000u) << what;
    }
}

TEST_F(RenderTest, ZOrderVisibilityAndTextureRect) {
    auto* low = engine::Sprite::createWithTexture(solidTexture(40, 40, kRed));
    auto* high = engine::Sprite::createWithTexture(solidTexture(40, 40, kGreen));
    low->setPosition(100.f, 100.f);
    high->setPosition(110.f, 100.f);
    scene->addChild(high, 2);
    scene->addChild(low, 1);  // added later, drawn below
    auto* parent = engine::Sprite::createWithTexture(solidTexture(40, 40, kBlue));
    parent->setPosition(300.f, 100.f);
    auto* behind = engine::Sprite::createWithTexture(solidTexture(40, 40, kYellow));
    // The position counts from the parent's lower-left corner. The parent spans x 280..320, so the
    // child's centre is at 310 and it spans 290..330: at 310 both lie on top of each other, at 325
    // there is only the child.
    behind->setPosition(30.f, 20.f);  // overlaps the parent's right half
    parent->addChild(behind, -1);
    scene->addChild(parent);
    auto* hiddenParent = engine::Node::create();
    hiddenParent->setVisible(false);
    // The child's own visibility is left on, so only the parent's setting can keep it off the
    // frame.
    auto* hiddenChild = engine::Sprite::createWithTexture(solidTexture(40, 40, kRed));
    hiddenChild->setPosition(500.f, 100.f);
    hiddenParent->addChild(hiddenChild);
    scene->addChild(hiddenParent);
    // Only the picture's right half (green and yellow) is shown.
    auto* part = engine::Sprite::createWithTexture(standardQuadrants(40, 40));
    // The sprite shrinks to the rect's 20 units and stays centred on x = 400, spanning 390..410. A
    // sprite still 40 wide would reach 420 and cover the point tested at 412.
    part->setTextureRect({20, 0, 20, 40});
    part->setPosition(400.f, 300.f);
    scene->addChild(part);

    const PixelBuffer f = drawFrame();
    // The two sprites span x 80..120 and 90..130, so 105 is under both and 85 under the low one
    // only. Design y = 100 is row 1136 - 100 = 1036.
    EXPECT_EQ(f.pixelAt(105, 1036), premultiply(kGreen)) << "higher z on top";
    EXPECT_EQ(f.pixelAt(85, 1036), premultiply(kRed));
    EXPECT_EQ(f.pixelAt(310, 1036), premultiply(kBlue)) << "negative z child behind its parent";
    EXPECT_EQ(f.pixelAt(325, 1036), premultiply(kYellow)) << "the child shows beside it";
    EXPECT_EQ(f.pixelAt(500, 1036), 0xff000000u) << "hidden parent hides its child";
    EXPECT_EQ(f.pixelAt(395, 826), premultiply(kGreen));
    EXPECT_EQ(f.pixelAt(395, 846), premultiply(kYellow));
    EXPECT_EQ(f.pixelAt(412, 836), 0xff000000u) << "the rect's width is the shown width";
}

TEST_F(RenderTest, ZeroScaleDrawsNothingAndLeavesTheRendererWorking) {
    auto* flat = engine::Sprite::createWithTexture(solidTexture(40, 40, kRed));
    flat->setPosition(100.f, 100.f);
    // A zero scale on one axis gives a matrix without an inverse. Cairo puts a context given such
    // a matrix into a lasting error state in which later drawing does nothing, so the green sprite
    // added after this one shows whether the renderer still draws.
    flat->setScale(0.f, 1.f);
    scene->addChild(flat);
    auto* later = engine::Sprite::createWithTexture(solidTexture(40, 40, kGreen));
    later->setPosition(300.f, 100.f);
    scene->addChild(later);
    // The gradient comes last, so if it were drawn at full size it would cover the green pixel
    // checked below.
    auto* gradient = engine::GradientLayer::create(kRed, kBlue);
    gradient->setScale(0.f);
    scene->addChild(gradient);
    const PixelBuffer f = drawFrame();
    EXPECT_EQ(f.pixelAt(100, 1036), 0xff000000u);
    EXPECT_EQ(f.pixelAt(300, 1036), premultiply(kGreen));
}

TEST_F(RenderTest, ClipsNestAndPop) {
    CairoRenderer r(100, 100);
    engine::RefPtr<Texture> white = solidTexture(100, 100, {255, 255, 255, 255});
    TextureDraw d;
    d.texture = white.get();
    d.source = {0, 0, 100, 100};
    d.size = {100, 100};
    r.beginFrame();
    d.transform = r.getTargetRootTransform();
    r.pushClip({10, 10, 50, 50}, d.transform);
    // In design units the clips span 10..60 and 40..90 on both axes. Rows count from the top, so
    // pixel (30, 70) is about design (30, 30), inside the first only, and pixel (70, 30) is about
    // (70, 70), inside the second only.
    r.pushClip({40, 40, 50, 50}, d.transform);  // meets the first in 40..60
    r.drawTexture(d);
    r.popClip();
    r.popClip();
    r.popClip();  // one too many: ignored
    // A clip turned by 45 degrees about (80, 20) keeps a diamond.
    const engine::AffineTransform turned =
        d.transform * engine::AffineTransform{0.7071f, -0.7071f, 0.7071f, 0.7071f, 80.f, 20.f};
    // This draw would paint the whole frame white if the surplus pop had upset the clip stack, and
    // the black pixels checked below would fail.
    r.pushClip({-5, -5, 10, 10}, turned);
    r.drawTexture(d);
    r.popClip();
    r.endFrame();
    const Texture* f = r.getFramebuffer();
    EXPECT_EQ(f->pixelAt(50, 50), 0xffffffffu);  // design (50, 50)
    EXPECT_EQ(f->pixelAt(30, 70), 0xff000000u) << "outside the inner clip";
    EXPECT_EQ(f->pixelAt(70, 30), 0xff000000u) << "outside the outer clip";
    EXPECT_EQ(f->pixelAt(80, 80), 0xffffffffu) << "centre of the turned clip";
    // The turned 10-unit square reaches 7.07 from its centre along each axis. This pixel is 5.5
    // across and 4.5 up from it: inside the bounding box, but as 5.5 + 4.5 = 10 exceeds 7.07,
    // outside the diamond.
    EXPECT_EQ(f->pixelAt(85, 75), 0xff000000u) << "corner of its bounding box";
}

TEST_F(RenderTest, QuadsAreTintedByTheirColourAndShapedByTheTextureAlpha) {
    CairoRenderer r(64, 64);
    // White disc-ish picture: opaque centre, transparent corners.
    engine::RefPtr<Texture> dot = solidTexture(8, 8, {255, 255, 255, 255});
    // Only the top-left texel is cleared. On a quad 16 units wide each texel covers 2x2 pixels, so
    // the first quad, spanning 8..24, stays black at pixel (8, 8).
    dot->data()[0] = 0;
    std::vector<engine::Quad> quads = {{{16, 48}, 16.f, 0.f, {255, 0, 0, 255}},
                                       {{48, 48}, 16.f, 0.f, {0, 0, 255, 128}}};
    r.beginFrame();
    r.drawQuads(dot.get(), quads, r.getTargetRootTransform(), 255, Blend::Straight);
    // Additive quads add up.
    std::vector<engine::Quad> added = {{{16, 16}, 16.f, 45.f, {0, 120, 0, 255}},
                                       {{16, 16}, 16.f, 45.f, {0, 120, 0, 255}}};
    // Two quads in the same place each add 120 of green, making 240, or f0. Their 45 degree turn
    // does not move the centre, where the pixel is read.
    r.drawQuads(dot.get(), added, r.getTargetRootTransform(), 255, Blend::Additive);
    r.endFrame();
    const Texture* f = r.getFramebuffer();
    EXPECT_EQ(f->pixelAt(16, 16), 0xffff0000u);
    EXPECT_EQ(f->pixelAt(8, 8), 0xff000000u) << "the texture's transparent texel masks the quad";
    EXPECT_LE(pixelDiff(f->pixelAt(48, 16), 0xff000080u), 1);
    EXPECT_LE(pixelDiff(f->pixelAt(16, 48), 0xff00f000u), 1);
}

// A gradient picture is a screen of memory: when a scene goes, those its last frame did not draw go with it.
TEST(GradientCacheTest, PicturesNotDrawnSinceTheFrameBeganAreLetGo) {
    engine::GradientCache cache;
    const engine::Size size{64.f, 64.f};
    // Only the end colour varies between calls, so it alone decides whether the cache can hand
    // back a picture it already has.
    const auto draw = [&](const engine::Rgba& end) {
        return engine::RefPtr<Texture>(
            cache.picture(size, engine::AffineTransform::IDENTITY, engine::Rgba::White, end, {0, 1}, 64, 64));
    };
    const engine::RefPtr<Texture> left = draw(engine::Rgba::Black);
    cache.mark();
    const engine::RefPtr<Texture> shown = draw({200, 0, 0, 255});
    // Asking again after the mark must return the same picture, and it also counts as drawing it.
    // After the second mark only the red one is asked for, which leaves this one unused.
    EXPECT_EQ(draw(engine::Rgba::Black).get(), left.get()) << "kept while drawn";
    cache.mark();
    EXPECT_EQ(draw({200, 0, 0, 255}).get(), shown.get());
    // The test holds both pictures itself, so they outlive the release and their counts can still
    // be read. The cache letting go then shows as exactly one holder fewer.
    const unsigned leftHolders = left->referenceCount(), shownHolders = shown->referenceCount();
    cache.releaseUnusedSinceMark();
    EXPECT_EQ(left->referenceCount(), leftHolders - 1) << "not drawn since the mark: let go";
    EXPECT_EQ(shown->referenceCount(), shownHolders) << "drawn since the mark: kept";
}

TEST_F(RenderTest, GradientRunsFromStartToEndAlongTheVector) {
    struct Case {
        engine::Vec2 vector;
        int startX, startY, endX, endY;  // frame pixels where the pure colours show
    };
    // The vector's y points up while rows count down: {0, -1} starts at the top row, and {1, 1}
    // runs from the lower left to the upper right. The points lie a pixel or two inside the edge,
    // where the ramp has moved by less than one step of 255, well within the tolerance of 3.
    const Case cases[] = {
        {{0, -1}, 320, 2, 320, 1133}, {{1, 1}, 1, 1134, 638, 1}, {{1, 0}, 1, 500, 638, 500}};
    for (const Case& c : cases) {
        scene->removeAllChildren();
        scene->addChild(engine::GradientLayer::create({255, 255, 255, 255}, {0, 0, 0, 255}, c.vector));
        const PixelBuffer f = drawFrame();
        EXPECT_LE(pixelDiff(f.pixelAt(c.startX, c.startY), 0xffffffff), 3) << c.vector.x << "," << c.vector.y;
        EXPECT_LE(pixelDiff(f.pixelAt(c.endX, c.endY), 0xff000000), 3) << c.vector.x << "," << c.vector.y;
    }
}

// Rotated, scaled, flipped, half-transparent and z-ordered sprites, children of a non-uniformly scaled
// parent, over a gradient, all in design units.
void buildTestScene(engine::Scene* scene) {
    // Added first, the gradient lies behind everything else, since no later child of the scene has
    // a z below 0. Any change in this function changes the picture behind both scene goldens.
    scene->addChild(engine::GradientLayer::create({30, 40, 70, 255}, {90, 30, 60, 255}, {0.3f, -1.f}));
    auto* backdrop = engine::ColorLayer::create({250, 250, 250, 255}, 200.f, 300.f);
    backdrop->setPosition(420.f, 60.f);
    backdrop->setOpacity(60);
    scene->addChild(backdrop);
    struct Placement {
        float x, y, scaleX, scaleY, rotation;
        bool flipX, flipY;
        uint8_t opacity;
        int z;
    };
    // The half-transparent sprite is listed before the one it overlaps, so only its higher z puts
    // it on top.
    constexpr Placement kSprites[] = {
        {120, 1000, 1.f, 1.f, 0.f, false, false, 255, 0},
        {320, 1000, 1.5f, 0.75f, 0.f, false, false, 255, 0},
        {520, 1000, 1.f, 1.f, 30.f, false, false, 255, 0},
        {120, 800, 1.f, 1.f, 0.f, true, false, 255, 0},
        {320, 800, 1.f, 1.f, 0.f, false, true, 255, 0},
        {520, 800, 0.8f, 1.2f, -45.f, true, false, 255, 0},
        {200, 560, 2.f, 2.f, 10.f, false, false, 128, 2},  // half-transparent, above the next
        {260, 600, 2.f, 2.f, 0.f, false, false, 255, 1},
    };
    for (const Placement& p : kSprites) {
        auto* s = engine::Sprite::createWithTexture(standardQuadrants(96, 64));
        s->setPosition(p.x, p.y);
        s->setScale(p.scaleX, p.scaleY);
        s->setRotation(p.rotation);
        s->setFlippedX(p.flipX);
        s->setFlippedY(p.flipY);
        s->setOpacity(p.opacity);
        scene->addChild(s, p.z);
    }
    // A parent stretched 2:0.5 turns its turned children into slanted shapes.
    auto* parent = engine::Sprite::createWithTexture(solidTexture(80, 80, {200, 200, 200, 255}));
    parent->setPosition(320.f, 300.f);
    parent->setScale(2.f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        auto* child = engine::Sprite::createWithTexture(standardQuadrants(32, 32));
        child->setPosition(10.f + 30.f * i, 60.f);
        child->setRotation(30.f * i);
        // The first child goes behind its parent. It spans x -6..26 in the parent's units, so only
        // the 6 units left of the parent show, stretched to 12 by the parent's scale.
        parent->addChild(child, i == 0 ? -1 : 1);
    }
    scene->addChild(parent);
}

TEST_F(RenderTest, GoldenSceneAtDesignSize) {
    buildTestScene(scene);
    expectGolden(drawFrame(), "scene_640x1136");
}

TEST_F(RenderTest, GoldenSceneAtFullHd) {
    startFrame(1080.f, 1920.f);
    buildTestScene(scene);
    const PixelBuffer f = drawFrame();
    // A frame of the wrong size stops the test here, before any comparison with the golden.
    ASSERT_EQ(f.width, 1080);
    ASSERT_EQ(f.height, 1920);
    // Stored at half size; a misplaced edge still moves whole pixels of the golden.
    expectGolden(downscale(f, 2), "scene_1080x1920_half");
}

TEST_F(RenderTest, GoldenGradientLayers) {
    auto* full = engine::GradientLayer::create({255, 255, 255, 255}, {0, 0, 0, 255}, {1.f, 1.f});
    scene->addChild(full);
    // Transparency comes from two sources here: the end colour's alpha falls to 0 along the ramp,
    // and the layer's opacity of 200 scales the whole of it. The layer is added second so that it
    // blends over the black and white gradient.
    auto* faded = engine::GradientLayer::create({255, 0, 0, 255}, {0, 0, 255, 0}, {0.f, -1.f});
    faded->setSize({320.f, 568.f});
    faded->setPosition(160.f, 284.f);
    faded->setOpacity(200);
    scene->addChild(faded);
    expectGolden(downscale(drawFrame(), 2), "gradient_320x568_half");
}

}  // namespace
}  // namespace rendertest
