/*
 * Collects the state a host reads to draw the overlay. Touches come in by id and extend a bounded
 * path; frameDone, called after the engine's frame, stores damage and times, then walks the
 * running scene for its boxes. A lifted touch keeps its path until the same id goes down again.
 */
#include "platform/common/DebugOverlay.h"

#include "engine/Events.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace host {
namespace {

// "ui/play.png" gives "play" and "a.b.png" gives "a.b"; a leading dot starts no extension, so
// ".png" stays whole.
std::string shortName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

void gather(const engine::Node* node, const engine::ScreenView& view, const engine::InputDispatcher* input,
            std::vector<OverlayBox>& out) {
    // A hidden node shows nothing of itself nor of its children.
    if (!node->isVisible()) return;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    const bool answers = input && input->hasListenersFor(node);
    const engine::Size size = node->size();
    // A node that fails this test adds no box, but its children are still visited below.
    if ((sprite || answers) && size.width > 0 && size.height > 0 && node->isDrawn()) {
        OverlayBox box;
        const engine::Vec2 local[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
        // Each corner is mapped on its own, in order round the box, so a turned node keeps its
        // true outline.
        for (int i = 0; i < 4; ++i) box.corners[i] = view.designToView(node->toWorld(local[i]));
        box.opacity = node->shownOpacity();
        box.marker = node->getOpacity();
        box.answersTouches = answers;
        if (sprite && sprite->getTexture()) box.label = shortName(sprite->getTexture()->getPath());
        out.push_back(std::move(box));
    }
    for (const engine::Node* child : node->getChildren()) gather(child, view, input, out);
}

}  // namespace

void DebugOverlay::touchDown(int id, const engine::Vec2& frame) {
    OverlayTouch& touch = touches_[id];
    touch.path.assign(1, frame);
    touch.down = true;
}

void DebugOverlay::touchMove(int id, const engine::Vec2& frame) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    std::vector<engine::Vec2>& path = it->second.path;
    // Dropping the oldest point first holds a full path at kPathPoints: 239 kept plus the new one.
    if (path.size() >= kPathPoints) path.erase(path.begin());
    path.push_back(frame);
}

void DebugOverlay::touchUp(int id, const engine::Vec2& frame) {
    touchMove(id, frame);
    auto it = touches_.find(id);
    if (it != touches_.end()) it->second.down = false;
}

void DebugOverlay::frameDone(const std::vector<engine::PixelBox>& damage, const FrameTimes& times) {
    damage_ = damage;
    times_.push_back(times);
    while (times_.size() > kTimesKept) times_.pop_front();
    // With nothing to draw the tree walk is saved, and boxes_ keeps what the last walk found.
    if (drawsAnything()) gatherBoxes();
}

void DebugOverlay::gatherBoxes() {
    // Cleared before the checks, so without a scene or a view the list is empty rather than stale.
    boxes_.clear();
    engine::SceneManager* manager = engine::SceneManager::instanceIfAlive();
    engine::Scene* scene = manager ? manager->runningScene() : nullptr;
    if (!scene || !manager->getView()) return;
    gather(scene, *manager->getView(), manager->getInputDispatcher(), boxes_);
}

}  // namespace host
