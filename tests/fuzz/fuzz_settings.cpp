// Reads arbitrary bytes as a settings store. With the first byte odd the target appends a valid checksum
// line, so that mutations reach the entries instead of stopping at the checksum. Whatever parses must
// survive a write and a second read unchanged.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        const auto crc = static_cast<unsigned>(
            crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
        char line[32];
        std::snprintf(line, sizeof line, "crc32 %08x\n", crc);
        text += line;
    }
    engine::SettingValues values;
    std::string reason;
    if (!engine::parseSettings(text, values, reason)) {
        if (!values.empty() || reason.empty()) std::abort();
        return 0;
    }
    const std::string written = engine::serializeSettings(values);
    engine::SettingValues again;
    if (!engine::parseSettings(written, again, reason)) std::abort();
    if (engine::serializeSettings(again) != written) std::abort();
    return 0;
}
