#include "scenes/widgets.h"

#include <map>

#include "core/built_in.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "scenes/theme.h"

namespace velmora::scenes {
namespace {

std::map<std::string, ui::Sprite, std::less<>>& Shelf() {
    static std::map<std::string, ui::Sprite, std::less<>> shelf;
    return shelf;
}

}  // namespace

const ui::Sprite& InterfaceSprite(std::string_view name) {
    auto& shelf = Shelf();
    if (const auto found = shelf.find(name); found != shelf.end()) return found->second;
    ui::Sprite sprite;
    if (const auto picture = BuiltInPicture(name))
        sprite = ui::Sprite::FromPicture(*picture, theme::SliceBorders(name));
    return shelf.emplace(std::string(name), std::move(sprite)).first->second;
}

void ForgetInterfaceSprites() {
    Shelf().clear();
}

ui::Label& AddLabel(engine::Object& object, std::string_view text, const typesetting::Style& style) {
    auto& label = object.Add<ui::Label>();
    label.SetTextStyle(style);
    label.SetText(text);
    return label;
}

ui::Button& AddButton(engine::Object& parent, std::string name, std::string_view caption, ButtonStyle style,
                      engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place(anchor, position, size);
    auto& image = object.Add<ui::Image>();
    const bool primary = style == ButtonStyle::kPrimary;
    image.SetSprite(InterfaceSprite(primary ? theme::kButtonPrimarySprite : theme::kButtonSecondarySprite));
    image.SetType(ui::Image::Type::kSliced);
    image.SetTint(primary ? theme::kAccent : theme::kInkDark);
    auto& button = object.Add<ui::Button>();
    engine::Object& text = object.AddChild("Text");
    text.Transform().Stretch(40, 0, 40, 6);
    AddLabel(text, caption, theme::ButtonCaption());
    return button;
}

ui::InputField& AddInputField(engine::Object& parent, std::string name, std::string_view placeholder,
                              engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place(anchor, position, size);
    auto& ground = object.Add<ui::Image>();
    ground.SetSprite(InterfaceSprite(theme::kFieldSprite));
    ground.SetType(ui::Image::Type::kSliced);
    ground.SetTint(theme::kField);
    auto& field = object.Add<ui::InputField>();
    engine::Object& text = object.AddChild("Text");
    text.Transform().Stretch(36, 0, 36, 0);
    field.SetTextLabel(AddLabel(text, "", theme::FieldText()));
    engine::Object& hint = object.AddChild("Placeholder");
    hint.Transform().Stretch(36, 0, 36, 0);
    field.SetPlaceholder(AddLabel(hint, placeholder, theme::FieldPlaceholder()));
    field.SetCaretColor(theme::kInkDark);
    return field;
}

ui::Button& AddIconButton(engine::Object& parent, std::string name, std::string_view sprite, engine::Vec2 position,
                          engine::Vec2 size, engine::Vec2 anchor) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place(anchor, position, size);
    auto& image = object.Add<ui::Image>();
    image.SetSprite(InterfaceSprite(sprite));
    image.SetTint(theme::kInkDarkMuted);
    return object.Add<ui::Button>();
}

engine::Object& AddPanel(engine::Object& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                         engine::Vec2 anchor) {
    engine::Object& panel = parent.AddChild(std::move(name));
    panel.Transform().Place(anchor, position, size);
    auto& image = panel.Add<ui::Image>();
    image.SetSprite(InterfaceSprite(theme::kPanelSprite));
    image.SetType(ui::Image::Type::kSliced);
    image.SetTint(theme::kPanel);
    return panel;
}

engine::Object& AddScrim(engine::Object& parent) {
    engine::Object& scrim = parent.AddChild("Scrim");
    scrim.Transform().Stretch();
    scrim.Add<ui::Image>().SetTint(theme::kScrim);
    return scrim;
}

}  // namespace velmora::scenes
