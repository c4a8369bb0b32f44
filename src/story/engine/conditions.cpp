/*
 * Evaluates the condition strings of story scripts against the facts that the caller supplies.
 * IsCheckCondition splits a condition into groups at "|" and terms at "&", and Term chooses a test
 * by the word before the first "_". The tests look up histories, counts, relations or availability
 * in the facts and report malformed terms through ScriptError, after which evaluation goes on.
 * GetValueWithChoice runs the same evaluation over a list of conditions paired with values and
 * returns the value of the first that holds.
 */
#include "story/engine/conditions.h"

#include <vector>

#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

// Histories join their entries with "-", so "2-1-3" counts 3 and "2" counts 1.
std::size_t PartCount(std::string_view history) {
    return text::Split(history, '-').size();
}

// An empty result means an unknown operator, which lets a caller tell it from a comparison that is
// false. Equality is written with a single "=".
std::optional<bool> Compare(int left, std::string_view op, int right) {
    if (op == "=") return left == right;
    if (op == "<=") return left <= right;
    if (op == ">=") return left >= right;
    if (op == "<") return left < right;
    if (op == ">") return left > right;
    return std::nullopt;
}

// Parts 1 to 3 identify the choice, part 4 is the value to look for and part 5 a number for
// "count". With isLast the value must end the history; otherwise it may stand anywhere in it.
bool ChoiceTest(std::string_view term, bool isLast, const ConditionFacts& facts) {
    const std::vector<std::string> parts = text::Split(term, '_');
    if (parts.size() < 4) {
        facts.ScriptError("the choice term \"" + std::string(term) + "\" lacks a part");
        return false;
    }
    const std::optional<std::string> history = facts.ChoiceHistory(parts[1], parts[2], parts[3]);
    // No history makes the test false before its value is looked at.
    if (!history) return false;
    const std::string value = parts.size() > 4 ? parts[4] : "null";
    // Checked before isLast, so counting works the same for both kinds of term. For example,
    // choice_1_2_3_count_2 holds for the history "2-1", which has two parts.
    if (text::Keyword(value) == "count") {
        const auto count = parts.size() > 5 ? text::ToInt(parts[5]) : std::nullopt;
        if (!count) {
            facts.ScriptError("the choice term \"" + std::string(term) + "\" counts no number");
            return false;
        }
        // A negative number becomes a huge std::size_t here and so equals no count.
        return static_cast<std::size_t>(*count) == PartCount(*history);
    }
    // With the history "3-2", the value "2" passes here and "3" does not, though "3" would pass
    // the plain choice test below.
    if (isLast) return history->ends_with(value);
    // Any history will do, so a term without a value asks only whether the choice has one.
    if (value == "null") return true;
    // Saved histories such as "2-1" are matched as text, and released scripts depend on it.
    if (text::Contains(value, "-")) return *history == value;
    return text::Contains(*history, value);
}

// Parts 1 to 3 identify the question and part 4 holds the test: a counter comparison, "null" for
// any history, or the text that the history must end with.
bool QuestionTest(std::string_view term, const ConditionFacts& facts) {
    const std::vector<std::string> parts = text::Split(term, '_');
    if (parts.size() < 5) {
        facts.ScriptError("the question term \"" + std::string(term) + "\" lacks its test");
        return false;
    }
    const std::optional<std::string> history = facts.AnswerHistory(parts[1], parts[2], parts[3]);
    if (!history) return false;
    const std::string& test = parts[4];
    if (text::Contains(text::Lower(test), "counter")) {
        // The comparison is one part with spaces inside. In question_1_2_3_counter >= 2 the words
        // are "counter", ">=" and "2", so the history "1-3-2" passes with 3 >= 2.
        const std::vector<std::string> words = text::Split(test, ' ');
        const auto number = words.size() >= 3 ? text::ToInt(words[2]) : std::nullopt;
        // A number exists only if there were at least three words, so words[1] can be read here. A
        // missing number and an unknown operator both leave the result empty and share one report.
        const auto result =
            number ? Compare(static_cast<int>(PartCount(*history)), text::Trim(words[1]), *number) : std::nullopt;
        if (!result) facts.ScriptError("the question term \"" + std::string(term) + "\" has no comparison");
        return result.value_or(false);
    }
    if (test == "null") return true;
    return history->ends_with(test);
}

// The value of a comparison's operand; nothing, as a script error, when it names nothing that exists.
std::optional<int> Operand(std::string_view operand, bool isLeft, bool isStat, const ConditionFacts& facts) {
    // Only the right side may be a plain number; the left side must name something with a "_".
    if (!isLeft)
        if (const auto number = text::ToInt(operand)) return number;
    const std::size_t underscore = operand.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string kind = text::Trim(operand.substr(0, underscore));
    const std::string argument = text::Trim(operand.substr(underscore + 1));
    if (isStat) return facts.StatCount(argument);
    if (kind == "friend" || kind == "romance") return facts.Relation(kind, argument);
    return -1;
}

