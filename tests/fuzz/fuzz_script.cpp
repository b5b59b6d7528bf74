// Parses arbitrary bytes as a playthrough script: every line is checked before anything runs, so the parser
// must take anything without crashing, and a refusal must name its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/common/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::Script script;
    std::string error;
    if (!host::Script::parse(text, "fuzz.zs", script, error)) {
        if (error.rfind("fuzz.zs:", 0) != 0) std::abort();
        return 0;
    }
    for (const host::Command& c : script.commands()) {
        if (c.line < 1 || c.steps < 1 || c.seconds < 0.0 || c.touchId < 0) std::abort();
    }
    return 0;
}
