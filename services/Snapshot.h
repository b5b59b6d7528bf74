#pragma once
// A screen-resolution picture of a layer without its buttons, saved as PNG and handed to the host's share
// sheet.
#include <string>
#include <vector>

namespace engine {
class Node;
}

void captureScene(engine::Node* node, const std::vector<engine::Node*>& hiddenNodes,
                  const std::string& fileName);
void shareGame(const std::string& fileName);
