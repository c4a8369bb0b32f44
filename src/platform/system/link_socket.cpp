/*
 * Finds a folder that belongs to this user, then listens on or connects to a Unix stream socket
 * inside it and reads one link per connection. The path from Folder() goes through SocketPath()
 * into ListenOn() or Connect(), and the descriptor of a connection goes to IsSameUser() and
 * ReadLink(). No state is kept between calls: descriptors belong to the caller, and failures come
 * back as -1, false or none.
 */
#include "platform/system/link_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/system/log.h"

namespace velmora::link_socket {
namespace {

// A sender is another launch of the game with its link ready; one that stalls must not hold up the next.
constexpr int kReadTimeoutMilliseconds = 2000;

std::filesystem::path Base() {
    // An empty or relative value is passed over just like an unset one, since is_absolute() is
    // false for both.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && std::filesystem::path(runtime).is_absolute()) {
        return std::filesystem::path(runtime) / "velmora";
    }
    // Anyone may make a folder in /tmp, so its name holds the user and Folder() checks whose it is.
    return std::filesystem::path("/tmp") / ("velmora-" + std::to_string(::getuid()));
}

std::optional<sockaddr_un> Address(const std::filesystem::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    // The terminating zero has to fit as well, hence >=: with Linux's 108-byte sun_path, a path of
    // 107 bytes is accepted and one of 108 is not.
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

}  // namespace

bool IsAcceptableLink(std::string_view link) {
    // The range runs from space to tilde, so a line end, which would cut the link short on the
    // wire, is refused too.
    return !link.empty() && link.size() <= kLongestLink &&
           std::all_of(link.begin(), link.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

std::optional<std::filesystem::path> Folder() {
    const std::filesystem::path folder = Base();
    // A folder that is already there is no failure here; the checks below decide whether it can be
    // used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        log::Warning("Deep links: cannot make the folder {}: {}", folder.string(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat status {};
    // lstat() does not follow a symbolic link, so a link to a folder fails S_ISDIR even when its
    // target would pass.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
        log::Warning("Deep links: {} is not a folder of this user; links from other launches are not taken",
                     folder.string());
        return std::nullopt;
    }
    // 0077 picks out the rights of group and others: 0755 leaves 0055 and is tightened to 0700,
    // while 0700 leaves 0 and needs no chmod().
    if ((status.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        log::Warning("Deep links: {} is open to others and cannot be closed: {}", folder.string(),
                     std::strerror(errno));
        return std::nullopt;
    }
    return folder;
}

std::filesystem::path SocketPath(const std::filesystem::path& folder) {
    return folder / "links";
}

std::filesystem::path LockPath(const std::filesystem::path& folder) {
    return folder / "links.lock";
}

bool IsSameUser(int descriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The user comes from the kernel, not from anything the peer sends. A failed query counts as
    // another user.
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

int Connect(const std::filesystem::path& socket) {
    const auto address = Address(socket);
    if (!address) return -1;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor >= 0 && ::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

int ListenOn(const std::filesystem::path& socket) {
    const auto address = Address(socket);
    if (!address) {
        log::Warning("Deep links: the socket's path {} is too long", socket.string());
        return -1;
    }
    ::unlink(socket.c_str());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The old name is gone by now, as bind() fails on an existing one. The mode is set before
    // listen(), because until then connections are refused and no one gets in under the wider
    // mode.
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(socket.c_str(), 0600) != 0 || ::listen(descriptor, SOMAXCONN) != 0) {
        log::Warning("Deep links: cannot listen on {}: {}", socket.string(), std::strerror(errno));
        if (descriptor >= 0) ::close(descriptor);
        return -1;
    }
    return descriptor;
}

std::optional<std::string> ReadLink(int descriptor) {
    std::string line;
    char buffer[512];
    // The length is tested before each read, so the line can grow to at most 4096 + 512 bytes;
    // IsAcceptableLink() applies the exact limit afterwards.
    while (line.find('\n') == std::string::npos && line.size() <= kLongestLink) {
        pollfd wanted{descriptor, POLLIN, 0};
        if (::poll(&wanted, 1, kReadTimeoutMilliseconds) <= 0) return std::nullopt;
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t end = line.find('\n');
    // A sender that hangs up before its line end has sent no link. Bytes after the first line end
    // are dropped by the resize below.
    if (end == std::string::npos) return std::nullopt;
    line.resize(end);
    if (!IsAcceptableLink(line)) return std::nullopt;
    return line;
}

}  // namespace velmora::link_socket
