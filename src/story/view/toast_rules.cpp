/*
 * Works out toast texts and pictures from plain values; the window choice builds on the line
 * number from the bubble rules.
 */
#include "story/view/toast_rules.h"

#include "platform/text/strings.h"
#include "story/view/bubble_rules.h"

namespace velmora {

std::string ToastKind(std::string_view type) {
    std::string kind = text::Keyword(type);
    return kind.empty() ? std::string(kPlainToast) : kind;
}

std::string StatToastText(int value, std::string_view statName) {
    // Only a gain needs a sign added; to_string already writes the minus, so -1 stays "-1".
    const std::string amount = value > 0 ? "+ " + std::to_string(value) : std::to_string(value);
    return amount + " " + std::string(statName);
}

ToastWindow ToastWindowFor(int lineCount, float measuredHeight, float windowWidth) {
    // Clamped to 1 through 10: 0 gives picture 1, 11 gives picture 10 with shrinking.
    const int number = BubbleLineNumber(lineCount, measuredHeight, windowWidth);
    if (number > kToastWindows) return {kToastWindows, true};
    return {std::max(number, 1), false};
}

std::string ToastWindowSprite(int number) {
    return "Notifications" + std::to_string(number) + ".png";
}

}  // namespace velmora
