#pragma once
// The name a script and a trace give the scene on screen: the class name, without namespaces, of the running
// scene's first child layer (a game scene is a scene holding one layer of its own class), or of the scene
// itself when it holds no layer. While a transition runs the name stays that of the scene it started from.
#include <string>

namespace engine {
class Node;
}

namespace host {

// "" when no scene runs.
std::string currentSceneName();
// The class name of a node without namespaces, e.g. "SpaView".
std::string className(const engine::Node& node);

}  // namespace host
