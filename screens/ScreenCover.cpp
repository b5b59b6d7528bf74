#include "screens/ScreenCover.h"

#include <algorithm>

#include "engine/Node.h"
#include "state/Layout.h"

float screenCoverScale(const engine::Size& picture) {
    if (picture.width <= 0.f || picture.height <= 0.f) return 1.f;
    // The screen in the layer's own units: the design, widened by the room the fitting freed.
    const float width = 640.f / mrXscale;
    const float height = 1136.f / mrYscale;
    return std::max({1.f, width / picture.width, height / picture.height});
}

void coverScreen(engine::Node* node) {
    if (node) node->setScale(screenCoverScale(node->size()));
}
