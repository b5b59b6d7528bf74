#pragma once
// The water drops that a washing leaves on the skin and a towel wipes away. A drop shows (opacity 255) once
// the washing is done and drips at its own pace; the towel's tip wipes each drop it meets once (opacity 0),
// the rub sound playing at most once per period of the sound timer, and the drying ends at exactly the
// row's number of wiped drops.
#include <cstdint>
#include <span>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One drying: a row of a scene's table.
struct DropWipeSpec {
    const char* sound;  // "sfx_towel_rub.mp3"
    float soundPeriod;
    int needed;  // wiped drops that end the drying
};

namespace dropwipe {

inline constexpr uint8_t kShown = 255;
inline constexpr uint8_t kWiped = 0;

// Every drop, forever: a wait drawn once per drop in [0, 1) s, then it shrinks to nothing while running 15
// units down in 0.5 s, and is back at full size where it started at once.
void startDripping(std::span<engine::Sprite* const> drops);
// All drops at one opacity (255: the wet skin drips; 0: dry).
void setAll(std::span<engine::Sprite* const> drops, uint8_t opacity);

// One move of the towel: wipes, in array order, every shown drop whose box meets the tip's, adding 1 to
// `counter` for each. Returns true on the move that wipes the needed-th drop; the drops after it in this
// pass stay as they are (the scene's completion dries them all).
bool wipe(const DropWipeSpec& setup, std::span<engine::Sprite* const> drops, const engine::Node* tip,
          engine::Node* soundTimer, int& counter);

}  // namespace dropwipe
