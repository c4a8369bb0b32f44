/*
 * Answers the questions of script conditions from the loaded episode data, the save and the
 * current story's stats. Choices and answers are looked up first among those of this visit and
 * then in the save; looks, relations and gallery come from the cast, whose first entry is the
 * player. The object holds a reference to the episode data, which must outlive it.
 */
#include "story/engine/episode_facts.h"

#include "core/data_main.h"
#include "core/record.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "story/engine/data_seria.h"
#include "story/engine/search_functions.h"

namespace velmora {

// For season 1, episode 2 and id 5 the visit's lists are searched for "1_2_5", then the save is
// read at Season1 / Seria2 / 5 under the node. A record of this visit thus overrides the saved
// one. The node and isChoice must name the same kind.
std::optional<std::string> EpisodeFacts::History(const char* node, std::string_view season, std::string_view seria,
                                                 std::string_view id, bool isChoice) const {
    const std::string name = std::string(season) + "_" + std::string(seria) + "_" + std::string(id);
    for (const episode::Choice& record : isChoice ? _data.ChoiceSelected : _data.QuestionSelected)
        if (record.name == name) return record.value;
    const record::Path path = record::Slot(Data_Main::CurrentHistory()) / node / ("Season" + std::string(season)) /
                              ("Seria" + std::string(seria)) / id;
    const services::Snapshot saved = record::Read(path);
    if (!saved.Exists()) return std::nullopt;
    // The quotes are stripped so that a saved value compares like one from this visit.
    return text::Trim(saved.RawJson(), "\"");
}

std::optional<std::string> EpisodeFacts::ChoiceHistory(std::string_view season, std::string_view seria,
                                                       std::string_view choice) const {
    return History("Choices", season, seria, choice, true);
}

std::optional<std::string> EpisodeFacts::AnswerHistory(std::string_view season, std::string_view seria,
                                                       std::string_view question) const {
    return History("Questions", season, seria, question, false);
}

std::optional<int> EpisodeFacts::StatCount(std::string_view stat) const {
    const int number = SearchFunctions::GetStatNumber(stat);
    // The check comes before the cast to size_t, which would turn a negative number into a huge
    // index.
    if (number < 0) return std::nullopt;
    return Data_Main::CurrentHistory().StatsData[static_cast<std::size_t>(number)].Count;
}

int EpisodeFacts::Relation(std::string_view kind, std::string_view character) const {
    if (_data.Characters.empty()) return 0;
    // The player is the starting value, so an id that matches nobody reads the player's relation.
    // Any kind other than "friend" reads romance.
    const episode::Character* who = &_data.Characters.front();
    for (const episode::Character& candidate : _data.Characters) {
        if (candidate.id != character) continue;
        who = &candidate;
        break;
    }
    return kind == "friend" ? who->friend_ : who->romance;
}

std::optional<bool> EpisodeFacts::ImageAvailable(int image) const {
    if (_data.Characters.empty() || !_data.Characters.front().images) return std::nullopt;
    const auto& images = *_data.Characters.front().images;
    // Images count from 1: with three images, 1 to 3 are valid, and 0 or 4 gives nothing rather
    // than false.
    if (image < 1 || image > static_cast<int>(images.size())) return std::nullopt;
    return images[static_cast<std::size_t>(image - 1)].available;
}

std::optional<bool> EpisodeFacts::ItemAvailable(std::string_view layer, int item) const {
    if (_data.Characters.empty()) return std::nullopt;
    for (const episode::Layer& candidate : _data.Characters.front().layer) {
        // A layer of that name without an item table is passed over, so it ends in nothing, as an
        // unknown layer does.
        if (candidate.name != layer || !candidate.content) continue;
        if (item < 1 || item > static_cast<int>(candidate.content->size())) return std::nullopt;
        return (*candidate.content)[static_cast<std::size_t>(item - 1)].available;
    }
    return std::nullopt;
}

int EpisodeFacts::PlayerType() const {
    // Before the cast is loaded the answer is 1, the same as a character's default type.
    return _data.Characters.empty() ? 1 : _data.Characters.front().currentType;
}

void EpisodeFacts::ScriptError(std::string_view reason) const {
    log::Error("{}: {}", _place, reason);
}

}  // namespace velmora
