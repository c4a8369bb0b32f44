/*
 * Fixes the place of a save: copies the user's id and the story's paths and numbers out of the
 * global game data, then builds every database reference from those copies. ForCurrentStory
 * extends ForUser, and the path methods below only join onto what was stored.
 */
#include "save/save_target.h"

#include "core/data_main.h"
#include "platform/services/keys.h"
#include "platform/system/log.h"

namespace velmora {

SaveTarget SaveTarget::ForUser(const services::DatabaseReference& root) {
    return SaveTarget(Data_Main::UID, root.Child(Data_Main::UID));
}

std::optional<SaveTarget> SaveTarget::ForCurrentStory(const services::DatabaseReference& root,
                                                      std::string_view request) {
    // Stories are numbered from 1: with 3 histories, 1 to 3 pass and 0 means none. The test must
    // precede CurrentHistory.
    const int story = Data_Main::CurrentStorySelect;
    if (story < 1 || story > static_cast<int>(Data_Main::HistoriesLocalData.size())) {
        log::Warning("{}: no story is selected; nothing is written", request);
        return std::nullopt;
    }
    const Data_Main::HistoryLocalData& history = Data_Main::CurrentHistory();
    SaveTarget target = ForUser(root);
    target._story = record::Story(history);
    target._slot = record::Slot(history);
    target._season = history.CurrentSeason;
    target._seria = history.CurrentSeria;
    return target;
}

bool SaveTarget::IsCurrentUser() const {
    // False once another account has signed in, though the target still points at the first one's
    // node.
    return _uid == Data_Main::UID;
}

services::DatabaseReference SaveTarget::User(std::string_view path) const {
    return _user.Child(path);
}

services::DatabaseReference SaveTarget::Story(std::string_view path) const {
    return _user.Child((_story / path).Text());
}

services::DatabaseReference SaveTarget::Slot(std::string_view path) const {
    return _user.Child((_slot / path).Text());
}

services::DatabaseReference SaveTarget::Character(int index, const episode::Character& character) const {
    return index == 0 ? Slot("Player") : DataKey(Slot("Characters"), character.id);
}

std::string SaveTarget::Episode() const {
    // Starts from an empty path, so the result is relative and callers can append it to "Choices/"
    // or "Main/Arts/".
    return record::Episode(record::Path(), _season, _seria).Text();
}

services::DatabaseReference DataKey(const services::DatabaseReference& parent, std::string_view key) {
    if (services::IsValidKey(key)) return parent.Child(key);
    log::Error("Save: the key \"{}\" below {} is not a valid key; nothing is written there", key, parent.Path());
    // An empty reference, so callers need no check of their own.
    return {};
}

Task<> SetOrRemove(const services::DatabaseReference& key, bool isSet, services::DatabaseValue value) {
    if (isSet) return key.SetValue(std::move(value));
    return key.Remove();
}

}  // namespace velmora
