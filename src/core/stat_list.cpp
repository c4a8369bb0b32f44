#include "core/stat_list.h"

#include "core/game_services.h"
#include "platform/media/resources.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"

namespace velmora {

std::vector<Data_Main::StatData> ParseStatList(std::string_view text) {
    const std::vector<std::string> lines = text::Split(text, '\n');
    std::vector<Data_Main::StatData> stats;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        Data_Main::StatData stat;
        stat.Id = text::Trim(text::Piece(lines[i], ';', 0));
        stat.Name = std::string(text::Piece(lines[i], ';', 1));
        stats.push_back(std::move(stat));
    }
    return stats;
}

std::vector<Data_Main::StatData> LoadStatList(int number) {
    const std::string name = "Story_" + std::to_string(number) + "/Stats";
    const media::Resources* resources = Services().resources;
    const auto text = resources ? resources->Text(name) : std::nullopt;
    if (!text) {
        log::Error("{}: no such built-in resource", name);
        return {};
    }
    return ParseStatList(*text);
}

}  // namespace velmora
