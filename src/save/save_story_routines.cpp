// The save routines of the story being played: its position, stats, choices, answers, gallery, arts, chats and
// flags.
#include <optional>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "save/save_data.h"
#include "story/engine/data_seria.h"

namespace velmora {
namespace {

using engine::Routine;

// The record of a choice or an answer is named season "_" episode "_" id.
constexpr std::size_t kIdPiece = 2;

// The record at `position`, or nothing, with a log line.
const episode::Choice* RecordAt(const std::vector<episode::Choice>& records, int position, std::string_view request) {
    // The range test runs on the signed number before the cast, because a negative position cast
    // to std::size_t would become a huge index. The pointer leads into the caller's vector and
    // holds only while that vector stays unchanged; both callers have finished with it before
    // their first wait.
    if (position >= 0 && position < static_cast<int>(records.size()))
        return &records[static_cast<std::size_t>(position)];
    log::Warning("{}: the episode has no record {}; nothing is written", request, position);
    return nullptr;
}

}  // namespace

// `counted` comes first and lives in the routine across the await, so the save counts as running
// until the routine ends, by whatever exit.
Routine SaveData::ISaveScenarioLine(int lineNumber) {
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "SaveScenarioLine");
    if (!story) co_return;
    // The local history takes the line before the write is issued and keeps it even if the write
    // fails. With no story selected, neither is touched.
    Data_Main::CurrentHistory().CurrentScenarioLine = lineNumber;
    co_await IWrite(story->Slot("CurrentScenarioLine").SetValue(lineNumber));
}

// `name` is a string of the routine's own, since the handler gets only a view and the routine can
// outlive that call.
Routine SaveData::ISaveStat(int number, std::string name) {
    constexpr std::string_view kRequest = "SaveStat";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    if (!story) co_return;
    const auto& stats = Data_Main::CurrentHistory().StatsData;
    if (number < 0 || number >= static_cast<int>(stats.size())) {
        log::Warning("{}: the story has no stat {}; nothing is written", kRequest, number);
        co_return;
    }
    // A copy, not a reference: the second write is issued frames later, when the list may have
    // changed, and both values must come from the same moment.
    const Data_Main::StatData stat = stats[static_cast<std::size_t>(number)];
    const services::DatabaseReference saved = DataKey(story->Slot("Stats"), name);
    // CountSeria is sent only once this write has completed. IWrite waits for completion of either
    // kind, so a failed Count does not hold CountSeria back.
    co_await IWrite(saved.Child("Count").SetValue(stat.Count));
    co_await IWrite(saved.Child("CountSeria").SetValue(stat.CountSeria));
}

Routine SaveData::ISaveChoice(int position, bool isBuy) {
    constexpr std::string_view kRequest = "SaveChoice";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    // Each step yields null when the one before it did, so a single test below covers a missing
    // story, episode or record, and only the first of them is logged.
    const Data_Seria* data = story ? EpisodeData(kRequest) : nullptr;
    const episode::Choice* choice = data ? RecordAt(data->ChoiceSelected, position, kRequest) : nullptr;
    if (!choice) co_return;
    // Pieces count from 0: a record named "1_4_27" is stored under the key "27", below the season
    // and episode of the current story rather than those in the name.
    const std::string id(text::Piece(choice->name, '_', kIdPiece));
    Task<> written = DataKey(story->Slot("Choices/" + story->Episode()), id).SetValue(choice->value);
    // The options paid for leave in the same request as the pick, and so as its charge: neither is stored alone.
    if (isBuy) {
        // `written` already holds the pick's write, issued above. When paid options exist it is
        // replaced by their write, so the single await below is for whichever was issued last.
        // Without them the pick is still saved.
        const auto bought = data->BuyningChoices.find(id);
        if (bought != data->BuyningChoices.end())
            written = DataKey(story->Story("Main/ChoicesBuy/" + story->Episode()), id).SetValue(bought->second);
        else
            log::Warning("{}: choice \"{}\" has no paid options; they are not written", kRequest, id);
    }
    co_await IWrite(written);
}

// Works as the unpaid half of ISaveChoice does, with the answers' own list and the "Questions"
// branch.
Routine SaveData::ISaveQuestion(int position) {
    constexpr std::string_view kRequest = "SaveQuestion";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const Data_Seria* data = story ? EpisodeData(kRequest) : nullptr;
    const episode::Choice* answer = data ? RecordAt(data->QuestionSelected, position, kRequest) : nullptr;
    if (!answer) co_return;
    const std::string id(text::Piece(answer->name, '_', kIdPiece));
    co_await IWrite(DataKey(story->Slot("Questions/" + story->Episode()), id).SetValue(answer->value));
}

