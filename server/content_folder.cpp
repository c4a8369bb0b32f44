/*
 * Turns an escaped path into an open file: it decodes and checks the path key by key, resolves
 * links, and makes sure that the result still lies under the root. Every refusal gives the same
 * "not found" answer.
 */
#include "server/content_folder.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/text/strings.h"
#include "server/api_error.h"

namespace velmora::server {
namespace {

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    // Compares whole keys, so /data/out2 is not inside /data/out; the root itself does not count
    // as inside either.
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathAt != path.end();
}

}  // namespace

ContentFolder::ContentFolder(const std::filesystem::path& root) : _root(std::filesystem::canonical(root)) {}

FileBody ContentFolder::Open(std::string_view escapedPath) const {
    const auto notFound = ApiError::NotFound("no such content file");
    std::filesystem::path path = _root;
    for (auto name : text::Split(escapedPath, '/')) {
        // Unescaping works in place and can shorten the text, so "%2e%2e" is already ".." when it
        // is checked.
        name.resize(MHD_http_unescape(name.data()));
        if (!IsPlainName(name)) throw notFound;
        path /= name;
    }
    std::error_code error;
    const auto real = std::filesystem::canonical(path, error);
    if (error || !IsInside(_root, real)) throw notFound;

    UniqueFd fd(::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status {};
    // Type and size are read from the opened file, not from the path, which could name another
    // file by now.
    if (!fd || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) throw notFound;
    return {std::move(fd), static_cast<std::uint64_t>(status.st_size)};
}

}  // namespace velmora::server
