// The socket on which a running game takes deep links from later launches: where it lives, who may use it, and
// what a link sent over it may look like. A link travels as one line of printable ASCII.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::link_socket {

// Longer lines are refused: no link of the game's schemes comes near it.
inline constexpr std::size_t kLongestLink = 4096;

bool IsAcceptableLink(std::string_view link);

// The folder of the socket and of its lock: $XDG_RUNTIME_DIR/velmora, or /tmp/velmora-UID when that is unset. It is
// made with mode 0700; an existing one is used only when it is a real folder of this user that no one else can
// enter. None, with a log line, otherwise.
std::optional<std::filesystem::path> Folder();

std::filesystem::path SocketPath(const std::filesystem::path& folder);
std::filesystem::path LockPath(const std::filesystem::path& folder);

// The other end of a connected socket runs as this process's user.
bool IsSameUser(int descriptor);

// A connection to whoever listens on `socket`, for the caller to own; -1 when no one does.
int Connect(const std::filesystem::path& socket);

// Listens on `socket`, mode 0600, in place of any file of that name: the caller holds the lock, so such a file is
// left by a launch that crashed. The descriptor, for the caller to own; -1, with a log line, when that fails.
int ListenOn(const std::filesystem::path& socket);

// Reads one line from a connection, giving a slow sender a moment. None when the line is overlong, not printable
// ASCII, empty, or does not arrive in time.
std::optional<std::string> ReadLink(int descriptor);

}  // namespace velmora::link_socket
