// The small pieces that every scene builds its windows from, in the look of the theme.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/geometry.h"
#include "platform/typesetting/style.h"

namespace velmora::engine {
class Object;
}
namespace velmora::ui {
class Button;
class InputField;
class Label;
class ScrollView;
struct Sprite;
struct VerticalLayoutOptions;
}  // namespace velmora::ui

namespace velmora::scenes {

enum class ButtonStyle { kPrimary, kSecondary };

ui::Label& AddLabel(engine::Object& object, std::string_view text, const typesetting::Style& style);
// A button object named `name` under `parent`, `size` canvas units, with its caption.
ui::Button& AddButton(engine::Object& parent, std::string name, std::string_view caption, ButtonStyle style,
                      engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
// A text field named `name` with its placeholder.
ui::InputField& AddInputField(engine::Object& parent, std::string name, std::string_view placeholder,
                              engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
// A button that shows a picture only.
ui::Button& AddIconButton(engine::Object& parent, std::string name, std::string_view sprite, engine::Vec2 position,
                          engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
// A rounded card, tinted by the theme.
engine::Object& AddPanel(engine::Object& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                         engine::Vec2 anchor = {0.5f, 0.5f});
// A full-screen shade that also keeps taps from what lies below.
engine::Object& AddScrim(engine::Object& parent);

// A list that scrolls up and down: an object "ScrollRect" under `parent`, for the caller to place, masked by its
// viewport, which takes drags also between the items, and a content object "Content" that grows with what it holds.
// With `layout`, the content stacks its children with those options.
struct VerticalScroll {
    ui::ScrollView& scroll;
    engine::Object& content;
};
VerticalScroll AddVerticalScroll(engine::Object& parent, const ui::VerticalLayoutOptions* layout = nullptr);

// A label style whose lines stand `lineHeight` apart, as the pictures that hold its text are drawn for.
typesetting::Style WithLineHeight(typesetting::Style style, float lineHeight);

// A progress bar from 0 to 100 named `name`, `size` canvas units, with its percentage above it and `caption` below;
// the loading views drive it.
engine::Object& AddProgressBar(engine::Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                               engine::Vec2 size, std::string_view caption);

// A picture of the app's own interface, uploaded once; an empty sprite, with a log line, when it is missing.
const ui::Sprite& InterfaceSprite(std::string_view name);
// Lets the uploaded pictures go, before the window closes.
void ForgetInterfaceSprites();

}  // namespace velmora::scenes
