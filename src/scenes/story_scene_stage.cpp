// The stage of the episode play scene: the background in the world under the main camera, the two portrait images,
// and the two full-screen overlays, tint below and transition screen above.
#include "platform/engine/camera.h"
#include "platform/engine/stage.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite_renderer.h"
#include "scenes/story_scene.h"
#include "story/view/background_control.h"
#include "story/view/black_screen_controller.h"
#include "story/view/blackout_control.h"
#include "story/view/character_main.h"
#include "story/view/texture_operations.h"

namespace velmora::scenes {
namespace {

// A composed portrait covers the canvas; the portrait view scales and places it.
ui::RawImage& PortraitImage(engine::Object& parent, std::string name) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place({0.5f, 0.5f}, {0, 0},
                             {static_cast<float>(Texture_Operations::kTextureWidth),
                              static_cast<float>(Texture_Operations::kTextureHeight)});
    auto& image = object.Add<ui::RawImage>();
    image.SetAlpha(0);
    image.SetHitTarget(false);
    return image;
}

// A full-screen colour that never takes taps.
ui::Image& Overlay(engine::Object& canvas, std::string name, engine::Color colour) {
    engine::Object& object = canvas.AddChild(std::move(name));
    object.Transform().Stretch();
    auto& image = object.Add<ui::Image>();
    image.SetTint(colour);
    image.SetHitTarget(false);
    return image;
}

}  // namespace

void BuildStoryBackground(engine::Scene& scene) {
    scene.CreateInWorld("Main Camera").Add<engine::Camera>().SetOrthographicSize(BackgroundControl::kCameraSize);
    engine::Object& background = scene.CreateInWorld("Background");
    background.Add<ui::SpriteRenderer>();
    background.Add<BackgroundControl>();
}

Character_Main& BuildPortraits(engine::Object& canvas) {
    engine::Object& portraits = canvas.AddChild("Characters");
    portraits.Transform().Stretch();
    ui::RawImage& left = PortraitImage(portraits, "CharacterLeft");
    ui::RawImage& right = PortraitImage(portraits, "CharacterRight");
    portraits.AddChild("TextureOperations").Add<Texture_Operations>();
    return portraits.Add<Character_Main>(left, right);
}

void BuildScreens(engine::Object& canvas) {
    Overlay(canvas, "Blackout", engine::kClear).Owner().Add<Blackout_Control>();
    // Opaque from the start: the scene's first picture is revealed by the first transition.
    Overlay(canvas, "BlackScreen", engine::kBlack).Owner().Add<BlackScreenController>();
}

}  // namespace velmora::scenes
