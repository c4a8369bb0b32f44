// The start-up chain of Data_Main: the signed-in user's record is read as one snapshot and loaded, or a new user's
// default record is written, and the main menu opens.
#include <algorithm>

#include "core/controller_scene.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/history_data.h"
#include "core/record.h"
#include "core/record_values.h"
#include "core/stat_list.h"
#include "platform/services/authentication.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

using engine::Routine;
using engine::Until;
using services::ServerTimestamp;

// Seconds before a failed snapshot of a user whose record is not in memory is asked for again.
constexpr float kSnapshotRetrySeconds = 1;

// A new user's record, in the order it is written. The chain completes a record that lacks some of these.
struct NewUserValue {
    const char* key;
    int value;
};
constexpr int kNewUserClocks = 5;
constexpr int kNewUserFeathers = 150;
constexpr int kNewUserVideos = 2;
constexpr int kNewUserBonusDay = 1;
constexpr int kNewUserRatingTime = 0;
constexpr int kNewUserBonusSize = 1;
constexpr NewUserValue kNewUser[] = {{"Currency", kNewUserClocks},
                                     {"Feather", kNewUserFeathers},
                                     {"AdsForWatch", kNewUserVideos},
                                     {"BonusDay", kNewUserBonusDay},
                                     {"RatingTime", kNewUserRatingTime}};

void Progress(float value, bool isAnimation = false) {
    Events_Manager::OnController_Loading_Change(value, isAnimation);
}

// The animated steps of the stories: 26, 42 and 58 for three stories.
float StoryProgress(int historyNumber) {
    return static_cast<float>((50 / Data_Main::HistoriesCount) * (historyNumber + 1) + 10);
}

}  // namespace

void Data_Main::StartGame(std::string_view uid) {
    // A second sign-in of the same user while the record is still loading would run the chain twice over.
    if (_isChainRunning && uid == UID) return;
    Events_Manager::OnStartInitAds();
    if (uid != UID) {
        // The previous user's chain must not write into the new user's node.
        StopAllRoutines();
        _isRunGame = false;
        // Nothing of the previous account stays: its snapshot, its offers, its timers, its feather listener.
        DBSnapshot.reset();
        _snapshotUid.clear();
        StoreProducts = {{"start_box", false}, {"month_box", false}};
        AdsTime = 0;
        ClockTime = 0;
        _featherListener = Subscription();
        _recentFeathers.clear();
    }
    UID = std::string(uid);
    HistoriesCount = 3;
    _isChainRunning = true;
    BackendInit();
    ChangeBase();
}

void Data_Main::BackendInit() {
    _isNoUpdateBase = false;
    _database = &services::Database::Default();
    _database->SetPersistenceEnabled(false);
    _dbReference = _database->Root().Child(UID);
}

void Data_Main::ChangeBase() {
    log::Info("{} NO UPDATE", _isNoUpdateBase ? "True" : "False");
    if (!_isNoUpdateBase) Start(IChangeBase());
    _isNoUpdateBase = true;
}

Routine Data_Main::IChangeBase() {
    for (;;) {
        const Task<services::Snapshot> snapshot = _dbReference.GetValue();
        co_await engine::Completed(snapshot);
        if (snapshot.Succeeded()) {
            DBSnapshot = std::make_shared<const services::Snapshot>(snapshot.Result());
            _snapshotUid = UID;
            break;
        }
        log::Error("Transaction error: {}", snapshot.Error().message);
        // The session was ended elsewhere (a password reset, the account deleted on another device): asking again
        // cannot help, so the player signs in anew.
        if (snapshot.Error().code == services::auth_error::kInvalidToken) {
            _isChainRunning = false;
            services::Authentication::Default().SignOut();
            Events_Manager::OnScene_Change(0);
            co_return;
        }
        // A returning player goes on with the snapshot already taken of their node; anyone else must not be taken
        // for a new user, so the snapshot is asked for until it arrives.
        if (DBSnapshot && _snapshotUid == UID) break;
        co_await engine::Seconds(kSnapshotRetrySeconds);
    }
    Start(IUpdateTime(true));
}

