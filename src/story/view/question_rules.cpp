/*
 * Sorts a question line into a kind, and the kind picks the validation and limit for its text.
 * TakenText cleans what was typed, while KeptText replays old text through a TextEdit to see
 * whether the new rules accept it.
 */
#include "story/view/question_rules.h"

#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "platform/ui/text_edit.h"

namespace velmora {

QuestionKind QuestionKindOf(std::string_view type) {
    // Only the piece before the first "_" is tested.
    const std::string kind = text::Keyword(text::Piece(type, '_', 0));
    if (text::Contains(kind, "question")) return QuestionKind::kAnswer;
    if (text::Contains(kind, "name")) return QuestionKind::kName;
    return QuestionKind::kUnknown;
}

std::string QuestionId(std::string_view type) {
    const std::size_t separator = type.find('_');
    return separator == std::string_view::npos ? std::string() : text::Trim(type.substr(separator + 1));
}

TypingRules TypingRulesFor(QuestionKind kind) {
    if (kind == QuestionKind::kName) return {ui::Validation::kName, kNameLimit};
    return {ui::Validation::kAlphanumeric, kAnswerLimit};
}

std::string TakenText(std::string_view typed, QuestionKind kind) {
    std::u32string characters;
    for (char32_t character : text::Decode(text::Trim(typed)))
        if (character != U'<' && character != U'>' && !text::IsControl(character)) characters.push_back(character);
    // The limit counts decoded characters, not UTF-8 bytes, and applies after the unwanted ones
    // are gone.
    const std::size_t limit = TypingRulesFor(kind).limit;
    if (characters.size() > limit) characters.resize(limit);
    std::string taken = text::Trim(text::Encode(characters));
    // Typing allows a separator only between letters, so one left at the end is a name not finished.
    if (kind == QuestionKind::kName)
        for (std::string before; before != taken;) {
            // Repeats until nothing changes, as each trim can expose more: "Anna' -" becomes
            // "Anna'" and then "Anna".
            before = taken;
            taken = text::Trim(text::Trim(taken, "-'"));
        }
    return taken;
}

std::string KeptText(std::string_view text, const TypingRules& rules) {
    ui::TextEdit edit;
    edit.SetValidation(rules.validation);
    edit.SetLimit(rules.limit);
    edit.Type(text);
    // A single refused or cut character drops the whole text, not just that character.
    return edit.Text() == text ? std::string(text) : std::string();
}

}  // namespace velmora
