#pragma once
// Pictures that must fill the whole screen (backgrounds, the backdrop of a popup) on every screen shape. A
// scene's layer is fitted by (mrXscale, mrYscale) about its centre, which leaves room beside (or above and
// below) the 640 x 1136 design on a screen of another shape; a picture centred on the layer is enlarged, in
// proportion, until it reaches every edge of that room. A backdrop that catches touches catches them all.
#include "engine/Math.h"

namespace engine {
class Node;
}

// The scale, never below 1, at which a picture of that size centred on a fitted layer covers the screen.
float screenCoverScale(const engine::Size& picture);

// Scales the node (centred at (320, 568) of its layer) so that it covers the screen.
void coverScreen(engine::Node* node);
