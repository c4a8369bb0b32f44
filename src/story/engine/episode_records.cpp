#include "story/engine/episode_records.h"

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace velmora::episode {
namespace {

// The letters right after `at`: a character's default name after its token.
std::string LettersFrom(std::string_view text) {
    std::string letters;
    while (!text.empty()) {
        std::string_view rest = text;
        const char32_t character = text::TakeFirst(rest);
        if (!text::IsLetter(character)) break;
        text::Append(letters, character);
        text = rest;
    }
    return letters;
}

}  // namespace

Layer* Character::FindLayer(std::string_view name) {
    for (Layer& candidate : layer)
        if (candidate.name == name) return &candidate;
    return nullptr;
}

PhoneChat* PhoneBook::GetPhoneHistory(std::string_view chat) {
    for (PhoneChat& candidate : _chats)
        if (candidate.id == chat) return &candidate;
    return nullptr;
}

bool PhoneBook::AddPhoneLine(std::string_view chat, std::string_view sender, int line, bool isPlayer, int season,
                             int seria) {
    PhoneChat* found = GetPhoneHistory(chat);
    if (!found) found = &_chats.emplace_back(PhoneChat{std::string(chat), {}});
    for (const PhoneLine& existing : found->lines)
        if (existing.id == line && existing.senderId == sender && existing.season == season && existing.seria == seria)
            return false;
    found->lines.push_back({line, isPlayer, std::string(sender), season, seria});
    return true;
}

std::string PhoneBook::GetPhoneLinesString(std::string_view chat, std::string_view sender, int season,
                                           int seria) const {
    std::string joined;
    for (const PhoneChat& candidate : _chats) {
        if (candidate.id != chat) continue;
        for (const PhoneLine& line : candidate.lines) {
            if (line.senderId != sender || line.season != season || line.seria != seria) continue;
            if (!joined.empty()) joined += ",";
            joined += std::to_string(line.id);
        }
        break;
    }
    return joined;
}

// Each token goes together with the letters that follow it, its own default name: a typed name takes the place of
// both, so that a declined default name ("<Player>Анне") leaves no letters behind and the same word elsewhere in
// the text, untagged, is left alone.
std::string ChangeNamesCharactersInMessage(std::string_view text, const std::vector<Character>& characters) {
    std::string result(text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Character& character = characters[i];
        const std::string token = i == 0 ? "<Player>" : "<" + character.id + ">";
        const bool typed = character.isNewName && !character.names.empty();
        std::string replaced;
        std::size_t from = 0;
        for (std::size_t at = result.find(token); at != std::string::npos; at = result.find(token, from)) {
            replaced.append(result, from, at - from);
            from = at + token.size();
            if (!typed) continue;
            from += LettersFrom(std::string_view(result).substr(from)).size();
            replaced += character.names[0];
        }
        replaced.append(result, from, std::string::npos);
        result = std::move(replaced);
    }
    return result;
}

}  // namespace velmora::episode
