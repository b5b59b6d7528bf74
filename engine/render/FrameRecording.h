#pragma once
// The drawing of one frame as a list of commands: what the nodes draw through the renderer, recorded so that
// a backend can plan and replay it (and compare it with the last frame's).
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {

// The drawing of one frame, kept until the frame ends.
class FrameRecording {
public:
    struct TextureCmd {
        TextureDraw draw;
        RefPtr<Texture> keep;
    };
    struct GradientCmd {
        Size size;
        AffineTransform transform;
        Rgba start, end;
        Vec2 vector;
        uint8_t opacity;
        Blend blend;
    };
    struct QuadsCmd {
        RefPtr<Texture> texture;
        std::vector<Quad> quads;
        AffineTransform transform;
        uint8_t opacity;
        Blend blend;
    };
    struct PushClipCmd {
        Rect rect;
        AffineTransform transform;
    };
    struct PopClipCmd {};
    using Command = std::variant<TextureCmd, GradientCmd, QuadsCmd, PushClipCmd, PopClipCmd>;

    void clear() { commands_.clear(); }
    std::vector<Command> takeCommands() { return std::move(commands_); }
    bool empty() const { return commands_.empty(); }
    void add(Command command) { commands_.push_back(std::move(command)); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace engine
