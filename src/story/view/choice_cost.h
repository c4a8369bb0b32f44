// What an option of a choice costs, as its script field gives it: nothing, a price in feathers ("25"), or a stat that
// must stand at a minimum ("stat_courage_3"); and the button picture and text width that go with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct ChoiceCost {
    enum class Kind {
        kFree,
        kFeathers,
        kStatGate,
        // Two or more "_" parts that do not name a stat: shown with the cost icon, and free.
        kUnknown,
    };
    Kind kind = Kind::kFree;
    int price = 0;
    std::string statId;
    // The gate's minimum as the label shows it, and as a number when it reads as one.
    std::string minimumText;
    std::optional<int> minimum;
    // A price or minimum that is no integer, as written; a price that does not read makes the option free.
    std::optional<std::string> error;
};

// The cost of an ordinary option; a question's done button is free whatever its cost field carries.
ChoiceCost ParseChoiceCost(std::string_view cost, bool isDoneButton);

// Whether the bought options of a choice ("1-3") include `option`. Matched as text, so a bought 12 marks 1 and 2 too:
// saved purchases are stored that way and released stories rely on it.
bool IsBoughtOption(std::string_view bought, std::string_view option);

// One or two lines of option text share picture 1; from then on one picture for each further line.
int ChoiceSpriteNumber(int lineCount);
// "ButtonChoice" + n + ".png" for free options and the done button, "ButtonBuyChoice" + n + ".png" for the rest.
std::string ChoiceSpriteName(bool isPriced, int spriteNumber);
// The width of an option's text in a button `buttonWidth` wide; a priced option leaves room for its price.
float OptionTextWidth(float buttonWidth, bool isPriced);

// The option id "7_2" split into the choice id and the option number.
struct OptionId {
    std::string choice;
    std::string option;
};
OptionId SplitOptionId(std::string_view number);
bool IsDoneButtonId(std::string_view number);

}  // namespace velmora
