#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it when the
// object goes. Runs that were given no data folder use one, so they never see each other's (or the player's)
// settings.
#include <string>

namespace host {

class TemporaryDir {
public:
    // The folder is named `prefix` plus six random characters; path() is empty when it could not be made.
    explicit TemporaryDir(const std::string& prefix);
    ~TemporaryDir();
    TemporaryDir(const TemporaryDir&) = delete;
    TemporaryDir& operator=(const TemporaryDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace host
