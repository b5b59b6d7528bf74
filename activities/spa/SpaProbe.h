#pragma once
#include "engine/Node.h"

namespace spa {

// The drop tests' probe: a square of the given side whose lower-left corner is the centre of the node's
// bounding box (it does not centre on the node).
inline engine::Rect probeSquare(const engine::Node* node, float side) {
    const engine::Rect box = node->bounds();
    return {box.getMidX(), box.getMidY(), side, side};
}

}  // namespace spa