// The term is cut at spaces, so operands and operator must be separated: "stat_gold >= 5" gives
// the three parts needed, "stat_gold>=5" gives one and is reported.
bool ComparisonTest(std::string_view term, bool isStat, const ConditionFacts& facts) {
    const std::vector<std::string> parts = text::Split(term, ' ');
    if (parts.size() < 3) {
        facts.ScriptError("the comparison \"" + std::string(term) + "\" lacks a part");
        return false;
    }
    const auto left = Operand(text::Trim(parts[0]), true, isStat, facts);
    const auto right = Operand(text::Trim(parts[2]), false, isStat, facts);
    if (!left || !right) {
        facts.ScriptError("the comparison \"" + std::string(term) + "\" names no stat or number");
        return false;
    }
    const auto result = Compare(*left, text::Trim(parts[1]), *right);
    return result.value_or(false);
}

// Reports a missing answer and passes it on unchanged, so that "does not exist" stays distinct
// from "not available" for the negated terms.
std::optional<bool> Availability(std::optional<bool> available, std::string_view term, const ConditionFacts& facts) {
    if (!available) facts.ScriptError("the term \"" + std::string(term) + "\" names nothing that exists");
    return available;
}

// Names are compared in lower case for the kinds tested through lower, while "Type" and layer
// names count as written. Whatever matches no known kind is taken as a layer, so the order of the
// tests matters.
bool Term(std::string_view term, const ConditionFacts& facts) {
    log::Info("{} _CON", term);
    const std::size_t underscore = term.find('_');
    if (underscore == std::string_view::npos) {
        facts.ScriptError("the term \"" + std::string(term) + "\" has no \"_\"");
        return false;
    }
    const std::string name = text::Trim(term.substr(0, underscore));
    const std::string argument = text::Trim(term.substr(underscore + 1));
    const std::string lower = text::Lower(name);
    // These terms are read as written: their parts are not trimmed, and a space stays part of what it is next to.
    if (lower == "question") return QuestionTest(term, facts);
    if (lower == "choice") return ChoiceTest(term, false, facts);
    // The whole result is negated, so this also holds when the choice has no history.
    if (lower == "!choice") return !ChoiceTest(term, false, facts);
    if (lower == "choicelast") return ChoiceTest(term, true, facts);
    if (lower == "!choicelast") return !ChoiceTest(term, true, facts);
    if (lower == "stat") return ComparisonTest(term, true, facts);
    if (lower == "friend" || lower == "romance") return ComparisonTest(term, false, facts);
    // The kinds that remain all need a number after the first "_", so it is read once for them.
    const auto number = text::ToInt(argument);
    if (lower == "image" || lower == "!image") {
        // The facts are asked only when there is a number, so a term gets one error report, not
        // two.
        const auto available = number ? Availability(facts.ImageAvailable(*number), term, facts) : std::nullopt;
        if (!number) facts.ScriptError("the image term \"" + std::string(term) + "\" names no number");
        // This comes before the negation: an image that does not exist fails both "image" and
        // "!image".
        if (!available) return false;
        return lower == "image" ? *available : !*available;
    }
    if (name == "Type") {
        if (!number) facts.ScriptError("the type term \"" + std::string(term) + "\" names no number");
        return number && facts.PlayerType() == *number;
    }
    const bool negated = name.starts_with("!");
    // "!Hat_3" becomes layer "Hat" and item 3, and holds when that item exists but is not
    // available.
    const std::string layer = negated ? name.substr(1) : name;
    if (!number) {
        facts.ScriptError("the layer term \"" + std::string(term) + "\" names no item number");
        return false;
    }
    const auto available = Availability(facts.ItemAvailable(layer, *number), term, facts);
    if (!available) return false;
    return negated ? !*available : *available;
}

}  // namespace

// Groups are alternatives and the terms in a group must all hold: "a&b|c" means a and b, or else
// c. A blank condition holds.
bool IsCheckCondition(std::string_view condition, const ConditionFacts& facts) {
    if (text::IsBlank(condition)) return true;
    bool holds = false;
    for (const std::string& group : text::Split(condition, '|')) {
        // Groups after the first that holds are not evaluated, so their terms are neither logged
        // nor reported.
        if (holds) break;
        bool all = true;
        // Every term of a group is evaluated, even after one has failed.
        for (const std::string& term : text::Split(group, '&'))
            if (!Term(term, facts)) all = false;
        holds = all;
    }
    return holds;
}

// Entries are tried from left to right. In "choice_1_2_3_2=5,7" the result is "5" when the choice
// test holds and "7" otherwise. "-1" stands for no value.
std::string GetValueWithChoice(std::string_view text, const ConditionFacts& facts) {
    if (text::IsBlank(text) || !text::Contains(text, "=")) return "-1";
    for (const std::string& raw : text::Split(text, ',')) {
        const std::string item = text::Trim(raw);
        const std::size_t equals = item.find('=');
        // An entry without "=" is a default that always applies, so it belongs at the end; entries
        // after it are not reached.
        if (equals == std::string::npos) return item;
        if (IsCheckCondition(text::Trim(std::string_view(item).substr(0, equals)), facts))
            return text::Trim(std::string_view(item).substr(equals + 1));
    }
    // Reached when every entry had a condition and none of them held.
    return "-1";
}

}  // namespace velmora
