// The player's cloud record in any shape: the node as the server answers it, walked as the game walks it, and read
// at the paths that the start-up reads, so that a value of the wrong type meets every reader that takes one.
#include <memory>

#include "core/data_main.h"
#include "core/record.h"
#include "core/record_values.h"
#include "fuzz_input.h"
#include "platform/services/database_request.h"
#include "platform/services/snapshot.h"
#include "quiet_game_log.h"

namespace {

using namespace velmora;

void Walk(const services::Snapshot& node) {
    (void)node.RawJson();
    (void)node.AsInteger();
    (void)node.AsBool();
    (void)node.AsString();
    (void)node.HasChildren();
    for (const services::Snapshot& child : node.Children()) Walk(child);
}

void ReadAsStartUp(const Data_Main::HistoryLocalData& history) {
    const record::Path story = record::Story(history);
    const record::Path slot = record::Slot(history);
    (void)record::ReadBool(slot / "WardrobeActive", false);
    (void)record::ReadInt(slot / "CurrentSeason", 1);
    (void)record::ReadInt(slot / "CurrentScenarioLine", 1);
    (void)record::Read(story / "Main" / "MaxPath").Exists();
    (void)record::ReadIntOr(slot / "Stats" / "1" / "Count", 0);
    for (const char* key : {"Currency", "Feather", "RatingTime", "BonusDay", "AdsForWatch"}) {
        (void)record::ReadInt(record::User(key), 0);
        (void)record::ReadIntOr(record::User(key), 0);
    }
    (void)record::ReadBool(record::User("BonusIsGet"), false);
    (void)record::ReadMilliseconds(record::User("ADSTimer"));
    (void)record::ReadMilliseconds(record::User() / "Store" / "month_box");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    (void)services::database_request::JsonString(text);
    const auto snapshot = services::Snapshot::Parse(text, "uid");
    if (!snapshot) return 0;
    Walk(*snapshot);
    Data_Main::DBSnapshot = std::make_shared<const services::Snapshot>(*snapshot);
    Data_Main::HistoryLocalData history;
    history.ID = "1";
    history.CurrentSlot = 1;
    ReadAsStartUp(history);
    Data_Main::DBSnapshot.reset();
    return 0;
}
