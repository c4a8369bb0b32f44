// The game's global state, read and written directly by every part of the game, and the keep-one object that runs
// the start-up chain and keeps the server clock. Four values tell the rest of the game when they change: the two
// currencies, the rewarded-video counter and each story's end-of-episode video flag; the save writer stores them.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/masked_int.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/services/database.h"
#include "platform/system/task.h"

namespace velmora {

class Data_Main : public engine::Component {
public:
    // One stat of a story.
    struct StatData {
        int Count = 0;       // the total
        int CountSeria = 0;  // gained in the current episode
        std::string Name;    // shown to the player
        std::string Id;      // the save key and the name scripts use
    };

    // One story's local record. Built from the story's descriptor and filled from the save.
    struct HistoryLocalData {
        // The end-of-episode video of the current episode was watched. Its first assignment is silent; every later
        // one raises `SaveEndAdsStatus`.
        class EndAdsWatchProperty {
        public:
            operator bool() const { return _isEndAdsWatch; }
            EndAdsWatchProperty& operator=(bool value);

        private:
            bool _isEndAdsWatch = false;
            bool _isInitializedAds = false;
        };

        std::string ID;
        int CountSeasons = 0;
        int CurrentSeason = 0;
        int CurrentSeria = 0;
        std::vector<int> CountSeries;
        std::vector<int> SeriesReady;
        std::vector<std::string> LineCount;
        int CurrentScenarioLine = 0;
        engine::Color FontColor;
        engine::Color HintColor;
        bool OpenSeria = false;
        int CurrentSlot = 0;
        std::vector<StatData> StatsData;
        bool WardrobeActive = false;
        bool IsResetStory = false;
        engine::Vec3 NameTextPosition;
        int NameTextWidth = 0;
        int NamePositionY = 0;
        float NameImageScale = 0;
        bool AsymmetricalMessages = false;
        int ChoiceButtonsPositionY = 0;
        int ChoiceButtonsSpace = 0;
        engine::Vec3 CurrencyTextPosition;
        float TypeMessageImageScale = 0;
        std::string WardrobeImageFileName;
        bool IsOpenMainWardrobe = false;
        EndAdsWatchProperty IsEndAdsWatch;
    };

    // A counter whose assignments raise a notice: `Data_Main::Currency_Count = 3` reads like a field.
    class CurrencyCountProperty {
    public:
        operator int() const;
        CurrencyCountProperty& operator=(int value);
    };
    class FeatherCountProperty {
    public:
        operator int() const;
        FeatherCountProperty& operator=(int value);
    };
    class AdsForWatchProperty {
    public:
        operator int() const;
        AdsForWatchProperty& operator=(int value);
    };

    static inline Data_Main* Instance = nullptr;
    static inline bool TEST_MODE = false;
    static inline std::vector<HistoryLocalData> HistoriesLocalData;
    static inline int HistoriesCount = 0;
    static inline int CurrentStorySelect = 0;
    static inline std::string UID;
    static inline std::shared_ptr<const services::Snapshot> DBSnapshot;
    static inline std::uint64_t CurrentTime = 0;
    // When `CurrentTime` was read, on the app's real clock: what is scheduled from now subtracts what has passed since.
    static inline double CurrentTimeReadAt = 0;
    // Clocks: the first assignment is silent, every later one raises `CurrencyUpdate`.
    static inline CurrencyCountProperty Currency_Count;
    // Feathers: every assignment raises `FeatherUpdate`.
    static inline FeatherCountProperty Feather_Count;
    static inline int BonusDay = 0;
    static inline int RatingTime = 0;
    static inline bool IsGetBonus = false;
    static inline std::uint64_t AdsTime = 0;
    static inline bool ADSShow = false;
    // Rewarded videos available now: the first assignment is silent, every later one raises `AdsCountUpdate`.
    static inline AdsForWatchProperty AdsForWatch;
    static inline std::uint64_t ClockTime = 0;
    static inline bool IsWardrobeRun = false;
    static inline bool IsGetTimeRepeat = false;
    static inline std::string UserEmail;
    static inline bool _isRussianUser = false;
    static inline std::map<std::string, bool> StoreProducts{{"start_box", false}, {"month_box", false}};

    // The record of the story being played: `HistoriesLocalData[CurrentStorySelect - 1]`.
    static HistoryLocalData& CurrentHistory();

    // The start-up chain: a signed-in user's record is loaded, or a new user's written, and the main menu opens.
    void StartGame(std::string_view uid);
    void BackendInit();
    void ChangeBase();
    engine::Routine IChangeBase();
    void GetHistoriesLocalData();
    engine::Routine GetUserData(bool isIncomplete);
    engine::Routine CreateNewUser();
    engine::Routine ICreateNewHistory(int historyNumber);
    void ChangeFeather(const services::Snapshot& value);

    // The server clock: `CurrentTime` is refreshed from the database's own clock.
    void UpdateTime();
    engine::Routine IUpdateTime(bool isStartUp);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    using Moment = std::chrono::sys_time<std::chrono::milliseconds>;

    // Issues a write of the chain and waits, as every routine of the chain does, for the write issued last.
    engine::Routine IWrite(Task<> task);
    void FillFromDescriptors();
    void LoadStory(HistoryLocalData& history);
    engine::Routine IDecideOffers();
    engine::Routine IRollOverBonus();
    void OpenMainMenu();

    services::DatabaseReference _dbReference;
    Task<> _currentTask;
    bool _isOperationComplete = false;
    Moment _currentDate{};
    bool _isNoUpdateBase = false;
    services::Database* _database = nullptr;
    bool _isRunGame = false;
    // Whose node `DBSnapshot` holds, and whether a chain is running for the user signed in now.
    std::string _snapshotUid;
    bool _isChainRunning = false;
    Subscription _featherListener;
    // The feather counts this game assigned whose echo the listener has not heard yet.
    std::vector<int> _recentFeathers;

    static inline MaskedInt _currency_count;
    static inline MaskedInt _feather_count;
    static inline int _adsForWatch = 0;
    static inline bool _isInitializedCurrency = false;
    static inline bool _isInitializedAdsWatch = false;
};

}  // namespace velmora
