#include "services/Snapshot.h"

#include <cmath>

#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"
#include "engine/RefCounted.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"
#include "state/Layout.h"

namespace {

// The picture's size: the design with the layers' compensation undone, so that a layer laid out at its
// compensated scale lands on whole pixels and is copied, not resampled; the encoder's stretch to the screen
// is then the same both ways, give or take the rounding, which the centring halves.
int pictureWidth() {
    return static_cast<int>(std::lround(zumbara::kDesignWidth / mrXscale));
}
int pictureHeight() {
    return static_cast<int>(std::lround(zumbara::kDesignHeight / mrYscale));
}

// The design-size target, kept while a picture taken with it is still being written, so that a capture soon
// after (a second tap on share) reuses its memory; dropped with the last of those pictures.
struct SnapshotTarget {
    engine::RefPtr<engine::RenderTexture> design;
    unsigned pending = 0;
};

SnapshotTarget& snapshotTarget() {
    return engine::processPart<SnapshotTarget>();
}

void releaseWhenIdle() {
    SnapshotTarget& kept = snapshotTarget();
    if (kept.pending > 0) --kept.pending;
    if (kept.pending == 0) kept.design.reset();
}

}  // namespace

void captureScene(engine::Node* node, const std::vector<engine::Node*>& hiddenNodes,
                  const std::string& fileName) {
    using namespace engine;
    if (!node) return;
    const int width = static_cast<int>(SCREEN_SIZE.width);
    const int height = static_cast<int>(SCREEN_SIZE.height);
    if (width <= 0 || height <= 0) {
        log("captureScene: no screen size yet; \"%s\" not taken", fileName.c_str());
        return;
    }
    // Frees memory for the targets; the scene's pictures reload on their next use.
    SceneManager::instance()->getTextureCache()->removeAllTextures();

    SnapshotTarget& kept = snapshotTarget();
    const int pictureW = pictureWidth(), pictureH = pictureHeight();
    if (kept.design && (!kept.design->getTexture() || kept.design->getTexture()->pixelWidth() != pictureW ||
                        kept.design->getTexture()->pixelHeight() != pictureH))
        kept.design.reset();
    const bool fresh = !kept.design;
    if (fresh) kept.design = RenderTexture::create(pictureW, pictureH, gl::DEPTH24_STENCIL8);
    RenderTexture* design = kept.design.get();
    if (!design) {
        log("captureScene: cannot make the render target; \"%s\" not taken", fileName.c_str());
        return;
    }

    for (Node* hidden : hiddenNodes) {
        if (hidden) hidden->setVisible(false);
    }
    // A new target is transparent black already: clearing it again would only cost a full-size fill.
    if (fresh) {
        design->begin();
    } else {
        design->beginCleared(0.f, 0.f, 0.f, 0.f);
    }
    if (Renderer* renderer = SceneManager::instance()->getRenderer()) {
        const AffineTransform designToPicture =
            AffineTransform::translation(pictureW * 0.5f, pictureH * 0.5f) *
            AffineTransform::scale(1.f / mrXscale, 1.f / mrYscale) *
            AffineTransform::translation(-zumbara::kDesignWidth * 0.5f, -zumbara::kDesignHeight * 0.5f);
        node->visit(renderer, renderer->getTargetRootTransform() * designToPicture);
    }
    design->end();
    for (Node* hidden : hiddenNodes) {
        if (hidden) hidden->setVisible(true);
    }

    // Stretched over the screen's pixels by the encoder thread while the next frames render; shareGame waits
    // for the file to be complete.
    if (design->saveStretchedToFile(fileName, width, height,
                                    [](RenderTexture*, const std::string&) { releaseWhenIdle(); })) {
        ++kept.pending;
    } else if (kept.pending == 0) {
        kept.design.reset();
    }
}

// Every host gets a complete file: a snapshot still being encoded (a slow phone, a busy picture) is waited
// for, frame by frame, paused frames too, without blocking the frame.
void shareGame(const std::string& fileName) {
    if (engine::RenderTexture::isSavePending(fileName)) {
        engine::SceneManager::instance()->scheduler()->runOnMainThread([fileName] { shareGame(fileName); });
        return;
    }
    if (engine::ShareHost* host = engine::hostServices().share) host->shareImage(fileName);
}
