// The sizes that the story's interface pictures are drawn to, by which the message window and the choice box are laid
// out: bubble k holds k lines of body text, a button picture one or two lines more than its number.
#pragma once

namespace velmora::message_metrics {

inline constexpr float kBubbleWidth = 960;
inline constexpr float kBubbleTextWidth = 880;
inline constexpr float kBubbleTextSize = 40;
inline constexpr float kBubbleLineHeight = 58;

// The buttons are 50 narrower than their box.
inline constexpr float kChoiceBoxWidth = 1030;
inline constexpr float kChoiceButtonWidth = 980;
inline constexpr float kOptionTextSize = 40;
inline constexpr float kOptionLineHeight = 54;
// The cost panel is drawn at twice the size it shows at on a button of full width.
inline constexpr float kCostPanelWidth = 480;
inline constexpr float kCostPanelHeight = 200;

inline constexpr float kTimerPlateWidth = 320;
inline constexpr float kTimerPlateHeight = 140;

}  // namespace velmora::message_metrics
