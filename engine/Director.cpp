/*
 * Drives one shared director through its frames: step runs queued functions, then the scheduler,
 * settles scene changes, draws, and empties the autorelease pool last. A scene asked for while
 * another runs is only parked in nextScene_; applyPendingScene swaps it in between update and
 * drawing, so no scene is torn down inside its own update. A transition runs as the scene itself
 * until it is done, then hands over to its incoming scene.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/Events.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// A pointer rather than a static object, handed out by reference, so that reset can delete the
// director and clear it, and the next getInstance builds a fresh one.
Director*& instancePointer() {
    static Director* instance = nullptr;
    return instance;
}

}  // namespace

Director* Director::getInstance() {
    Director*& instance = instancePointer();
    if (!instance) instance = new Director();
    return instance;
}

// Null when no director exists, where getInstance would create one.
Director* Director::instanceIfAlive() {
    return instancePointer();
}

void Director::reset() {
    Director* director = instancePointer();
    if (!director) return;
    // Tear the tree down while the subsystems still exist: node destructors unregister from them.
    if (director->runningScene_) {
        // The local reference keeps the scene alive through its exit call-backs after the member
        // is cleared.
        RefPtr<Scene> scene = director->runningScene_;
        director->runningScene_.reset();
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    director->nextScene_.reset();
    director->afterRender_.clear();
    AutoreleasePool::instance().clear();
    director->actionManager_->removeAllActions();
    director->scheduler_->unscheduleAll();
    director->scheduler_->discardQueuedFunctions();
    // A second drain, for objects that dropping the actions and scheduled functions may have left
    // in the pool.
    AutoreleasePool::instance().clear();
    director->eventDispatcher_->removeAllEventListeners();
    director->textureCache_->removeAllTextures();
    director->renderer_.reset();
    director->view_.reset();
    // Anything destroyed with the members must not reach back into a half-destroyed director.
    instancePointer() = nullptr;
    delete director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {
    scheduler_->setActionManager(actionManager_.get());
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        log("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// The last request before the next applyPendingScene wins; an earlier pending scene is let go
// without being entered.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    nextScene_ = scene;
}

Scene* Director::getNextScene() const {
    return nextScene_ ? nextScene_.get() : runningScene_.get();
}

// While a transition is unfinished this returns early, so a pending scene waits in nextScene_
// until the transition is done.
void Director::applyPendingScene() {
    if (runningScene_ && runningScene_->isTransition()) {
        if (!runningScene_->isTransitionDone()) {
            // Input stays off while a transition runs, whatever a call-back of either scene did this frame.
            eventDispatcher_->setEnabled(false);
            return;
        }
        // The transition has entered its incoming scene; it exits and leaves that one running.
        RefPtr<Scene> transition = runningScene_;
        // Held before the transition is cleaned up, so the incoming scene outlives it. Control
        // then falls through, and a waiting scene replaces the incoming one in the same frame.
        RefPtr<Scene> incoming(transition->getIncomingScene());
        runningScene_ = incoming;
        transition->onExit();
        transition->cleanup();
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
        // The old scene exits completely before the new one enters, and is still the running scene
        // during its exit call-backs.
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// Stops only the scheduler's update; queued functions, scene changes and drawing go on, and
// totalTime_ keeps growing.
void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::end() {
    ended_ = true;
}

void Director::step(float dt) {
    ++totalFrames_;
    totalTime_ += dt;
    scheduler_->runQueuedFunctions();
    if (!paused_) scheduler_->update(dt);
    applyPendingScene();
    // Comes after applyPendingScene, so a scene swapped in this frame is also exited properly, and
    // the draw below then has no scene to visit.
    if (ended_ && runningScene_) {
        RefPtr<Scene> scene = runningScene_;
        runningScene_.reset();
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    drawScene();
    AutoreleasePool::instance().clear();
}

void Director::drawScene() {
    if (renderer_ && view_) {
        const Size frame = view_->getFrameSize();
        renderer_->setFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
        renderer_->beginFrame();
        if (runningScene_) runningScene_->visit(renderer_.get(), view_->getDesignToFrameTransform());
        renderer_->endFrame();
    }
    std::vector<std::function<void()>> work;
    // Swapped out first: a function that queues another one adds to the emptied member, so the
    // loop's vector stays intact and the new work waits for the next drawScene.
    work.swap(afterRender_);
    for (auto& function : work) function();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

Size Director::getWinSize() const {
    if (!view_) return {640.f, 1136.f};
    const Size design = view_->getDesignResolutionSize();
    if (design.width > 0.f && design.height > 0.f) return design;
    return view_->getFrameSize();
}

Size Director::getWinSizeInPixels() const {
    return view_ ? view_->getFrameSize() : getWinSize();
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    // Without a view the fallback height is 1136, so y = 100 becomes 1036; convertToUI uses the
    // same flip to come back.
    return view_ ? view_->convertToGL(viewPoint) : Vec2(viewPoint.x, getWinSize().height - viewPoint.y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    return view_ ? view_->convertToUI(glPoint) : Vec2(glPoint.x, getWinSize().height - glPoint.y);
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

void Director::runAfterNextRender(std::function<void()> function) {
    afterRender_.push_back(std::move(function));
}

}  // namespace engine
