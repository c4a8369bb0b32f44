/*
 * Builds key paths and resolves one in two ways: At gives a database reference under
 * Data_Main::UID, while Read looks the path up in the snapshot held in memory.
 */
#include "core/record.h"

#include "platform/services/snapshot.h"
#include "platform/text/strings.h"

namespace velmora::record {

Path Story(const Data_Main::HistoryLocalData& history) {
    return Path("Historys") / text::Trim(history.ID);
}

Path Slot(const Data_Main::HistoryLocalData& history) {
    return Story(history) / "SavesProgress" / history.CurrentSlot;
}

// Season 2 and seria 3 below a path p give p/Season2/Seria3.
Path Episode(const Path& below, int season, int seria) {
    return below / ("Season" + std::to_string(season)) / ("Seria" + std::to_string(seria));
}

services::DatabaseReference At(const Path& path) {
    const services::DatabaseReference user = services::Database::Default().Root().Child(Data_Main::UID);
    return path.Text().empty() ? user : user.Child(path.Text());
}

services::Snapshot Read(const Path& path) {
    // With no snapshot taken yet, any path reads as a default-constructed Snapshot.
    if (!Data_Main::DBSnapshot) return {};
    return path.Text().empty() ? *Data_Main::DBSnapshot : Data_Main::DBSnapshot->Child(path.Text());
}

}  // namespace velmora::record
