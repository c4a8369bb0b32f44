// The descriptor of a story, built into the app as "Story_" + number + "/HistoryData": its id, its seasons and
// episodes, and the layout values of its views.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace velmora {

class HistoryData {
public:
    // The descriptor of story `number` (1-based); nothing, with a log line, when it is missing or damaged.
    static std::optional<HistoryData> Load(int number);
    // Reads the descriptor's JSON text; `origin` names it in log lines.
    static std::optional<HistoryData> Parse(std::string_view json, std::string_view origin);

    const std::string& HistoryID() const { return _historyID; }
    int SeasonCount() const { return _seasonCount; }
    const std::vector<int>& SeriesInSeason() const { return _seriesInSeason; }
    const std::vector<int>& SeriesReady() const { return _seriesReady; }
    const std::vector<std::string>& LineCount() const { return _lineCount; }
    engine::Color FontColor() const { return _fontColor; }
    engine::Color HintColor() const { return _hintColor; }
    engine::Vec3 NameTextPosition() const { return _nameTextPosition; }
    int NameTextWidth() const { return _nameTextWidth; }
    int NamePositionY() const { return _namePositionY; }
    float NameImageScale() const { return _nameImageScale; }
    bool AsymmetricalMessages() const { return _asymmetricalMessages; }
    int ChoiceButtonsPositionY() const { return _choiceButtonsPositionY; }
    int ChoiceButtonsSpace() const { return _choiceButtonsSpace; }
    engine::Vec3 CurrencyTextPosition() const { return _currencyTextPosition; }
    float TypeMessageImageScale() const { return _typeMessageImageScale; }
    const std::string& WardrobeImageFileName() const { return _wardrobeImageFileName; }

private:
    std::string _historyID;
    int _seasonCount = 0;
    std::vector<int> _seriesInSeason;
    std::vector<int> _seriesReady;
    std::vector<std::string> _lineCount;
    engine::Color _fontColor;
    engine::Color _hintColor;
    engine::Vec3 _nameTextPosition;
    int _nameTextWidth = 0;
    int _namePositionY = 0;
    float _nameImageScale = 1;
    bool _asymmetricalMessages = false;
    int _choiceButtonsPositionY = 0;
    int _choiceButtonsSpace = 0;
    engine::Vec3 _currencyTextPosition;
    float _typeMessageImageScale = 1;
    std::string _wardrobeImageFileName;
};

}  // namespace velmora
