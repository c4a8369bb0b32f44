// The rules of the in-story toasts that need no screen: a text toast's kind, a stat toast's text, and which of the
// window pictures, one per number of text lines, carries a text toast.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The kind of a text toast: its type trimmed and lower-cased, "message" (no icon) when that is empty.
std::string ToastKind(std::string_view type);
inline constexpr std::string_view kPlainToast = "message";
inline constexpr std::string_view kSmsToast = "sms";

// "+ 2 Смелость" for a gain, "-1 Смелость" for a loss, "0 Смелость" for no change.
std::string StatToastText(int value, std::string_view statName);

// The window picture of a text toast, measured as a bubble is; past the last picture the text shrinks to fit it.
struct ToastWindow {
    int number = 1;
    bool shrinkText = false;
};
inline constexpr int kToastWindows = 10;
ToastWindow ToastWindowFor(int lineCount, float measuredHeight, float windowWidth);
// "Notifications" + k + ".png".
std::string ToastWindowSprite(int number);

}  // namespace velmora
