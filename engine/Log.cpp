/*
 * Formats printf-style messages and hands each finished line to the installed sink, or to stderr
 * when there is none.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/ProcessState.h"

namespace engine {
namespace {

LogSink& sink() {
    return processState().logSink;
}

}  // namespace

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves `args` for the real
    // formatting.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logLine(line);
}

// Returns the old sink so the caller can put it back later.
LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

}  // namespace engine
