// What the scripts' conditions read in a running episode: the choices and answers of this visit or of the save,
// the current story's stats, and the cast's relations, looks and gallery.
#pragma once

#include <string>

#include "story/engine/conditions.h"

namespace velmora {

class Data_Seria;

class EpisodeFacts : public ConditionFacts {
public:
    // `place` names the script line in error messages, as "maris_1_1/Script.csv:41".
    EpisodeFacts(const Data_Seria& data, std::string place) : _data(data), _place(std::move(place)) {}

    std::optional<std::string> ChoiceHistory(std::string_view season, std::string_view seria,
                                             std::string_view choice) const override;
    std::optional<std::string> AnswerHistory(std::string_view season, std::string_view seria,
                                             std::string_view question) const override;
    std::optional<int> StatCount(std::string_view stat) const override;
    int Relation(std::string_view kind, std::string_view character) const override;
    std::optional<bool> ImageAvailable(int image) const override;
    std::optional<bool> ItemAvailable(std::string_view layer, int item) const override;
    int PlayerType() const override;
    void ScriptError(std::string_view reason) const override;

private:
    std::optional<std::string> History(const char* node, std::string_view season, std::string_view seria,
                                       std::string_view id, bool isChoice) const;

    const Data_Seria& _data;
    std::string _place;
};

}  // namespace velmora
