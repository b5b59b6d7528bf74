#include "services/Snapshot.h"

#include "app/state/Layout.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"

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
    // Frees memory for the two full-screen targets; the scene's pictures reload on their next use.
    SceneManager::instance()->getTextureCache()->removeAllTextures();

    // The layer drawn as laid out in design units, then stretched onto the screen's pixels.
    RenderTexture* design = RenderTexture::create(640, 1136, gl::DEPTH24_STENCIL8);
    RenderTexture* screen = RenderTexture::create(width, height, gl::DEPTH24_STENCIL8);
    if (!design || !screen) {
        log("captureScene: cannot make the render targets; \"%s\" not taken", fileName.c_str());
        return;
    }
    design->setPosition(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f);
    design->setScale(SCREEN_SIZE.width / 640.f, SCREEN_SIZE.height / 1136.f);

    for (Node* hidden : hiddenNodes) {
        if (hidden) hidden->setVisible(false);
    }
    // A new target is transparent black already: clearing it again would only cost a full-screen fill.
    design->begin();
    node->visit();
    design->end();
    for (Node* hidden : hiddenNodes) {
        if (hidden) hidden->setVisible(true);
    }

    screen->begin();
    static_cast<Node*>(design)->visit();
    screen->end();
    // Encoded off the main thread after the next frame; shareGame waits for it to be complete.
    screen->saveToFile(fileName);
}

// Every host gets a complete file: a snapshot still being encoded (a slow phone, a busy picture) is waited
// for, frame by frame, paused frames too, without blocking the frame.
void shareGame(const std::string& fileName) {
    if (engine::RenderTexture::isSavePending(fileName)) {
        engine::SceneManager::instance()->getScheduler()->performFunctionInMainThread(
            [fileName] { shareGame(fileName); });
        return;
    }
    if (engine::ShareHost* host = engine::hostServices().share) host->shareImage(fileName);
}
