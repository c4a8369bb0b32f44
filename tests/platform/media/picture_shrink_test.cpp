#include <gmock/gmock.h>

#include "platform/media/picture_shrink.h"

namespace velmora::media {
namespace {

// A trimmed 10 × 6 picture whose stored 5 × 3 part counts up, pixel by pixel, in every channel.
Picture Counting() {
    Picture picture;
    picture.info = {10, 6, {1, 1, 5, 3}};
    for (int i = 0; i < 15; ++i)
        picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(10 * i), 0, 0, 255});
    return picture;
}

TEST(PictureShrink, EachPixelIsTheMeanOfItsSquareAndSizesRoundUp) {
    const Picture shrunk = Shrink(Counting(), 2);
    EXPECT_EQ(shrunk.info, (PictureInfo{5, 3, {0, 0, 3, 2}}));
    ASSERT_EQ(shrunk.pixels.size(), 3u * 2 * 4);
    // Rows of red 0 10 20 30 40 / 50 … 90 / 100 … 140: squares of four, of two at the right edge, of two and of one
    // in the last row.
    const int red[] = {30, 50, 65, 105, 125, 140};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shrunk.pixels[static_cast<std::size_t>(i) * 4], red[i]) << "pixel " << i;
        EXPECT_EQ(shrunk.pixels[static_cast<std::size_t>(i) * 4 + 3], 255) << "pixel " << i;
    }
    EXPECT_EQ(Shrink(Counting(), 1).pixels, Counting().pixels);
}

}  // namespace
}  // namespace velmora::media
