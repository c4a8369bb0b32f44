/*
 * Puts a character's layers or body type back to the values held at a save point. A load event
 * reaches LoadCharacterLayers, which asks SavedValue for the number, writes it into the shared
 * episode data and raises the save event for what has changed. The data holder is looked up once,
 * on creation, and without it a load request does nothing.
 */
#include "story/engine/load_data.h"

#include <string>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/record.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "story/engine/data_seria.h"

namespace velmora {
namespace {

// A record that holds this value counts as none.
constexpr int kNoRecord = -100;

}  // namespace

void LoadData::OnCreate() {
    if (auto* data = Get<Data_Seria>()) _data = data->WeakAs<Data_Seria>();
    Subscribe(Events_Manager::LoadCharacterLayers, &LoadData::LoadCharacterLayers);
}

int LoadData::GetLayerNumber(int character, std::string_view layerName) const {
    const auto& layers = _data->Characters[static_cast<std::size_t>(character)].layer;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::optional<int> LoadData::SavedValue(int pointNumber, int character, std::string_view layerName) const {
    const episode::Character& record = _data->Characters[static_cast<std::size_t>(character)];
    // Builds the same name that the save command writes: point 5 and the layer "Hair" give
    // "5_Hair".
    const std::string name = std::to_string(pointNumber) + "_" + std::string(layerName);
    for (const episode::Choice& point : record.SavePoints) {
        if (point.name != name) continue;
        const auto value = text::ToInt(point.value);
        if (value && *value != kNoRecord) return value;
        // A match with an unreadable value or kNoRecord ends the search too, and the stored record
        // is read instead.
        break;
    }
    const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    // Character 0 is the player and has a node of its own; the others are found by their id.
    const record::Path node =
        character == 0 ? record::Slot(story) / "Player" : record::Slot(story) / "Characters" / record.id;
    return text::ToInt(record::Read(node / "SavePoints" / pointNumber / layerName / "Current").RawJson());
}

void LoadData::LoadCharacterLayers(int pointNumber, int character, std::string_view layerName) {
    if (!_data || character < 0 || character >= static_cast<int>(_data->Characters.size())) return;
    episode::Character& record = _data->Characters[static_cast<std::size_t>(character)];
    auto restore = [&](std::string_view name, int& target) {
        const auto value = SavedValue(pointNumber, character, name);
        // A layer without a saved value keeps its present one, and the remaining layers are still
        // tried.
        if (!value) {
            log::Error("{}: save point {} holds nothing for \"{}\"", record.id, pointNumber, name);
            return;
        }
        target = *value;
        Events_Manager::OnSaveCharacterCurrentLayer(character, name);
    };
    // An empty name restores the layers one by one but leaves currentType alone.
    if (layerName.empty()) {
        for (episode::Layer& layer : record.layer) restore(layer.name, layer.current);
        return;
    }
    if (layerName == "Types") return restore(layerName, record.currentType);
    const int layer = GetLayerNumber(character, layerName);
    if (layer < 0) {
        log::Error("{} has no layer \"{}\"", record.id, layerName);
        return;
    }
    restore(layerName, record.layer[static_cast<std::size_t>(layer)].current);
}

}  // namespace velmora
