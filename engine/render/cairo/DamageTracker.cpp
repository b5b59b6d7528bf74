#include "engine/render/cairo/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

using Command = FrameRecording::Command;
using ClipStack = std::vector<FrameRecording::PushClipCmd>;

// Most of the frame changed: drawing it whole costs no more and needs no clip.
constexpr double kWholeShare = 0.6;
// How far ahead a draw is looked for when the two frames stop matching (a node added or removed).
constexpr size_t kLookAhead = 48;
// A draw that changes this share of the screen or more is worth splitting the frame under.
constexpr long long kLargeShare = 32;
// How many times more than the draw over the split another must change for the split to move under it.
constexpr long long kMoveFactor = 2;
// How many frames in a row a move that draws the kept picture again whole may wait, and how many a split that
// costs more than it saves is kept.
constexpr int kMoveWait = 8;

bool sameTransform(const AffineTransform& a, const AffineTransform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameColor(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameDraw(const TextureDraw& a, const TextureDraw& b) {
    return a.texture == b.texture && a.source == b.source && a.size == b.size &&
           sameTransform(a.transform, b.transform) && a.opacity == b.opacity && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.blend == b.blend && a.flipX == b.flipX &&
           a.flipY == b.flipY;
}

bool sameQuads(const std::vector<Quad>& a, const std::vector<Quad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].center == b[i].center) || a[i].size != b[i].size || a[i].rotation != b[i].rotation ||
            !sameColor(a[i].color, b[i].color))
            return false;
    }
    return true;
}

bool sameCommand(const Command& a, const Command& b) {
    if (a.index() != b.index()) return false;
    if (const auto* t = std::get_if<FrameRecording::TextureCmd>(&a))
        return sameDraw(t->draw, std::get<FrameRecording::TextureCmd>(b).draw);
    if (const auto* g = std::get_if<FrameRecording::GradientCmd>(&a)) {
        const auto& h = std::get<FrameRecording::GradientCmd>(b);
        return g->size == h.size && sameTransform(g->transform, h.transform) &&
               sameColor(g->start, h.start) && sameColor(g->end, h.end) && g->vector == h.vector &&
               g->opacity == h.opacity && g->blend == h.blend;
    }
    if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&a)) {
        const auto& r = std::get<FrameRecording::QuadsCmd>(b);
        return q->texture.get() == r.texture.get() && sameTransform(q->transform, r.transform) &&
               q->opacity == r.opacity && q->blend == r.blend && sameQuads(q->quads, r.quads);
    }
    return false;
}

bool sameStack(const ClipStack& a, const ClipStack& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].rect == b[i].rect) || !sameTransform(a[i].transform, b[i].transform)) return false;
    }
    return true;
}

uint64_t mix(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

template <class T>
uint64_t mixValue(uint64_t h, const T& value) {
    return mix(h, &value, sizeof value);
}

uint64_t mixTransform(uint64_t h, const AffineTransform& t) {
    const float v[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    return mix(h, v, sizeof v);
}

// A quick fingerprint; sameCommand decides.
uint64_t fingerprint(const Command& command) {
    uint64_t h = mixValue(1469598103934665603ull, command.index());
    if (const auto* t = std::get_if<FrameRecording::TextureCmd>(&command)) {
        h = mixValue(h, t->draw.texture);
        h = mixTransform(h, t->draw.transform);
        const float v[6] = {t->draw.source.origin.x,    t->draw.source.origin.y, t->draw.source.size.width,
                            t->draw.source.size.height, t->draw.size.width,      t->draw.size.height};
        h = mix(h, v, sizeof v);
        h = mixValue(h, t->draw.opacity);
    } else if (const auto* g = std::get_if<FrameRecording::GradientCmd>(&command)) {
        h = mixTransform(h, g->transform);
        h = mixValue(h, g->opacity);
    } else if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&command)) {
        h = mixValue(h, q->texture.get());
        h = mixValue(h, q->quads.size());
        if (!q->quads.empty()) h = mixValue(h, q->quads.front().center.x);
    }
    return h;
}

