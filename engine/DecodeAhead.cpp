#include "engine/DecodeAhead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {
namespace {

#if ZB_DECODE_AHEAD_THREADS
int usableCores() {
#if defined(__linux__)
    // A process pinned to a few cores (a timing run) must not start more workers than it may use.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}
#endif

// Reads a whole file without a word in the log: a failure here is reported by the cache's own read.
bool readQuietly(const std::string& path, std::vector<uint8_t>& data) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    data.clear();
    size_t got = 0;
    for (;;) {
        if (got == data.size()) data.resize(std::max<size_t>(data.size() * 2, 64 * 1024));
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return true;
}

size_t bytesOf(const Image& image) {
    return static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight()) * 4;
}

}  // namespace

DecodeAhead::DecodeAhead(size_t maxBytes, int64_t maxPixels, int workers)
    : maxBytes_(maxBytes), maxPixels_(maxPixels) {
#if ZB_DECODE_AHEAD_THREADS
    // One core stays the frame's.
    workerCount_ = workers > 0 ? workers : std::clamp(usableCores() - 1, 0, 4);
#else
    (void)workers;
#endif
}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void DecodeAhead::startWorkers() {
#if ZB_DECODE_AHEAD_THREADS
    // Started on first use, so that a process that never asks has no extra threads.
    if (!workers_.empty()) return;
    for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { run(); });
#endif
}

void DecodeAhead::request(const std::vector<std::string>& paths) {
    if (workerCount_ == 0) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::unordered_map<std::string, Entry> kept;
        for (const std::string& path : paths) {
            if (kept.count(path)) continue;
            if (auto it = entries_.find(path); it != entries_.end()) {
                kept.emplace(path, std::move(it->second));
                entries_.erase(it);
            } else {
                kept[path].id = nextId_++;
            }
        }
        for (const auto& [path, entry] : entries_) {
            if (entry.state == State::Done) bytes_ -= std::min(bytes_, bytesOf(entry.image));
        }
        entries_ = std::move(kept);
        queue_.clear();
        next_ = 0;
        for (const std::string& path : paths) {
            if (entries_.at(path).state == State::Queued) queue_.push_back(path);
        }
    }
    startWorkers();
    work_.notify_all();
    finished_.notify_all();
}

bool DecodeAhead::take(const std::string& path, Image& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return false;
    const uint64_t id = it->second.id;
    if (it->second.state == State::Queued) {
        // The caller decodes it now; a worker must not do it a second time.
        entries_.erase(it);
        return false;
    }
    finished_.wait(lock, [&] {
        it = entries_.find(path);
        return it == entries_.end() || it->second.id != id || it->second.state != State::Decoding;
    });
    if (it == entries_.end() || it->second.id != id) return false;
    // Done: a failed decode leaves no entry.
    bytes_ -= std::min(bytes_, bytesOf(it->second.image));
    out = std::move(it->second.image);
    entries_.erase(it);
    return true;
}

void DecodeAhead::clear() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
        queue_.clear();
        next_ = 0;
        bytes_ = 0;
    }
    finished_.notify_all();
}

size_t DecodeAhead::waitingBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

size_t DecodeAhead::waitingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return entry.second.state == State::Done;
    }));
}

bool DecodeAhead::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& entry) { return entry.second.state != State::Done; });
}

void DecodeAhead::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || next_ < queue_.size(); });
        if (stop_) return;
        const std::string path = queue_[next_++];
        auto it = entries_.find(path);
        if (it == entries_.end() || it->second.state != State::Queued) continue;
        if (bytes_ >= maxBytes_) {
            // Beyond the bound the rest are decoded when the scene asks for them, as without this.
            entries_.erase(it);
            continue;
        }
        const uint64_t id = it->second.id;
        it->second.state = State::Decoding;
        lock.unlock();

        Image image;
        image.setQuiet(true);
        std::vector<uint8_t> data;
        const bool ok = readQuietly(path, data) && image.initWithImageData(data, path, maxPixels_);
        data = {};

        lock.lock();
        it = entries_.find(path);
        if (it != entries_.end() && it->second.id == id) {
            if (ok) {
                bytes_ += bytesOf(image);
                it->second.image = std::move(image);
                it->second.state = State::Done;
            } else {
                entries_.erase(it);
            }
        }
        // The waiter may be the main thread in the middle of building a scene.
        finished_.notify_all();
    }
}

}  // namespace engine
