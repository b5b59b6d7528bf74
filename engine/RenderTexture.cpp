#include "engine/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/ProcessState.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using SaveDone = std::function<void(RenderTexture*, const std::string&)>;
using PendingSave = PendingRenderTextureSave;
using SaveResult = RenderTextureSaveResults::Result;
using Mailbox = RenderTextureSaveResults;

// Saves waiting for their frame or their file. Only the main thread touches this; the render texture is
// kept alive until its call-back has run.
std::map<uint64_t, PendingSave>& pendingSaves() {
    return processState().renderTextureSaves;
}

const std::shared_ptr<Mailbox>& mailbox() {
    return processState().renderTextureResults;
}

void finishSave(uint64_t id, const SaveResult& result) {
    auto it = pendingSaves().find(id);
    if (it == pendingSaves().end()) return;
    PendingSave save = std::move(it->second);
    pendingSaves().erase(it);
    if (!result.error.empty())
        log("RenderTexture: %s not saved: %s", save.path.c_str(), result.error.c_str());
    if (save.done) save.done(save.owner.get(), result.path);
}

// Checks once per frame (paused frames too) whether the worker has written the file.
void pollSave(uint64_t id) {
    std::optional<SaveResult> result;
    {
        Mailbox& box = *mailbox();
        std::lock_guard<std::mutex> lock(box.mutex);
        auto it = box.results.find(id);
        if (it != box.results.end()) {
            result = std::move(it->second);
            box.results.erase(it);
        }
    }
    if (result) {
        finishSave(id, *result);
    } else {
        SceneManager::instance()->scheduler()->runOnMainThread([id] { pollSave(id); });
    }
}

// True when the save's own reference (and the frame's auto-release, if any) is all that keeps the render
// texture, its sprite and its texture. With no call-back either, nobody can show or draw the picture again.
bool onlyHeldBySave(const RenderTexture* owner) {
    const ReleasePool& pool = ReleasePool::instance();
    const auto soleHolder = [&pool](const RefCounted* object, unsigned others) {
        return object->referenceCount() == others + (pool.contains(object) ? 1u : 0u);
    };
    const Sprite* sprite = owner->getSprite();
    return !owner->getParent() && !owner->isDrawing() && soleHolder(owner, 1) && sprite &&
           soleHolder(sprite, 1) && soleHolder(owner->getTexture(), 1);
}

// The worker's answer goes to the mailbox, where pollSave finds it.
PngWriter::Done reportTo(uint64_t id) {
    return [id, box = mailbox()](const std::string& path, const std::string& error) {
        std::lock_guard<std::mutex> lock(box->mutex);
        box->results[id] = SaveResult{path, error};
    };
}

