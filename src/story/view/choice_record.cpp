/*
 * Builds record names and "-" joined pick lists as plain text.
 */
#include "story/view/choice_record.h"

#include "platform/text/strings.h"

namespace velmora {

std::string ChoiceRecordName(int season, int seria, std::string_view choice) {
    return std::to_string(season) + "_" + std::to_string(seria) + "_" + std::string(choice);
}

std::string JoinPicks(std::string_view earlier, std::string_view option) {
    // Without this the list would start with "-".
    if (earlier.empty()) return std::string(option);
    return std::string(earlier) + "-" + std::string(option);
}

std::string StoredPicks(std::string_view rawJson) {
    // Only the quotes at the ends go: "\"2-3\"" becomes 2-3, and a bare 2 is unchanged.
    return text::Trim(rawJson, "\"");
}

}  // namespace velmora