void Data_Main::FillFromDescriptors() {
    HistoriesLocalData.clear();
    HistoriesLocalData.resize(static_cast<std::size_t>(HistoriesCount));
    for (int n = 1; n <= HistoriesCount; ++n) {
        HistoryLocalData& history = HistoriesLocalData[static_cast<std::size_t>(n - 1)];
        history.CurrentSlot = 1;
        const std::optional<HistoryData> data = HistoryData::Load(n);
        if (!data) continue;
        history.ID = data->HistoryID();
        history.CountSeasons = data->SeasonCount();
        history.CountSeries = data->SeriesInSeason();
        history.SeriesReady = data->SeriesReady();
        history.LineCount = data->LineCount();
        history.FontColor = data->FontColor();
        history.HintColor = data->HintColor();
        history.NameTextPosition = data->NameTextPosition();
        history.NameTextWidth = data->NameTextWidth();
        history.NamePositionY = data->NamePositionY();
        history.NameImageScale = data->NameImageScale();
        history.AsymmetricalMessages = data->AsymmetricalMessages();
        history.ChoiceButtonsPositionY = data->ChoiceButtonsPositionY();
        history.ChoiceButtonsSpace = data->ChoiceButtonsSpace();
        history.CurrencyTextPosition = data->CurrencyTextPosition();
        history.TypeMessageImageScale = data->TypeMessageImageScale();
        history.WardrobeImageFileName = data->WardrobeImageFileName();
    }
}

void Data_Main::GetHistoriesLocalData() {
    if (!_isRunGame) FillFromDescriptors();
    const services::Snapshot node = record::Read(record::User());
    if (!node.Exists()) {
        Start(CreateNewUser());
    } else {
        // A record whose creation stopped half-way lacks "BonusIsGet"; its missing values are written now.
        const bool isIncomplete = !node.HasChild("BonusIsGet");
        if (isIncomplete) log::Warning("Record of {} is incomplete; its missing values are written", UID);
        Start(GetUserData(isIncomplete));
    }
}

Routine Data_Main::IWrite(Task<> task) {
    _currentTask = task;
    co_await Until([this] { return _currentTask.IsCompleted(); });
}

Routine Data_Main::CreateNewUser() {
    for (int k = 0; k < HistoriesCount; ++k) {
        Start(ICreateNewHistory(k));
        Progress(StoryProgress(k), true);
    }
    co_await Until([this] { return _isOperationComplete; });

    Currency_Count = kNewUserClocks;
    co_await IWrite(_dbReference.Child("Currency").SetValue(kNewUserClocks));
    Progress(70);
    Feather_Count = kNewUserFeathers;
    co_await IWrite(_dbReference.Child("Feather").SetValue(kNewUserFeathers));
    Progress(75);
    AdsForWatch = kNewUserVideos;
    co_await IWrite(_dbReference.Child("AdsForWatch").SetValue(kNewUserVideos));
    Progress(78);
    BonusDay = kNewUserBonusDay;
    co_await IWrite(_dbReference.Child("BonusDay").SetValue(kNewUserBonusDay));
    Progress(80);
    RatingTime = kNewUserRatingTime;
    co_await IWrite(_dbReference.Child("RatingTime").SetValue(kNewUserRatingTime));
    Progress(83);
    co_await IWrite(_dbReference.Child("BonusTime").SetValue(ServerTimestamp{}));
    Progress(89);
    co_await IWrite(_dbReference.Child("BonusSize").SetValue(kNewUserBonusSize));
    Progress(93);
    // "BonusIsGet" marks the record as whole, so it goes last: a start that ends before it completes the record.
    IsGetBonus = false;
    co_await IWrite(_dbReference.Child("BonusIsGet").SetValue(false));

    Progress(100, true);
    _featherListener =
        _dbReference.Child("Feather").ValueChanged([this](const services::Snapshot& value) { ChangeFeather(value); });
    OpenMainMenu();
}

