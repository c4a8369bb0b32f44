/*
 * Lays out text with the shared typesetter and draws it as a texture. Setters store a value and
 * mark the stage as changed; the layout is asked for when needed, from the text, LayoutStyle and a
 * box. Draw keeps its texture until the layout or the window's scale changes. Colour goes into the
 * pixels, while alpha is applied as the texture is drawn.
 */
#include "platform/ui/label.h"

#include "platform/text/utf8.h"

#include <cmath>
#include <limits>

#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/ui/shared_typesetter.h"

namespace velmora::ui {
namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
// Window pixels count down from the canvas's top edge.
constexpr float kCanvasHeight = 1920;

}  // namespace

void Label::Changed() {
    engine::Stage::Get().MarkChanged();
}

void Label::SetText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    Changed();
}

void Label::SetTextStyle(const typesetting::Style& style) {
    _style = style;
    // From here on `_color` is the one in force: LayoutStyle puts it over the style's colour, so
    // SetTextColor need not touch `_style`.
    _color = {style.color.r, style.color.g, style.color.b, style.color.a};
    Changed();
}

void Label::SetTypeface(Typeface typeface) {
    _style.family = typeface == Typeface::kStory ? typesetting::Family::kSerif : typesetting::Family::kSans;
    Changed();
}

void Label::SetFontSize(float size) {
    _style.size = size;
    Changed();
}

void Label::SetBold(bool bold) {
    _style.bold = bold;
    Changed();
}

void Label::SetAlignment(typesetting::HorizontalAlignment horizontal, typesetting::VerticalAlignment vertical) {
    _style.horizontal = horizontal;
    _style.vertical = vertical;
    Changed();
}

void Label::SetWrap(bool wrap) {
    _style.wrap = wrap;
    Changed();
}

void Label::SetAutoSize(std::optional<typesetting::SizeRange> range) {
    _style.autoSize = range;
    Changed();
}

void Label::SetRichText(bool rich) {
    _style.richText = rich;
    Changed();
}

std::string_view Label::ShownText() const {
    if (_style.mask == typesetting::kNoMask) return _text;
    // Refills a kept string, so the view returned holds only until the next call. One mask stands
    // for each decoded character, not each byte.
    _maskedText.clear();
    for (std::size_t i = 0, count = text::Decode(_text).size(); i < count; ++i) text::Append(_maskedText, _style.mask);
    return _maskedText;
}

void Label::SetMask(char32_t mask) {
    _style.mask = mask;
    Changed();
}

void Label::SetTextColor(engine::Color color) {
    if (color == _color) return;
    _color = color;
    Changed();
}

void Label::SetAlpha(float alpha) {
    SetTextColor(_color.WithAlpha(alpha));
}

typesetting::Style Label::LayoutStyle() const {
    typesetting::Style style = _style;
    // Alpha is left at 1 so that a fade asks for the same layout and the texture can stay.
    style.color = {_color.r, _color.g, _color.b, 1};
    return style;
}

std::shared_ptr<const typesetting::Layout> Label::Lay(typesetting::Box box) const {
    return SharedTypesetter().Lay(_text, LayoutStyle(), box);
}

std::shared_ptr<const typesetting::Layout> Label::CurrentLayout() const {
    // The object's own size, not its canvas rectangle, so that a scaled parent stretches the text
    // without breaking its lines anew.
    const engine::Vec2 size = Transform().Size();
    return Lay({size.x, size.y});
}

int Label::LineCount() const {
    return static_cast<int>(CurrentLayout()->LineCount());
}

float Label::ShownFontSize() const {
    return CurrentLayout()->fontSize;
}

float Label::PreferredWidth() const {
    return Lay({kUnbounded, kUnbounded})->preferredWidth;
}

float Label::PreferredHeight(float width) const {
    return Lay({width, kUnbounded})->preferredHeight;
}

float Label::PreferredHeight() const {
    return PreferredHeight(Transform().Size().x);
}

void Label::Draw(const engine::DrawState& state) {
    const float alpha = _color.a * state.alpha;
    if (alpha <= 0 || _text.empty()) return;
    const std::shared_ptr<const typesetting::Layout> layout = CurrentLayout();
    const engine::renderer::Viewport& viewport = engine::renderer::CurrentViewport();
    const float scale = viewport.pixelsPerUnit;
    // Layouts are compared by address. `_drawnLayout` shares ownership of the drawn one, so a new
    // layout cannot turn up at its address and pass for it.
    if (layout != _drawnLayout || scale != _drawnScale) {
        const typesetting::Pixels pixels = SharedTypesetter().Draw(*layout, scale);
        _picture = engine::Texture::FromPixels(pixels.width, pixels.height, pixels.bytes, pixels.stride);
        _pictureLeft = pixels.left;
        _pictureTop = pixels.top;
        _pictureWidth = pixels.width;
        _pictureHeight = pixels.height;
        _drawnLayout = layout;
        _drawnScale = scale;
    }
    if (!_picture) return;
    // The rectangle's corner is put on a whole window pixel, so that each pixel of the picture meets one of the window.
    const engine::Rect rect = CanvasRect();
    // Differs from 1 under a scaled parent; the finished picture is then stretched, not drawn
    // again.
    const float stretch = Transform().Size().x > 0 ? rect.width / Transform().Size().x : 1;
    // At a scale of 0.5 and no margin, an x of 101 is pixel 50.5 and is rounded to 51.
    const float cornerX = std::round(viewport.left + rect.x * scale);
    const float cornerY = std::round(viewport.top + (kCanvasHeight - rect.Top()) * scale);
    const float left = cornerX + static_cast<float>(_pictureLeft) * stretch;
    const float top = cornerY + static_cast<float>(_pictureTop) * stretch;
    const float width = static_cast<float>(_pictureWidth) * stretch,
                height = static_cast<float>(_pictureHeight) * stretch;
    // Back to canvas units, where y counts up from the bottom. At a scale of 0.5 and no margin, a
    // picture 40 pixels high with its top at 460 ends at 500, so y is 1920 - 1000 = 920 and the
    // height 80.
    const engine::Rect target{(left - viewport.left) / scale, kCanvasHeight - (top + height - viewport.top) / scale,
                              width / scale, height / scale};
    // White, since the text's colours are already in the pixels.
    engine::renderer::Draw(*_picture, target, engine::kWhite.WithAlpha(alpha));
}

}  // namespace velmora::ui