// The same kind of draw of the same picture (placed anywhere).
bool sameKind(const Command& a, const Command& b) {
    if (a.index() != b.index()) return false;
    if (const auto* t = std::get_if<FrameRecording::TextureCmd>(&a))
        return t->draw.texture == std::get<FrameRecording::TextureCmd>(b).draw.texture;
    if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&a))
        return q->texture.get() == std::get<FrameRecording::QuadsCmd>(b).texture.get();
    return true;
}

PixelBox pixelBoxOf(const Rect& r, int margin, int width, int height) {
    if (!std::isfinite(r.getMinX()) || !std::isfinite(r.getMaxX()) || !std::isfinite(r.getMinY()) ||
        !std::isfinite(r.getMaxY()))
        return {0, 0, width, height};
    const auto clampTo = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, double(hi))); };
    return {
        clampTo(std::floor(r.getMinX()) - margin, width), clampTo(std::floor(r.getMinY()) - margin, height),
        clampTo(std::ceil(r.getMaxX()) + margin, width), clampTo(std::ceil(r.getMaxY()) + margin, height)};
}

}  // namespace

void DamageTracker::collect(const std::vector<Command>& commands, Frame& frame) const {
    frame.entries.clear();
    frame.stacks.clear();
    frame.stacks.emplace_back();
    std::vector<size_t> open{0};  // the stack index in force, per push depth
    std::vector<PixelBox> openBox{{0, 0, width_, height_}};
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        if (const auto* push = std::get_if<FrameRecording::PushClipCmd>(&command)) {
            ClipStack stack = frame.stacks[open.back()];
            stack.push_back(*push);
            frame.stacks.push_back(std::move(stack));
            open.push_back(frame.stacks.size() - 1);
            openBox.push_back(openBox.back().intersect(
                pixelBoxOf(push->transform.applyToRect(push->rect), 1, width_, height_)));
            continue;
        }
        if (std::holds_alternative<FrameRecording::PopClipCmd>(command)) {
            if (open.size() > 1) {
                open.pop_back();
                openBox.pop_back();
            }
            continue;
        }
        Entry entry;
        entry.command = i;
        entry.clip = open.back();
        entry.clipBox = openBox.back();
        entry.hash = fingerprint(command);
        if (const auto* t = std::get_if<FrameRecording::TextureCmd>(&command)) {
            entry.version = t->draw.texture ? t->draw.texture->getVersion() : 0;
        } else if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&command)) {
            entry.version = q->texture ? q->texture->getVersion() : 0;
        }
        frame.entries.push_back(entry);
    }
}

void DamageTracker::Region::reset(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    tiles_.assign(static_cast<size_t>(columns) * rows, 0);
    marked_ = 0;
    boxes_.clear();
}

void DamageTracker::Region::mark(const PixelBox& box, int width, int height) {
    const PixelBox b = box.intersect({0, 0, width, height});
    if (b.empty()) return;
    for (int r = b.y0 / kTile; r <= (b.y1 - 1) / kTile; ++r) {
        for (int c = b.x0 / kTile; c <= (b.x1 - 1) / kTile; ++c) {
            uint8_t& tile = tiles_[static_cast<size_t>(r) * columns_ + c];
            if (!tile) ++marked_;
            tile = 1;
        }
    }
}

bool DamageTracker::Region::mostOfFrame() const {
    return static_cast<double>(marked_) > kWholeShare * static_cast<double>(tiles_.size());
}

void DamageTracker::Region::makeBoxes(int width, int height) {
    // Runs of damaged tiles per tile row; a row with the same runs as the row above extends its boxes.
    boxes_.clear();
    if (marked_ == 0) return;
    size_t rowStart = 0;
    std::vector<PixelBox> runs;
    for (int r = 0; r < rows_; ++r) {
        const int top = r * kTile, bottom = std::min(height, (r + 1) * kTile);
        runs.clear();
        for (int c = 0; c < columns_; ++c) {
            if (!tiles_[static_cast<size_t>(r) * columns_ + c]) continue;
            int end = c;
            while (end < columns_ && tiles_[static_cast<size_t>(r) * columns_ + end]) ++end;
            runs.push_back({c * kTile, top, std::min(width, end * kTile), bottom});
            c = end;
        }
        addTileRow(boxes_, rowStart, runs, bottom, r == 0);
    }
}

