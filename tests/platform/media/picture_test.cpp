/*
 * Decodes small PNG, JPEG and QOI samples held in memory and compares sizes, single pixels and
 * alpha handling with known values. QOI is checked by a round trip, in which straight pixels are
 * encoded, decoded again and must come back unchanged. The last test feeds in cut, overwritten or
 * oversized data, where decoding must return an error with a message.
 */
#include <gmock/gmock.h>

#include <string>

#include "platform/media/picture.h"
#include "platform/media/qoi_codec.h"
#include "sample_pictures.h"

namespace velmora::media {
namespace {

// Returns the four channel bytes as ints, in the order red, green, blue, alpha, so that they
// compare with plain numbers.
std::vector<int> PixelAt(const Picture& picture, int x, int y) {
    const std::uint8_t* pixel = picture.Pixel(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(Picture, PngDecodesWithPremultipliedOrStraightAlpha) {
    const auto premultiplied = DecodePicture(samples::kHalfRedAndBluePng);
    ASSERT_TRUE(premultiplied) << premultiplied.ErrorMessage();
    EXPECT_EQ(premultiplied->info, (PictureInfo{2, 1, {0, 0, 2, 1}}));
    EXPECT_FALSE(premultiplied->info.IsTrimmed());
    // Half-transparent red is 255 with alpha 128; premultiplied, red becomes 255 * 128 / 255 =
    // 128. The opaque blue beside it stays 255.
    EXPECT_THAT(PixelAt(*premultiplied, 0, 0), testing::ElementsAre(128, 0, 0, 128));
    EXPECT_THAT(PixelAt(*premultiplied, 1, 0), testing::ElementsAre(0, 0, 255, 255));

    const auto straight = DecodePicture(samples::kHalfRedAndBluePng, Alpha::kStraight);
    ASSERT_TRUE(straight);
    EXPECT_THAT(PixelAt(*straight, 0, 0), testing::ElementsAre(255, 0, 0, 128));
}

TEST(Picture, JpegDecodesOpaqueWithItsSizeReadFromTheFrameHeader) {
    const auto info = ReadPictureInfo(samples::kGreyJpeg);
    ASSERT_TRUE(info) << info.ErrorMessage();
    EXPECT_EQ(info->width, 8);
    EXPECT_EQ(info->height, 4);

    const auto picture = DecodePicture(samples::kGreyJpeg);
    ASSERT_TRUE(picture) << picture.ErrorMessage();
    EXPECT_EQ(picture->pixels.size(), 8u * 4 * 4);
    const auto pixel = PixelAt(*picture, 7, 3);
    // JPEG is lossy, so the grey may be off by 2, but red and blue must still agree exactly.
    EXPECT_NEAR(pixel[0], 90, 2);
    EXPECT_EQ(pixel[0], pixel[2]);
    EXPECT_EQ(pixel[3], 255);
}

TEST(Picture, QoiKeepsEveryPixel) {
    auto straight = DecodePicture(samples::kMarginsPng, Alpha::kStraight);
    ASSERT_TRUE(straight);
    const auto qoi = EncodeQoi(*straight);
    ASSERT_TRUE(qoi) << qoi.ErrorMessage();

    const auto again = DecodePicture(*qoi, Alpha::kStraight);
    ASSERT_TRUE(again) << again.ErrorMessage();
    EXPECT_EQ(again->info, straight->info);
    EXPECT_EQ(again->pixels, straight->pixels);
    // Alpha 102 is 0.4 of 255, so a straight colour of 200, 100, 50 comes out as 80, 40, 20 from
    // the default premultiplied decode.
    EXPECT_THAT(PixelAt(*DecodePicture(*qoi), 1, 1), testing::ElementsAre(80, 40, 20, 102));

    // Only the flag changes and the pixels stay straight, so the refusal has to come from the
    // flag.
    straight->alpha = Alpha::kPremultiplied;
    EXPECT_FALSE(EncodeQoi(*straight));
}

// Overwrites bytes from offset `at` without changing the length, as long as `with` fits before the
// end.
std::string Replaced(std::string_view bytes, std::size_t at, std::string_view with) {
    std::string changed(bytes);
    changed.replace(at, with.size(), with);
    return changed;
}

TEST(Picture, DamagedOrOversizedFilesAreErrors) {
    using namespace std::literals;
    // The s suffix keeps the zero bytes, which would otherwise end the string early. The width
    // bytes 00 00 20 01 are 0x2001 = 8193; the height is 1.
    const std::string qoiHeader = "qoif\0\0\x20\x01\0\0\0\x01\x04\0"s;
    // In a PNG, width and height start at byte 16, after the 8-byte signature and the length and
    // type of the first chunk. 00 01 86 a0 is 100000, and in the JPEG fd e8 is 65000.
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"text", "not a picture at all"},
        {"PNG signature only", std::string(samples::kHalfRedAndBluePng.substr(0, 8))},
        {"PNG cut in its data", std::string(samples::kHalfRedAndBluePng.substr(0, 45))},
        {"PNG with a damaged chunk", Replaced(samples::kHalfRedAndBluePng, 41, "\xff\xff\xff\xff")},
        {"PNG of 100000 x 100000", Replaced(samples::kHalfRedAndBluePng, 16, "\x00\x01\x86\xa0\x00\x01\x86\xa0"sv)},
        {"PNG of 0 x 1", Replaced(samples::kHalfRedAndBluePng, 16, "\0\0\0\0"sv)},
        {"JPEG without a frame", std::string(samples::kGreyJpeg.substr(0, 30))},
        {"JPEG cut after its frame", std::string(samples::kGreyJpeg.substr(0, 120))},
        {"JPEG of 65000 x 65000", Replaced(samples::kGreyJpeg, 94, "\xfd\xe8\xfd\xe8")},
        {"QOI of 8193 x 1", qoiHeader + "\0\0\0\0\0\0\0\x01"s},
        {"QOI header only", std::string(qoiHeader.substr(0, 10))},
    };
    for (const auto& [name, bytes] : cases) {
        const auto picture = DecodePicture(bytes);
        EXPECT_FALSE(picture) << name;
        if (!picture) {
            EXPECT_THAT(picture.ErrorMessage(), testing::Not(testing::IsEmpty())) << name;
        }
    }
}

}  // namespace
}  // namespace velmora::media
