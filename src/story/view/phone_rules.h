// The rules of the phone chats that need no screen: which chat a phone message belongs to and who sent it, and the
// size of a chat bubble from its measured text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

namespace episode {
struct Character;
}

// Where a phone message goes. An "sms" option names the chat: a group id, 1 for a message to the player from the
// speaker, or the number of the character whom the player writes to.
struct PhoneChatTarget {
    std::string chat;     // a character id or a group id
    std::string speaker;  // the sender: "player" or a character id
    bool isGroup = false;
    int titleCharacter = 0;  // 1-based: whose name a one-to-one chat carries as its title
    int sender = 0;          // the speaker number of the line, as saved
    bool isPlayer = false;   // the speaker field begins with exactly "1"
};

inline constexpr std::string_view kPlayerSender = "player";

// A group's name for a group id, empty for any other text.
using GroupNameOf = std::function<std::string(std::string_view)>;

struct PhoneChatResolution {
    std::optional<PhoneChatTarget> target;
    std::string error;  // why no chat could be named, for the log
};
// Of several "sms" options the last one that names a chat stands.
PhoneChatResolution ResolvePhoneChat(std::string_view parameters, const std::vector<episode::Character>& characters,
                                     const GroupNameOf& groupName);

// The name variant that the character goes by now.
std::string CurrentName(const episode::Character& character);
// The current name of the character of this id; empty for an id that names nobody, such as "player".
std::string SenderName(std::string_view id, const std::vector<episode::Character>& characters);

// The bubble around a text: its text is as wide as it wants, up to a share of the chat's width less the margins.
struct PhoneBubbleMetrics {
    static constexpr float kSideMargins = 56;
    static constexpr float kSlack = 4;
    static constexpr float kTopPadding = 20;
    static constexpr float kNameGap = 4;
};
float PhoneTextWidth(float viewportWidth, float maxWidthPercent, float textWidth, std::optional<float> nameWidth);
float PhoneBubbleWidth(float textWidth);
// `nameHeight` only for a bubble that shows its sender's name.
float PhoneBubbleHeight(float textHeight, std::optional<float> nameHeight);

}  // namespace velmora
