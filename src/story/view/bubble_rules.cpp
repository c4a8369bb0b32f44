#include "story/view/bubble_rules.h"

#include <cmath>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

// The first byte of every character from U+2000 to U+2FFF in UTF-8, which takes three bytes for each of them.
constexpr unsigned char kGeneralPunctuationLead = 0xE2;
constexpr std::size_t kThreeByteCharacter = 3;

// The measure is taken in hundredths of a bubble 1200 units wide.
constexpr float kMeasureWidth = 1200;
constexpr float kMeasureUnit = 100;

}  // namespace

std::string CleanUpMessage(std::string_view text) {
    if (text.size() == kThreeByteCharacter && static_cast<unsigned char>(text[0]) == kGeneralPunctuationLead)
        return "...";
    return text::Trim(text::Replace(text, "''", "\""));
}

int BubbleLineNumber(int lineCount, float measuredHeight, float bubbleWidth) {
    if (bubbleWidth <= 0) return std::max(lineCount, 1);
    const float v = kMeasureWidth / bubbleWidth * measuredHeight / kMeasureUnit;
    const int rounded = text::RoundToEven(v);
    const int floor = static_cast<int>(std::floor(v));
    return lineCount < rounded + 1 ? floor + 1 : rounded + 1;
}

std::string BubbleSpriteName(std::string_view side, int k, bool isPhone) {
    return "Message" + std::string(side) + std::to_string(k) + (isPhone ? "_phone" : "") + ".png";
}

std::string PlateSpriteName(char side, bool isPhone) {
    return std::string("Name") + side + (isPhone ? "_phone" : "") + ".png";
}

}  // namespace velmora
