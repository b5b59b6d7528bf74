/*
 * Encodes premultiplied 32-bit pixels as PNG and saves them, directly or through a queue. push
 * adds a job; then either the one worker thread takes it in run, or, in a build that does not
 * encode on a thread, runSlice carries it forward a step at a time through advance. Both ways
 * check the pixel count, stretch if the output size differs, encode in memory, write the file
 * through a temporary one and report to the job's callback or the log. The queue and busy_ are
 * shared with the worker under mutex_, which is released during the slow work.
 */
#include "engine/PngWriter.h"

#include <cairo.h>
#include <fcntl.h>
#include <png.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace engine {
namespace {

#ifdef __linux__
constexpr int kWorkerNiceness = 10;
#endif

// straight = premultiplied * 255 / alpha, rounded, for every (alpha, value) pair.
const std::array<uint8_t, 256 * 256>& unpremultiplyTable() {
    // Built on first use, 64 KiB in all; initialising a local static is thread-safe in C++, so the
    // worker and a direct caller may meet here.
    static const std::array<uint8_t, 256 * 256> table = [] {
        std::array<uint8_t, 256 * 256> t{};
        // Alpha 0 is left out as it cannot be divided by; its row stays zero, so a fully
        // transparent pixel becomes four zero bytes.
        for (int a = 1; a < 256; ++a) {
            // Adding a / 2 rounds to nearest: alpha 128 and value 64 give (16320 + 64) / 128 =
            // 128. A value above its alpha is not valid premultiplied data and would exceed a byte
            // (200 at alpha 128 gives 398), hence the limit of 255.
            for (int c = 0; c < 256; ++c)
                t[a * 256 + c] = static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
        }
        return t;
    }();
    return table;
}

// A source pixel is one word with alpha in the top byte, then red, green and blue; the output is
// bytes in the order R, G, B, A. 0x80400000 becomes 128, 0, 0, 128. dst needs width * 4 bytes.
void toStraightRgba(const uint32_t* src, int width, uint8_t* dst) {
    const auto& table = unpremultiplyTable();
    for (int x = 0; x < width; ++x) {
        const uint32_t p = src[x];
        const unsigned a = p >> 24;
        const uint8_t* row = table.data() + a * 256;
        dst[0] = row[(p >> 16) & 0xff];
        dst[1] = row[(p >> 8) & 0xff];
        dst[2] = row[p & 0xff];
        dst[3] = static_cast<uint8_t>(a);
        dst += 4;
    }
}

// libpng holds a pointer to this for both errors and output, so it must stay at the same address
// as long as the png struct is in use.
struct EncodeState {
    std::vector<uint8_t>* out = nullptr;
    char message[256] = {};
};

// libpng requires that an error handler does not return. The text is copied, cut to fit, and the
// jump lands in whichever of beginRows, writeRows or endRows is running.
void onPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Kept free of objects with destructors: libpng reports errors with longjmp. The header, the rows (a band of
// them at a time, so that a build without threads can spread a picture over frames) and the end.
bool beginRows(png_structp png, png_infop info, EncodeState& state, int width, int height, int level) {
    // Each of the three steps sets its own jump target, because one set in a function that has
    // returned must not be jumped to.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    // One fixed filter for all rows, which spares libpng from trying several on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    return true;
}

// Writes rows fromRow up to but not including toRow. libpng takes rows strictly in order, so bands
// must follow each other from row 0. The row buffer belongs to the caller, since a jump out of
// here would skip its destructor.
bool writeRows(png_structp png, const uint32_t* pixels, int width, int fromRow, int toRow, int strideWords,
               uint8_t* rowBuffer) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = fromRow; y < toRow; ++y) {
        toStraightRgba(pixels + static_cast<size_t>(y) * strideWords, width, rowBuffer);
        png_write_row(png, rowBuffer);
    }
    return true;
}

bool endRows(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, info);
    return true;
}

