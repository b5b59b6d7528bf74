#pragma once
// "Share" on the desktop: the picture is copied out of the game's writable folder into a folder of the user's
// pictures, under a name with the time so earlier shares are kept, and the log says where it went. The copy
// is created exclusively and never through a link, so every share the log calls saved is there, in that
// folder.
#include <functional>
#include <string>

#include "engine/HostServices.h"

namespace host {

// The user's pictures folder: what xdg-user-dir says, else ~/Pictures.
std::string userPicturesDirectory();

class DesktopShareHost final : public engine::ShareHost {
public:
    // Shares land in <picturesDir>/Zumbara/; empty: the user's pictures folder.
    explicit DesktopShareHost(std::string picturesDir = "");

    bool shareImage(const std::string& fileName) override;

    // Where the last picture was saved ("" when none was).
    const std::string& lastSavedPath() const { return lastSaved_; }
    const std::string& targetDirectory() const { return targetDir_; }
    // Told of every share with the saved path ("" when it failed).
    void setObserver(
        std::function<void(const std::string& fileName, const std::string& savedPath)> observer) {
        observer_ = std::move(observer);
    }

private:
    std::string targetDir_;
    std::string lastSaved_;
    std::function<void(const std::string&, const std::string&)> observer_;
};

}  // namespace host
