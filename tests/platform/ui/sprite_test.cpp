/*
 * Checks that a sprite's pixel size reaches the things that use it: a layout, an image sized on
 * request, and the bounds of a sprite in the world. The sprites are built from blank pictures in
 * memory, as just their dimensions and pivot matter here.
 */
#include "platform/ui/sprite.h"

#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/vertical_layout.h"
#include "ui_fixture.h"

namespace velmora::ui {
namespace {

// Without a renderer there is no texture, but the sizes that layout reads still hold.
Sprite OfSize(int width, int height) {
    media::Picture picture{{width, height, {0, 0, width, height}}, media::Alpha::kPremultiplied, {}};
    // Four bytes per pixel; the cast comes first so that the whole product is computed as
    // std::size_t and not as int.
    picture.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    return Sprite::FromPicture(picture);
}

class SpriteTest : public UiTest {};

TEST_F(SpriteTest, AnImageTakesItsSpritesNativeSizeAndOffersItToALayout) {
    engine::Object& list = Box("list", {540, 960}, {600, 1000});
    // With width expansion off, the child's 300 has to come from its sprite and not from the 600
    // of the list.
    list.Add<VerticalLayout>().SetOptions({.expandChildWidth = false});
    auto& image = list.AddChild("picture").Add<Image>();
    image.SetSprite(OfSize(300, 120));
    layout::RebuildNow(list);
    EXPECT_EQ(image.Transform().Size(), (engine::Vec2{300, 120}));

    auto& loose = Box("loose", {540, 960}, {10, 10}).Add<Image>();
    loose.SetSprite(OfSize(64, 32));
    loose.SetNativeSize();
    EXPECT_EQ(loose.Transform().Size(), (engine::Vec2{64, 32}));
}

TEST_F(SpriteTest, AWorldSpriteIsItsPixelsAtAHundredToAUnitAroundItsPivot) {
    engine::Object& object = engine::Stage::Get().CreateInWorld("background");
    object.Transform().SetAnchoredPosition({2, 1});
    object.Transform().SetScale({2, 2});
    auto& sprite = object.Add<SpriteRenderer>();
    Sprite picture = OfSize(400, 200);
    picture.pivot = {0, 0.5f};
    sprite.SetSprite(picture);
    // 400 x 200 pixels are 4 x 2 units, doubled by the scale to 8 x 4. The pivot is on the left
    // edge at half height, so x stays 2 and the bottom is 1 - 4 / 2 = -1.
    EXPECT_EQ(sprite.Bounds(), (engine::Rect{2, -1, 8, 4}));
    sprite.SetSortingOrder(-5);
    EXPECT_EQ(object.SortOrder(), -5);
}

}  // namespace
}  // namespace velmora::ui
