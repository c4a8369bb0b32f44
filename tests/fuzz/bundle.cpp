// A bundle as downloaded: the archive and its manifest opened from bytes, then every asset read and every picture
// decoded, as the game would ask for them. The manifest, the picture header and the QOI decoder are also fed the
// bytes directly, so that they are reached without a valid archive around them.
#include <string>

#include "fuzz_input.h"
#include "platform/media/bundle.h"
#include "platform/media/qoi_codec.h"
#include "quiet_game_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view bytes = fuzz::Text(data, size);
    (void)media::ParseManifest(bytes);
    (void)media::ReadPictureInfo(bytes);
    (void)media::DecodeQoi(bytes, media::Alpha::kPremultiplied);
    const auto bundle = media::Bundle::OpenBytes(std::string(bytes));
    if (!bundle) return 0;
    for (const media::Asset& asset : (*bundle)->Assets()) {
        (void)(*bundle)->Find(asset.path);
        if (asset.kind == media::AssetKind::kPicture) {
            (void)(*bundle)->DecodePicture(asset);
        } else {
            (void)(*bundle)->Read(asset);
        }
    }
    return 0;
}
