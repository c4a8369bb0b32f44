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

// What a layer's "Current" holds: the body type under kTypes, else the item worn on the layer, which comes along.
struct LayerCurrent {
    // For a layer this counts the items from 1, so a value below 1 names no item.
    int value = 0;
    // Points into the character's own list, so it is good only until the routine first waits. Null
    // for the body type, which has no items.
    const episode::Layer* layer = nullptr;
};

// Nothing, with a warning naming `request`, when the character has no layer of that name.
std::optional<LayerCurrent> CurrentOfLayer(const episode::Character& member, int character, std::string_view layerName,
                                           std::string_view request) {
    // Tested before the layers, so the body type needs no entry in the list and gives no warning.
    if (layerName == kTypes) return LayerCurrent{member.currentType, nullptr};
    for (const episode::Layer& layer : member.layer)
        if (layer.name == layerName) return LayerCurrent{layer.current, &layer};
    log::Warning("{}: character {} has no layer \"{}\"; nothing is written", request, character, layerName);
    return std::nullopt;
}

}  // namespace

// Stores the first of the character's names. Like the other routines here it looks the character
// up, builds the key and issues the write before its first wait, so the pointer into the episode
// data is not used after the episode may have gone. An early return still lowers the count of
// running saves, since `counted` is destroyed with the routine.
Routine SaveData::ISaveNewName(int character) {
    constexpr std::string_view kRequest = "SaveNewName";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(character, kRequest) : nullptr;
    if (!member) co_return;
    // Calling front() on an empty list is undefined, so this check has to come first.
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

// Writes "Current" alone, directly under the character. The worn item's key and the save points
// are handled only by ISaveCharacterLayers.
Routine SaveData::ISaveCharacterCurrentLayer(int character, std::string layerName) {
    constexpr std::string_view kRequest = "SaveCharacterCurrentLayer";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(character, kRequest) : nullptr;
    if (!member) co_return;
    const auto current = CurrentOfLayer(*member, character, layerName, kRequest);
    if (!current) co_return;
    co_await IWrite(DataKey(story->Character(character, *member), layerName).Child("Current").SetValue(current->value));
}

// Works in two ways: an empty `layerName` saves "Current" for the character's whole list of
// layers, one write after another, while a given name saves that layer or the body type in one go.
// An unknown name writes nothing.
Routine SaveData::ISaveCharacterLayers(int pointNumber, int characterNumber, std::string layerName) {
    constexpr std::string_view kRequest = "SaveCharacterLayers";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(characterNumber, kRequest) : nullptr;
    if (!member) co_return;
    services::DatabaseReference base = story->Character(characterNumber, *member);
    // Point 2, for example, goes under SavePoints/2 of the character; 0 or less means the
    // character's live values.
    if (pointNumber > 0) base = base.Child("SavePoints").Child(std::to_string(pointNumber));

    if (layerName.empty()) {
        // Taken now: the episode may be left before the last of these writes is issued.
        std::vector<SavedLayer> layers;
        for (const episode::Layer& layer : member->layer) layers.push_back({layer.name, layer.current});
        // The loop waits after each write, so it may use only the copied list and `base`, not
        // `member`.
        for (const SavedLayer& layer : layers)
            co_await IWrite(DataKey(base, layer.name).Child("Current").SetValue(layer.current));
        co_return;
    }

    const auto current = CurrentOfLayer(*member, characterNumber, layerName, kRequest);
    if (!current) co_return;
    const int value = current->value;
    const episode::Layer* layer = current->layer;
    const services::DatabaseReference saved = DataKey(base, layerName);
    // Issued at once and without a wait, so that the item's key below can still join it. If that
    // key is written, `written` becomes the later of the two writes, and waiting for it covers the
    // first one as well.
    Task<> written = saved.Child("Current").SetValue(value);
    // The worn item's key leaves in the same request as "Current", so that the two are never stored apart.
    if (characterNumber == 0 && layer && value >= 1) {
        // Items count from 1 and the list from 0: value 3 marks the id at index 2, and in a list
        // of 5 the highest value accepted is 5. Beyond that, or without a list, "Current" is
        // stored all the same and only the key is left out.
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
    // The episode data is not consulted: the layer and the item are taken as named by the caller.
    co_await IWrite(DataKey(DataKey(story->Slot("Player"), layerName), idContent).SetValue(status));
}

Routine SaveData::ISaveRelations(int character, std::string type) {
    constexpr std::string_view kRequest = "SaveRelations";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* member = story ? EpisodeMember(character, kRequest) : nullptr;
    if (!member) co_return;
    // Any type other than "friend" takes the romance value, while the key below is `type` as
    // given. A further kind of relation therefore needs its own case here.
    const int value = type == "friend" ? member->friend_ : member->romance;
    co_await IWrite(DataKey(DataKey(story->Slot("Relations"), member->id), type).SetValue(value));
}

}  // namespace velmora
