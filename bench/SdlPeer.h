#pragma once
// The peer the frame figures are held against: the frame the scene draws through our renderer, drawn again
// through SDL2's software renderer as an SDL game would draw it (textured, scaled, rotated copies with linear
// filtering). The running scene is visited into a draw list; the list is then replayed into an SDL surface
// of the frame's size.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bench {

struct Figure;

class SdlPeer {
public:
    SdlPeer(int width, int height);
    ~SdlPeer();
    SdlPeer(const SdlPeer&) = delete;
    SdlPeer& operator=(const SdlPeer&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Visits the running scene into the draw list as the scene manager would draw it, and uploads the
    // pictures the peer has never seen (a game loads its textures once). Not timed.
    void record();
    // Replays the list into the frame; milliseconds, uploads of pictures changed since their last upload
    // included.
    double replay();

    // The replayed frame as premultiplied ARGB32 words, row after row.
    std::vector<uint32_t> framePixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Draws with an erase blend, which SDL's software renderer can only approximate, in all replays so far.
    size_t erasesReplayed() const { return erasesReplayed_; }
    // Uploads of changed pictures that replays have counted.
    size_t uploadsTimed() const { return uploadsTimed_; }

    // Texel space (y down, origin at the source's top-left) to target pixels, split the way SDL places a
    // copy: the destination rect, its clockwise angle about the rect's centre, and a flip (the one that
    // keeps the angle smallest, so a mirrored picture needs no rotation). Shear is dropped.
    struct Placement {
        float x = 0, y = 0, w = 0, h = 0;
        double angle = 0;
        bool flipX = false, flipY = false;
    };
    static Placement place(const engine::AffineTransform& texelToPixels, int sourceW, int sourceH);

private:
    class Recorder;
    enum class Kind { Copy, Fill, PushClip, PopClip, BeginTarget, EndTarget };
    enum class Blend { Normal, Add, Erase };
    // Which SDL picture a copy reads: the texture's own colours, only its alpha (particles take their colour
    // from the quad), its alpha inverted into grey (erase stamps), or one the peer prepared (gradients).
    enum class Source { Colors, Alpha, Inverse, Prepared };
    struct Command {
        Kind kind = Kind::Copy;
        Source source = Source::Colors;
        engine::RefPtr<engine::Texture> texture;
        SDL_Texture* prepared = nullptr;
        bool opaque = false;  // a prepared picture without a see-through pixel
        int sx = 0, sy = 0, sw = 0, sh = 0;
        engine::AffineTransform place;           // texels (or the fill's unit square) to target pixels
        engine::Rgba color{255, 255, 255, 255};  // colour and alpha mod
        Blend blend = Blend::Normal;
        int clip[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 in target pixels
        bool clear = false;
        std::shared_ptr<std::vector<uint32_t>> seed;  // a target's pixels before drawing, when not cleared
        unsigned version = 0;
    };
    struct Picture {
        engine::RefPtr<engine::Texture> texture;
        SDL_Texture* sdl = nullptr;
        unsigned version = 0;
        bool target = false;
        bool opaque = false;
        size_t lastUse = 0;
    };
    using PictureKey = std::pair<const engine::Texture*, Source>;

    Picture* picture(const engine::Texture* texture, Source source);
    bool upload(Picture& p, Source source, const uint32_t* pixels, unsigned version, bool makeTarget);
    // The gradient over (0, 0, size) drawn into a w x h picture, `local` mapping node space to its pixels.
    SDL_Texture* gradient(const engine::Size& size, const engine::AffineTransform& local, int w, int h,
                          const engine::Rgba& start, const engine::Rgba& end, const engine::Vec2& vector);
    void copy(const Command& c);
    void applyClip();
    void forgetUnused();

    int width_, height_;
    std::string error_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Command> list_;
    std::map<PictureKey, Picture> pictures_;
    struct Gradient {
        engine::Size size;
        engine::AffineTransform local;
        int w = 0, h = 0;
        engine::Rgba start, end;
        engine::Vec2 vector;
        SDL_Texture* sdl = nullptr;
        size_t lastUse = 0;
    };
    std::vector<Gradient> gradients_;
    SDL_Texture* white_ = nullptr;
    size_t records_ = 0;
    // Per target level during a replay: the SDL target and the boxes (x0, y0, x1, y1) drawing may reach,
    // the target's own bounds first, then one per clip pushed.
    using Box = std::array<int, 4>;
    struct Level {
        SDL_Texture* target = nullptr;
        std::vector<Box> clips;
    };
    std::vector<Level> levels_;
    std::vector<uint32_t> scratch_;
    size_t replays_ = 0;
    size_t erasesReplayed_ = 0;
    size_t uploadsTimed_ = 0;
};

// Beside one of our frame figures: the same scene's frames replayed by the peer, recorded as "<figure>, SDL2
// software", and our figure held to be no slower than it when ours were full redraws too (like against like:
// a frame drawn only where it changed is held against the same scene redrawn whole by its own tail budget).
class PeerFrames {
public:
    PeerFrames(std::string figure, int width, int height);
    // After our timed frames, apart from them, so that neither evicts the other's caches between samples:
    // first the frame our last sample drew, compared with ours (both saved as PNGs when ZB_BENCH_PEER_PNG
    // names a folder) and not timed, then `count` frames each after `advance` has taken the scene on as one
    // of our samples did, with our drawing off (the peer's frame follows the scene's update alone, as an SDL
    // game's does).
    void sampleApart(size_t count, const std::function<void()>& advance);
    // Sets the relative budget on our figure and records the peer's; `ours` must not be used afterwards.
    void finish(Figure& ours);

    // Whether our frames were redrawn whole when the peer's were taken.
    bool heldAgainstOurs() const { return sampled_ && !partial_; }
    size_t samples() const { return ms_.size(); }

private:
    void compare();

    std::string figure_;
    SdlPeer peer_;
    std::vector<double> ms_;
    double meanDifference_ = -1;
    double shareDifferent_ = 0;
    bool sampled_ = false;
    bool partial_ = false;
};

// The peer beside a frame figure of a 1080 x 1920 frame; none for other sizes.
std::unique_ptr<PeerFrames> peerFor(const std::string& figure, int width, int height);

}  // namespace bench