bool DamageTracker::Region::touches(const PixelBox& box) const {
    if (marked_ == 0 || columns_ == 0) return false;
    const PixelBox b = box.intersect({0, 0, columns_ * kTile, rows_ * kTile});
    if (b.empty()) return false;
    for (int r = b.y0 / kTile; r <= (b.y1 - 1) / kTile; ++r) {
        for (int c = b.x0 / kTile; c <= (b.x1 - 1) / kTile; ++c) {
            if (tiles_[static_cast<size_t>(r) * columns_ + c]) return true;
        }
    }
    return false;
}

long long DamageTracker::markShown(Region& into, const PixelBox& box, const Frame& frame,
                                   size_t command) const {
    const auto area = [](const PixelBox& b) {
        return b.empty() ? 0ll : static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    };
    if (box.empty()) return 0;
    const size_t commands = &frame == &current_ ? (commands_ ? commands_->size() : 0) : frame.commands.size();
    const bool known = restricting_ && command < frame.steps.size() && frame.steps.size() == commands;
    const ReplayStep* step = known ? &frame.steps[command] : nullptr;
    if (!step || step->visibility == CoverageGrid::Visibility::Visible) {
        into.mark(box, width_, height_);
        return area(box);
    }
    long long marked = 0;
    if (step->visibility == CoverageGrid::Visibility::Partial) {
        for (const PixelBox& shown : step->shown) {
            const PixelBox b = box.intersect(shown);
            into.mark(b, width_, height_);
            marked += area(b);
        }
    }
    return marked;
}

long long DamageTracker::markDrawn(Region& into, const Command& command, const Entry& entry,
                                   const Frame& frame) const {
    if (const auto* q = std::get_if<FrameRecording::QuadsCmd>(&command)) {
        // Each particle on its own: a burst spread over the screen damages only where its particles are.
        FrameRecording::QuadsCmd one{q->texture, {}, q->transform, q->opacity, q->blend};
        one.quads.resize(1);
        long long marked = 0;
        for (const Quad& quad : q->quads) {
            one.quads[0] = quad;
            marked += markShown(into, commandBounds(one, width_, height_).intersect(entry.clipBox), frame,
                                entry.command);
        }
        return marked;
    }
    return markShown(into, commandBounds(command, width_, height_).intersect(entry.clipBox), frame,
                     entry.command);
}

long long DamageTracker::markChanged(Region& into, const Command& command, const Entry& before,
                                     const Entry& now) const {
    const auto* t = std::get_if<FrameRecording::TextureCmd>(&command);
    if (!t || !t->draw.texture)
        return markDrawn(into, command, now, current_) +
               markDrawn(into, last_.commands[before.command], before, last_);
    const TexelPlacement place = placeTexels(t->draw);
    if (!place.valid) return 0;
    const PixelBox changed = t->draw.texture->changedSince(before.version)
                                 .intersect({place.x0, place.y0, place.x0 + place.sw, place.y0 + place.sh});
    if (changed.empty()) return 0;
    // A filtered pixel blends the texels next to its position: one texel more each way.
    const Rect texels{
        static_cast<float>(changed.x0 - place.x0 - 1), static_cast<float>(changed.y0 - place.y0 - 1),
        static_cast<float>(changed.x1 - changed.x0 + 2), static_cast<float>(changed.y1 - changed.y0 + 2)};
    const PixelBox drawn = commandBounds(command, width_, height_).intersect(now.clipBox);
    const PixelBox box =
        pixelBoxOf(place.texelToTarget.applyToRect(texels), 1, width_, height_).intersect(drawn);
    // Seen now or seen last frame: where it was hidden in both, the change did not show.
    return markShown(into, box, current_, now.command) + markShown(into, box, last_, before.command);
}

