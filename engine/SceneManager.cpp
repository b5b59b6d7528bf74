#include "engine/SceneManager.h"

#include "engine/ActionManager.h"
#include "engine/Events.h"
#include "engine/Log.h"
#include "engine/ParticleCache.h"
#include "engine/PngWriter.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

SceneManager*& instancePointer() {
    return processState().sceneManager;
}

}  // namespace

SceneManager* SceneManager::instance() {
    SceneManager*& instance = instancePointer();
    if (!instance) instance = new SceneManager();
    return instance;
}

SceneManager* SceneManager::instanceIfAlive() {
    return instancePointer();
}

void SceneManager::reset() {
    SceneManager* manager = instancePointer();
    if (!manager) return;
    // Tear the tree down while the subsystems still exist: node destructors unregister from them.
    if (manager->runningScene_) {
        RefPtr<Scene> scene = manager->runningScene_;
        manager->runningScene_.reset();
        scene->onLeaving();
        scene->onExit();
        scene->cleanup();
    }
    manager->nextScene_.reset();
    manager->sceneLeft_ = false;
    manager->afterRender_.clear();
    ReleasePool::instance().clear();
    manager->actionManager_->removeAllActions();
    manager->scheduler_->unscheduleAll();
    manager->scheduler_->discardQueuedFunctions();
    ReleasePool::instance().clear();
    manager->inputDispatcher_->removeAllListeners();
    manager->textureCache_->removeAllTextures();
    manager->particleCache_->clear();
    manager->renderer_.reset();
    manager->view_.reset();
    // Anything destroyed with the members must not reach back into a half-destroyed manager.
    instancePointer() = nullptr;
    delete manager;
}

SceneManager::SceneManager()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      inputDispatcher_(std::make_unique<InputDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()),
      particleCache_(std::make_unique<ParticleCache>()) {
    scheduler_->setActionManager(actionManager_.get());
}

SceneManager::~SceneManager() = default;

void SceneManager::runScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        log("SceneManager::runScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
    scene->onShown();
}

void SceneManager::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runScene(scene);
        return;
    }
    // The last request wins: after replaceScene(A) and replaceScene(B) in one update, B overwrites
    // A and only B is entered.
    nextScene_ = scene;
}

Scene* SceneManager::getNextScene() const {
    return nextScene_ ? nextScene_.get() : runningScene_.get();
}

void SceneManager::applyPendingScene() {
    if (runningScene_ && runningScene_->isTransition()) {
        if (!runningScene_->isTransitionDone()) {
            // Input stays off while a transition runs, whatever a call-back of either scene did this frame.
            inputDispatcher_->setEnabled(false);
            return;
        }
        // The transition has entered its incoming scene; it exits and leaves that one running.
        RefPtr<Scene> transition = runningScene_;
        RefPtr<Scene> incoming(transition->getIncomingScene());
        runningScene_ = incoming;
        transition->onExit();
        transition->cleanup();
        sceneLeft_ = true;
    }
    if (!nextScene_) return;
    RefPtr<Scene> next = nextScene_;
    nextScene_.reset();
    RefPtr<Scene> old = runningScene_;
    if (next->isTransition()) {
        // The transition owns the outgoing scene from here and exits it when it ends.
        next->setOutgoingScene(old.get());
        runningScene_ = next;
        next->onEnter();
        return;
    }
    if (old) {
        old->onLeaving();
        old->onExit();
        old->cleanup();
        sceneLeft_ = true;
    }
    runningScene_ = next;
    next->onEnter();
    next->onShown();
}

void SceneManager::pause() {
    paused_ = true;
}
void SceneManager::resume() {
    paused_ = false;
}

void SceneManager::end() {
    ended_ = true;
}

void SceneManager::step(float dt) {
    ++totalFrames_;
    totalTime_ += dt;
    // Without threads the pictures being saved are encoded here, a slice a frame, before their "file ready".
    if constexpr (!PngWriter::kEncodesOnAThread) {
        if (processState().pngWriter) processState().pngWriter->runSlice();
    }
    scheduler_->runQueuedFunctions();
    if (!isPaused()) scheduler_->update(dt);
    applyPendingScene();
    if (ended_ && runningScene_) {
        RefPtr<Scene> scene = runningScene_;
        runningScene_.reset();
        scene->onLeaving();
        scene->onExit();
        scene->cleanup();
    }
    drawScene();
    ReleasePool::instance().clear();
    // The pictures only the scene just left used go now, not when the budget is reached: a long game keeps
    // no more than the scene on screen needs.
    if (sceneLeft_) {
        sceneLeft_ = false;
        // The renderer keeps masks and prepared copies of the pictures it drew lately; those of the scene
        // left must go first, or the cache would see them still in use.
        if (renderer_) renderer_->releaseUndrawnPictures();
        textureCache_->releaseUnused();
    }
    // Whatever the frame stored reaches the disk now, in one write however many keys changed.
    if (SettingsStore* store = SettingsStore::instanceIfAlive()) store->flushAtFrameEnd(dt);
}

void SceneManager::drawScene() {
    if (drawEveryFrame_)
        drawFrame();
    else
        framesUndrawn_ = true;
    std::vector<std::function<void()>> work;
    work.swap(afterRender_);
    for (auto& function : work) function();
}

void SceneManager::drawFrameNow() {
    drawFrame();
}

void SceneManager::drawFrame() {
    if (!renderer_ || !view_) return;
    // The last frame drawn is not what the screen showed since: nothing of it can be kept.
    if (framesUndrawn_) renderer_->forgetLastFrame();
    framesUndrawn_ = false;
    const Size frame = view_->getFrameSize();
    renderer_->setFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(renderer_.get(), view_->getDesignToFrameTransform());
    renderer_->endFrame();
}

void SceneManager::setView(ScreenView* view) {
    view_ = view;
}

Size SceneManager::getWindowSize() const {
    if (!view_) return {640.f, 1136.f};
    const Size design = view_->getDesignSize();
    if (design.width > 0.f && design.height > 0.f) return design;
    return view_->getFrameSize();
}

Size SceneManager::getWindowSizeInPixels() const {
    return view_ ? view_->getFrameSize() : getWindowSize();
}

Vec2 SceneManager::viewToDesign(const Vec2& viewPoint) const {
    // Without a view only y is flipped: at the fallback height of 1136, view point (100, 136)
    // becomes design point (100, 1000).
    return view_ ? view_->viewToDesign(viewPoint) : Vec2(viewPoint.x, getWindowSize().height - viewPoint.y);
}

Vec2 SceneManager::designToView(const Vec2& designPoint) const {
    return view_ ? view_->designToView(designPoint)
                 : Vec2(designPoint.x, getWindowSize().height - designPoint.y);
}

void SceneManager::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

void SceneManager::runAfterNextRender(std::function<void()> function) {
    afterRender_.push_back(std::move(function));
}

}  // namespace engine
