/*
 * Builds the layer nodes and hands their colours to the renderer. The factory methods pair `new`
 * with an init step: a successful layer is autoreleased and returned, a failed one is deleted and
 * null comes back. Initialisation runs from the base outwards, so each level overwrites what the
 * one below it set. Both draw methods end in the renderer's gradient call, a plain colour being a
 * gradient with equal ends.
 */
#include "engine/Layer.h"

#include "engine/SceneManager.h"
#include "engine/render/Renderer.h"

namespace engine {

Layer* Layer::create() {
    return make<Layer>();
}

bool Layer::init() {
    // Placed by its corner, scaled about its centre: a scene's layer scaled by the fitting factors stays
    // centred.
    setPlacedByCorner(true);
    setAnchor(Vec2::Centre);
    setSize(SceneManager::instance()->getWindowSize());
    return true;
}

ColorLayer* ColorLayer::create() {
    return make<ColorLayer>();
}

// Takes the window size at the moment of the call; the layer does not follow later changes.
ColorLayer* ColorLayer::create(const Rgba& color) {
    const Size win = SceneManager::instance()->getWindowSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Rgba& color, float width, float height) {
    auto* layer = new (std::nothrow) ColorLayer();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ColorLayer::init() {
    const Size win = SceneManager::instance()->getWindowSize();
    // Alpha 0 becomes the layer's opacity, so a layer made without a colour stays invisible until
    // its opacity is raised.
    return initWithColor(Rgba{0, 0, 0, 0}, win.width, win.height);
}

bool ColorLayer::initWithColor(const Rgba& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch to ColorLayer::init, which calls
    // back here without end.
    if (!Layer::init()) return false;
    color_ = {color.r, color.g, color.b};
    // Alpha is kept apart from the colour, as the node's opacity, so fading the layer leaves its
    // colour untouched.
    opacity_ = color.a;
    // Must follow Layer::init, which has just set the window size.
    setSize({width, height});
    return true;
}

void ColorLayer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    // Alpha is 255 because shownOpacity() already carries the layer's alpha; using it here too
    // would fade the layer twice.
    const Rgba c{color_.r, color_.g, color_.b, 255};
    renderer->drawGradient(size_, nodeToWorld, c, c, Vec2(0.f, -1.f), shownOpacity(), blend_);
}

GradientLayer* GradientLayer::create(const Rgba& start, const Rgba& end) {
    return create(start, end, Vec2(0.f, -1.f));
}

GradientLayer* GradientLayer::create(const Rgba& start, const Rgba& end, const Vec2& vector) {
    auto* layer = new (std::nothrow) GradientLayer();
    if (layer && layer->initWithColors(start, end, vector)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GradientLayer::initWithColors(const Rgba& start, const Rgba& end, const Vec2& vector) {
    const Size win = SceneManager::instance()->getWindowSize();
    // Opacity starts at 255 since each end keeps its own alpha in start_ and end_; passing start.a
    // would dim both ends by it.
    if (!initWithColor(Rgba{start.r, start.g, start.b, 255}, win.width, win.height)) return false;
    start_ = start;
    end_ = end;
    vector_ = vector;
    return true;
}

void GradientLayer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    renderer->drawGradient(size_, nodeToWorld, start_, end_, vector_, shownOpacity(), blend_);
}

}  // namespace engine
