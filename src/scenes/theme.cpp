/*
 * Builds the text styles and the slice borders that the scenes draw with, using the constants of
 * the header. Every style starts from one centred base, directly or through FieldText, and then
 * changes only what differs, so an edit to that base reaches all of them. Nothing is cached or
 * shared: each call returns a new value that the caller may go on changing.
 */
#include "scenes/theme.h"

namespace velmora::scenes::theme {
namespace {

// The engine and the typesetter have separate colour types, so the channels are copied one by one.
// Alpha goes along, which keeps a translucent colour translucent in text.
typesetting::Color Ink(engine::Color color) {
    return {color.r, color.g, color.b, color.a};
}

// Sets family, size, colour and both alignments. Wrapping, overflow, weight, slant, line spacing
// and auto-sizing keep the defaults of Style unless the calling function changes them.
typesetting::Style Centred(typesetting::Family family, float size, engine::Color color) {
    typesetting::Style style;
    style.family = family;
    style.size = size;
    style.color = Ink(color);
    style.horizontal = typesetting::HorizontalAlignment::kCenter;
    style.vertical = typesetting::VerticalAlignment::kMiddle;
    return style;
}

}  // namespace

// The full name must match, folder part included. A new picture that is to be drawn sliced needs a
// line here, and a redrawn one may need new numbers, because they count the picture's own pixels.
engine::Borders SliceBorders(std::string_view sprite) {
    if (sprite == kPanelSprite) return {58, 58, 58, 58};
    if (sprite == kButtonPrimarySprite || sprite == kButtonSecondarySprite) return {62, 58, 62, 58};
    if (sprite == kFieldSprite) return {40, 40, 40, 40};
    if (sprite == kCardSprite) return {52, 52, 52, 52};
    // The four borders need not be equal: the second is 4 here and the others are 60.
    if (sprite == kMenuBarSprite) return {60, 4, 60, 60};
    if (sprite == kHeaderPillSprite) return {59, 59, 59, 59};
    return {};
}

typesetting::Style Title() {
    typesetting::Style style = Centred(typesetting::Family::kSerif, kTitleSize, kInk);
    style.wrap = false;
    return style;
}

typesetting::Style Subtitle() {
    typesetting::Style style = Centred(typesetting::Family::kSerif, kSubtitleSize, kAccent);
    style.italic = true;
    return style;
}

typesetting::Style Caption() {
    return Centred(typesetting::Family::kSans, kCaptionSize, kInkMuted);
}

typesetting::Style Heading() {
    return Centred(typesetting::Family::kSerif, kHeadingSize, kInkDark);
}

typesetting::Style Body() {
    return Centred(typesetting::Family::kSans, kBodySize, kInkDarkMuted);
}

typesetting::Style ButtonCaption() {
    typesetting::Style style = Centred(typesetting::Family::kSans, kButtonSize, kInkDark);
    style.bold = true;
    // The upper bound is the style's own size, so the range runs from 28 to 46 and follows
    // kButtonSize when that changes.
    style.autoSize = typesetting::SizeRange{28, kButtonSize};
    return style;
}

typesetting::Style FieldText() {
    typesetting::Style style = Centred(typesetting::Family::kSans, kBodySize, kInkDark);
    // Replaces the centring of the base; the vertical alignment stays in the middle.
    style.horizontal = typesetting::HorizontalAlignment::kLeft;
    style.wrap = false;
    style.overflow = typesetting::Overflow::kClip;
    return style;
}

typesetting::Style FieldPlaceholder() {
    typesetting::Style style = FieldText();
    // FieldText has already stored the dark ink, so the muted one has to be converted and written
    // over it. The alignment, the single line and the clipping are kept, which lets the hint sit
    // where typed text will appear.
    style.color = Ink(kInkDarkMuted);
    style.italic = true;
    style.autoSize = typesetting::SizeRange{26, kBodySize};
    return style;
}

typesetting::Style ErrorText() {
    return Centred(typesetting::Family::kSans, kCaptionSize, kError);
}

// Differs from Heading only in its light ink, for headings that stand on a dark ground instead of
// a card.
typesetting::Style PageHeading() {
    return Centred(typesetting::Family::kSerif, kHeadingSize, kInk);
}

typesetting::Style CardDescription() {
    typesetting::Style style = Centred(typesetting::Family::kSerif, kBodySize, kInk);
    style.autoSize = typesetting::SizeRange{28, kBodySize};
    return style;
}

typesetting::Style Logo() {
    typesetting::Style style = Centred(typesetting::Family::kSerif, 76, kInk);
    style.wrap = false;
    return style;
}

typesetting::Style Counter() {
    typesetting::Style style = Centred(typesetting::Family::kSans, 46, kInk);
    style.bold = true;
    style.wrap = false;
    return style;
}

typesetting::Style MenuCaption() {
    typesetting::Style style = Centred(typesetting::Family::kSans, 30, kMenuIcon);
    style.wrap = false;
    return style;
}

typesetting::Style StatValue() {
    typesetting::Style style = Centred(typesetting::Family::kSans, 44, kInkDark);
    style.bold = true;
    style.horizontal = typesetting::HorizontalAlignment::kLeft;
    return style;
}

typesetting::Style Percent() {
    typesetting::Style style = Centred(typesetting::Family::kSerif, 84, kAccent);
    style.wrap = false;
    return style;
}

typesetting::Style Description() {
    typesetting::Style style = Centred(typesetting::Family::kSerif, kBodySize, kInkDarkMuted);
    style.horizontal = typesetting::HorizontalAlignment::kLeft;
    // Starts the text at the top of its box, so a short description does not float in the middle.
    style.vertical = typesetting::VerticalAlignment::kTop;
    return style;
}

}  // namespace velmora::scenes::theme
