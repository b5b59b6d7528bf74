#pragma once
// The scene manager runs the scene, owns the frame loop's subsystems and advances one frame with step(dt).
//
// A frame: queued main-thread functions, then (unless paused) the scheduler with the actions, then a pending
// scene change, then rendering and post-render work (render-texture saves), then the auto-release pool, then
// the settings store's flush (so every write of the frame is on disk when the frame ends).
// Scene changes requested during a frame are applied between frames, so a touch handler or an action
// call-back can replace the scene it belongs to.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

class ActionManager;
class InputDispatcher;
class ScreenView;
class Renderer;
class Scene;
class Scheduler;
class ParticleCache;
class TextureCache;

class SceneManager {
public:
    static SceneManager* instance();
    // The scene manager if one exists, without creating it (for destructors).
    static SceneManager* instanceIfAlive();
    // Tears down the running scene and every subsystem and starts afresh (tests, and the end of the game).
    static void reset();

    void runScene(Scene* scene);
    // Replaces the running scene at the end of the current frame. A transition scene fades between the two;
    // a request made while a transition runs waits until that one ends, and the latest request wins.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return runningScene_.get(); }
    // The scene that will run once the pending change is applied (or the running one).
    Scene* getNextScene() const;
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    void pause();
    void resume();
    bool isPaused() const { return paused_ || pauseHeld_; }
    // A hold keeps the engine paused whatever calls resume() meanwhile (a full-screen ad covering the game).
    void setPauseHold(bool held) { pauseHeld_ = held; }
    bool isPauseHeld() const { return pauseHeld_; }
    // Ends the game: the running scene is cleaned up and the host closes at the end of the frame.
    void end();
    bool isEnded() const { return ended_; }

    void step(float dt);
    void drawScene();
    // A scripted run that looks at no pixels may leave frames undrawn: the game's logic never reads the
    // frame, so only screenshots need one, drawn whole by drawFrameNow(). On unless turned off.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool isDrawEveryFrame() const { return drawEveryFrame_; }
    // Draws the running scene as it stands, in full when frames were left undrawn since the last one.
    void drawFrameNow();
    unsigned getTotalFrames() const { return totalFrames_; }
    // Wall-clock cost of the last step(): the scene's own work (queued functions, schedules, actions, a
    // scene change, the release pool, the settings flush) and the drawing of the frame with the work that
    // waits for it, in milliseconds.
    struct FrameCost {
        double updateMs = 0.0, drawMs = 0.0;
    };
    const FrameCost& lastFrameCost() const { return lastCost_; }
    // Seconds of frame time since the scene manager started, paused frames included.
    double getTotalTime() const { return totalTime_; }

    void setView(ScreenView* view);
    ScreenView* getView() const { return view_.get(); }
    // The design size (the visible size under the stretch policy).
    Size getWindowSize() const;
    Size getWindowSizeInPixels() const;
    Size visibleSize() const { return getWindowSize(); }
    Vec2 viewToDesign(const Vec2& viewPoint) const;
    Vec2 designToView(const Vec2& designPoint) const;

    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float getFrameInterval() const { return frameInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    Scheduler* scheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    InputDispatcher* getInputDispatcher() const { return inputDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }
    ParticleCache* getParticleCache() const { return particleCache_.get(); }
    Renderer* getRenderer() const { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // Work to run right after the next frame is rendered (render-texture saves are queued here).
    void runAfterNextRender(std::function<void()> function);

    ~SceneManager();

private:
    SceneManager();
    void applyPendingScene();
    void setNextScene();
    void drawFrame();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<InputDispatcher> inputDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<ParticleCache> particleCache_;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<ScreenView> view_;
    RefPtr<Scene> runningScene_;
    // A scene was let go this frame: its pictures are released once the frame's pool has drained.
    bool sceneLeft_ = false;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;
    bool paused_ = false;
    bool pauseHeld_ = false;
    bool ended_ = false;
    bool displayStats_ = false;
    bool drawEveryFrame_ = true;
    bool framesUndrawn_ = false;
    float frameInterval_ = 1.f / 60.f;
    unsigned totalFrames_ = 0;
    double totalTime_ = 0.0;
    FrameCost lastCost_;
    std::vector<std::function<void()>> afterRender_;
};

}  // namespace engine
