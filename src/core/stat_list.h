// The built-in stat list of a story: one stat a line, an id and a display name separated by ";". The text ends with
// a line feed, and what follows the last one is not a stat.
#pragma once

#include <string_view>
#include <vector>

#include "core/data_main.h"

namespace velmora {

std::vector<Data_Main::StatData> ParseStatList(std::string_view text);
// The stats of story `number` (1-based), all at 0; none, with a log line, when its list is missing.
std::vector<Data_Main::StatData> LoadStatList(int number);

}  // namespace velmora
