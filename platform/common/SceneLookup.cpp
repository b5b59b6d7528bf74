/*
 * Finds what a script's words refer to in the live scene tree: which scene and layer count, and
 * which sprites show a named picture. A lookup starts at the scene on screen, gathers matching
 * sprites in draw order, then keeps those a player could point at and hands them back from front
 * to back. Points pass between the layer's space and the window's design space through the same
 * layer lookup, so both conversions agree. Nothing is cached: each call walks the tree as it
 * stands, and the pointers returned are borrowed from it.
 */
#include "platform/common/SceneLookup.h"

#include <cstdio>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace host {
namespace {

// In draw order, back to front, as the renderer visits them.
void collect(engine::Node* node, const std::string& picture, std::vector<engine::Sprite*>& out) {
    // A hidden node hides its whole subtree, so the walk stops here and its children are not
    // looked at.
    if (!node->isVisible()) return;
    const std::vector<engine::Node*>& children = node->getChildren();
    size_t i = 0;
    // Children of negative depth lie behind their parent. The loop stops at the first child that
    // is not negative, so it relies on children being sorted by depth: with depths -2, -1, 0, 3
    // the first two come before the node and the rest after it.
    for (; i < children.size() && children[i]->depth() < 0; ++i) collect(children[i], picture, out);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getFileName() == picture) {
        out.push_back(sprite);
    }
    for (; i < children.size(); ++i) collect(children[i], picture, out);
}

// Every clipping scroll view up the parent chain must contain the point, so nested views are all
// checked. A point exactly on an edge counts as inside.
bool insideClipping(const engine::Node& node, const engine::Vec2& world) {
    for (const engine::Node* p = node.getParent(); p; p = p->getParent()) {
        const auto* scroll = dynamic_cast<const engine::ScrollView*>(p);
        if (!scroll || !scroll->isClippingEnabled()) continue;
        const engine::Vec2 local = scroll->toLocal(world);
        const engine::Size& size = scroll->size();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    }
    return true;
}

std::string describe(const engine::Vec2& p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

}  // namespace

engine::Scene* sceneOnScreen() {
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::Scene* scene = manager ? manager->runningScene() : nullptr;
    // A transition that has no incoming scene to give falls through, and the transition itself is
    // returned.
    if (scene && scene->isTransition() && scene->getIncomingScene()) return scene->getIncomingScene();
    return scene;
}

engine::Layer* layerOnScreen() {
    engine::Scene* scene = sceneOnScreen();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer;
    }
    return nullptr;
}

engine::Vec2 layerToDesign(const engine::Vec2& layerPoint) {
    const engine::Layer* layer = layerOnScreen();
    return layer ? layer->toWorld(layerPoint) : layerPoint;
}

engine::Vec2 designToLayer(const engine::Vec2& designPoint) {
    const engine::Layer* layer = layerOnScreen();
    return layer ? layer->toLocal(designPoint) : designPoint;
}

engine::Vec2 spriteCentre(const engine::Sprite& sprite) {
    const engine::Size& size = sprite.size();
    return sprite.toWorld({size.width / 2, size.height / 2});
}

std::vector<engine::Sprite*> spritesShowing(const std::string& picture) {
    std::vector<engine::Sprite*> all;
    if (engine::Scene* scene = sceneOnScreen()) collect(scene, picture, all);
    const engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    const engine::Size window = manager ? manager->getWindowSize() : engine::Size(640, 1136);
    std::vector<engine::Sprite*> shown;
    // The walk collected back to front, so reading it in reverse puts the frontmost sprite at
    // index 0, which the ranks in findSprite count on.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        engine::Sprite* sprite = *it;
        const engine::Vec2 c = spriteCentre(*sprite);
        const bool onScreen = c.x >= 0 && c.y >= 0 && c.x <= window.width && c.y <= window.height;
        if (onScreen && sprite->isDrawn() && insideClipping(*sprite, c)) shown.push_back(sprite);
    }
    return shown;
}

engine::Sprite* findSprite(const std::string& picture, int rank, std::string& error) {
    const std::vector<engine::Sprite*> shown = spritesShowing(picture);
    if (shown.empty()) {
        error = "no sprite on screen shows \"" + picture + "\"";
        return nullptr;
    }
    // Rank 0 refuses to choose between several sprites, so a script cannot silently touch the
    // wrong one.
    if (rank == 0 && shown.size() > 1) {
        error = std::to_string(shown.size()) + " sprites on screen show \"" + picture + "\" (at";
        // Positions are given in layer space, the space a script's own points use, so they can be
        // compared with its lines.
        for (const engine::Sprite* s : shown) error += " " + describe(designToLayer(spriteCentre(*s)));
        error += "); name one as \"" + picture + "#N\", N counted from the front";
        return nullptr;
    }
    // Ranks count from 1: with three sprites shown, rank 2 gives index 1 and rank 4 gives index 3,
    // which is refused below.
    const size_t index = rank == 0 ? 0 : static_cast<size_t>(rank - 1);
    if (index >= shown.size()) {
        error = "only " + std::to_string(shown.size()) + " sprites on screen show \"" + picture + "\"";
        return nullptr;
    }
    return shown[index];
}

}  // namespace host
