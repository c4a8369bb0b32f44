#include <gmock/gmock.h>

#include "platform/engine/renderer.h"
#include "platform/engine/texture.h"
#include "platform/engine/window.h"

namespace velmora::engine {
namespace {

// A half-transparent white layer composed into a render texture and drawn over white must stay white: with the
// colour multiplied by alpha twice, its edge would show as a grey fringe.
TEST(RenderTexture, AComposedLayerKeepsItsColourOverAnyBackground) {
    ASSERT_TRUE(window::Open({.offscreen = true, .width = 270, .height = 480}));
    {
        const std::vector<std::uint8_t> layer(8 * 8 * 4, 128);  // white at half alpha, premultiplied
        const auto texture = Texture::FromPixels(8, 8, layer, 8 * 4);
        const auto composed = RenderTexture::Create(8, 8);
        ASSERT_TRUE(texture && composed);
        {
            RenderTexture::Target target(*composed);
            renderer::Draw(*texture, {0, 0, 8, 8}, kWhite);
        }
        renderer::Fill({0, 0, 1080, 1920}, kWhite);
        renderer::Draw(*composed, {0, 0, 1080, 1920}, kWhite);
        const std::vector<std::uint8_t> pixels = renderer::ReadPixels(27, 48);
        EXPECT_GE(pixels[(24 * 27 + 13) * 4], 250);

        renderer::Fill({0, 0, 1080, 1920}, kBlack);
        renderer::Draw(*composed, {0, 0, 1080, 1920}, kWhite);
        const std::vector<std::uint8_t> overBlack = renderer::ReadPixels(27, 48);
        EXPECT_NEAR(overBlack[(24 * 27 + 13) * 4], 128, 3);
    }
    window::Close();
}

// Portraits are composed into a new texture at every change of speaker; a released one of the same size is used
// again, and it must come back as transparent as a new one, never showing the last portrait.
TEST(RenderTexture, AReleasedTextureIsUsedAgainAndComesBackTransparent) {
    ASSERT_TRUE(window::Open({.offscreen = true, .width = 270, .height = 480}));
    {
        auto first = RenderTexture::Create(64, 64);
        ASSERT_TRUE(first);
        const void* handle = first->Handle();
        { RenderTexture::Target target(*first, kWhite); }
        first.reset();

        const auto again = RenderTexture::Create(64, 64);
        const auto other = RenderTexture::Create(64, 64);
        ASSERT_TRUE(again && other);
        EXPECT_EQ(again->Handle(), handle);
        EXPECT_NE(other->Handle(), handle);
        renderer::Fill({0, 0, 1080, 1920}, kBlack);
        renderer::Draw(*again, {0, 0, 1080, 1920}, kWhite);
        const std::vector<std::uint8_t> pixels = renderer::ReadPixels(27, 48);
        EXPECT_EQ(pixels[(24 * 27 + 13) * 4], 0);
    }
    window::Close();
}

}  // namespace
}  // namespace velmora::engine
