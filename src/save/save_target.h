// Where a save routine writes, taken in its first step: the node of the user signed in then and the record of the
// story played then. Later steps write there even when the player has left the story or changed account meanwhile,
// so that a value never lands in another story or another player's node.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/record.h"
#include "platform/services/database.h"
#include "platform/system/task.h"
#include "story/engine/episode_records.h"

namespace velmora {

class SaveTarget {
public:
    // The signed-in user's node below `root`.
    static SaveTarget ForUser(const services::DatabaseReference& root);
    // The same, with the current story's record; nothing, with a log line naming `request`, when no story is
    // selected.
    static std::optional<SaveTarget> ForCurrentStory(const services::DatabaseReference& root, std::string_view request);

    // Still the user signed in now.
    bool IsCurrentUser() const;

    services::DatabaseReference User(std::string_view path) const;
    services::DatabaseReference Story(std::string_view path) const;
    services::DatabaseReference Slot(std::string_view path) const;
    // "Player" for character 0, "Characters" / its id for any other.
    services::DatabaseReference Character(int index, const episode::Character& character) const;
    // "Season" S / "Seria" E of the story's episode.
    std::string Episode() const;
    int Season() const { return _season; }
    int Seria() const { return _seria; }

private:
    SaveTarget(std::string uid, services::DatabaseReference user) : _uid(std::move(uid)), _user(std::move(user)) {}

    std::string _uid;
    services::DatabaseReference _user;
    record::Path _story;
    record::Path _slot;
    int _season = 0;
    int _seria = 0;
};

// One key taken from data (an id, a layer name, a product): refused, with a log line, unless it is a single valid
// key, since a "/" in it would otherwise reach a node of its choosing.
services::DatabaseReference DataKey(const services::DatabaseReference& parent, std::string_view key);

// Writes `value` there when `isSet`, otherwise removes the key. A function of its own, since GCC 12 miscompiles a
// conditional expression of two tasks inside a co_await.
Task<> SetOrRemove(const services::DatabaseReference& key, bool isSet, services::DatabaseValue value);

}  // namespace velmora
