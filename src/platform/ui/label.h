// Text on the canvas: rich text with <b>, <i>, <color=…> and <size=…> (any other angle brackets show as written),
// wrapped and aligned in its rectangle, or sized to fit it. It is measured in canvas units, so that layout does not
// depend on the window, and drawn at the window's real pixels, so that it is sharp; the picture is kept until the
// text, its style, its rectangle or the window's scale changes. A label whose object is scaled (a press animation)
// draws that picture scaled.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/graphic.h"
#include "platform/engine/texture.h"
#include "platform/typesetting/layout.h"
#include "platform/typesetting/style.h"
#include "platform/ui/layout.h"

namespace velmora::ui {

enum class Typeface { kInterface, kStory };

class Label : public engine::Graphic, public LayoutSource {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);

    // Everything about how the text is set at once, as a theme gives it, its colour included.
    const typesetting::Style& TextStyle() const { return _style; }
    void SetTextStyle(const typesetting::Style& style);
    void SetTypeface(Typeface typeface);
    // In canvas units.
    void SetFontSize(float size);
    void SetBold(bool bold);
    void SetAlignment(typesetting::HorizontalAlignment horizontal, typesetting::VerticalAlignment vertical);
    void SetWrap(bool wrap);
    // The largest whole size in the range at which the text fits the rectangle; none turns fitting off.
    void SetAutoSize(std::optional<typesetting::SizeRange> range);
    // Off, tags show as text.
    void SetRichText(bool rich);
    // Every character drawn as this one; typesetting::kNoMask shows the text.
    void SetMask(char32_t mask);

    engine::Color TextColor() const { return _color; }
    void SetTextColor(engine::Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha);

    // The text as laid out in the rectangle now.
    std::shared_ptr<const typesetting::Layout> CurrentLayout() const;
    int LineCount() const;
    // The size after fitting, in canvas units.
    float ShownFontSize() const;
    // At the rectangle's width now.
    float PreferredHeight() const;

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    void Draw(const engine::DrawState& state) override;
    // A masked label shows its mask characters, never the text behind them.
    std::string_view ShownText() const override;
    float Opacity() const override { return _color.a; }

private:
    // Colour goes into the layout whole; alpha is laid over the picture as it is drawn, so that fades cost nothing.
    typesetting::Style LayoutStyle() const;
    std::shared_ptr<const typesetting::Layout> Lay(typesetting::Box box) const;
    void Changed();

    std::string _text;
    mutable std::string _maskedText;
    typesetting::Style _style;
    engine::Color _color = engine::kBlack;

    std::shared_ptr<const typesetting::Layout> _drawnLayout;
    float _drawnScale = 0;
    std::shared_ptr<engine::Texture> _picture;
    // The picture's place and size, in window pixels from the rectangle's top-left corner.
    int _pictureLeft = 0;
    int _pictureTop = 0;
    int _pictureWidth = 0;
    int _pictureHeight = 0;
};

}  // namespace velmora::ui
