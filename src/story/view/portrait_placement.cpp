#include "story/view/portrait_placement.h"

#include <vector>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

constexpr float kHiddenX = 340;
constexpr float kShownX = 240;
// The centre portrait slides in from the left by this much.
constexpr float kCentreSlide = 100;
constexpr float kCanvasHeight = 1920;

}  // namespace

PortraitRequest ParsePortraitRequest(std::string_view speaker) {
    PortraitRequest request;
    const std::vector<std::string> parts = text::Split(speaker, ',');
    if (speaker.empty() || parts[0] == "0") {
        request.character = 0;
        return request;
    }
    request.character = text::ToInt(text::Trim(parts[0]));
    request.position = request.character == 1 ? "l" : "r";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string option = text::Keyword(parts[i]);
        if (option == "l" || option == "r" || option == "c") {
            request.position = option;
        } else if (option == "swipe") {
            request.swipe = true;
            request.position = "c";
        } else if (option == "invisible") {
            request.invisible = true;
        }
    }
    return request;
}

std::optional<int> ParseEmotion(std::string_view emotion) {
    const std::string trimmed = text::Trim(emotion);
    if (trimmed.empty()) return 1;
    return text::ToInt(trimmed);
}

bool UsesLeftImage(std::string_view position) {
    return position == "l" || position == "c";
}

float PortraitHiddenX(std::string_view position) {
    if (position == "l") return -kHiddenX;
    if (position == "c") return -kCentreSlide;
    return kHiddenX;
}

float PortraitShownX(std::string_view position) {
    if (position == "l") return -kShownX;
    if (position == "c") return 0;
    return kShownX;
}

float PortraitY(int positionDown) {
    return (kPortraitScale * kCanvasHeight - kCanvasHeight) / 2 - kPortraitScale * static_cast<float>(positionDown);
}

}  // namespace velmora
