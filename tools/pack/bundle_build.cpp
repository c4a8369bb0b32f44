/*
 * Decides from digests whether a bundle must be made again, and if so, which entries can be
 * copied. The digests of the sources give the version; when the target has the same name and
 * version, nothing is written. Otherwise the writer fills `staging`, while `target` is only read,
 * so putting the new file in its place is left to the caller.
 */
#include "pack/bundle_build.h"

#include <vector>

#include "pack/conversion.h"
#include "pack/pack_error.h"
#include "platform/media/bundle.h"
#include "platform/media/bundle_writer.h"
#include "platform/text/encodings.h"

namespace velmora::pack {
namespace {

// Changes whenever the conversion does, so that no entry made the old way is kept.
constexpr std::string_view kFormat = "1";

// Covers the bundle's name and each asset's path and source digest in plan order, so a mere change
// of order gives a new version too.
std::uint32_t Version(const BundlePlan& plan, const std::vector<std::string>& sources) {
    std::string content = "velmora bundle\n" + plan.name + "\n";
    for (std::size_t i = 0; i < plan.assets.size(); ++i) content += plan.assets[i].path + "\n" + sources[i] + "\n";
    const std::string digest = text::Sha256(content);
    std::uint32_t version = 0;
    // The first byte ends up highest: 1, 2, 3, 4 give 0x01020304. The cast keeps bytes above 127
    // from being sign-extended.
    for (int i = 0; i < 4; ++i) version = version << 8 | static_cast<std::uint8_t>(digest[i]);
    // The catalogue gives 0 to a bundle it does not list.
    return version == 0 ? 1 : version;
}

}  // namespace

BuiltBundle BuildBundle(const BundlePlan& plan, SourceDigests& digests, const std::filesystem::path& target,
                        const std::filesystem::path& staging) {
    std::vector<std::string> sources;
    for (const PlannedAsset& asset : plan.assets)
        sources.push_back(std::string(kFormat) + ":" + digests.Of(asset.source));
    const std::uint32_t version = Version(plan, sources);

    std::shared_ptr<const media::Bundle> previous;
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        // An old file that does not open counts as none, and everything is converted anew.
        if (auto opened = media::Bundle::OpenFile(target)) previous = std::move(*opened);
    }
    if (previous && previous->Name() == plan.name && previous->Version() == version) return {version, false};

    media::BundleWriter writer(staging);
    for (std::size_t i = 0; i < plan.assets.size(); ++i) {
        const media::Asset* kept = previous ? previous->Find(plan.assets[i].path) : nullptr;
        if (kept && kept->path == plan.assets[i].path && kept->source == sources[i]) {
            writer.Copy(previous, *kept);
            continue;
        }
        Converted converted = Convert(plan.assets[i], sources[i]);
        writer.Add(std::move(converted.asset), std::move(converted.bytes), converted.compress);
    }
    if (auto failure = writer.Finish(plan.name, version)) throw PackError(failure->message);
    return {version, true};
}

}  // namespace velmora::pack