Routine Data_Main::ICreateNewHistory(int historyNumber) {
    _isOperationComplete = false;
    HistoryLocalData& history = HistoriesLocalData.at(static_cast<std::size_t>(historyNumber));
    // The record in memory is whole before the first write, so that the menu never opens on a half-made story.
    history.WardrobeActive = true;
    history.OpenSeria = true;
    history.CurrentSeason = 1;
    history.CurrentSeria = 1;
    history.CurrentScenarioLine = 1;
    history.IsEndAdsWatch = false;  // its silent first assignment, so that the first watched video is saved
    history.StatsData = LoadStatList(historyNumber + 1);

    const record::Path story = record::Story(history);
    const record::Path slot = record::Slot(history);
    // "Main" holds the paid choices of an earlier start of the story; only a story without one gets the 0.
    if (!record::Read(story / "Main").Exists()) co_await IWrite(record::At(story / "Main").SetRawJson("0"));
    co_await IWrite(record::At(slot / "WardrobeActive").SetValue(false));
    co_await IWrite(record::At(slot / "OpenSeria").SetValue(true));
    co_await IWrite(record::At(slot / "CurrentSeason").SetValue(1));
    co_await IWrite(record::At(slot / "CurrentScenarioLine").SetValue(1));
    co_await IWrite(record::At(slot / "ComplexChoices").SetValue(std::string("Null")));
    // "CurrentSeria" marks the story as made, so it goes last: a start that ends before it makes the story again.
    co_await IWrite(record::At(slot / "CurrentSeria").SetValue(1));
    _isOperationComplete = true;
}

void Data_Main::LoadStory(HistoryLocalData& history) {
    const record::Path story = record::Story(history);
    const record::Path slot = record::Slot(history);
    history.WardrobeActive = record::ReadBool(slot / "WardrobeActive", false);
    history.CurrentSeason = record::ReadInt(slot / "CurrentSeason", 1);
    history.CurrentSeria = record::ReadInt(slot / "CurrentSeria", 1);
    history.CurrentScenarioLine = record::ReadInt(slot / "CurrentScenarioLine", 1);
    history.OpenSeria = record::ReadBool(slot / "OpenSeria", true);
    history.IsOpenMainWardrobe = record::Read(story / "Main" / "MaxPath").Exists();
    history.IsResetStory = record::Read(slot / "Reset").Exists();
    history.IsEndAdsWatch = record::Read(slot / "EndAdsWatch").Exists();
    const int number = static_cast<int>(&history - HistoriesLocalData.data()) + 1;
    history.StatsData = LoadStatList(number);
    for (StatData& stat : history.StatsData) {
        const record::Path saved = slot / "Stats" / stat.Id;
        if (!record::Read(saved).Exists()) continue;
        stat.Count = record::ReadIntOr(saved / "Count", 0);
        stat.CountSeria = record::ReadIntOr(saved / "CountSeria", 0);
    }
}

