// The look that every scene shares: colours, faces and sizes. Scene code names these, never bare values.
#pragma once

#include "platform/engine/geometry.h"
#include "platform/typesetting/style.h"

namespace velmora::scenes::theme {

inline constexpr engine::Color kInk{0.96f, 0.93f, 0.88f, 1};  // text on dark pictures
inline constexpr engine::Color kInkMuted{0.80f, 0.76f, 0.72f, 1};
inline constexpr engine::Color kAccent{0.93f, 0.72f, 0.38f, 1};  // gold of the lighthouse

inline constexpr float kTitleSize = 150;
inline constexpr float kSubtitleSize = 44;
inline constexpr float kCaptionSize = 40;

typesetting::Style Title();
typesetting::Style Subtitle();
typesetting::Style Caption();

}  // namespace velmora::scenes::theme
