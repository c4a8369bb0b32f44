#include "scenes/theme.h"

namespace velmora::scenes::theme {
namespace {

typesetting::Color Ink(engine::Color color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

typesetting::Style Title() {
    typesetting::Style style;
    style.family = typesetting::Family::kSerif;
    style.size = kTitleSize;
    style.color = Ink(kInk);
    style.horizontal = typesetting::HorizontalAlignment::kCenter;
    style.vertical = typesetting::VerticalAlignment::kMiddle;
    style.wrap = false;
    return style;
}

typesetting::Style Subtitle() {
    typesetting::Style style = Title();
    style.family = typesetting::Family::kSerif;
    style.size = kSubtitleSize;
    style.italic = true;
    style.color = Ink(kAccent);
    return style;
}

typesetting::Style Caption() {
    typesetting::Style style = Title();
    style.family = typesetting::Family::kSans;
    style.size = kCaptionSize;
    style.color = Ink(kInkMuted);
    return style;
}

}  // namespace velmora::scenes::theme
