/*
 * Reads the text fields of one option into the cost, ids, picture name and text width of its
 * button. These are plain functions that share no state, so they can be called in any order.
 */
#include "story/view/choice_cost.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

constexpr float kFreeTextMargin = 100;
constexpr float kPricedTextMargin = 300;

}  // namespace

ChoiceCost ParseChoiceCost(std::string_view cost, bool isDoneButton) {
    ChoiceCost result;
    // Checked before the number is read, so an empty field stays free and sets no error.
    if (isDoneButton || text::IsBlank(cost)) return result;
    const auto parts = text::Split(cost, '_');
    // "stat_courage_3" gives the stat "courage" with minimum 3, while "gold_5" becomes kUnknown
    // with the whole field as its error.
    if (parts.size() >= 2) {
        if (text::Lower(parts[0]) != "stat") {
            result.kind = ChoiceCost::Kind::kUnknown;
            result.error = std::string(cost);
            return result;
        }
        result.kind = ChoiceCost::Kind::kStatGate;
        result.statId = parts[1];
        result.minimumText = parts.size() > 2 ? parts[2] : std::string();
        result.minimum = text::ToInt(text::Trim(result.minimumText));
        if (!result.minimum) result.error = std::string(cost);
        return result;
    }
    if (const auto price = text::ToInt(text::Trim(cost))) {
        result.kind = ChoiceCost::Kind::kFeathers;
        result.price = *price;
    } else {
        // The kind stays kFree and the price 0; only the error tells this from an option meant to
        // be free.
        result.error = std::string(cost);
    }
    return result;
}

bool IsBoughtOption(std::string_view bought, std::string_view option) {
    // An empty option is ruled out first, since empty text is found in any text.
    return !option.empty() && text::Contains(bought, option);
}

int ChoiceSpriteNumber(int lineCount) {
    // Three lines give picture 2; zero or one line still gives 1.
    return lineCount >= 2 ? lineCount - 1 : 1;
}

std::string ChoiceSpriteName(bool isPriced, int spriteNumber) {
    return std::string(isPriced ? "ButtonBuyChoice" : "ButtonChoice") + std::to_string(spriteNumber) + ".png";
}

float OptionTextWidth(float buttonWidth, bool isPriced) {
    return buttonWidth - (isPriced ? kPricedTextMargin : kFreeTextMargin);
}

OptionId SplitOptionId(std::string_view number) {
    return {std::string(text::Piece(number, '_', 0)), std::string(text::Piece(number, '_', 1))};
}

bool IsDoneButtonId(std::string_view number) {
    return text::Piece(number, '_', 0) == "get";
}

}  // namespace velmora
