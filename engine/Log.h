#pragma once
// The engine log. Game debug lines go through it; hosts install a sink (the headless host writes the trace).
#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// printf-style; one line per call, without a trailing newline.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);
// Replaces the sink (an empty function restores the default: standard error). Returns the previous one.
LogSink setLogSink(LogSink sink);

}  // namespace engine
