// The semicolon tables of a story's main bundle, its stat list and its description: each reader takes the whole
// input, as each would take a damaged or hostile file of its own.
#include "core/history_data.h"
#include "core/stat_list.h"
#include "fuzz_input.h"
#include "quiet_game_log.h"
#include "story/engine/episode_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view text = fuzz::Text(data, size);
    (void)episode::ReadCharacterTable(text);
    (void)episode::ReadLayerTable(text);
    (void)episode::ReadItemTable(text);
    (void)episode::ReadTypesTable(text);
    (void)episode::ReadPhoneGroups(text);
    (void)ParseStatList(text);
    if (const auto history = HistoryData::Parse(text, "HistoryData.json")) {
        (void)history->SeriesReady();
        (void)history->LineCount();
    }
    return 0;
}
