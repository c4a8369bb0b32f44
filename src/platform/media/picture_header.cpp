/*
 * Finds a picture's size in the first bytes of a PNG, JPEG or QOI file without decoding pixels.
 * DetectPictureFormat picks the reader by signature, the reader locates two big-endian numbers,
 * and Checked turns them into an untrimmed PictureInfo or an error.
 */
#include <cstdint>
#include <string>

#include "platform/media/picture.h"
#include "platform/media/picture_format.h"

namespace velmora::media {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8\xff";
constexpr std::string_view kQoiSignature = "qoif";

// The caller makes sure that at + count lies within the bytes and that count is at most 4. The
// bytes 00 00 04 38 give 1080.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

Result<PictureInfo> Checked(std::uint32_t width, std::uint32_t height, std::string_view format) {
    if (width == 0 || height == 0) return Error{std::string(format) + " picture without a size"};
    // Compared while still unsigned, so 0xffffffff is refused here instead of turning negative in
    // the casts; 8192 itself passes.
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return Error{std::string(format) + " picture of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is larger than allowed"};
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    return PictureInfo{w, h, {0, 0, w, h}};
}

Result<PictureInfo> PngInfo(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return Error{"PNG picture without a header"};
    return Checked(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4), "PNG");
}

Result<PictureInfo> QoiInfo(std::string_view bytes) {
    if (bytes.size() < 14) return Error{"QOI picture without a header"};
    return Checked(BigEndian(bytes, 4, 4), BigEndian(bytes, 8, 4), "QOI");
}

bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool StandsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

// Walks the segments up to the frame header, which holds the size.
Result<PictureInfo> JpegInfo(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xff) break;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        at += 2;
        if (marker == 0xff) {
            // Extra 0xff bytes may pad a marker. Stepping back one lets the second 0xff begin the
            // pair, so ff ff c0 is read as ff c0.
            --at;
            continue;
        }
        if (StandsAlone(marker)) continue;
        if (marker == 0xd9 || marker == 0xda || at + 2 > bytes.size()) break;
        const std::uint32_t length = BigEndian(bytes, at, 2);
        if (IsStartOfFrame(marker)) {
            // Length, precision, height and width take 2 + 1 + 2 + 2 = 7 bytes. Height is stored
            // before width.
            if (length < 7 || at + 7 > bytes.size()) break;
            return Checked(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2), "JPEG");
        }
        // The length counts its own two bytes, so less than 2 is damage. With a marker at 2 and a
        // length of 16, the next marker is at 4 + 16 = 20.
        if (length < 2) break;
        at += length;
    }
    return Error{"JPEG picture without a frame header"};
}

}  // namespace

std::optional<PictureFormat> DetectPictureFormat(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return PictureFormat::kPng;
    if (bytes.starts_with(kJpegSignature)) return PictureFormat::kJpeg;
    if (bytes.starts_with(kQoiSignature)) return PictureFormat::kQoi;
    return std::nullopt;
}

// Must fail for unknown bytes: after a success DecodePicture dereferences the detected format
// without a check.
Result<PictureInfo> ReadPictureInfo(std::string_view bytes) {
    const auto format = DetectPictureFormat(bytes);
    if (format == PictureFormat::kPng) return PngInfo(bytes);
    if (format == PictureFormat::kJpeg) return JpegInfo(bytes);
    if (format == PictureFormat::kQoi) return QoiInfo(bytes);
    return Error{"not a PNG, JPEG or QOI picture"};
}

}  // namespace velmora::media
