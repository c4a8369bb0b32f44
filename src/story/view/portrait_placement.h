// Where a portrait stands, and what the speaker field of a line asks of it: the 1-based character, its side, and
// whether it stands for the wardrobe window or is not drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct PortraitRequest {
    // 0: nobody (no speaker or narration); nothing: the speaker names no character number.
    std::optional<int> character;
    std::string position;  // "l" for the player and "r" for the others unless an option says otherwise
    bool swipe = false;    // stands at the centre for the wardrobe window, with emotion 1
    bool invisible = false;
};
PortraitRequest ParsePortraitRequest(std::string_view speakerField);

// The emotion field: empty means 1; nothing when it does not read.
std::optional<int> ParseEmotion(std::string_view emotion);

// "l" and "c" are shown by the left image, "r" by the right one.
bool UsesLeftImage(std::string_view position);
// The x of a portrait of that side, in canvas units from the centre.
float PortraitHiddenX(std::string_view position);
float PortraitShownX(std::string_view position);
// The y that stands a 1920-unit-tall portrait, scaled by the portrait scale, on the screen's bottom edge, lowered by
// the character's own offset (scaled alike).
float PortraitY(int positionDown);

inline constexpr float kPortraitScale = 1.2f;

}  // namespace velmora
