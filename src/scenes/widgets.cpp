/*
 * Assembles the interface's controls from engine objects and ui components, and keeps the sprites
 * they are drawn with. Apart from AddLabel, which works on the object it is given, the builders
 * add a child under the parent, attach its components and return the part a caller needs next.
 * Sprites come from InterfaceSprite, which loads a picture at its first request and then answers
 * from a shared map until ForgetInterfaceSprites empties it.
 */
#include "scenes/widgets.h"

#include <map>

#include "core/built_in.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/shared_typesetter.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/theme.h"

namespace velmora::scenes {
namespace {

// A static inside a function is built at the first call, so it does not depend on the start-up
// order of other files. The comparator std::less<> lets find take a string_view without making a
// std::string first.
std::map<std::string, ui::Sprite, std::less<>>& Shelf() {
    static std::map<std::string, ui::Sprite, std::less<>> shelf;
    return shelf;
}

}  // namespace

// The reference points into a map node, which does not move when other sprites are added. It stays
// valid until ForgetInterfaceSprites is called.
const ui::Sprite& InterfaceSprite(std::string_view name) {
    auto& shelf = Shelf();
    if (const auto found = shelf.find(name); found != shelf.end()) return found->second;
    // A name without a picture is stored as well, with this default sprite, so BuiltInPicture is
    // asked once per name and not again at every request.
    ui::Sprite sprite;
    if (const auto picture = BuiltInPicture(name))
        sprite = ui::Sprite::FromPicture(*picture, theme::SliceBorders(name));
    return shelf.emplace(std::string(name), std::move(sprite)).first->second;
}

// Ends every reference that InterfaceSprite has handed out. A request made afterwards loads its
// picture anew.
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
    // Slicing keeps the corners at their drawn shape while the middle stretches, using the borders
    // that SliceBorders gave the sprite when it was loaded.
    image.SetType(ui::Image::Type::kSliced);
    image.SetTint(primary ? theme::kAccent : theme::kInkDark);
    auto& button = object.Add<ui::Button>();
    engine::Object& text = object.AddChild("Text");
    // The caption fills the button less these insets, so it follows whatever size the caller
    // chose.
    text.Transform().Stretch(40, 0, 40, 6);
    AddLabel(text, caption, theme::ButtonCaption());
    return button;
}

// Typed text and placeholder are two labels in two children. Both children need the same insets,
// or the text would jump sideways when typing replaces the hint.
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
    // The label starts empty and is handed to the field, which needs to know where its text is
    // shown.
    field.SetTextLabel(AddLabel(text, "", theme::FieldText()));
    engine::Object& hint = object.AddChild("Placeholder");
    hint.Transform().Stretch(36, 0, 36, 0);
    field.SetPlaceholder(AddLabel(hint, placeholder, theme::FieldPlaceholder()));
    field.SetCaretColor(theme::kInkDark);
    return field;
}

// Has no caption and sets no image type, so the picture is not sliced here; the size should suit
// the picture's proportions.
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

// Finds the natural distance between two lines of this style at spacing 1 and returns the factor
// that turns it into lineHeight. If the lines naturally stand 50 apart and 60 is wanted,
// lineSpacing becomes 60 / 50 = 1.2.
typesetting::Style WithLineHeight(typesetting::Style style, float lineHeight) {
    // Measuring is done on a copy, so the caller's own spacing survives when no measurement is
    // possible.
    typesetting::Style single = style;
    single.lineSpacing = 1;
    // The box is far larger than the two digits need, so the line break in the sample is what
    // makes the second line.
    const auto layout = ui::SharedTypesetter().Lay("1\n2", single, {1000, 1000});
    if (layout->LineCount() == 2) {
        const float natural = layout->lines[1].top - layout->lines[0].top;
        // The check keeps a zero distance from being divided by; the style then goes back
        // unchanged.
        if (natural > 0) style.lineSpacing = lineHeight / natural;
    }
    return style;
}

engine::Object& AddProgressBar(engine::Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                               engine::Vec2 size, std::string_view caption) {
    engine::Object& bar = parent.AddChild(std::move(name));
    bar.Transform().Place(anchor, position, size);
    auto& track = bar.Add<ui::Image>();
    track.SetSprite(InterfaceSprite(theme::kHeaderPillSprite));
    track.SetType(ui::Image::Type::kSliced);
    // Shrinks the rounded ends to suit a thin bar: borders of 59 count as 17.7. The fill uses the
    // same factor so that its ends match the track's.
    track.SetBordersScale(0.3f);
    track.SetTint(theme::kTrack);
    engine::Object& fill = bar.AddChild("Fill");
    fill.Transform().Stretch();
    auto& fillImage = fill.Add<ui::Image>();
    fillImage.SetSprite(InterfaceSprite(theme::kHeaderPillSprite));
    fillImage.SetType(ui::Image::Type::kSliced);
    fillImage.SetBordersScale(0.3f);
    fillImage.SetTint(theme::kAccent);
    auto& slider = bar.Add<ui::Slider>();
    // With this range the slider's value is the percentage itself.
    slider.SetRange(0, 100);
    slider.SetFillRect(fill);
    // The bar only displays progress, so it must not react to dragging.
    slider.SetInteractable(false);

    // Nothing here ties this text to the slider, so code that moves the slider has to set the text
    // too.
    engine::Object& percent = bar.AddChild("textPercent");
    // Anchored to the middle of the top edge and raised by 60; the caption below hangs 70 under
    // the bottom edge in the same way.
    percent.Transform().Place({0.5f, 1}, {0, 60}, {600, 80});
    AddLabel(percent, "0%", theme::Counter());
    engine::Object& below = bar.AddChild("Caption");
    below.Transform().Place({0.5f, 0}, {0, -70}, {900, 60});
    AddLabel(below, caption, theme::Caption());
    return bar;
}

engine::Object& AddScrim(engine::Object& parent) {
    engine::Object& scrim = parent.AddChild("Scrim");
    scrim.Transform().Stretch();
    scrim.Add<ui::Image>().SetTint(theme::kScrim);
    return scrim;
}

// Nests three objects: the scroll view, a viewport that masks, and the content that moves inside
// it. Items belong under the returned content; added elsewhere, they would not scroll.
VerticalScroll AddVerticalScroll(engine::Object& parent, const ui::VerticalLayoutOptions* layout) {
    engine::Object& view = parent.AddChild("ScrollRect");
    auto& scroll = view.Add<ui::ScrollView>();
    engine::Object& viewport = view.AddChild("Viewport");
    viewport.Transform().Stretch();
    viewport.Add<ui::Mask>();
    // Clear, but a hit target, so that the list can be dragged where it shows nothing.
    viewport.Add<ui::Image>().SetTint(engine::kClear);
    engine::Object& content = viewport.AddChild("Content");
    // Anchored to both top corners with the pivot at the top, the content takes the viewport's
    // width and grows downwards, so the first item stays in place as others are added.
    content.Transform().SetAnchors({0, 1}, {1, 1});
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetSizeDelta({0, 0});
    // Without options no layout is added, and the caller has to position the children itself.
    if (layout) content.Add<ui::VerticalLayout>().SetOptions(*layout);
    // The width is left to the anchors; only the height follows what the content holds.
    content.Add<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::kUnconstrained,
                                                ui::ContentSizeFitter::Fit::kPreferredSize);
    scroll.SetViewport(viewport);
    scroll.SetContent(content);
    scroll.SetAxes(false, true);
    return {scroll, content};
}

}  // namespace velmora::scenes
