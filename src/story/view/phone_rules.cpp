/*
 * Turns the speaker field of a line into a chat and its sender, and measured text into bubble
 * sizes; nothing is kept between calls. ResolvePhoneChat maps 1-based script numbers to characters
 * through CharacterAt and asks the caller's groupName which ids are groups. The size functions
 * share the PhoneBubbleMetrics, so the margins that PhoneTextWidth takes off are the ones that
 * PhoneBubbleWidth adds back.
 */
#include "story/view/phone_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/text/numbers.h"
#include "story/engine/episode_records.h"
#include "story/engine/script_line.h"

namespace velmora {
namespace {

constexpr int kToPlayer = 1;
constexpr float kNoNameHeight = 16;
constexpr float kBottomPadding = 28 + PhoneBubbleMetrics::kSlack;

const episode::Character* CharacterAt(const std::vector<episode::Character>& characters, std::optional<int> number) {
    // Script numbers count from 1: of 5 characters, number 5 is index 4, while 0, 6 or no number
    // gives null.
    if (!number || *number < 1 || *number > static_cast<int>(characters.size())) return nullptr;
    return &characters[static_cast<std::size_t>(*number - 1)];
}

}  // namespace

PhoneChatResolution ResolvePhoneChat(std::string_view parameters, const std::vector<episode::Character>& characters,
                                     const GroupNameOf& groupName) {
    PhoneChatResolution result;
    const SpeakerField field(parameters);
    const std::optional<int> speakerNumber = field.Number();
    const episode::Character* speaker = CharacterAt(characters, speakerNumber);
    for (const std::string& chat : field.SmsChats()) {
        if (!speaker) {
            result.error = "the speaker \"" + std::string(field.Speaker()) + "\" names no character";
            continue;
        }
        PhoneChatTarget target;
        target.sender = *speakerNumber;
        target.isPlayer = field.IsWrittenAsPlayer();
        // Groups are asked first, so a group id that also reads as a number is still a group.
        if (!groupName(chat).empty()) {
            target.chat = chat;
            target.speaker = *speakerNumber == 1 ? std::string(kPlayerSender) : speaker->id;
            target.isGroup = true;
            target.titleCharacter = *speakerNumber;
        } else if (text::ToInt(chat) == kToPlayer) {
            // Speaker 3 with chat 1 lands in character 3's own chat, with character 3 as the
            // sender.
            target.chat = target.speaker = speaker->id;
            target.titleCharacter = *speakerNumber;
        } else if (const episode::Character* partner = CharacterAt(characters, text::ToInt(chat))) {
            target.chat = partner->id;
            // Here the player is the sender, whatever character number the line's speaker has.
            target.speaker = kPlayerSender;
            target.titleCharacter = *text::ToInt(chat);
        } else {
            result.error = "the chat \"" + chat + "\" is neither a group nor a character";
            continue;
        }
        result.target = std::move(target);
        // Success wipes the error of an earlier option. A later bad option sets it again but
        // leaves the target, so an error alone does not mean that there is no chat.
        result.error.clear();
    }
    if (!result.target && result.error.empty()) result.error = "no sms option names a chat";
    return result;
}

std::string CurrentName(const episode::Character& character) {
    const int name = character.currentName - 1;
    return name >= 0 && name < static_cast<int>(character.names.size()) ? character.names[name] : "";
}

std::string SenderName(std::string_view id, const std::vector<episode::Character>& characters) {
    for (const episode::Character& character : characters)
        if (character.id == id) return CurrentName(character);
    return "";
}

float PhoneTextWidth(float viewportWidth, float maxWidthPercent, float textWidth, std::optional<float> nameWidth) {
    // A 900-wide viewport at 0.66 leaves 594 - 56 = 538 for text: a text of 300 gets 304, one of
    // 700 gets 538. The floor of 1 keeps the width positive in a very narrow viewport.
    const float widest = std::max(1.0f, viewportWidth * maxWidthPercent - PhoneBubbleMetrics::kSideMargins);
    const float wanted = std::max(textWidth, nameWidth.value_or(0)) + PhoneBubbleMetrics::kSlack;
    return std::min(widest, wanted);
}

float PhoneBubbleWidth(float textWidth) {
    return std::ceil(textWidth + PhoneBubbleMetrics::kSideMargins);
}

float PhoneBubbleHeight(float textHeight, std::optional<float> nameHeight) {
    // The 16 counts with or without a name. A text 40 high takes 40 + 16 + 32 = 88; a name 30 high
    // adds 30 + 4, making 122.
    const float extra = nameHeight ? *nameHeight + PhoneBubbleMetrics::kNameGap + kNoNameHeight : kNoNameHeight;
    return std::ceil(textHeight + extra + kBottomPadding);
}

}  // namespace velmora
