// The app's own assets: one bundle installed beside the game, looked up by path without extension, such as
// "Story_1/Stats", "Story_1/Cover/1" or "Music/MainMenu".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/media/bundle.h"
#include "platform/media/picture.h"
#include "platform/media/result.h"

namespace velmora::media {

class Resources {
public:
    // The file's name in the game's data folder.
    static constexpr std::string_view kFileName = "resources.bundle";

    static Result<Resources> Open(const std::filesystem::path& dataFolder);
    explicit Resources(std::shared_ptr<const Bundle> bundle);

    // Null when there is no such resource. Names do not depend on case. A picture and a video may share a name;
    // without a kind the picture is meant.
    const Asset* Find(std::string_view name) const;
    const Asset* Find(std::string_view name, AssetKind kind) const;
    // The bytes of the video of that name.
    std::optional<std::string> Video(std::string_view name) const;

    std::optional<std::string> Bytes(std::string_view name) const;
    // UTF-8, without a byte order mark.
    std::optional<std::string> Text(std::string_view name) const;
    Result<Picture> DecodePicture(std::string_view name) const;

    // For decoding in the background.
    const std::shared_ptr<const Bundle>& Archive() const { return _bundle; }

private:
    std::shared_ptr<const Bundle> _bundle;
    std::unordered_map<std::string, const Asset*> _byName;
    std::unordered_map<std::string, const Asset*> _byNameAndKind;
    std::optional<std::string> Read(const Asset* asset) const;
};

}  // namespace velmora::media
