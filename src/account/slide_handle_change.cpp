/*
 * Keeps the picture on a slider's handle in step with the slider's value. The first frame finds
 * the slider and the handle's image, and each value change then picks one of two built-in pictures
 * from a shared store.
 */
#include "account/slide_handle_change.h"

#include <map>
#include <string>

#include "core/built_in.h"
#include "platform/engine/object.h"
#include "platform/system/log.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace velmora {
namespace {

constexpr std::string_view kHandleOn = "Sprites/Buttons/Handle_On";
constexpr std::string_view kHandleOff = "Sprites/Buttons/Handle_Off";

// Decoded once each: every slider of every page shares the two pictures.
const ui::Sprite& HandlePicture(std::string_view name) {
    // A std::map does not move its elements when others are added, so the references handed out
    // stay valid.
    static std::map<std::string, ui::Sprite, std::less<>> shelf;
    if (const auto found = shelf.find(name); found != shelf.end()) return found->second;
    ui::Sprite sprite;
    // A picture that is not found is stored as an empty sprite, so the search is not repeated.
    if (const auto picture = BuiltInPicture(name)) sprite = ui::Sprite::FromPicture(*picture);
    return shelf.emplace(std::string(name), std::move(sprite)).first->second;
}

}  // namespace

SlideHandleChange::SlideHandleChange(engine::Object& handle) : _handleObject(handle.Weak()) {}

std::string_view SlideHandleChange::HandleSprite(float value) {
    return value == 1.0f ? kHandleOn : kHandleOff;
}

void SlideHandleChange::OnFirstFrame() {
    _slider = Get<ui::Slider>();
    if (_handleObject) _handle = _handleObject->GetOrAdd<ui::Image>().WeakAs<ui::Image>();
    if (_slider) Subscribe(_slider->ValueChanged, [this](float) { ChangeImage(); });
    // Sets the picture for the starting value, without waiting for a change.
    ChangeImage();
}

void SlideHandleChange::ChangeImage() {
    if (!_slider || !_handle) return;
    const std::string_view sprite = HandleSprite(_slider->Value());
    log::Info("{}", sprite == kHandleOn ? "On" : "Off");
    _handle->SetSprite(HandlePicture(sprite));
}

}  // namespace velmora
