// Lookups shared by the story engine and the story views: a stat by its id, and the name tokens of a text.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

class Data_Seria;

class SearchFunctions {
public:
    // The index of the current story's stat with exactly that id; -1 when there is none.
    static int GetStatNumber(std::string_view id);
    static std::string ChangeNamesCharactersInMessage(std::string_view text, const Data_Seria& data);
};

}  // namespace velmora
