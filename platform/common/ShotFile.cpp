/*
 * Saves the last captured frame as a PNG and adds the trace entry only after the write succeeds,
 * so a failed shot leaves no entry.
 */
#include "platform/common/ShotFile.h"

#include <filesystem>
#include <system_error>

#include "engine/Screenshot.h"
#include "platform/common/Trace.h"

namespace host {

bool saveShot(Trace& trace, const std::string& fileName, const std::string& path, std::string* error) {
    const engine::PixelBuffer pixels = engine::captureFrame();
    if (pixels.empty()) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    std::error_code ec;
    // An error here is dropped on purpose: a bare file name has no parent to make.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!engine::savePixelsAsPng(pixels, path, error)) return false;
    trace.screenshot(fileName, path, pixels.width, pixels.height);
    return true;
}

}  // namespace host
