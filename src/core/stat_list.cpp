/*
 * Finds a story's built-in text by its number and splits it into lines, then each line into
 * fields.
 */
#include "core/stat_list.h"

#include "core/built_in.h"
#include "platform/text/strings.h"

namespace velmora {

std::vector<Data_Main::StatData> ParseStatList(std::string_view text) {
    const std::vector<std::string> lines = text::Split(text, '\n');
    std::vector<Data_Main::StatData> stats;
    // The last piece is left out: "a;A", "b;B" and an empty tail give two stats.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        Data_Main::StatData stat;
        // Trimmed because the id also serves as a key in record paths.
        stat.Id = text::Trim(text::Piece(lines[i], ';', 0));
        stat.Name = std::string(text::Piece(lines[i], ';', 1));
        stats.push_back(std::move(stat));
    }
    return stats;
}

std::vector<Data_Main::StatData> LoadStatList(int number) {
    const std::string name = "Story_" + std::to_string(number) + "/Stats";
    const auto text = BuiltInText(name);
    return text ? ParseStatList(*text) : std::vector<Data_Main::StatData>();
}

}  // namespace velmora
