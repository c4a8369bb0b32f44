// Draws a small scene in a window off the screen and reads its pixels back.
#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/mask.h"
#include "platform/ui/sprite_renderer.h"

namespace velmora::ui {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Colours as the renderer gives them back, red first, so a pixel can be compared whole.
constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Rgba kOrange{255, 128, 0, 255}, kGreen{0, 255, 0, 255}, kMagenta{255, 0, 255, 255};

// Every colour used here is opaque, so its premultiplied form has the same bytes.
media::Picture Solid(int width, int height, Rgba colour) {
    media::Picture picture{{width, height, {0, 0, width, height}}, media::Alpha::kPremultiplied, {}};
    for (int i = 0; i < width * height; ++i) picture.pixels.insert(picture.pixels.end(), colour.begin(), colour.end());
    return picture;
}

// 30 × 30 with 10-pixel borders: blue corners, white edges, an orange middle.
media::Picture Frame() {
    media::Picture picture = Solid(30, 30, kOrange);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Both true is a corner, one true an edge, none the middle. Pixel (5, 25) is a corner,
            // (15, 5) an edge.
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            if (!edgeX && !edgeY) continue;
            const Rgba& colour = edgeX && edgeY ? kBlue : kWhite;
            std::copy(colour.begin(), colour.end(), picture.pixels.begin() + (y * 30 + x) * 4);
        }
    }
    return picture;
}

// Takes the rectangle in canvas coordinates even for a child and turns it into an offset from the
// parent's lower left corner: "wide" at {300, 250} in the mask at {500, 200} is placed at {-200,
// 50}. The parent must have its place already, as it is read here once.
engine::Object& Box(const char* name, engine::Rect rect, engine::Object* parent = nullptr) {
    engine::Object& object = parent ? parent->AddChild(name) : engine::Stage::Get().Create(name);
    const engine::Rect origin = parent ? parent->Transform().WorldRect() : engine::Rect{};
    object.Transform().Place({0, 0}, {rect.x - origin.x, rect.y - origin.y}, rect.Size(), {0, 0});
    return object;
}

class Screen {
public:
    explicit Screen(std::vector<std::uint8_t> pixels) : _pixels(std::move(pixels)) {}
    // At a point of the canvas, two canvas units to a pixel of the 540 × 960 window.
    Rgba At(float x, float y) const {
        // Canvas y goes up and the rows go down: (240, 460) is column 120 of row 730. x must be
        // below 1080 and y above 0, since y = 0 would give row 960, one past the last.
        const int px = static_cast<int>(x / 2), py = static_cast<int>((1920 - y) / 2);
        const std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(py) * 540 + px) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::vector<std::uint8_t> _pixels;
};

