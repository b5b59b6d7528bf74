#include "platform/common/SceneName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/Layer.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace host {
namespace {

std::string demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // Templates do not name scenes; the last component of a plain qualified name is the class.
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

struct SceneNames {
    // The name is asked for every frame; demangling once per class is enough.
    std::map<std::type_index, std::string> byType;
    // The scene last seen outside a transition.
    std::string lastSettled;
};

SceneNames& sceneNames() {
    return engine::processPart<SceneNames>();
}

const std::string& cachedName(const std::type_info& type) {
    std::map<std::type_index, std::string>& names = sceneNames().byType;
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, demangle(type)).first;
    return it->second;
}

std::string sceneName(const engine::Scene& scene) {
    for (const engine::Node* child : scene.getChildren()) {
        if (dynamic_cast<const engine::Layer*>(child)) return className(*child);
    }
    return className(scene);
}

}  // namespace

std::string className(const engine::Node& node) {
    return cachedName(typeid(node));
}

std::string currentSceneName() {
    std::string& lastSettled = sceneNames().lastSettled;
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::Scene* scene = manager ? manager->runningScene() : nullptr;
    if (!scene) {
        lastSettled.clear();
        return lastSettled;
    }
    if (!scene->isTransition()) lastSettled = sceneName(*scene);
    return lastSettled;
}

}  // namespace host