bool encodeRows(png_structp png, png_infop info, EncodeState& state, const uint32_t* pixels, int width,
                int height, int strideWords, int level, uint8_t* rowBuffer) {
    return beginRows(png, info, state, width, height, level) &&
           writeRows(png, pixels, width, 0, height, strideWords, rowBuffer) && endRows(png, info);
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

// strideWords is the distance between rows in pixels and may exceed width. On failure out is
// empty, so no partial PNG is left in it.
bool encodePng(const uint32_t* pixels, int width, int height, int strideWords, std::vector<uint8_t>& out,
               int compressionLevel, std::string* error) {
    out.clear();
    if (!pixels || width <= 0 || height <= 0 || strideWords < width) {
        setError(error, "empty picture");
        return false;
    }
    EncodeState state;
    state.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both allocations failing: info is also null when png is, and the destroy call accepts
    // a null struct.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        setError(error, "out of memory");
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    // One byte per pixel, a quarter of the raw size, as a first guess; appendBytes grows the
    // vector when it is not enough.
    out.reserve(static_cast<size_t>(width) * height);
    const bool ok = encodeRows(png, info, state, pixels, width, height, strideWords,
                               std::clamp(compressionLevel, 0, 9), row.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        out.clear();
        setError(error, state.message);
    }
    return ok;
}

// Readers of path see the old file or the complete new one, as rename replaces it in one step. The
// temporary lies in the same folder, because rename does not work across file systems. Its name is
// fixed, so two writers must not save the same path at once.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::string("cannot create ") + temporary + ": " + std::strerror(errno));
        return false;
    }
    size_t written = 0;
    // write may take only part of the data or be interrupted by a signal, so it goes on from where
    // it stopped.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an unfinished file.
    const bool complete = written == bytes.size() && ::fsync(fd) == 0;
    // Kept because close may change errno before the message is built.
    const int savedErrno = errno;
    ::close(fd);
    if (!complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
        setError(error,
                 std::string("cannot write ") + path + ": " + std::strerror(complete ? errno : savedErrno));
        // Only the temporary is removed; a file already at path stays as it was.
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool writePngFile(const std::string& path, const uint32_t* pixels, int width, int height, int strideWords,
                  int compressionLevel, std::string* error) {
    std::vector<uint8_t> bytes;
    return encodePng(pixels, width, height, strideWords, bytes, compressionLevel, error) &&
           writeFileAtomically(path, bytes, error);
}

// Expects and returns rows without padding. An empty result means bad sizes or a cairo error.
// cairo draws straight into the returned vector's memory, so both surfaces are destroyed before it
// is handed out.
std::vector<uint32_t> stretchPixels(const uint32_t* pixels, int width, int height, int outWidth,
                                    int outHeight) {
    std::vector<uint32_t> out;
    if (!pixels || width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) return out;
    out.resize(static_cast<size_t>(outWidth) * outHeight);
    cairo_surface_t* source =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(out.data()), CAIRO_FORMAT_ARGB32, outWidth, outHeight, outWidth * 4);
    cairo_t* cr = cairo_create(target);
    // Scales user space before the source is set, so the source is stretched with it: 320 to 640
    // pixels is a factor of 2.
    cairo_scale(cr, static_cast<double>(outWidth) / width, static_cast<double>(outHeight) / height);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // GOOD is bilinear for enlarging and a box average for shrinking, where bilinear would skip pixels.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // Without it the border would be blended with the transparent outside and lose its alpha.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // Replaces the target pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // A cairo context remembers its first error, so one check after painting covers the calls
    // above.
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    if (!ok) out.clear();
    return out;
}

// A job encoded a slice at a time on the main thread (a build without threads).
struct PngWriter::Encoding {
    Job job;
    EncodeState state;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> row;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int nextRow = -1;  // before the first band: the picture is checked, stretched and the header written
    std::string error;

    explicit Encoding(Job j) : job(std::move(j)) {}
    // Also frees the libpng state of a job that failed or was dropped halfway.
    ~Encoding() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// Does one step: preparation, one band of rows, or the end with the file write. True means the job
// is over, whether it succeeded or not; the callback has then been called.
bool PngWriter::advance(Encoding& e) {
    Job& job = e.job;
    bool ended = false;
    bool ok = true;
    if (e.nextRow < 0) {
        ok = job.width > 0 && job.height > 0 &&
             job.pixels.size() >= static_cast<size_t>(job.width) * job.height;
        if (ok && (job.outWidth != job.width || job.outHeight != job.height)) {
            // Replaces the source pixels, so from here on only the stretched copy is held.
            job.pixels = stretchPixels(job.pixels.data(), job.width, job.height, job.outWidth, job.outHeight);
            job.width = job.outWidth;
            job.height = job.outHeight;
            ok = !job.pixels.empty();
            if (!ok) e.error = "cannot stretch the picture";
        }
        if (ok) {
            e.state.out = &e.bytes;
            e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e.state, onPngError, onPngWarning);
            e.info = e.png ? png_create_info_struct(e.png) : nullptr;
            ok = e.info != nullptr;
            if (!ok) e.error = "out of memory";
        }
        if (ok) {
            e.row.resize(static_cast<size_t>(job.width) * 4);
            e.bytes.reserve(static_cast<size_t>(job.width) * job.height);
            ok = beginRows(e.png, e.info, e.state, job.width, job.height, kPngFastCompression);
            e.nextRow = 0;
        }
    } else if (e.nextRow < job.height) {
        // At least one row, so that a picture wider than a slice still moves on. With a slice of
        // 64000 pixels, a width of 640 would give 100 rows. The width cannot be 0 here, as the
        // first step checked it.
        const int band = std::max(1, static_cast<int>(kPixelsPerSlice / static_cast<size_t>(job.width)));
        const int to = std::min(job.height, e.nextRow + band);
        ok = writeRows(e.png, job.pixels.data(), job.width, e.nextRow, to, job.width, e.row.data());
        e.nextRow = to;
    } else {
        ok = endRows(e.png, e.info) && writeFileAtomically(job.path, e.bytes, &e.error);
        ended = true;
    }
    // The most specific reason wins: one set by the failing step, then libpng's message, then a
    // general one.
    if (!ok && e.error.empty()) e.error = e.state.message[0] ? e.state.message : "bad pixels";
    if (!ok || ended) {
        if (job.done) {
            job.done(ok ? job.path : std::string(), e.error);
        } else if (!ok) {
            log("PNG %s not saved: %s", job.path.c_str(), e.error.c_str());
        }
        return true;
    }
    return false;
}

