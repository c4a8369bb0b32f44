// The save routines of the episode's cast: typed names, name variants, worn items and relations.
#include <optional>
#include <vector>

#include "platform/system/log.h"
#include "save/save_data.h"
#include "story/engine/data_seria.h"

namespace velmora {
namespace {

using engine::Routine;

// The body type is kept like a layer under this name.
constexpr std::string_view kTypes = "Types";

struct SavedLayer {
    std::string name;
    int current = 0;
};

}  // namespace

Routine SaveData::ISaveNewName(int character) {
    constexpr std::string_view kRequest = "SaveNewName";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(character, kRequest) : nullptr;
    if (!member) co_return;
    if (member->names.empty()) {
        log::Warning("{}: character {} has no name; nothing is written", kRequest, character);
        co_return;
    }
    co_await IWrite(story->Character(character, *member).Child("NewName").SetValue(member->names.front()));
}

Routine SaveData::IDeleteNewName(int character) {
    constexpr std::string_view kRequest = "DeleteNewName";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(character, kRequest) : nullptr;
    if (!member) co_return;
    co_await IWrite(story->Character(character, *member).Child("NewName").Remove());
}

Routine SaveData::ISaveCurrentName(int characterNumber) {
    constexpr std::string_view kRequest = "SaveCurrentName";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(characterNumber, kRequest) : nullptr;
    if (!member) co_return;
    co_await IWrite(story->Character(characterNumber, *member).Child("CurrentName").SetValue(member->currentName));
}

Routine SaveData::ISaveCharacterCurrentLayer(int character, std::string layerName) {
    constexpr std::string_view kRequest = "SaveCharacterCurrentLayer";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(character, kRequest) : nullptr;
    if (!member) co_return;
    int value = member->currentType;
    if (layerName != kTypes) {
        const int layer = GetLayerNumber(character, layerName);
        if (layer < 0) {
            log::Warning("{}: character {} has no layer \"{}\"; nothing is written", kRequest, character, layerName);
            co_return;
        }
        value = member->layer[static_cast<std::size_t>(layer)].current;
    }
    co_await IWrite(DataKey(story->Character(character, *member), layerName).Child("Current").SetValue(value));
}

Routine SaveData::ISaveCharacterLayers(int pointNumber, int characterNumber, std::string layerName) {
    constexpr std::string_view kRequest = "SaveCharacterLayers";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(characterNumber, kRequest) : nullptr;
    if (!member) co_return;
    services::DatabaseReference base = story->Character(characterNumber, *member);
    if (pointNumber > 0) base = base.Child("SavePoints").Child(std::to_string(pointNumber));

    if (layerName.empty()) {
        // Taken now: the episode may be left before the last of these writes is issued.
        std::vector<SavedLayer> layers;
        for (const episode::Layer& layer : member->layer) layers.push_back({layer.name, layer.current});
        for (const SavedLayer& layer : layers)
            co_await IWrite(DataKey(base, layer.name).Child("Current").SetValue(layer.current));
        co_return;
    }

    int value = member->currentType;
    const episode::Layer* layer = nullptr;
    if (layerName != kTypes) {
        const int number = GetLayerNumber(characterNumber, layerName);
        if (number < 0) {
            log::Warning("{}: character {} has no layer \"{}\"; nothing is written", kRequest, characterNumber,
                         layerName);
            co_return;
        }
        layer = &member->layer[static_cast<std::size_t>(number)];
        value = layer->current;
    }
    const services::DatabaseReference saved = DataKey(base, layerName);
    Task<> written = saved.Child("Current").SetValue(value);
    // The worn item's key leaves in the same request as "Current", so that the two are never stored apart.
    if (characterNumber == 0 && layer && value >= 1) {
        if (layer->content && value <= static_cast<int>(layer->content->size()))
            written = DataKey(saved, (*layer->content)[static_cast<std::size_t>(value - 1)].id).SetValue(1);
        else
            log::Warning("{}: layer \"{}\" has no item {}; its key is not written", kRequest, layerName, value);
    }
    co_await IWrite(written);
}

Routine SaveData::ISaveContentLayer(int character, std::string layerName, std::string idContent, int status) {
    constexpr std::string_view kRequest = "SaveContentLayer";
    const Counted counted(*this);
    // Only the player owns wardrobe items.
    if (character != 0) co_return;
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    if (!story) co_return;
    co_await IWrite(DataKey(DataKey(story->Slot("Player"), layerName), idContent).SetValue(status));
}

Routine SaveData::ISaveRelations(int character, std::string type) {
    constexpr std::string_view kRequest = "SaveRelations";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(character, kRequest) : nullptr;
    if (!member) co_return;
    const int value = type == "friend" ? member->friend_ : member->romance;
    co_await IWrite(DataKey(DataKey(story->Slot("Relations"), member->id), type).SetValue(value));
}

}  // namespace velmora
