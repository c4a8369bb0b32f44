// What a question line asks for, and what becomes of the text that the player types for it. A typed name is shown in
// every later line that names the character and a typed answer is tested by later conditions; both are stored in the
// cloud record, so they are kept as short plain words: trimmed, capped, and never read as markup.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/validation.h"

namespace velmora {

enum class QuestionKind { kUnknown, kName, kAnswer };

// A question's type is "name" or a kind that contains "question", "_" and the question's id. The kind alone decides,
// so that an answer whose id holds the letters "name" ("question_surname") stays an answer.
QuestionKind QuestionKindOf(std::string_view type);
// The id under which an answer is recorded: the type after its first "_", trimmed.
std::string QuestionId(std::string_view type);

struct TypingRules {
    ui::Validation validation;
    std::size_t limit;  // in characters
};
// A name in any alphabet, long enough for a double-barrelled one; an answer in Latin letters and digits, one word.
inline constexpr std::size_t kNameLimit = 20;
inline constexpr std::size_t kAnswerLimit = 30;
TypingRules TypingRulesFor(QuestionKind kind);

// The text as it is taken: trimmed of white space, a name also of a hyphen or an apostrophe left at its end; without
// angle brackets, which the story's labels would read as the start of a tag; at most the kind's limit. Empty when
// nothing is left: an empty name keeps the character's name, an empty answer is kept as it is.
std::string TakenText(std::string_view typed, QuestionKind kind);

// Text left in the field by an earlier question, when the field's rules for this question let it be typed as it is;
// otherwise empty, so that a name field never opens on an answer's letters or the other way round.
std::string KeptText(std::string_view text, const TypingRules& rules);

}  // namespace velmora
