#pragma once
// A host's screenshot as a file: the frame last drawn, written as a PNG and noted in the trace.
#include <string>

namespace host {

class Trace;

// Writes the frame last drawn to `path` (its folder made first) and notes it in the trace under `fileName`;
// false, with why in `error`, when no frame has been drawn yet or the file cannot be written.
bool saveShot(Trace& trace, const std::string& fileName, const std::string& path, std::string* error);

}  // namespace host
