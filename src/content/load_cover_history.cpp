/*
 * Fits the loading picture to the camera view once, on the first frame. The picture is chosen by
 * the selected story's number, and its drawn bounds at the current scale feed `CoverScale`. A
 * missing renderer, picture or width ends the work early and leaves the scale as it was.
 */
#include "content/load_cover_history.h"

#include "core/built_in.h"
#include "core/data_main.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"

namespace velmora {
namespace {

constexpr float kViewHalfHeight = 5;
// The canvas's shape: the window is letterboxed to it.
constexpr float kScreenAspect = 1920.0f / 1080.0f;

}  // namespace

float CoverScale(float screen, float picture, float halfHeight) {
    const float k = screen < picture ? picture / screen : 1;
    return halfHeight > 0 ? k * kViewHalfHeight / halfHeight : 1;
}

void LoadCoverHistory::OnFirstFrame() {
    _imageCover = Get<ui::SpriteRenderer>();
    if (!_imageCover) return;
    const std::string name = "Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Cover/LoadScreenCover";
    const auto picture = BuiltInPicture(name);
    if (!picture) return;
    _imageCover->SetSprite(ui::Sprite::FromPicture(*picture));
    // Read after the sprite is set, since the bounds depend on it; the width is checked because it
    // is the divisor below.
    const engine::Rect bounds = _imageCover->Bounds();
    if (bounds.width <= 0) return;
    const float scale = CoverScale(kScreenAspect, bounds.height / bounds.width, bounds.height / 2);
    Transform().SetScale({scale, scale});
}

}  // namespace velmora
