// Loads arbitrary bytes as the settings file on disk, as a launch does: a file that does not read must be set
// aside (never deleted) and the game must start with defaults, and one that reads must survive a write and a
// second launch with the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

fs::path dir;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    dir = fs::temp_directory_path() / ("zb-fuzz-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Files::instance()->setWritablePath(dir.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path store = dir / engine::kSettingsFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(store, std::ios::binary) << bytes;

    engine::SettingsStore::destroyInstance();
    engine::SettingsStore* settings = engine::SettingsStore::instance();
    const int level = settings->getInt("levelNum1", -7);
    size_t setAside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            ++setAside;
            // Set aside whole: what the player had is never lost, only moved.
            if (readAll(entry.path()) != bytes) std::abort();
        }
    }
    if (setAside > 1) std::abort();
    // A damaged store keeps every whole entry line, and nothing else.
    if (setAside == 1) {
        engine::SettingValues salvaged;
        engine::salvageSettings(bytes, salvaged);
        if (settings->hasKey("levelNum1") != (salvaged.count("levelNum1") > 0)) std::abort();
    }

    settings->setInt("fuzzWrite", 5);
    settings->flush();
    engine::SettingsStore::destroyInstance();
    settings = engine::SettingsStore::instance();
    if (settings->getInt("fuzzWrite") != 5 || settings->getInt("levelNum1", -7) != level) std::abort();
    engine::SettingsStore::destroyInstance();
    return 0;
}
