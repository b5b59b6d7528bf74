#pragma once
// A container that pours into a bowl: it tilts, pours (its stream running, its sound playing, perhaps a
// picture of its own while it pours), tilts back and leaves, while the bowl's layer fills and the
// container's content empties. A scene describes its containers as rows of a table.
#include <functional>

#include "engine/Math.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// How the container moves (one per scene, or per kind of container).
struct PourMotion {
    float lead;       // wait before the tilt
    float tiltAngle;  // degrees, clockwise
    float tiltTime;
    float hold;  // pouring, between the tilt and the stop of the stream
    float tiltBackTime;
    bool leaveTo;  // true: moves to `leave`; false: moves by it
    engine::Vec2 leave;
    float leaveTime;
};

// What one container pours.
struct PourStep {
    const char* sound;           // played as the pouring starts; null for none
    const char* pouringPicture;  // the container's picture while it pours; null keeps it
    const char* restPicture;     // the picture put back when the stream stops; null keeps it
    float fillDelay;             // the bowl's layer waits this and scales to 1 in fillTime; < 0: none
    float fillTime;
    float
        emptyDelay;  // the content waits this, then scales to 0 and moves by emptyBy in emptyTime; < 0: none
    engine::Vec2 emptyBy;
    float emptyTime;
};

// The scene's nodes of one pour; any of them but the container may be null.
struct PourParts {
    engine::Sprite* container = nullptr;
    engine::ParticleSystem* stream = nullptr;
    engine::Node* fill = nullptr;     // the layer in the bowl that fills
    engine::Node* content = nullptr;  // what empties out of the container
};

// The scene's own effects at the three moments of a pour.
struct PourHooks {
    std::function<void()> started;  // before the stream is reset (it may tune the stream)
    std::function<void()> stopped;  // after the stream is stopped, before the tilt back
    std::function<void()> gone;     // when the container has left
};

// Runs the whole pour at once as actions; the time line starts now for the container, the fill and the
// content alike.
void runPour(const PourMotion& motion, const PourStep& step, const PourParts& parts, const PourHooks& hooks);

// The whole length of the container's actions (until `gone`).
float pourDuration(const PourMotion& motion);
