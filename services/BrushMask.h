#pragma once
// The brush-mask technique shared by the rubbing steps: a full-screen cover holding a snapshot of the scene
// as it looked before the step, erased along the finger's path so that the step's result shows through, with
// hidden checkpoints counting progress. The trail variant draws visible stamps instead of erasing.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

class BrushMask {
public:
    enum class CheckpointEncoding {
        OPACITY,  // 255 uncounted, 254 counted
        TAG,      // -1 uncounted, 1 counted
    };

    struct Config {
        unsigned depthStencil = 0x88F0;  // GL_DEPTH24_STENCIL8; 0 for none (recorded only)
        int coverZOrder = 0;
        std::string stampImage = "Dummy_Dot.png";
        float stampScale = 1.5f;
        engine::Vec2 stampAnchor{0.f, 1.f};
        engine::Blend stampBlend = engine::Blend::Erase;
        engine::Vec2 offset;  // added to every stamp point; a scene changes it per step with setOffset
        CheckpointEncoding encoding = CheckpointEncoding::TAG;
        int threshold = 0;
        // Mehndi judges the threshold once after the whole pass (counter >= threshold) instead of at each
        // count.
        bool completeAfterPass = false;
    };

    // The trail variant: visible "DummyDraw.png" stamps at scale 1 with the normal blend, centred, no offset.
    static Config trailConfig();

    // Creates the cover (640 x 1136, at (320, 568)) as a child of `scene` at the configured z-order.
    BrushMask(engine::Node* scene, const Config& config);
    BrushMask(const BrushMask&) = delete;
    BrushMask& operator=(const BrushMask&) = delete;
    ~BrushMask();

    engine::RenderTexture* cover() const { return cover_; }
    const Config& config() const { return config_; }
    void setOffset(const engine::Vec2& offset) { config_.offset = offset; }
    void setThreshold(int threshold) { config_.threshold = threshold; }

    // The refresh: clears the cover, draws `nodes` in order (each with its children) with the scene at scale
    // 1, then calls showResult (make the result visible, hide what it replaces), then restores the scene's
    // scale.
    void refresh(const std::vector<engine::Node*>& nodes, const std::function<void()>& showResult);
    // One move: stamps floor(distance) times one unit apart from current towards previous (nothing for <= 1
    // unit), into the cover, and flushes before returning.
    void stamp(const engine::Vec2& current, const engine::Vec2& previous);
    // Clears the cover to transparent at once.
    void clear();

    struct CountHooks {
        // Before the first effect of a newly counted checkpoint (hide hints; start the sound timer and rub
        // sound).
        std::function<void()> onHit;
        // When the threshold is reached.
        std::function<void()> onComplete;
    };
    // Counts the checkpoints (in array order) whose bounding box meets the tip's; returns true when the step
    // completed in this call. A completion ends the pass: the checkpoints after it are not counted, so
    // nothing of the completing move carries over into the next step.
    bool count(const engine::Node* tip, const std::vector<engine::Node*>& checkpoints,
               const CountHooks& hooks);
    // The common completion: clear the cover, reset the counter, mark every checkpoint uncounted.
    void complete(const std::vector<engine::Node*>& checkpoints);
    int counter() const { return counter_; }
    void setCounter(int counter) { counter_ = counter; }
    bool isCounted(const engine::Node* checkpoint) const;
    void markCounted(engine::Node* checkpoint, bool counted) const;

private:
    // The one erase (or trail) sprite, set up from the config and reused for every stamp.
    engine::Sprite* stampSprite();
    bool reachedThreshold(int before) const;

    engine::Node* scene_ = nullptr;
    engine::RefPtr<engine::Sprite> stamp_;
    engine::RenderTexture* cover_ = nullptr;
    Config config_;
    int counter_ = 0;
};
