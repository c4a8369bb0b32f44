/*
 * Turns a planned asset into the bytes and the description that go into a bundle. The extension
 * alone picks the way: PNG pictures are decoded, cut to their visible part and stored as QOI,
 * other pictures keep their bytes and only have their info read, and everything else goes in as it
 * is. A failure to read, decode or encode throws a PackError that names the source file.
 */
#include "pack/conversion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "pack/pack_error.h"
#include "platform/media/qoi_codec.h"
#include "platform/text/strings.h"

namespace velmora::pack {
namespace {

using media::AssetKind;

struct Format {
    std::string_view extension;
    AssetKind kind;
    // Already compressed formats gain nothing from the archive's compression and would only cost time to inflate.
    bool compress;
};

// Extensions are in lower case with their dot, as FormatOf compares them after lowering the path's
// own.
constexpr std::array kFormats = {
    Format{".png", AssetKind::kPicture, true},   Format{".jpg", AssetKind::kPicture, false},
    Format{".jpeg", AssetKind::kPicture, false}, Format{".qoi", AssetKind::kPicture, true},
    Format{".ogg", AssetKind::kAudio, false},    Format{".mp3", AssetKind::kAudio, false},
    Format{".wav", AssetKind::kAudio, true},     Format{".mp4", AssetKind::kVideo, false},
    Format{".webm", AssetKind::kVideo, false},   Format{".csv", AssetKind::kText, true},
    Format{".txt", AssetKind::kText, true},      Format{".json", AssetKind::kText, true},
};

Format FormatOf(const std::string& path) {
    const std::string extension = text::Lower(std::filesystem::path(path).extension().string());
    for (const Format& format : kFormats) {
        if (format.extension == extension) return format;
    }
    return {extension, AssetKind::kData, true};
}

}  // namespace

// Uses the same table as Convert, so both give a path the same kind.
media::AssetKind KindOf(const std::string& path) {
    return FormatOf(path).kind;
}

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // The iterators read past the stream's flags, so what shows here is a file that did not open.
    // An empty file passes and gives no bytes.
    if (!stream.good() && !stream.eof()) throw PackError(file.string() + ": cannot be read");
    return bytes;
}

// The smallest rectangle around all pixels whose alpha is not 0. The edges start outside the
// picture, so the first visible pixel sets all four.
media::PixelRect VisiblePart(const media::Picture& picture) {
    const media::PictureInfo& info = picture.info;
    int left = info.width, top = info.height, right = -1, bottom = -1;
    for (int y = 0; y < info.height; ++y) {
        for (int x = 0; x < info.width; ++x) {
            if (picture.Pixel(x, y)[3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A picture that is transparent everywhere keeps one pixel, since a picture cannot be empty.
    if (right < 0) return {0, 0, 1, 1};
    // The edges are inclusive, hence the 1: columns 3 to 5 in row 2 give {3, 2, 3, 1}.
    return {left, top, right - left + 1, bottom - top + 1};
}

// The visible part alone, with the colour of transparent pixels cleared so that they compress into runs.
media::Picture Trimmed(const media::Picture& picture) {
    const media::PixelRect part = VisiblePart(picture);
    // Keeps the full width and height beside the part, so the place of the cut-out in the whole
    // picture is not lost.
    media::Picture trimmed{{picture.info.width, picture.info.height, part}, media::Alpha::kStraight, {}};
    const auto rowBytes = static_cast<std::size_t>(part.width) * 4;
    trimmed.pixels.resize(rowBytes * part.height);
    for (int y = 0; y < part.height; ++y) {
        // Rows are copied one by one, since those of the source are wider than the part whenever
        // columns were cut away.
        std::memcpy(trimmed.pixels.data() + y * rowBytes, picture.Pixel(part.x, part.y + y), rowBytes);
    }
    for (std::size_t i = 0; i < trimmed.pixels.size(); i += 4) {
        // Alpha is the fourth byte of a pixel; it is 0 already, so clearing the three before it is
        // enough.
        if (trimmed.pixels[i + 3] == 0) std::memset(&trimmed.pixels[i], 0, 3);
    }
    return trimmed;
}

}  // namespace

Converted Convert(const PlannedAsset& planned, std::string source) {
    const Format format = FormatOf(planned.path);
    Converted converted{
        {planned.path, planned.path, format.kind, {}, std::move(source)}, ReadFile(planned.source), format.compress};
    if (format.kind != AssetKind::kPicture) return converted;

    const std::string where = planned.source.string();
    if (format.extension != ".png") {
        const auto info = media::ReadPictureInfo(converted.bytes);
        if (!info) throw PackError(where + ": " + info.ErrorMessage());
        converted.asset.picture = *info;
        return converted;
    }
    // Asks for straight alpha because Trimmed marks its result as such.
    const auto picture = media::DecodePicture(converted.bytes, media::Alpha::kStraight);
    if (!picture) throw PackError(where + ": " + picture.ErrorMessage());
    const media::Picture trimmed = Trimmed(*picture);
    auto qoi = media::EncodeQoi(trimmed);
    if (!qoi) throw PackError(where + ": " + qoi.ErrorMessage());
    // Only the entry's name changes: a.png is stored as a.png.qoi but is still found under the
    // path a.png.
    converted.asset.entry += ".qoi";
    converted.asset.picture = trimmed.info;
    converted.bytes = std::move(*qoi);
    return converted;
}

}  // namespace velmora::pack