Routine Data_Main::GetUserData(bool isIncomplete) {
    if (isIncomplete) {
        for (const NewUserValue& value : kNewUser)
            if (!record::Read(record::User(value.key)).Exists())
                co_await IWrite(_dbReference.Child(value.key).SetValue(value.value));
        if (!record::Read(record::User("BonusSize")).Exists())
            co_await IWrite(_dbReference.Child("BonusSize").SetValue(kNewUserBonusSize));
        co_await IWrite(_dbReference.Child("BonusIsGet").SetValue(false));
    }
    if (!_isRunGame) {
        for (int k = 0; k < HistoriesCount; ++k) {
            HistoryLocalData& history = HistoriesLocalData[static_cast<std::size_t>(k)];
            if (record::Read(record::Slot(history) / "CurrentSeria").Exists())
                LoadStory(history);
            else
                Start(ICreateNewHistory(k));
            Progress(StoryProgress(k), true);
        }
        Currency_Count = record::ReadInt(record::User("Currency"), kNewUserClocks);
        Progress(63);
        Feather_Count = record::ReadInt(record::User("Feather"), kNewUserFeathers);
        Progress(66);
        RatingTime = record::ReadInt(record::User("RatingTime"), kNewUserRatingTime);
        Progress(69);
        BonusDay = record::ReadInt(record::User("BonusDay"), kNewUserBonusDay);
        Progress(75);
        IsGetBonus = isIncomplete ? false : record::ReadBool(record::User("BonusIsGet"), false);
        Progress(78);
        AdsForWatch = record::ReadIntOr(record::User("AdsForWatch"), kNewUserVideos);
    }
    co_await IDecideOffers();
    co_await IRollOverBonus();
    AdsTime = record::ReadMilliseconds(record::User("ADSTimer")).value_or(0) / 1000;
    Progress(95);
    ClockTime = record::ReadMilliseconds(record::User("ClockTimer")).value_or(0) / 1000;
    Progress(100, true);
    OpenMainMenu();
}

Routine Data_Main::IDecideOffers() {
    StoreProducts["start_box"] = !record::Read(record::User() / "Store" / "start_box").Exists();
    const auto bought = record::ReadMilliseconds(record::User() / "Store" / "month_box");
    if (!bought) {
        StoreProducts["month_box"] = true;
        co_return;
    }
    // Without a reading of the server's clock there is no month to compare with.
    if (CurrentTime == 0) co_return;
    const auto month = [](Moment moment) {
        return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(moment)).month();
    };
    if (month(Moment(std::chrono::milliseconds(*bought))) != month(_currentDate)) {
        StoreProducts["month_box"] = true;
        co_await IWrite(_dbReference.Child("Store/month_box").Remove());
    } else {
        // Bought this month, perhaps on another device since the last start-up: it stays closed until the next.
        StoreProducts["month_box"] = false;
    }
}

Routine Data_Main::IRollOverBonus() {
    const auto stamp = record::ReadMilliseconds(record::User("BonusTime"));
    if (!stamp) {
        co_await IWrite(_dbReference.Child("BonusTime").SetValue(ServerTimestamp{}));
        co_return;
    }
    // Without a reading of the server's clock, no day is known to have passed.
    if (CurrentTime == 0) co_return;
    const auto day = [](Moment moment) { return std::chrono::floor<std::chrono::days>(moment); };
    if (day(Moment(std::chrono::milliseconds(*stamp))) + std::chrono::days(1) > day(_currentDate)) co_return;
    IsGetBonus = false;
    co_await IWrite(_dbReference.Child("BonusIsGet").SetValue(false));
    Progress(80);
    ++BonusDay;
    co_await IWrite(_dbReference.Child("CurrentBonusDay").SetValue(BonusDay));
    Progress(82);
    co_await IWrite(_dbReference.Child("BonusTime").SetValue(ServerTimestamp{}));
    Progress(84);
}

void Data_Main::OpenMainMenu() {
    _isRunGame = true;
    _isChainRunning = false;
    Events_Manager::OnScene_Change(static_cast<int>(SceneIndex::MainMenu));
}

void Data_Main::ChangeFeather(const services::Snapshot& value) {
    const auto feathers = value.AsInteger();
    if (!feathers) return;
    // The game's own writes come back here once each; taking one again would write it again, and two quick writes
    // would then alternate for ever. Any other value was changed elsewhere and is taken.
    if (const auto own = std::find(_recentFeathers.begin(), _recentFeathers.end(), *feathers);
        own != _recentFeathers.end()) {
        _recentFeathers.erase(own);
        return;
    }
    Feather_Count = static_cast<int>(*feathers);
    _recentFeathers.pop_back();
}

}  // namespace velmora
