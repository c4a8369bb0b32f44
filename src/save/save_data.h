// The save writer: turns the game's save requests into writes of the player's cloud record. Each request starts one
// routine that takes its values and its target at once and issues its writes one after another, each awaited. A
// keep-one object of the start scene, so that its routines go on across scene changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/life.h"
#include "platform/services/database.h"
#include "platform/system/task.h"
#include "save/save_target.h"

namespace velmora {

class Data_Seria;

class SaveData : public engine::Component {
public:
    static inline SaveData* Instance = nullptr;

    // Counted routines running now; the end-of-episode save waits until this is 0.
    int CountSaveProcessing() const { return _countSaveProcessing; }
    // The end-of-episode save is under way: leaving the episode now would cut its copies short.
    bool IsEndSeriaSaving() const { return _endSeriaSaves > 0; }
    // The index of the first layer named `layerName` of character `character` of the episode data; -1 when there is
    // no such layer, character or episode data.
    int GetLayerNumber(int character, std::string_view layerName) const;

    // Handlers of the save requests. Characters are 0-based positions in the episode's cast (0 the player), except
    // `SaveNewSms`'s `source`, a 1-based speaker number.
    void SaveScenarioLine(int lineNumber);
    void SaveNewName(int character);
    void SaveCurrentName(int characterNumber);
    void SaveCharacterLayers(int pointNumber, int characterNumber, std::string_view layerName);
    void SaveCurrency();
    void SaveFeather();
    void SaveRelations(int character, std::string_view type);
    void SaveStat(int number, std::string_view name);
    void SaveChoice(int position, bool isBuy);
    void SaveImage(int number, int status);
    void SaveArt(std::string_view name);
    void EndSeriaSave();
    void SaveWardrobeStatus();
    void SaveCharacterCurrentLayer(int character, std::string_view layerName);
    void SaveContentLayer(int character, std::string_view layerName, std::string_view idContent, int status);
    void DeleteNewName(int character);
    void SaveResetStatus();
    void SaveCurrentSeria();
    void SaveQuestion(int position);
    void SaveGetBonusDay();
    void SaveStatusSeria();
    void SaveCurrencyTime(bool isDelete);
    void SaveADSTime(bool isDelete);
    void DeleteAccount();
    void SaveAdsEndStatus();
    void SaveADSCount();
    void SavePayment(std::string_view value, std::string_view uid);
    void RemovePayment();
    void SaveBuyningStore(std::string_view product);
    void SaveNewSms(int source, std::string_view dest, int line);
    // Takes the database's root, on every start of the backend.
    void BackendInit();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

    // Held by a counted routine for as long as it runs, however it ends: finished, failed or stopped.
    class Counted {
    public:
        explicit Counted(SaveData& writer);
        ~Counted();
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;

    private:
        engine::Ref<SaveData> _writer;
    };

    // Held by the end-of-episode save for as long as it runs, however it ends.
    class EndSeriaSaving {
    public:
        explicit EndSeriaSaving(SaveData& writer);
        ~EndSeriaSaving();
        EndSeriaSaving(const EndSeriaSaving&) = delete;
        EndSeriaSaving& operator=(const EndSeriaSaving&) = delete;

    private:
        engine::Ref<SaveData> _writer;
    };

    // Stores `task` as the write issued last and waits, from the next frame on, until it has completed, however.
    engine::Routine IWrite(Task<> task);
    // The current episode data, or nothing, with a log line naming `request`.
    Data_Seria* EpisodeData(std::string_view request) const;
    // Character `index` of the episode's cast, or nothing, with a log line naming `request`.
    static const episode::Character* CastMember(const Data_Seria& data, int index, std::string_view request);
    // Character `index` of the current episode's cast, or nothing, with a log line naming `request`.
    const episode::Character* EpisodeMember(int index, std::string_view request) const;

private:
    void OnSceneLoaded(int scene);

    // The routines that need the episode's data take it in their first step and never look at it again.
    engine::Routine ISaveScenarioLine(int lineNumber);
    engine::Routine ISaveNewName(int character);
    engine::Routine IDeleteNewName(int character);
    engine::Routine ISaveCurrentName(int characterNumber);
    engine::Routine ISaveCharacterCurrentLayer(int character, std::string layerName);
    engine::Routine ISaveCharacterLayers(int pointNumber, int characterNumber, std::string layerName);
    engine::Routine ISaveContentLayer(int character, std::string layerName, std::string idContent, int status);
    engine::Routine ISaveRelations(int character, std::string type);
    engine::Routine ISaveStat(int number, std::string name);
    engine::Routine ISaveChoice(int position, bool isBuy);
    engine::Routine ISaveQuestion(int position);
    engine::Routine ISaveImage(int number, int status);
    engine::Routine ISaveArt(std::string name);
    engine::Routine IEndSeriaSave();
    engine::Routine ISaveWardrobeStatus();
    engine::Routine ISaveResetStatus();
    engine::Routine ISaveCurrentSeria();
    engine::Routine ISaveStatusSeria();
    engine::Routine ISaveAdsEndStatus();
    engine::Routine ISaveNewSms(int source, std::string dest);

    engine::Routine ISaveCurrency();
    engine::Routine ISaveFeather();
    engine::Routine ISaveGetBonusDay();
    engine::Routine ISaveCurrencyTime(SaveTarget user, bool isDelete);
    engine::Routine ISaveADSTime(bool isDelete);
    engine::Routine ISaveADSCount();
    engine::Routine ISavePayment(std::string value, std::string uid);
    engine::Routine IRemovePayment();
    engine::Routine ISaveBuyningStore(std::string product);
    engine::Routine IDeleteAccount();

    engine::Ref<Data_Seria> _data;
    services::DatabaseReference _dbReference;
    Task<> _taskSend;
    int _countSaveProcessing = 0;
    int _endSeriaSaves = 0;
};

}  // namespace velmora