void DamageTracker::diff(const std::vector<Command>& commands, size_t beforeEnd, size_t nowEnd, Region& into,
                         std::vector<long long>* changed, size_t* splitFollowed) {
    const std::vector<Entry>& before = last_.entries;
    const std::vector<Entry>& now = current_.entries;
    const auto matches = [&](size_t i, size_t j) {
        return before[i].hash == now[j].hash &&
               sameCommand(last_.commands[before[i].command], commands[now[j].command]) &&
               sameStack(last_.stacks[before[i].clip], current_.stacks[now[j].clip]);
    };
    const auto drawnNow = [&](size_t j) {
        const long long marked = markDrawn(into, commands[now[j].command], now[j], current_);
        if (changed) (*changed)[j] += marked;
    };
    // The last frame's split follows the nearest matched draws under and over it.
    size_t underBefore = 0, underNow = 0, overNow = commands.size();
    bool under = false, over = false;
    size_t i = 0, j = 0;
    while (i < beforeEnd && j < nowEnd) {
        if (matches(i, j)) {
            if (before[i].version != now[j].version) {
                identical_ = false;
                const long long marked = markChanged(into, commands[now[j].command], before[i], now[j]);
                if (changed) (*changed)[j] += marked;
            }
            if (before[i].command < last_.split) {
                under = true;
                underBefore = before[i].command;
                underNow = now[j].command;
            } else if (!over) {
                over = true;
                overNow = now[j].command;
            }
            ++i;
            ++j;
            continue;
        }
        identical_ = false;
        // Resynchronise at the nearer of: this frame's draw found further on in the last frame's, or the
        // last frame's draw found further on in this frame's. What is skipped is damage either way.
        size_t skipBefore = 0, skipNow = 0;
        for (size_t k = 1; k <= kLookAhead && i + k < beforeEnd; ++k) {
            if (matches(i + k, j)) {
                skipBefore = k;
                break;
            }
        }
        for (size_t k = 1; k <= kLookAhead && j + k < nowEnd; ++k) {
            if (matches(i, j + k)) {
                skipNow = k;
                break;
            }
        }
        if (skipBefore && (!skipNow || skipBefore <= skipNow)) {
            for (size_t k = 0; k < skipBefore; ++k, ++i)
                markDrawn(into, last_.commands[before[i].command], before[i], last_);
        } else if (skipNow) {
            for (size_t k = 0; k < skipNow; ++k, ++j) drawnNow(j);
        } else {
            markDrawn(into, last_.commands[before[i].command], before[i], last_);
            drawnNow(j);
            ++i;
            ++j;
        }
    }
    if (i < beforeEnd || j < nowEnd) identical_ = false;
    for (; i < beforeEnd; ++i) markDrawn(into, last_.commands[before[i].command], before[i], last_);
    for (; j < nowEnd; ++j) drawnNow(j);
    into.makeBoxes(width_, height_);
    if (splitFollowed && last_.split > 0) {
        // As many commands over the draw under it as before, but never past the draw that was over it.
        const size_t at = under ? underNow + 1 + (last_.split - underBefore - 1) : last_.split;
        *splitFollowed = std::min({at, overNow, commands.size()});
    }
}

bool DamageTracker::compare(const std::vector<Command>& commands, int width, int height, const Rgba& clear) {
    const bool comparable = valid_ && width == width_ && height == height_ && sameColor(clear, clear_);
    width_ = width;
    height_ = height;
    clear_ = clear;
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    collect(commands, current_);
    commands_ = &commands;
    damage_.reset(columns_, rows_);
    under_.reset(columns_, rows_);
    changed_.assign(current_.entries.size(), 0);
    splitFollowed_ = 0;
    if (!comparable) return false;
    identical_ = commands.size() == last_.commands.size();
    diff(commands, last_.entries.size(), current_.entries.size(), damage_, &changed_, &splitFollowed_);
    // Nothing to plan in a frame that repeats the last: where each draw shows is as it was.
    if (identical_) current_.steps = std::move(last_.steps);
    return true;
}

void DamageTracker::restrictToShown(const std::vector<ReplayStep>& steps, size_t split) {
    current_.steps = steps;
    if (!commands_ || !valid_) return;
    restricting_ = true;
    damage_.reset(columns_, rows_);
    changed_.assign(current_.entries.size(), 0);
    diff(*commands_, last_.entries.size(), current_.entries.size(), damage_, &changed_, nullptr);
    if (underFollows_ && split > 0) compareUnder(*commands_, split);
    restricting_ = false;
}

