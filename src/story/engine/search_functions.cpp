/*
 * Looks a stat up in the current story on each call, where the first of equal ids wins, and hands
 * name replacement on together with the episode's own characters.
 */
#include "story/engine/search_functions.h"

#include "core/data_main.h"
#include "story/engine/data_seria.h"

namespace velmora {

int SearchFunctions::GetStatNumber(std::string_view id) {
    const auto& stats = Data_Main::CurrentHistory().StatsData;
    for (std::size_t i = 0; i < stats.size(); ++i)
        if (stats[i].Id == id) return static_cast<int>(i);
    return -1;
}

std::string SearchFunctions::ChangeNamesCharactersInMessage(std::string_view text, const Data_Seria& data) {
    return episode::ChangeNamesCharactersInMessage(text, data.Characters);
}

}  // namespace velmora