TEST(Drawing, ASceneOfImagesASlicedFrameTextAndAMaskDrawsWhereItShould) {
    if (!engine::window::Open({.offscreen = true, .width = 540, .height = 960})) GTEST_SKIP() << "no renderer";
    engine::Stage& stage = engine::Stage::Get();
    stage.Clear();

    engine::Object& camera = stage.CreateInWorld("camera");
    camera.Add<engine::Camera>();
    engine::Object& world = stage.CreateInWorld("cover");
    // The check below finds the sprite at 240, 460, which is 300 left and 500 below the middle of
    // the canvas: a world unit is 100 canvas units here.
    world.Transform().SetAnchoredPosition({-3, -5});
    world.Add<SpriteRenderer>().SetSprite(Sprite::FromPicture(Solid(100, 100, kMagenta)));

    // A trimmed sprite: only its top-right quarter holds pixels.
    media::Picture trimmed = Solid(50, 50, kRed);
    // The picture is 100 × 100, but its stored pixels are the 50 × 50 that start 50 from the left
    // at the top. In a box of 200 they cover 200 to 300 across and 1700 to 1800 up, and the rest
    // stays empty.
    trimmed.info = {100, 100, {50, 0, 50, 50}};
    Box("trimmed", {100, 1600, 200, 200}).Add<Image>().SetSprite(Sprite::FromPicture(trimmed));

    auto& sliced = Box("sliced", {100, 1200, 800, 300}).Add<Image>();
    sliced.SetSprite(Sprite::FromPicture(Frame(), {10, 10, 10, 10}));
    sliced.SetType(Image::Type::kSliced);
    // Borders of 10 pixels are drawn 20 units wide whatever the size of the box.
    sliced.SetBordersScale(2);

    auto& label = Box("label", {60, 900, 960, 250}).Add<Label>();
    label.SetTextColor(engine::kWhite);
    label.SetFontSize(64);
    label.SetText("Съешь же ещё этих <b>мягких</b> французских булок, да выпей <color=#FFD000>чаю</color>.");

    engine::Object& window = Box("mask", {500, 200, 200, 200});
    window.Add<Mask>();
    // Reaches 200 units out of the mask on both sides, so a point at 400 is on the image but has
    // to stay black.
    Box("wide", {300, 250, 600, 100}, &window).Add<Image>().SetTint({0, 1, 0, 1});

    engine::Object& faded = Box("faded", {800, 450, 200, 100});
    faded.Add<CanvasGroup>().SetAlpha(0.5f);
    // An image with no sprite is a plain white rectangle; at half alpha over black it comes to
    // about 128.
    faded.Add<Image>();

    auto& bar = Box("bar", {100, 600, 400, 100}).Add<Image>();
    bar.SetTint({1, 1, 0, 1});
    bar.SetType(Image::Type::kFilled);
    // A quarter of 400 units ends at 200, between the points checked at 180 and 220.
    bar.SetFillAmount(0.25f);

    engine::window::Frame(1.0f / 60, false, true, true);
    // Read only after the frame above has drawn the scene, and copied, so the checks no longer
    // depend on the window.
    const Screen screen(engine::renderer::ReadPixels(540, 960));
    // Saved ahead of the checks, so there is a picture to look at when one of them fails.
    engine::renderer::SaveScreenshot("/tmp/velmora_ui_scene.png", 540, 960);

    EXPECT_EQ(screen.At(240, 460), kMagenta);  // the world sprite, 3 units left and 5 down of the centre
    EXPECT_EQ(screen.At(250, 1750), kRed);
    EXPECT_EQ(screen.At(150, 1650), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(screen.At(106, 1206), kBlue);   // the corner keeps its 20 units
    EXPECT_EQ(screen.At(200, 1206), kWhite);  // a stretched corner would reach past 360
    EXPECT_EQ(screen.At(106, 1300), kWhite);
    EXPECT_EQ(screen.At(500, 1350), kOrange);
    EXPECT_EQ(screen.At(894, 1494), kBlue);
    EXPECT_EQ(screen.At(600, 300), kGreen);
    EXPECT_EQ(screen.At(400, 300), (Rgba{0, 0, 0, 255}));
    EXPECT_NEAR(screen.At(900, 500)[0], 128, 3);
    EXPECT_EQ(screen.At(180, 650), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(screen.At(220, 650), (Rgba{0, 0, 0, 255}));

    int lit = 0;
    // Steps of 2 units visit each pixel of the label's box once, 60000 in all. Green is counted
    // because the white text and the yellow word, with a green of 208, both have it.
    for (float y = 900; y < 1150; y += 2)
        for (float x = 60; x < 1020; x += 2) lit += screen.At(x, y)[1] > 128;
    // A loose bound: it shows that text was drawn without fixing the shapes of its letters.
    EXPECT_GT(lit, 1000);
    EXPECT_GE(label.LineCount(), 2);

    // The objects and their sprites go first, while the window is still open; the references taken
    // above are dead from here on.
    stage.Clear();
    engine::window::Close();
}

}  // namespace
}  // namespace velmora::ui
