// The one place that builds the paths of the player's cloud record. A path is relative to the user's node:
//
//     record::At(record::Slot(history) / "CurrentScenarioLine").SetValue(line);
//     record::Read(record::Story(history) / "Main" / "MaxPath").Exists();
#pragma once

#include <string>
#include <string_view>

#include "core/data_main.h"
#include "platform/services/database.h"

namespace velmora::record {

class Path {
public:
    Path() = default;
    explicit Path(std::string text) : _text(std::move(text)) {}

    Path operator/(std::string_view key) const {
        return Path(_text.empty() ? std::string(key) : _text + "/" + std::string(key));
    }
    Path operator/(int number) const { return *this / std::string_view(std::to_string(number)); }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

// The user's node itself, and one key of it.
inline Path User() {
    return Path();
}
inline Path User(std::string_view key) {
    return Path(std::string(key));
}
// "Historys" / the story's id, trimmed.
Path Story(const Data_Main::HistoryLocalData& history);
// The story node / "SavesProgress" / the save slot.
Path Slot(const Data_Main::HistoryLocalData& history);
// "Season" + S / "Seria" + E, as the per-episode copies are filed.
Path Episode(const Path& below, int season, int seria);

// The database reference of a path below the signed-in user's node.
services::DatabaseReference At(const Path& path);
// The value of a path in the snapshot of the user's node.
services::Snapshot Read(const Path& path);

}  // namespace velmora::record
