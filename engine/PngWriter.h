#pragma once
// PNG encoding of premultiplied ARGB32 pixels, as straight-alpha RGBA, and a worker thread that encodes and
// writes files off the frame.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A build without threads (the web build, so that its page needs no cross-origin isolation) encodes on the
// main thread instead, a slice each frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ZB_PNG_WRITER_THREAD 0
#else
#define ZB_PNG_WRITER_THREAD 1
#endif

namespace engine {

// zlib level 1 with the SUB filter: several times faster than the defaults for a few per cent more bytes.
inline constexpr int kPngFastCompression = 1;

// strideWords is the distance between rows in 32-bit words. Returns false (and says why) on failure.
bool encodePng(const uint32_t* pixels, int width, int height, int strideWords, std::vector<uint8_t>& out,
               int compressionLevel = kPngFastCompression, std::string* error = nullptr);
// Writes a temporary file beside `path`, syncs it and renames it over `path`, so a reader never sees half a
// file.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* error = nullptr);
bool writePngFile(const std::string& path, const uint32_t* pixels, int width, int height, int strideWords,
                  int compressionLevel = kPngFastCompression, std::string* error = nullptr);

// The picture (premultiplied ARGB32, tightly packed) stretched over outWidth x outHeight pixels, filtered
// (bilinear when enlarging, averaged when shrinking) with its edge pixels repeated outwards, so an opaque
// picture stays opaque to its border. Empty when a size is not positive.
std::vector<uint32_t> stretchPixels(const uint32_t* pixels, int width, int height, int outWidth,
                                    int outHeight);

class PngWriter {
public:
    // Runs on the worker thread (or, without threads, on the main thread in the slice that ends the job); on
    // failure the path is empty and the error says why. Without a Done the worker logs failures itself.
    using Done = std::function<void(const std::string& path, const std::string& error)>;

    static PngWriter& instance();
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Takes the pixels (premultiplied ARGB32, tightly packed) and writes them to `path` later.
    void enqueue(std::vector<uint32_t> pixels, int width, int height, std::string path, Done done = {});
    // The same, stretched to outWidth x outHeight on the worker first (see stretchPixels).
    void enqueueStretched(std::vector<uint32_t> pixels, int width, int height, int outWidth, int outHeight,
                          std::string path, Done done = {});
    // Blocks until every job queued so far has been written and its Done has returned.
    void waitIdle();
    size_t pendingJobs() const;

    static constexpr bool kEncodesOnAThread = ZB_PNG_WRITER_THREAD;
    // Without threads, what one frame's slice encodes at most: 0.4 ms natively here, so a few ms in a phone's
    // browser; a 1080 x 2340 picture takes about 150 frames. A stretch or the file's write is a slice of its
    // own.
    static constexpr size_t kPixelsPerSlice = size_t{16} << 10;
    // Without threads, does the next slice of the queued work (SceneManager::step calls it once a frame);
    // true while work remains. With the worker thread it does nothing.
    bool runSlice();

private:
    PngWriter() = default;
    struct Job {
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
        // What is written; the picture's own size unless it is to be stretched.
        int outWidth = 0;
        int outHeight = 0;
        std::string path;
        Done done;
    };
    struct Encoding;
    void push(Job job);
    void run();
    // One slice of the job being encoded; true when it has ended (written or failed, its Done called).
    static bool advance(Encoding& encoding);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    size_t busy_ = 0;
    bool stopping_ = false;
    std::thread worker_;
    std::unique_ptr<Encoding> current_;  // without threads: the job being encoded
};

}  // namespace engine
