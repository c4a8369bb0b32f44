// Pictures for the story views: from the story's main bundle by file name or by path, from any bundle asset, and from
// the app's built-in resources. A picture that is missing is null, with one log line that names it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace velmora::media {
class Bundle;
struct Asset;
struct BundleFile;
}  // namespace velmora::media
namespace velmora::ui {
struct Sprite;
}

namespace velmora {

// Decodes and uploads one picture asset of a bundle.
std::shared_ptr<const ui::Sprite> LoadBundleSprite(const media::Bundle& bundle, const media::Asset& asset);
// Decodes a bundle picture that is about to be asked for on a worker, shrunk by `shrink`, so that the later
// LoadBundleSprite costs only the upload.
void PrefetchBundleSprite(const media::BundleFile& file, int shrink);
// Whether that picture is still being decoded.
bool IsPrefetching(const media::BundleFile& file);
// Decodes the pictures that are not kept yet side by side, so that asking for them one by one afterwards costs no
// decoding: for the layers of a portrait, which are asked for in turn.
void LoadTogether(std::span<const media::BundleFile> files);
// The main bundle's picture at a path, for LoadTogether; empty when there is none.
media::BundleFile MainBundleFileAt(std::string_view path);

// An interface picture of the main bundle by its file name, such as "Message1.png". Interface pictures are asked for
// again with every line, so each is decoded once per main bundle.
std::shared_ptr<const ui::Sprite> MainBundleSprite(std::string_view fileName);
// A picture of the main bundle by its full path, such as "Assets/Resources/Maris/Main/EndScreen/EndScreen.jpg".
// `quiet`: a missing picture is expected and not logged.
std::shared_ptr<const ui::Sprite> MainBundleSpriteAt(std::string_view path, bool quiet = false);

// A built-in picture by name, such as "Story_1/Stats/2"; decoded once.
std::shared_ptr<const ui::Sprite> BuiltInSprite(std::string_view name);

// The id of the current story as stored, such as "Maris".
const std::string& CurrentStoryId();

}  // namespace velmora
