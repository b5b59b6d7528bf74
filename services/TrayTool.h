#pragma once
// A tool that rests in a tray and works through its hand picture: taken up while its tray picture's marker
// says usable and the hand picture is not still on its way home, carried at a fixed offset from the finger
// (with the hidden tip where the tool works), and glided home when it is put down or finished.
#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace traytool {
// Marker opacities of a tray picture.
inline constexpr uint8_t kUsable = 255;
inline constexpr uint8_t kUsed = 254;
// The hand picture's glide back to where the tool rests.
inline constexpr float kGlideHome = 0.4f;
}  // namespace traytool

// How one tool is carried: a row of a scene's tool table.
struct TrayToolSpec {
    engine::Vec2 handOffset;  // the hand picture sits at the finger plus this
    bool hideTrayWhileHeld;
    bool movesTip;
    engine::Vec2 tipOffset;  // the tip sits at the finger plus this
    float tipScale;          // 0 keeps the tip's scale
};

// The pictures of one tool and where its hand picture goes home to (its tray slot, or below the screen for a
// shower). Plain pointers: the scene owns the sprites. A tool without a hand picture (hand null) is the tray
// picture alone. A tool carried whole names its tray picture as its hand picture too: its hide and show at
// home fall in one frame, so it is never seen hidden.
class TrayTool {
public:
    TrayTool() = default;
    TrayTool(engine::Sprite* tray, engine::Sprite* hand, const engine::Vec2& home)
        : tray_(tray), hand_(hand), home_(home) {}

    engine::Sprite* tray() const { return tray_; }
    engine::Sprite* hand() const { return hand_; }
    const engine::Vec2& home() const { return home_; }

    // The point lies on the tray picture, its marker is usable and the hand picture runs no action.
    bool canTakeUp(const engine::Vec2& point) const;
    // One move while held: the hand picture at point + offset, shown (the tray picture hidden if the row
    // says so); the tip at point + tip offset, at the tip scale.
    void carry(const TrayToolSpec& setup, const engine::Vec2& point, engine::Node* tip) const;
    // Put down or finished: the hand picture glides home in 0.4 s and hides, then the tray picture shows
    // again and `arrived` runs.
    void glideHome(std::function<void()> arrived = {}) const;
    // Usable (marker 255); pulses with `half` seconds each way unless half is 0.
    void makeUsable(float half) const;
    // Finished: the pulse stops, the scale returns to 1 and the marker says used.
    void retire() const;

private:
    engine::Sprite* tray_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Vec2 home_;
};
