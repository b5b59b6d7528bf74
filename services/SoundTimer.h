#pragma once
// The rate limit of rub, pour, stir and wipe sounds: a delay action run on a node of the scene (its
// background sprite); a new sound may start only while that node runs no action.

namespace engine {
class Node;
}  // namespace engine

// False for a null timer: a scene without its background plays no sound.
bool isSoundTimerIdle(const engine::Node* timer);
void startSoundTimer(engine::Node* timer, float seconds);
