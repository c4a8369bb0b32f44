/*
 * Reads what a line's speaker field asks of a portrait and gives the coordinates for each side.
 * ParsePortraitRequest settles on "l", "r" or "c", and the placement functions take that same
 * letter, treating any other text as the right side.
 */
#include "story/view/portrait_placement.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "story/engine/script_line.h"

namespace velmora {
namespace {

constexpr float kHiddenX = 340;
constexpr float kShownX = 240;
// The centre portrait slides in from the left by this much.
constexpr float kCentreSlide = 100;
constexpr float kCanvasHeight = 1920;

}  // namespace

PortraitRequest ParsePortraitRequest(std::string_view speakerField) {
    const SpeakerField speaker(speakerField);
    PortraitRequest request;
    // Checked before the number is read: such a line asks for nobody, with an empty position and
    // both flags false.
    if (!speaker.ShowsMessage() || speaker.IsNarration()) {
        request.character = 0;
        return request;
    }
    request.character = speaker.Number();
    switch (speaker.Side()) {
        case PortraitSide::kLeft:
            request.position = "l";
            break;
        case PortraitSide::kRight:
            request.position = "r";
            break;
        case PortraitSide::kCenter:
            request.position = "c";
            break;
        case PortraitSide::kDefault:
            // Character 1 is the player and defaults to the left; a speaker without a number falls
            // to the right.
            request.position = request.character == 1 ? "l" : "r";
            break;
    }
    request.swipe = speaker.IsSwipe();
    request.invisible = speaker.IsInvisible();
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
    // The scaled height of 2304 exceeds the canvas by 384, so half of that, 192, lifts the centre.
    // An offset of 50 lowers it by 60, to 132.
    return (kPortraitScale * kCanvasHeight - kCanvasHeight) / 2 - kPortraitScale * static_cast<float>(positionDown);
}

}  // namespace velmora
