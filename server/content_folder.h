// The packer's output folder (Work/Android/…), served read-only. A path that would leave the folder is not found:
// "." and ".." keys, escaped or not, empty keys (an absolute path), backslashes, and symbolic links that point
// outside.
#pragma once

#include <filesystem>
#include <string_view>

#include "server/http_message.h"

namespace velmora::server {

class ContentFolder {
public:
    explicit ContentFolder(const std::filesystem::path& root);

    // The file at a URL-encoded path relative to the folder, ready to stream. Throws ApiError (not found).
    FileBody Open(std::string_view escapedPath) const;

private:
    std::filesystem::path _root;
};

}  // namespace velmora::server
