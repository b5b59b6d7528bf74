#pragma once
// Timed call-backs keyed by (target, key): every frame, at an interval, or once after a delay.
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class ActionManager;

using SchedulerFunc = std::function<void(float)>;
inline constexpr unsigned kRepeatEndlessly = UINT_MAX - 1;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // interval 0 fires every frame; repeat counts the firings after the first (kRepeatEndlessly: no end);
    // delay is the wait before the first firing. Scheduling an existing (target, key) updates its interval.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatEndlessly, 0.f, paused, key);
    }
    void after(float delay, SchedulerFunc callback, void* target, const std::string& key) {
        schedule(std::move(callback), target, 0.f, 0, delay, false, key);
    }
    // Safe from inside any call-back, including the one being unscheduled.
    void unschedule(const std::string& key, void* target);
    void cancelAllOf(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update() of a node, before the timers.
    void startUpdates(std::function<void(float)> update, void* target, bool paused);
    void stopUpdates(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Runs a function on the main thread at the start of the next update; callable from any thread.
    void runOnMainThread(std::function<void()> function);
    // Runs the queued main-thread functions now (the scene manager does this even while paused).
    void runQueuedFunctions();
    void discardQueuedFunctions();

    // The action manager steps first in every update.
    void setActionManager(ActionManager* manager) { actionManager_ = manager; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<void*> pausedTargets_;
    ActionManager* actionManager_ = nullptr;
    float timeScale_ = 1.f;
    bool updating_ = false;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
