/*
 * Makes the folder in the constructor and deletes its tree in the destructor, with filesystem
 * errors going to an ignored error code.
 */
#include "platform/common/TemporaryDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace host {

TemporaryDir::TemporaryDir(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    if (ec) pattern = "/tmp/" + prefix + "XXXXXX";
    // mkdtemp fills in the X's in place; on failure path_ stays empty and nothing is removed
    // later.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryDir::~TemporaryDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace host
