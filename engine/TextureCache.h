#pragma once
// Loads each picture once per resolved path. A missing or corrupt picture logs one line and yields null; a
// picture that cannot be used gives way to the next place its name is found (a broken real asset to its
// placeholder). All decoded pictures together stay within a budget. No one picture may take more than a
// share of it (kMaxPictureBytes): a larger one, far beyond anything a screen can show of it, is reduced on
// load by a whole factor, keeping its content size (the layout's) and drawn stretched. When the budget is
// reached the pictures no node uses are let go, then those the renderer alone still keeps for scenes no
// longer on stage; a picture that still does not fit is refused with one log line per name, shown as
// missing, and asked for again at its next use.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/RefCounted.h"

namespace engine {

class DecodeAhead;
class Image;
class Texture;

class TextureCache {
public:
    // Enough for the largest scene's pictures at any screen size, with room for the next scene's during a
    // fade, and within the game's whole budget of 150 MB at 1080 x 2340 (random play of every scene peaks at
    // about 140 MB with it, and refuses no picture).
    static constexpr size_t kDefaultBudgetBytes = size_t{96} << 20;
    // A sixteenth of the default budget: 1.5 M pixels, a tall phone's screen or the game's largest picture
    // (the level screen's background), while twelve pictures of the most one may hold fit with room to spare.
    static constexpr size_t kMaxPictureBytes = kDefaultBudgetBytes / 16;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // By file name, looked up through the search paths; null (after one log line) when it cannot be loaded.
    Texture* addImage(const std::string& fileName);
    Texture* getTextureForKey(const std::string& fileName) const;
    // Keeps a texture made in memory (such as a picture embedded in a particle file) under its own key.
    Texture* addTexture(Texture* texture, const std::string& key);
    // Drops the cache's references; sprites keep the textures they hold.
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds, and hands the memory they held back to the system.
    void releaseUnused();
    size_t getTextureCount() const { return textures_.size(); }

    // The bytes of pixels the cache holds, and the most it may hold.
    size_t getBytes() const { return bytes_; }
    size_t getBudgetBytes() const { return budget_; }
    void setBudgetBytes(size_t bytes) { budget_ = bytes; }

    // Hands the pages of freed memory back to the system (see releaseUnused).
    static void giveMemoryBack();

    // Decoding ahead: as soon as the next scene is known, its pictures are decoded on worker threads while
    // the frames go on, and addImage takes them from there. The pixels waiting are not textures: they count
    // in neither getBytes nor the budget, and stay within kDecodeAheadBytes.
    static constexpr size_t kDecodeAheadBytes = size_t{48} << 20;
    // The pictures found under the search paths whose file names begin with one of `prefixes` (a scene's
    // pictures are named after it), less those already loaded. Replaces what an earlier call asked for.
    void decodeAhead(const std::vector<std::string>& prefixes);
    // Exactly these picture names.
    void decodeAheadNames(const std::vector<std::string>& names);
    // The next scene is built: what it did not take is dropped.
    void endDecodeAhead();
    // Pictures decoded and waiting (for tests and the bench).
    size_t decodedAheadCount() const;

private:
    // True when `bytes` more fit, after letting go of unused pictures if need be.
    bool makeRoom(size_t bytes);
    void erase(std::unordered_map<std::string, RefPtr<Texture>>::iterator it);
    // The picture at `path` when it was decoded ahead.
    bool takeDecodedAhead(const std::string& path, Image& image);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;  // by resolved path
    // Names that failed, so a sprite asking every frame logs once; forgotten by removeAllTextures.
    std::unordered_set<std::string> failed_;
    // Paths refused for want of room: said once, tried again at each use.
    std::unordered_set<std::string> refused_;
    std::unordered_set<std::string> reduced_;  // said once each
    size_t bytes_ = 0;
    size_t budget_ = kDefaultBudgetBytes;
    std::unique_ptr<DecodeAhead> ahead_;  // made on first use
};

}  // namespace engine
