/*
 * Finds and makes the game's XDG folders, and replaces files in them without ever showing a
 * half-written one. The three folder functions share AppFolder, which picks the base and has Made
 * create what is missing. ReplaceFile writes a temporary file, syncs it and renames it, and each
 * step that fails ends it through Failed.
 */
#include "platform/system/data_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/file_handles.h"
#include "platform/system/log.h"

namespace velmora::data_folders {
namespace {

constexpr const char* kAppFolder = "velmora";

std::filesystem::path Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // getpwuid_r puts the strings of the entry into this buffer, so `pw_dir` has to be copied into
    // the returned path before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_dir;
    return std::filesystem::temp_directory_path();
}

// Every folder that has to be made is readable by its owner alone, as the XDG rules ask.
std::filesystem::path Made(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // Each level is tried from the root down, as mkdir makes only one at a time; a level that
        // exists already gives EEXIST, which is no failure.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            log::Warning("Cannot make the folder {}: {}", partial.string(), std::strerror(errno));
            break;
        }
    }
    return folder;
}

std::filesystem::path AppFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    // An empty or relative value counts as unset: XDG_DATA_HOME="data" still gives
    // ~/.local/share/velmora.
    const std::filesystem::path base =
        value && std::filesystem::path(value).is_absolute() ? std::filesystem::path(value) : Home() / belowHome;
    return Made(base / kAppFolder);
}

// Reads errno, so it has to be called straight after the step that failed. It returns false for
// the caller to pass on.
bool Failed(const std::filesystem::path& file, std::string_view step) {
    log::Error("Cannot write {}: {} failed: {}", file.string(), step, std::strerror(errno));
    return false;
}

bool WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // One write may take only part: if 6 of 10 bytes are taken, the next round writes the
        // other 4.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not a reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0) ::fsync(descriptor.Get());
}

}  // namespace

std::filesystem::path Config() {
    return AppFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path Data() {
    return AppFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path Cache() {
    return AppFolder("XDG_CACHE_HOME", ".cache");
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view contents, Access access) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The temporary file is in the target's folder because rename cannot cross file systems. For
    // "save.json" the pattern is ".save.json.XXXXXX", and mkostemp puts the real name into it.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkostemp creates the file as 0600, so a secret is never readable by others, not even for a moment.
    FileDescriptor descriptor(::mkostemp(pattern.data(), O_CLOEXEC));
    if (descriptor.Get() < 0) return Failed(file, "creating a temporary file");
    TemporaryFile temporary(pattern);

    if (access == Access::kOwnerAndOthers && ::fchmod(descriptor.Get(), 0644) != 0) return Failed(file, "chmod");
    if (!WriteAll(descriptor.Get(), contents)) return Failed(file, "write");
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // a file without its data.
    if (::fsync(descriptor.Get()) != 0) return Failed(file, "fsync");
    if (!descriptor.Close()) return Failed(file, "close");
    if (::rename(temporary.Path().c_str(), file.c_str()) != 0) return Failed(file, "rename");
    // After the rename the temporary name no longer exists, so there is nothing left to clean up.
    temporary.Keep();
    SyncFolder(folder);
    return true;
}

}  // namespace velmora::data_folders
