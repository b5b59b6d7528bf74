/*
 * Steps the action manager, then the per-frame updates, then the timers, all with the same scaled
 * time. Entries sit behind unique_ptr, so their addresses hold while call-backs add more.
 * Cancelling only marks an entry removed; update() skips marked entries and erases them at its
 * end, which lets a call-back cancel itself or others. Targets serve as identities and are never
 * dereferenced. Only the function queue is guarded by a mutex.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionManager.h"

namespace engine {

struct Scheduler::Timer {
    SchedulerFunc callback;
    void* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned repeat = 0;  // firings after the first
    unsigned fired = 0;
    bool waitingForDelay = false;
    bool paused = false;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    std::function<void(float)> update;
    void* target = nullptr;
    bool paused = false;
    bool removed = false;
};

// Defined here because the vectors' unique_ptrs need the complete Timer and UpdateEntry to destroy
// them.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // Re-scheduling a key replaces it with a fresh timer; the old one may be the one firing right now.
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->waitingForDelay = delay > 0.f;
    // A target paused earlier also holds timers added later; resumeTarget() starts them all, even
    // one added with paused set.
    timer->paused = paused || isTargetPaused(target);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->key == key) timer->removed = true;
    }
}

// The target leaves the paused list too, because its address may be reused: a new object there
// would otherwise start paused.
void Scheduler::cancelAllOf(void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->removed = true;
    }
    stopUpdates(target);
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->removed = true;
    for (auto& entry : updates_) entry->removed = true;
    pausedTargets_.clear();
}

// Still true inside a timer's last call-back unless that call-back cancels it, because update()
// marks the timer removed after the call returns.
bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Timer>& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

void Scheduler::startUpdates(std::function<void(float)> update, void* target, bool paused) {
    stopUpdates(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->update = std::move(update);
    entry->target = target;
    entry->paused = paused || isTargetPaused(target);
    updates_.push_back(std::move(entry));
}

void Scheduler::stopUpdates(void* target) {
    for (auto& entry : updates_) {
        if (entry->target == target) entry->removed = true;
    }
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = true;
    }
    for (auto& entry : updates_) {
        if (entry->target == target) entry->paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = false;
    }
    for (auto& entry : updates_) {
        if (entry->target == target) entry->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::runOnMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(function));
}

void Scheduler::runQueuedFunctions() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapping the queue out lets the functions run without the lock, so they may queue more;
        // those wait for the next call.
        functions.swap(queue_);
    }
    for (auto& function : functions) function();
}

void Scheduler::discardQueuedFunctions() {
    // Declared before the lock, so it is destroyed after the unlock: a captured object whose
    // destructor queues a function does not deadlock.
    std::vector<std::function<void()>> functions;
    std::lock_guard<std::mutex> lock(queueMutex_);
    functions.swap(queue_);
}

void Scheduler::update(float rawDt) {
    const float dt = rawDt * timeScale_;
    updating_ = true;
    if (actionManager_) actionManager_->update(dt);

    // Entries added by call-backs wait for the next frame; removed ones are skipped and compacted afterwards.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (!entry->removed && !entry->paused) entry->update(dt);
    }

    // Counted only now, so a timer added by an action or an update entry above is stepped this
    // frame; one added by a timer call-back is not.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->removed || timer->paused) continue;
        timer->elapsed += dt;
        if (timer->waitingForDelay) {
            if (timer->elapsed < timer->delay) continue;
            // With delay 1.0 and elapsed 1.25, the call-back gets 1.25 and 0.25 counts towards the
            // first interval. Further firings wait for the next update, even if already due.
            const double late = timer->elapsed - timer->delay;
            timer->waitingForDelay = false;
            timer->elapsed = late;
            timer->callback(static_cast<float>(timer->delay + late));
            if (timer->removed) continue;
            // The count is compared before it grows, so repeat 0 ends after this call and repeat 2
            // after the third.
            if (timer->fired++ >= timer->repeat && timer->repeat != kRepeatEndlessly) {
                timer->removed = true;
                continue;
            }
            continue;
        }
        // Catch up on missed intervals, but never loop without bound on a zero interval.
        int guard = 0;
        // With interval 0.25 and elapsed 0.875 this fires three times with 0.25 each and keeps
        // 0.125. At most 16 firings run per update; the rest of the backlog stays in elapsed for
        // later ones.
        while (!timer->removed && !timer->paused && timer->elapsed >= timer->interval && guard++ < 16) {
            const double fireDt = timer->interval > 0.0 ? timer->interval : timer->elapsed;
            timer->elapsed = timer->interval > 0.0 ? timer->elapsed - timer->interval : 0.0;
            timer->callback(static_cast<float>(fireDt));
            if (timer->removed) break;
            if (timer->repeat != kRepeatEndlessly && timer->fired++ >= timer->repeat) {
                timer->removed = true;
                break;
            }
            if (timer->interval <= 0.0) break;
        }
    }
    updating_ = false;

    // Erasing waits until both loops are done, since they index the vectors and hold raw entry
    // pointers. The survivors keep their order, so timers are stepped in the order they were
    // scheduled.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const std::unique_ptr<UpdateEntry>& e) { return e->removed; }),
                   updates_.end());
}

}  // namespace engine