// Runs at most one step and tells whether more work is left, so a caller can spread the work over
// frames. With a worker thread there is nothing to do here.
bool PngWriter::runSlice() {
    if constexpr (kEncodesOnAThread) {
        return false;
    } else {
        if (!current_) {
            if (jobs_.empty()) return false;
            current_ = std::make_unique<Encoding>(std::move(jobs_.front()));
            jobs_.pop_front();
        }
        if (advance(*current_)) current_.reset();
        return current_ || !jobs_.empty();
    }
}

PngWriter& PngWriter::instance() {
    auto& slot = processState().pngWriter;
    if (!slot) slot.reset(new PngWriter());
    return *slot;
}

PngWriter::~PngWriter() {
    // Jobs still queued at shutdown are written: the player asked for the file.
    if constexpr (!kEncodesOnAThread) waitIdle();
    {
        // Set under the lock so that the worker cannot test its condition, miss the change and
        // then sleep through the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Equal input and output sizes mean that no stretching takes place.
void PngWriter::enqueue(std::vector<uint32_t> pixels, int width, int height, std::string path, Done done) {
    push(Job{std::move(pixels), width, height, width, height, std::move(path), std::move(done)});
}

void PngWriter::enqueueStretched(std::vector<uint32_t> pixels, int width, int height, int outWidth,
                                 int outHeight, std::string path, Done done) {
    push(Job{std::move(pixels), width, height, outWidth, outHeight, std::move(path), std::move(done)});
}

void PngWriter::push(Job job) {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if constexpr (!kEncodesOnAThread) return;
    // Started on first use so that a process that never saves has no extra thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_one();
}

// A job leaves jobs_ before it is written, so an empty queue alone does not mean idle; busy_
// covers the rest. With a worker, a job's callback must not call this: busy_ drops only after the
// callback returns, so the wait would not end.
void PngWriter::waitIdle() {
    if constexpr (!kEncodesOnAThread) {
        while (runSlice()) {
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

// Counts waiting jobs and the one in progress, which is in busy_ with a worker and in current_
// without one.
size_t PngWriter::pendingJobs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + busy_ + (current_ ? 1 : 0);
}

void PngWriter::run() {
#ifdef __linux__
    // The frames come first: on a busy or single core this thread runs only when the frame's thread waits,
    // and waking up for a new picture does not take the core from the frame that queued it. Where the idle
    // policy is refused, background niceness (as phones give their background work), which Linux applies
    // to this thread alone.
    const sched_param idle{};
    // The call returns an error number directly, so anything but 0 means the policy was refused.
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // On stopping the loop goes on until the queue is empty, and only then does the thread
        // return.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Jobs still queued at shutdown are written: the player asked for the file.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Raised under the same lock that emptied the queue, so waitIdle cannot see the job in
        // neither place.
        ++busy_;
        // Encoding runs unlocked: callers can queue pictures meanwhile, and a callback may do so
        // without blocking on the mutex.
        lock.unlock();

        std::string error;
        // The pixel count is checked before stretching or encoding, which read width * height
        // pixels through a bare pointer.
        bool ok = job.width > 0 && job.height > 0 &&
                  job.pixels.size() >= static_cast<size_t>(job.width) * job.height;
        if (ok && (job.outWidth != job.width || job.outHeight != job.height)) {
            std::vector<uint32_t> stretched =
                stretchPixels(job.pixels.data(), job.width, job.height, job.outWidth, job.outHeight);
            ok = !stretched.empty();
            // The picture it came from is not needed any more: only one full-size copy is held while
            // encoding.
            job.pixels = std::move(stretched);
            job.width = job.outWidth;
            job.height = job.outHeight;
            if (!ok) error = "cannot stretch the picture";
        }
        ok = ok && writePngFile(job.path, job.pixels.data(), job.width, job.height, job.width,
                                kPngFastCompression, &error);
        if (!ok && error.empty()) error = "bad pixels";
        // Runs on the worker thread here. An empty path tells the callback that saving failed, and
        // a failure is logged only when there is no callback.
        if (job.done) {
            job.done(ok ? job.path : std::string(), error);
        } else if (!ok) {
            log("PNG %s not saved: %s", job.path.c_str(), error.c_str());
        }
        // Frees the pixels and the callback before the job counts as finished, rather than holding
        // them while waiting for the next one.
        job = Job{};

        lock.lock();
        --busy_;
        if (jobs_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
