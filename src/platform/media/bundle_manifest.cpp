/*
 * Turns a manifest into JSON and back. Reading goes from ParseManifest through ReadManifest to
 * ReadAsset, and the small helpers below them throw Malformed at the first fault. ParseManifest
 * catches it and returns an Error, so this exception does not reach callers. What comes out has
 * unique paths and entries, and pictures whose stored part lies inside them.
 */
#include "platform/media/bundle_manifest.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/text/strings.h"

namespace velmora::media {
namespace {

using nlohmann::json;

// Used in both directions, by Kind for reading and KindName for writing, so a new kind needs a
// line here and a larger array size.
constexpr std::array<std::pair<AssetKind, std::string_view>, 5> kKindNames = {{
    {AssetKind::kPicture, "picture"},
    {AssetKind::kAudio, "audio"},
    {AssetKind::kVideo, "video"},
    {AssetKind::kText, "text"},
    {AssetKind::kData, "data"},
}};

// The manifest comes from the network, so every field is checked before it is used; the first fault ends the reading.
struct Malformed {
    std::string problem;
};

// Uses find, because operator[] on a const object requires the key to exist.
const json& Field(const json& object, const char* key) {
    const auto field = object.find(key);
    if (field == object.end()) throw Malformed{std::string("no \"") + key + "\""};
    return *field;
}

std::string Text(const json& object, const char* key) {
    const json& field = Field(object, key);
    if (!field.is_string()) throw Malformed{std::string("\"") + key + "\" is not a text"};
    return field.get<std::string>();
}

// Refuses fractions, even 3.0, as well as texts and numbers outside the range.
std::int64_t Integer(const json& value, const char* key, std::int64_t low, std::int64_t high) {
    bool inRange = false;
    // Asked first, since is_number_integer is also true for unsigned values, and
    // 18446744073709551615 read as signed would become -1. Here low is not compared, so it must be
    // 0 or less, as it is for both callers.
    if (value.is_number_unsigned()) {
        inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
    } else if (value.is_number_integer()) {
        inRange = value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
    }
    if (!inRange) throw Malformed{std::string("\"") + key + "\" is not a whole number in range"};
    return value.get<std::int64_t>();
}

// The lower bound of 0 rules out negative positions, which is why Contains need not test x and y.
std::vector<int> Sides(const json& object, const char* key, std::size_t count) {
    const json& field = Field(object, key);
    if (!field.is_array() || field.size() != count) {
        throw Malformed{std::string("\"") + key + "\" is not a list of " + std::to_string(count) + " numbers"};
    }
    std::vector<int> numbers;
    for (const json& number : field) numbers.push_back(static_cast<int>(Integer(number, key, 0, kMaxPictureSide)));
    return numbers;
}

AssetKind Kind(const json& object) {
    const std::string name = Text(object, "kind");
    for (const auto& [kind, kindName] : kKindNames) {
        if (name == kindName) return kind;
    }
    throw Malformed{"unknown kind \"" + name + "\""};
}

std::string_view KindName(AssetKind kind) {
    for (const auto& [known, name] : kKindNames) {
        if (known == kind) return name;
    }
    return "data";
}

// Touching the edge is allowed: in a picture 10 wide, a part at x 4 may be 6 wide, as 4 + 6 is 10,
// but not 7. Empty pictures and empty parts are refused.
bool Contains(const PictureInfo& info) {
    const PixelRect& part = info.stored;
    return info.width > 0 && info.height > 0 && part.width > 0 && part.height > 0 &&
           part.x + part.width <= info.width && part.y + part.height <= info.height;
}

Asset ReadAsset(const json& object) {
    if (!object.is_object()) throw Malformed{"an asset is not an object"};
    Asset asset{Text(object, "path"), Text(object, "entry"), Kind(object), {}, ""};
    if (asset.path.empty() || asset.entry.empty()) throw Malformed{"an asset without a path or an entry"};
    // May be left out, but when present it must be a text.
    if (object.contains("source")) asset.source = Text(object, "source");
    if (asset.kind == AssetKind::kPicture) {
        const auto size = Sides(object, "size", 2);
        const auto part = Sides(object, "stored", 4);
        asset.picture = {size[0], size[1], {part[0], part[1], part[2], part[3]}};
        if (!Contains(asset.picture)) throw Malformed{asset.path + ": stored part lies outside the picture"};
    }
    return asset;
}

Manifest ReadManifest(const json& document) {
    if (!document.is_object()) throw Malformed{"not a JSON object"};
    Manifest manifest;
    manifest.name = Text(document, "name");
    manifest.version = static_cast<std::uint32_t>(
        Integer(Field(document, "version"), "version", 0, std::numeric_limits<std::uint32_t>::max()));
    const json& assets = Field(document, "assets");
    if (!assets.is_array()) throw Malformed{"\"assets\" is not a list"};

    std::set<std::string> paths;
    std::set<std::string> entries;
    for (const json& object : assets) {
        Asset asset = ReadAsset(object);
        // Compared in lower case because Bundle looks paths up that way; two spellings of one path
        // would hide one of the assets. Entry names are compared exactly, as the archive lookup
        // tells upper from lower case.
        if (!paths.insert(text::Lower(asset.path)).second) throw Malformed{asset.path + ": listed twice"};
        if (!entries.insert(asset.entry).second) throw Malformed{asset.entry + ": entry used twice"};
        manifest.assets.push_back(std::move(asset));
    }
    return manifest;
}

}  // namespace

// The library keeps object keys sorted, and assets stay in their given order, so equal manifests
// give equal text.
std::string ManifestToJson(const Manifest& manifest) {
    json assets = json::array();
    for (const Asset& asset : manifest.assets) {
        // A braced list of pairs that each start with a string becomes a JSON object, while the
        // plain numbers for size and stored below become arrays.
        json entry = {{"path", asset.path}, {"entry", asset.entry}, {"kind", KindName(asset.kind)}};
        if (asset.kind == AssetKind::kPicture) {
            const PixelRect& part = asset.picture.stored;
            entry["size"] = {asset.picture.width, asset.picture.height};
            entry["stored"] = {part.x, part.y, part.width, part.height};
        }
        if (!asset.source.empty()) entry["source"] = asset.source;
        assets.push_back(std::move(entry));
    }
    const json document = {{"name", manifest.name}, {"version", manifest.version}, {"assets", std::move(assets)}};
    return document.dump(1);
}

Result<Manifest> ParseManifest(std::string_view text) {
    // With exceptions turned off, bad syntax yields a discarded value instead of a throw.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return Error{"manifest: not JSON"};
    try {
        return ReadManifest(document);
    } catch (const Malformed& malformed) {
        return Error{"manifest: " + malformed.problem};
    }
}

}  // namespace velmora::media