// Runs right after the frame that follows saveToFile: hands the pixels to the worker.
void grabPixels(uint64_t id) {
    auto it = pendingSaves().find(id);
    if (it == pendingSaves().end()) return;
    RenderTexture* owner = it->second.owner.get();
    Texture* texture = owner->getTexture();
    const int width = texture ? texture->pixelWidth() : 0, height = texture ? texture->pixelHeight() : 0;
    if (width <= 0 || height <= 0) {
        finishSave(id, {"", "empty texture"});
        return;
    }
    std::vector<uint32_t> pixels;
    if (!it->second.done && onlyHeldBySave(owner)) {
        // Nothing can draw or show it again: its pixels go to the writer without a copy.
        pixels = texture->takePixels();
    } else {
        pixels.assign(texture->data(), texture->data() + static_cast<size_t>(width) * height);
    }
    PngWriter::instance().enqueue(std::move(pixels), width, height, it->second.path, reportTo(id));
    SceneManager::instance()->scheduler()->runOnMainThread([id] { pollSave(id); });
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

Rgba toColor(float r, float g, float b, float a) {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

// A missing renderer is a set-up fault that would otherwise log on every stroke.
void logBeginRefused(bool alreadyDrawing) {
    bool& loggedNoRenderer = processState().loggedNoRenderer;
    if (alreadyDrawing) {
        log("RenderTexture: begin while already begun is ignored");
    } else if (!loggedNoRenderer) {
        loggedNoRenderer = true;
        log("RenderTexture: no renderer; drawing into render textures does nothing");
    }
}

Renderer* directorRenderer() {
    SceneManager* manager = SceneManager::instanceIfAlive();
    return manager ? manager->getRenderer() : nullptr;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, unsigned depthStencilFormat) {
    return make<RenderTexture>(width, height, depthStencilFormat);
}

bool RenderTexture::init(int width, int height, unsigned depthStencilFormat) {
    if (!Node::init()) return false;
    Texture* texture = width > 0 && height > 0 ? Texture::create(width, height) : nullptr;
    if (!texture) {
        log("RenderTexture: cannot create a %dx%d texture", width, height);
        return false;
    }
    depthStencilFormat_ = depthStencilFormat;
    const Size size(static_cast<float>(width), static_cast<float>(height));
    setSize(size);
    setAnchor(Vec2::Centre);
    // Row 0 of the texture is the top of what was drawn, which is how a sprite shows it: no flip needed.
    sprite_ = Sprite::createWithTexture(texture);
    sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() {
    if (drawing_) {
        if (Renderer* renderer = directorRenderer()) renderer->endTarget();
    }
}

Texture* RenderTexture::getTexture() const {
    return sprite_ ? sprite_->getTexture() : nullptr;
}

void RenderTexture::begin() {
    Renderer* renderer = directorRenderer();
    if (drawing_ || !renderer || !getTexture()) {
        logBeginRefused(drawing_);
        return;
    }
    renderer->beginTarget(getTexture(), false, Rgba{});
    drawing_ = true;
}

void RenderTexture::beginCleared(float r, float g, float b, float a) {
    Renderer* renderer = directorRenderer();
    if (drawing_ || !renderer || !getTexture()) {
        if (!drawing_) clear(r, g, b, a);
        logBeginRefused(drawing_);
        return;
    }
    renderer->beginTarget(getTexture(), true, toColor(r, g, b, a));
    drawing_ = true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    if (Renderer* renderer = directorRenderer()) {
        renderer->endTarget();
        renderer->flush();
    }
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Texture* texture = getTexture();
    if (!texture) return;
    // A clear still waiting in the renderer must not land over this one.
    if (drawing_) {
        if (Renderer* renderer = directorRenderer()) renderer->flush();
    }
    const Rgba c = toColor(r, g, b, a);
    const auto mul = [&c](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
    const uint32_t word = static_cast<uint32_t>(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
    std::fill_n(texture->data(), static_cast<size_t>(texture->pixelWidth()) * texture->pixelHeight(), word);
    texture->markChanged();
}

bool RenderTexture::isSavePending(const std::string& fileName) {
    const std::string path = Files::instance()->writablePathFor(fileName);
    for (const auto& [id, save] : pendingSaves()) {
        if (save.path == path) return true;
    }
    return false;
}

bool RenderTexture::saveToFile(const std::string& fileName, SaveDone done) {
    const std::string path = Files::instance()->writablePathFor(fileName);
    if (path.empty() || !getTexture()) {
        log("RenderTexture: cannot save as \"%s\"", fileName.c_str());
        return false;
    }
    const uint64_t id = ++processState().lastRenderTextureSave;
    pendingSaves()[id] = PendingSave{RefPtr<RenderTexture>(this), path, std::move(done)};
    SceneManager::instance()->runAfterNextRender([id] { grabPixels(id); });
    return true;
}

bool RenderTexture::saveStretchedToFile(const std::string& fileName, int width, int height, SaveDone done) {
    const std::string path = Files::instance()->writablePathFor(fileName);
    Texture* texture = getTexture();
    if (path.empty() || !texture || texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0 || width <= 0 ||
        height <= 0) {
        log("RenderTexture: cannot save as \"%s\" (%dx%d)", fileName.c_str(), width, height);
        return false;
    }
    // Drawing still queued in the renderer belongs in the picture.
    if (drawing_) {
        if (Renderer* renderer = directorRenderer()) renderer->flush();
    }
    const uint64_t id = ++processState().lastRenderTextureSave;
    pendingSaves()[id] = PendingSave{RefPtr<RenderTexture>(this), path, std::move(done)};
    const int sourceWidth = texture->pixelWidth(), sourceHeight = texture->pixelHeight();
    std::vector<uint32_t> pixels(texture->data(),
                                 texture->data() + static_cast<size_t>(sourceWidth) * sourceHeight);
    // The worker starts once the next frame is drawn, so that frame does not share a core with it.
    SceneManager::instance()->runAfterNextRender(
        [id, path, sourceWidth, sourceHeight, width, height,
         shared = std::make_shared<std::vector<uint32_t>>(std::move(pixels))] {
            if (pendingSaves().find(id) == pendingSaves().end()) return;
            PngWriter::instance().enqueueStretched(std::move(*shared), sourceWidth, sourceHeight, width,
                                                   height, path, reportTo(id));
            SceneManager::instance()->scheduler()->runOnMainThread([id] { pollSave(id); });
        });
    return true;
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // While it is being drawn into, its own picture would feed back into itself.
    if (drawing_) return;
    Node::visit(renderer, parentToWorld);
}

}  // namespace engine
