/*
 * Turns a story's built-in JSON text into a `HistoryData`. `Load` fetches the text by the story's
 * number, and `Parse` fills a fresh object from it, with two helpers that check the shape of
 * colours and positions. Failures while parsing travel as exceptions to the single handler in
 * `Parse`, so a caller gets a fully read descriptor or nothing.
 */
#include "core/history_data.h"

#include <nlohmann/json.hpp>

#include "core/built_in.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

// "#RRGGBB", "#RRGGBBAA" or four numbers from 0 to 1.
engine::Color ReadColor(const Json& value) {
    if (value.is_string()) {
        if (const auto color = engine::Color::FromHex(value.get<std::string>())) return *color;
        throw std::runtime_error("not a colour: " + value.get<std::string>());
    }
    // Throws when the value is not an array of numbers, so a wrong type ends in the same handler
    // as a wrong length.
    const auto channels = value.get<std::vector<float>>();
    if (channels.size() != 4) throw std::runtime_error("a colour has four channels");
    return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Vec3 ReadVec3(const Json& value) {
    const auto parts = value.get<std::vector<float>>();
    if (parts.size() != 3) throw std::runtime_error("a position has three numbers");
    return {parts[0], parts[1], parts[2]};
}

}  // namespace

std::optional<HistoryData> HistoryData::Parse(std::string_view json, std::string_view origin) {
    try {
        const Json root = Json::parse(json);
        HistoryData data;
        data._historyID = root.at("HistoryID").get<std::string>();
        data._seasonCount = root.at("SeasonCount").get<int>();
        data._seriesInSeason = root.at("SeriesInSeason").get<std::vector<int>>();
        data._seriesReady = root.at("SeriesReady").get<std::vector<int>>();
        // May be absent, which gives an empty list; a present value of the wrong type still
        // throws.
        data._lineCount = root.value("LineCount", std::vector<std::string>{});
        data._fontColor = ReadColor(root.at("FontColor"));
        // Falls back to the font colour, so `_fontColor` must be read before this line.
        data._hintColor = root.contains("HintColor") ? ReadColor(root.at("HintColor")) : data._fontColor;
        data._nameTextPosition = ReadVec3(root.at("NameTextPosition"));
        data._nameTextWidth = root.at("NameTextWidth").get<int>();
        data._namePositionY = root.at("NamePositionY").get<int>();
        data._nameImageScale = root.at("NameImageScale").get<float>();
        data._asymmetricalMessages = root.at("AsymmetricalMessages").get<bool>();
        data._choiceButtonsPositionY = root.at("ChoiceButtonsPositionY").get<int>();
        data._choiceButtonsSpace = root.at("ChoiceButtonsSpace").get<int>();
        data._currencyTextPosition = ReadVec3(root.at("CurrencyTextPosition"));
        data._typeMessageImageScale = root.at("TypeMessageImageScale").get<float>();
        data._wardrobeImageFileName = root.at("WardrobeImageFileName").get<std::string>();
        // An empty string passes the type check above, so it is refused here.
        if (data._historyID.empty()) throw std::runtime_error("the story has no id");
        return data;
    } catch (const std::exception& error) {
        log::Error("{}: {}", origin, error.what());
        return std::nullopt;
    }
}

std::optional<HistoryData> HistoryData::Load(int number) {
    // Story 3 gives "Story_3/HistoryData", which also serves as the origin in the log lines of
    // `Parse`.
    const std::string name = "Story_" + std::to_string(number) + "/HistoryData";
    const std::optional<std::string> text = BuiltInText(name);
    if (!text) return std::nullopt;
    return Parse(*text, name);
}

}  // namespace velmora
