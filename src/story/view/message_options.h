// The options that ride on a choice: "time_5,random,image_2,currency".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What one parameter text turns on. Parameters add up: the currency panel sends "currency" on its own.
struct ChoiceParameters {
    std::optional<int> timeForChoice;
    bool isRandom = false;
    std::optional<std::string> imageNumber;
    bool isCurrency = false;
    // A "time" item whose seconds did not read, as written.
    std::optional<std::string> badTime;
};

ChoiceParameters ParseChoiceParameters(std::string_view parameters);

}  // namespace velmora