size_t DamageTracker::chooseSplit() {
    // The candidate: under the draw that changed the most, if that is a large part of the screen. A fade over
    // a scene whose parts move under it is then drawn over the picture of them, mended where they moved.
    long long most = static_cast<long long>(width_) * height_ / kLargeShare;
    size_t largest = 0;
    long long overKept = 0;  // what the draw just over the kept split changed
    const size_t kept = splitFollowed_;
    for (size_t j = 0; j < changed_.size(); ++j) {
        if (current_.entries[j].command == kept) overKept = changed_[j];
        if (changed_[j] < most) continue;
        most = changed_[j];
        largest = current_.entries[j].command;
    }
    const std::vector<Command>& commands = *commands_;
    // Moving the split costs drawing the picture again wherever the draws between the two splits lie: it
    // moves for a draw that changes much more than the one over it did in this frame or the last, not for
    // two that take turns (a brush moved in one frame, its stroke landing in the next).
    const bool sameOver = kept < commands.size() && last_.split < last_.commands.size() &&
                          sameKind(commands[kept], last_.commands[last_.split]);
    const long long lately = std::max(overKept, sameOver ? overSplit_ : 0);
    const bool move = largest > 0 && largest != kept && (kept == 0 || most > kMoveFactor * lately);
    if (move) {
        // A split that draws the whole picture again, in a frame drawn only in part, waits a little: a change
        // that lasts pays for it once, a passing one not at all. After a split was given up, it waits for a
        // frame drawn whole, where that costs a copy.
        compareUnder(commands, largest);
        const bool rebuild = !underFollows_ || under_.mostOfFrame();
        if (!rebuild || damage_.mostOfFrame() || (!dropped_ && ++movesWaited_ >= kMoveWait)) {
            movesWaited_ = 0;
            costlyFrames_ = 0;
            dropped_ = false;
            overSplit_ = most;
            return largest;
        }
    } else {
        movesWaited_ = 0;
    }
    if (kept == 0) return noSplit();
    compareUnder(commands, kept);
    // Mending the picture draws what changed under the split without what hides it over the split, and then
    // copies it: when that is much of the damage frame after frame, the split costs more than it saves.
    const bool costly = underFollows_ && under_.marked_ > 0 && 2 * under_.marked_ >= damage_.marked_;
    costlyFrames_ = costly ? costlyFrames_ + 1 : 0;
    if (costlyFrames_ >= kMoveWait) {
        dropped_ = true;
        return noSplit();
    }
    overSplit_ = overKept;
    return kept;
}

size_t DamageTracker::noSplit() {
    under_.reset(columns_, rows_);
    underFollows_ = false;
    overSplit_ = 0;
    costlyFrames_ = 0;
    return 0;
}

bool DamageTracker::compareUnder(const std::vector<Command>& commands, size_t split) {
    under_.reset(columns_, rows_);
    underFollows_ = valid_ && last_.split > 0 && split > 0;
    if (!underFollows_) return false;
    const auto below = [](const std::vector<Entry>& entries, size_t at) {
        return static_cast<size_t>(
            std::lower_bound(entries.begin(), entries.end(), at,
                             [](const Entry& e, size_t index) { return e.command < index; }) -
            entries.begin());
    };
    diff(commands, below(last_.entries, last_.split), below(current_.entries, split), under_, nullptr,
         nullptr);
    return true;
}

void DamageTracker::keep(std::vector<Command> commands, size_t split) {
    last_.commands = std::move(commands);
    last_.entries = std::move(current_.entries);
    last_.stacks = std::move(current_.stacks);
    last_.steps = std::move(current_.steps);
    last_.split = split;
    current_ = Frame{};
    commands_ = nullptr;
    valid_ = true;
}

void DamageTracker::forget() {
    valid_ = false;
    underFollows_ = false;
    overSplit_ = 0;
    movesWaited_ = 0;
    costlyFrames_ = 0;
    dropped_ = false;
    last_ = Frame{};
    current_ = Frame{};
}

}  // namespace engine
