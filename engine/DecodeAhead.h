#pragma once
// Pictures decoded on worker threads before the scene that shows them is built, so that building it copies
// pixels instead of decoding them. A decode ahead never logs: one that fails is not kept, and the cache then
// decodes the file itself, with the same log line as ever. A build without threads decodes nothing ahead.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Image.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ZB_DECODE_AHEAD_THREADS 0
#else
#define ZB_DECODE_AHEAD_THREADS 1
#endif

namespace engine {

class DecodeAhead {
public:
    // At most `maxBytes` of decoded pixels wait at once (the pictures in flight may pass it by a little);
    // `maxPixels` is the cache's reduce-on-load cap, so a picture comes out exactly as the cache would make
    // it. `workers` 0 picks min(cores this process may use - 1, 4).
    DecodeAhead(size_t maxBytes, int64_t maxPixels, int workers = 0);
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Decodes these files (full paths), in this order. What was waiting and is not listed is dropped; what is
    // listed and already waiting or in flight is kept.
    void request(const std::vector<std::string>& paths);
    // Moves out the picture decoded for `path`, waiting for it when it is in flight. False when it was not
    // asked for, not reached yet (then it is not decoded ahead any more), over the bound, or failed.
    bool take(const std::string& path, Image& out);
    // Drops everything waiting; decodes in flight are thrown away when they end.
    void clear();

    size_t waitingBytes() const;
    size_t waitingCount() const;
    // True while some asked for are neither decoded nor given up.
    bool busy() const;
    int workerCount() const { return workerCount_; }

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        uint64_t id = 0;
        State state = State::Queued;
        Image image;
    };

    void run();
    void startWorkers();

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> queue_;  // in request order; next_ is the first not yet taken by a worker
    size_t next_ = 0;
    std::vector<std::thread> workers_;
    size_t bytes_ = 0;
    size_t maxBytes_;
    int64_t maxPixels_;
    int workerCount_ = 0;
    uint64_t nextId_ = 1;
    bool stop_ = false;
};

}  // namespace engine
