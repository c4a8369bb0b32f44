/*
 * Looks up the assets of one bundle by lower-cased path without extension. The constructor fills
 * two maps, one by name and one by name and kind; the lookups go through Find, and bytes or pixels
 * are taken from the bundle at each call. The maps point into the bundle's asset list, which the
 * shared _bundle keeps alive.
 */
#include "platform/media/resources.h"

#include "platform/system/log.h"
#include "platform/text/strings.h"

namespace velmora::media {
namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

std::string WithoutExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/c" stays whole, while "a.b/c.png"
    // becomes "a.b/c".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string KindKey(std::string_view lowerName, AssetKind kind) {
    // Without the separator, "a1" with kind 2 and "a" with kind 12 would share the key "a12".
    return std::string(lowerName) + "\n" + std::to_string(static_cast<int>(kind));
}

}  // namespace

Result<Resources> Resources::Open(const std::filesystem::path& dataFolder) {
    auto bundle = Bundle::OpenFile(dataFolder / kFileName);
    if (!bundle) return bundle.Failure();
    return Resources(std::move(*bundle));
}

Resources::Resources(std::shared_ptr<const Bundle> bundle) : _bundle(std::move(bundle)) {
    for (const Asset& asset : _bundle->Assets()) {
        const std::string name = text::Lower(WithoutExtension(asset.path));
        // emplace leaves an existing entry alone, so of two assets with the same name and kind the
        // earlier one keeps this entry.
        const auto [known, added] = _byNameAndKind.emplace(KindKey(name, asset.kind), &asset);
        if (!added) log::Warning("{}: {} and {} share a name", _bundle->Name(), known->second->path, asset.path);
        // A name stands for its picture when it has one, so that a cover's still wins over its video.
        auto [byName, first] = _byName.emplace(name, &asset);
        if (!first && asset.kind == AssetKind::kPicture) byName->second = &asset;
    }
}

const Asset* Resources::Find(std::string_view name, AssetKind kind) const {
    const auto found = _byNameAndKind.find(KindKey(text::Lower(name), kind));
    return found == _byNameAndKind.end() ? nullptr : found->second;
}

std::optional<std::string> Resources::Video(std::string_view name) const {
    return Read(Find(name, AssetKind::kVideo));
}

const Asset* Resources::Find(std::string_view name) const {
    const auto found = _byName.find(text::Lower(name));
    return found == _byName.end() ? nullptr : found->second;
}

std::optional<std::string> Resources::Bytes(std::string_view name) const {
    return Read(Find(name));
}

// Null gives nullopt without a log line, so callers can pass on the outcome of Find unchecked. A
// failed read is logged and gives nullopt too.
std::optional<std::string> Resources::Read(const Asset* asset) const {
    if (!asset) return std::nullopt;
    auto bytes = _bundle->Read(*asset);
    if (!bytes) {
        log::Error("{}", bytes.ErrorMessage());
        return std::nullopt;
    }
    return std::move(*bytes);
}

std::optional<std::string> Resources::Text(std::string_view name) const {
    auto bytes = Bytes(name);
    if (bytes && bytes->starts_with(kByteOrderMark)) bytes->erase(0, kByteOrderMark.size());
    return bytes;
}

Result<Picture> Resources::DecodePicture(std::string_view name) const {
    const Asset* const asset = Find(name, AssetKind::kPicture);
    // An unknown name is an error with a message here, not a quiet nullopt as in Bytes.
    if (!asset) return Error{_bundle->Name() + ": no picture " + std::string(name)};
    return _bundle->DecodePicture(*asset);
}

}  // namespace velmora::media
