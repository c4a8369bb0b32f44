// The options that ride on a script line: those of a bubble (in the speaker field, after the speaker) and those of a
// choice ("time_5,random,image_2,currency").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct LineOptions {
    bool isPhone = false;
    // Extra rise of the bubble, in canvas units.
    int offsetY = 0;
    // A "textposition" part whose number did not read, as written.
    std::optional<std::string> badOffset;
};

// From every comma part of the speaker field: a part containing "phone" marks a call, one containing
// "textposition" carries the offset after its first "_".
LineOptions ParseLineOptions(std::string_view speakerField);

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
