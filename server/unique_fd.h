// A file descriptor that is closed with its owner.
#pragma once

#include <unistd.h>

#include <utility>

namespace velmora::server {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : _fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(std::exchange(other._fd, -1));
        return *this;
    }
    ~UniqueFd() { Reset(); }

    int Get() const { return _fd; }
    explicit operator bool() const { return _fd >= 0; }
    // Hands the descriptor to a new owner, such as a library that closes it itself.
    int Release() { return std::exchange(_fd, -1); }
    void Reset(int fd = -1) {
        if (_fd >= 0) ::close(_fd);
        _fd = fd;
    }

private:
    int _fd = -1;
};

}  // namespace velmora::server
