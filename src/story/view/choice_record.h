// The record that a picked option leaves: one per choice and episode, named season_episode_choice, whose value lists
// every option picked there, this visit and earlier ones, joined by "-".
#pragma once

#include <string>
#include <string_view>

namespace velmora {

std::string ChoiceRecordName(int season, int seria, std::string_view choice);
// `earlier` may be empty: then the option alone.
std::string JoinPicks(std::string_view earlier, std::string_view option);
// A value as the cloud record stores it ("\"2-3\"" or 2) in the form that the record keeps ("2-3").
std::string StoredPicks(std::string_view rawJson);

}  // namespace velmora