Routine SaveData::ISaveImage(int number, int status) {
    constexpr std::string_view kRequest = "SaveImage";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const episode::Character* player = story ? EpisodeMember(0, kRequest) : nullptr;
    if (!player) co_return;
    // `images` may be null, so it is tested before its size is read. For a player with 3 images,
    // numbers 0 to 2 pass.
    if (!player->images || number < 0 || number >= static_cast<int>(player->images->size())) {
        log::Warning("{}: the player has no image {}; nothing is written", kRequest, number);
        co_return;
    }
    // The position serves only to find the image; the record is keyed by its id.
    const std::string id = (*player->images)[static_cast<std::size_t>(number)].id;
    co_await IWrite(DataKey(story->Slot("Images"), id).SetValue(status));
}

// Goes below the story's record through Story, where most routines here use Slot. The value is a
// plain mark, so saving the same art again changes nothing.
Routine SaveData::ISaveArt(std::string name) {
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "SaveArt");
    if (!story) co_return;
    co_await IWrite(DataKey(story->Story("Main/Arts/" + story->Episode()), name).SetValue(1));
}

// This routine holds no Counted, so CountSaveProcessing does not include it.
Routine SaveData::ISaveWardrobeStatus() {
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "SaveWardrobeStatus");
    if (!story) co_return;
    co_await IWrite(story->Slot("WardrobeActive").SetValue(Data_Main::CurrentHistory().WardrobeActive));
    // Raised after the wait, so listeners hear of the change once the write has completed, whether
    // it succeeded or failed.
    Events_Manager::OnButtonWardrobeChangeStatus();
}

Routine SaveData::ISaveResetStatus() {
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "SaveResetStatus");
    if (!story) co_return;
    // The flag is stored as presence: 1 when set, no key at all when not. A reader must take a
    // missing key as false.
    co_await IWrite(SetOrRemove(story->Slot("Reset"), Data_Main::CurrentHistory().IsResetStory, 1));
}

Routine SaveData::ISaveCurrentSeria() {
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "SaveCurrentSeria");
    if (!story) co_return;
    // Both in one request: an episode stored without its season would place the story where it never stood.
    story->Slot("CurrentSeason").SetValue(story->Season());
    // Season and episode both come from the target, taken in one step, so they match even if the
    // story moves on during the wait.
    co_await IWrite(story->Slot("CurrentSeria").SetValue(story->Seria()));
}

Routine SaveData::ISaveStatusSeria() {
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "SaveStatusSeria");
    if (!story) co_return;
    co_await IWrite(story->Slot("OpenSeria").SetValue(Data_Main::CurrentHistory().OpenSeria));
}

Routine SaveData::ISaveAdsEndStatus() {
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "SaveEndAdsStatus");
    if (!story) co_return;
    co_await IWrite(SetOrRemove(story->Slot("EndAdsWatch"), Data_Main::CurrentHistory().IsEndAdsWatch, 1));
}

Routine SaveData::ISaveNewSms(int source, std::string dest) {
    constexpr std::string_view kRequest = "SaveNewSms";
    const Counted counted(*this);
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const Data_Seria* data = story ? EpisodeData(kRequest) : nullptr;
    // `source` is a speaker number: 1 is the player, character 0.
    const episode::Character* sender = data ? CastMember(*data, source - 1, kRequest) : nullptr;
    if (!sender) co_return;
    // The player has no id in this path but the fixed word "player"; other senders go by their id.
    // For example, `source` 3 is cast position 2, and `source` 0 becomes -1, for which CastMember
    // gives nothing.
    const std::string senderKey = source == 1 ? std::string("player") : sender->id;
    const std::string lines = data->GetPhoneLinesString(dest, senderKey, story->Season(), story->Seria());
    const std::string episode =
        "Season_" + std::to_string(story->Season()) + "/Seria_" + std::to_string(story->Seria());
    // For season 2, episode 5 the path is Phone / `dest` / Season_2/Seria_5 / sender. Only `dest`
    // and the sender come from data, so those two pass through DataKey, while the episode part may
    // contain its "/".
    co_await IWrite(DataKey(DataKey(story->Slot("Phone"), dest).Child(episode), senderKey).SetValue(lines));
}

}  // namespace velmora
