/*
 * Turns the comma-separated parameter text of a choice into a ChoiceParameters value, keeping a
 * time that does not read for the caller to report.
 */
#include "story/view/message_options.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

// The text after the first "_", or nothing when there is no "_".
std::string_view AfterUnderscore(std::string_view part) {
    // Cuts at the first underscore alone: "image_2_b" gives "2_b".
    const auto at = part.find('_');
    return at == std::string_view::npos ? std::string_view() : part.substr(at + 1);
}

}  // namespace

// "time_5,random" gives 5 seconds and isRandom, with the rest unset. Blank text gives the
// defaults, unknown keys are skipped, and of two readable times the later one wins.
ChoiceParameters ParseChoiceParameters(std::string_view parameters) {
    ChoiceParameters result;
    if (text::IsBlank(parameters)) return result;
    for (const std::string& item : text::Split(parameters, ',')) {
        const std::string key = text::Keyword(text::Piece(item, '_', 0));
        if (key == "time") {
            if (const auto seconds = text::ToInt(AfterUnderscore(item)))
                result.timeForChoice = *seconds;
            else
                result.badTime = item;
        } else if (key == "random") {
            result.isRandom = true;
        } else if (key == "image") {
            result.imageNumber = std::string(AfterUnderscore(item));
        } else if (key == "currency") {
            result.isCurrency = true;
        }
    }
    return result;
}

}  // namespace velmora
