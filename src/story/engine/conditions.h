// The condition language of scripts: groups joined by "|", terms joined by "&" inside a group, each term a test of
// the player's history. What the tests read comes from ConditionFacts, so that the language stands apart from where
// the facts are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class ConditionFacts {
public:
    virtual ~ConditionFacts() = default;
    // The options picked at a choice, joined by "-", or the answers typed at a question; nothing when none.
    virtual std::optional<std::string> ChoiceHistory(std::string_view season, std::string_view seria,
                                                     std::string_view choice) const = 0;
    virtual std::optional<std::string> AnswerHistory(std::string_view season, std::string_view seria,
                                                     std::string_view question) const = 0;
    // A stat's total; nothing when the story has no stat of that id.
    virtual std::optional<int> StatCount(std::string_view stat) const = 0;
    // "friend" or "romance" of the character with that id (the player for an unknown id).
    virtual int Relation(std::string_view kind, std::string_view character) const = 0;
    // Whether gallery image k (1-based), or item n of the player's layer, is available; nothing when it does not exist.
    virtual std::optional<bool> ImageAvailable(int image) const = 0;
    virtual std::optional<bool> ItemAvailable(std::string_view layer, int item) const = 0;
    virtual int PlayerType() const = 0;
    // A term that cannot be read: it counts as false, and the reason is logged with the script's place.
    virtual void ScriptError(std::string_view reason) const = 0;
};

// True for an empty condition; otherwise when every term of at least one group holds.
bool IsCheckCondition(std::string_view condition, const ConditionFacts& facts);

// A background field's value-by-condition list: "cond=Name,cond=Name,Default". "-1" when the text is no list or no
// item applies, so that the caller uses the field as written.
std::string GetValueWithChoice(std::string_view text, const ConditionFacts& facts);

}  // namespace velmora
