#pragma once
// What a script aims at and looks at: the scene on screen, its layer's space (the design coordinates the
// game's positions are written in, before the layer is fitted to the screen), and the sprites that show a
// picture.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
}  // namespace engine

namespace host {

// The scene the player sees: the running scene, or during a fade the scene being entered.
engine::Scene* sceneOnScreen();
// Its own layer (the first child layer), or null when it has none.
engine::Layer* layerOnScreen();

// A point of the layer's space in design units of the window (the scene's space); unchanged without a layer.
engine::Vec2 layerToDesign(const engine::Vec2& layerPoint);
engine::Vec2 designToLayer(const engine::Vec2& designPoint);

// The drawn sprites (engine::Node::isDrawn) showing `picture` whose centre is on screen (and inside any
// clipping scroll view around them), frontmost first.
std::vector<engine::Sprite*> spritesShowing(const std::string& picture);

// The sprite a script names: rank 0 asks for the only one on screen, rank k for the k-th frontmost. Null with
// the reason when there is none, or (rank 0) several.
engine::Sprite* findSprite(const std::string& picture, int rank, std::string& error);

// The centre of a sprite in design units of the window.
engine::Vec2 spriteCentre(const engine::Sprite& sprite);

}  // namespace host
