// Ownership of the two things that writing a file whole or not at all needs: an open file descriptor, and a
// temporary file that goes away unless it took its final name.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace velmora {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_descriptor >= 0) ::close(_descriptor);
    }

    int Get() const { return _descriptor; }
    // Closing is where some file systems first report a failed write, so its result counts.
    bool Close() { return ::close(std::exchange(_descriptor, -1)) == 0; }

private:
    int _descriptor;
};

class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : _path(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        std::error_code error;
        if (!_kept) std::filesystem::remove(_path, error);
    }

    const std::filesystem::path& Path() const { return _path; }
    // It took its final name.
    void Keep() { _kept = true; }

private:
    std::filesystem::path _path;
    bool _kept = false;
};

}  // namespace velmora
