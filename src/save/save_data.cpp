/*
 * Receives the game's save requests as events and turns each into a routine that writes to the
 * database. The component keeps a single instance, gets the database root when the backend is
 * ready and finds the episode data when the episode-loading scene opens. A handler only copies its
 * arguments and starts a routine; the routines share IWrite for waiting, Counted for telling how
 * many saves are running, and EpisodeMember for reaching the cast. `_taskSend` and
 * `_countSaveProcessing` are common to them all, so a change to either affects routines that have
 * nothing else in common.
 */
#include "save/save_data.h"

#include "core/controller_scene.h"
#include "core/events_manager.h"
#include "core/keep_one.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"
#include "story/engine/data_seria.h"

namespace velmora {

void SaveData::OnCreate() {
    // A later copy goes before it subscribes: until it is swept away it would otherwise write every request twice.
    if (!KeepOne(*this, Instance)) return;
    Subscribe(engine::Stage::Get().ActiveSceneChanged, &SaveData::OnSceneLoaded);
    // A new kind of save needs a subscription here, a handler below and a routine. The routine
    // should hold a Counted, or the end of an episode will not wait for it.
    Subscribe(Events_Manager::SaveScenarioLine, &SaveData::SaveScenarioLine);
    Subscribe(Events_Manager::SaveNewName, &SaveData::SaveNewName);
    Subscribe(Events_Manager::SaveCurrentName, &SaveData::SaveCurrentName);
    Subscribe(Events_Manager::SaveCharacterLayers, &SaveData::SaveCharacterLayers);
    Subscribe(Events_Manager::CurrencyUpdate, &SaveData::SaveCurrency);
    Subscribe(Events_Manager::FeatherUpdate, &SaveData::SaveFeather);
    Subscribe(Events_Manager::SaveRelations, &SaveData::SaveRelations);
    Subscribe(Events_Manager::SaveStat, &SaveData::SaveStat);
    Subscribe(Events_Manager::SaveChoice, &SaveData::SaveChoice);
    Subscribe(Events_Manager::SaveImage, &SaveData::SaveImage);
    Subscribe(Events_Manager::SaveArt, &SaveData::SaveArt);
    Subscribe(Events_Manager::SaveEndSeria, &SaveData::EndSeriaSave);
    Subscribe(Events_Manager::SaveWardrobeStatus, &SaveData::SaveWardrobeStatus);
    Subscribe(Events_Manager::SaveCharacterCurrentLayer, &SaveData::SaveCharacterCurrentLayer);
    Subscribe(Events_Manager::SaveContentLayer, &SaveData::SaveContentLayer);
    Subscribe(Events_Manager::DeleteNewName, &SaveData::DeleteNewName);
    Subscribe(Events_Manager::SaveResetStatus, &SaveData::SaveResetStatus);
    Subscribe(Events_Manager::SaveCurrentSeria, &SaveData::SaveCurrentSeria);
    Subscribe(Events_Manager::SaveQuestion, &SaveData::SaveQuestion);
    Subscribe(Events_Manager::SaveGetBonusDay, &SaveData::SaveGetBonusDay);
    Subscribe(Events_Manager::SaveStatusSeria, &SaveData::SaveStatusSeria);
    Subscribe(Events_Manager::SaveCurrencyTime, &SaveData::SaveCurrencyTime);
    Subscribe(Events_Manager::SaveAdsTime, &SaveData::SaveADSTime);
    Subscribe(Events_Manager::DeleteAccount, &SaveData::DeleteAccount);
    Subscribe(Events_Manager::BackendInitCompleted, &SaveData::BackendInit);
    Subscribe(Events_Manager::SaveEndAdsStatus, &SaveData::SaveAdsEndStatus);
    Subscribe(Events_Manager::AdsCountUpdate, &SaveData::SaveADSCount);
    Subscribe(Events_Manager::SavePayment, &SaveData::SavePayment);
    Subscribe(Events_Manager::RemovePayment, &SaveData::RemovePayment);
    Subscribe(Events_Manager::SaveBuyningStore, &SaveData::SaveBuyningStore);
    Subscribe(Events_Manager::SaveNewSms, &SaveData::SaveNewSms);
}

void SaveData::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

// The routines build their keys from this root, so save requests belong after this event.
void SaveData::BackendInit() {
    _dbReference = services::Database::Default().Root();
}

// The search runs only in the episode-loading scene and only while `_data` has nothing. If the
// object or its component is missing, `_data` stays empty and EpisodeMember gives null.
void SaveData::OnSceneLoaded(int scene) {
    if (scene != static_cast<int>(SceneIndex::EpisodeLoading) || _data) return;
    if (engine::Object* holder = engine::Stage::Get().Find("Data_Seria"))
        if (Data_Seria* data = holder->Get<Data_Seria>()) _data = data->WeakAs<Data_Seria>();
}

// The index, from 0, of the first layer with that name. It is -1 without episode data, for a
// character outside the cast or for an unknown name, and no warning is logged.
int SaveData::GetLayerNumber(int character, std::string_view layerName) const {
    const Data_Seria* data = _data.Get();
    if (!data || character < 0 || character >= static_cast<int>(data->Characters.size())) return -1;
    const auto& layers = data->Characters[static_cast<std::size_t>(character)].layer;
    for (std::size_t k = 0; k < layers.size(); ++k)
        if (layers[k].name == layerName) return static_cast<int>(k);
    return -1;
}

// The pointer comes from a weak reference, so use it before the next wait or copy what is needed;
// the episode may be gone afterwards.
Data_Seria* SaveData::EpisodeData(std::string_view request) const {
    Data_Seria* data = _data.Get();
    if (!data) log::Warning("{}: no episode data; nothing is written", request);
    return data;
}

const episode::Character* SaveData::CastMember(const Data_Seria& data, int index, std::string_view request) {
    if (index >= 0 && index < static_cast<int>(data.Characters.size()))
        return &data.Characters[static_cast<std::size_t>(index)];
    log::Warning("{}: the episode has no character {}; nothing is written", request, index);
    return nullptr;
}

// A null result has already been logged, by whichever of the two steps failed, so callers can
// simply return.
const episode::Character* SaveData::EpisodeMember(int index, std::string_view request) const {
    const Data_Seria* data = EpisodeData(request);
    return data ? CastMember(*data, index, request) : nullptr;
}

// Keeps the count one higher for as long as its routine lives. IEndSeriaSave waits for the count
// to reach 0 before it fills the bar, so it must not hold a Counted itself, or it would wait for
// itself without end.
SaveData::Counted::Counted(SaveData& writer) : _writer(writer.WeakAs<SaveData>()) {
    ++writer._countSaveProcessing;
}

SaveData::Counted::~Counted() {
    // The routine may be torn down after its SaveData, and then there is no count left to lower.
    if (SaveData* writer = _writer.Get()) --writer->_countSaveProcessing;
}

// The write is already issued when it arrives. `_taskSend` is read afresh at each check, so a
// routine also waits for writes sent after its own: if A is pending and another routine sends B,
// the wait for A ends only when B is done too.
engine::Routine SaveData::IWrite(Task<> task) {
    _taskSend = task;
    co_await engine::NextFrame{};
    // The writes of one client complete in the order issued, so the last one done means this one is done too; the
    // task's own end is looked at as well, since a refused write ends at once, before those issued earlier.
    co_await engine::Until([this, &task] { return task.IsCompleted() && _taskSend.IsCompleted(); });
}

// The handlers: each starts its routine, whose first step takes effect before the raiser goes on.

void SaveData::SaveScenarioLine(int lineNumber) {
    Start(ISaveScenarioLine(lineNumber));
}
void SaveData::SaveNewName(int character) {
    Start(ISaveNewName(character));
}
void SaveData::SaveCurrentName(int characterNumber) {
    Start(ISaveCurrentName(characterNumber));
}
void SaveData::SaveCharacterLayers(int pointNumber, int characterNumber, std::string_view layerName) {
    // The name is copied because a string_view may not outlive the raiser's call, while the
    // routine goes on over later frames. The other handlers that take text do the same.
    Start(ISaveCharacterLayers(pointNumber, characterNumber, std::string(layerName)));
}
// The event carries no count. ISaveCurrency reads Data_Main::Currency_Count itself, so the new
// value must be in memory before the event is raised; SaveFeather and SaveADSCount work the same
// way.
void SaveData::SaveCurrency() {
    Start(ISaveCurrency());
}
void SaveData::SaveFeather() {
    Start(ISaveFeather());
}
void SaveData::SaveRelations(int character, std::string_view type) {
    Start(ISaveRelations(character, std::string(type)));
}
void SaveData::SaveStat(int number, std::string_view name) {
    Start(ISaveStat(number, std::string(name)));
}
void SaveData::SaveChoice(int position, bool isBuy) {
    Start(ISaveChoice(position, isBuy));
}
void SaveData::SaveImage(int number, int status) {
    Start(ISaveImage(number, status));
}
void SaveData::SaveArt(std::string_view name) {
    Start(ISaveArt(std::string(name)));
}
void SaveData::EndSeriaSave() {
    Start(IEndSeriaSave());
}
void SaveData::SaveWardrobeStatus() {
    Start(ISaveWardrobeStatus());
}
void SaveData::SaveCharacterCurrentLayer(int character, std::string_view layerName) {
    Start(ISaveCharacterCurrentLayer(character, std::string(layerName)));
}
void SaveData::SaveContentLayer(int character, std::string_view layerName, std::string_view idContent, int status) {
    Start(ISaveContentLayer(character, std::string(layerName), std::string(idContent), status));
}
void SaveData::DeleteNewName(int character) {
    Start(IDeleteNewName(character));
}
void SaveData::SaveResetStatus() {
    Start(ISaveResetStatus());
}
void SaveData::SaveCurrentSeria() {
    Start(ISaveCurrentSeria());
}
void SaveData::SaveQuestion(int position) {
    Start(ISaveQuestion(position));
}
void SaveData::SaveGetBonusDay() {
    Start(ISaveGetBonusDay());
}
void SaveData::SaveStatusSeria() {
    Start(ISaveStatusSeria());
}
void SaveData::SaveCurrencyTime(bool isDelete) {
    // The user is fixed at the moment of the request. ISaveCurrency starts the same routine with
    // the user it took before its own wait.
    Start(ISaveCurrencyTime(SaveTarget::ForUser(_dbReference), isDelete));
}
void SaveData::SaveADSTime(bool isDelete) {
    Start(ISaveADSTime(isDelete));
}
void SaveData::DeleteAccount() {
    // The routine removes the player's node first and the sign-in after it, since the node is
    // found by the signed-in user's uid.
    Start(IDeleteAccount());
}
void SaveData::SaveAdsEndStatus() {
    Start(ISaveAdsEndStatus());
}
void SaveData::SaveADSCount() {
    Start(ISaveADSCount());
}
void SaveData::SavePayment(std::string_view value, std::string_view uid) {
    Start(ISavePayment(std::string(value), std::string(uid)));
}
void SaveData::RemovePayment() {
    Start(IRemovePayment());
}
void SaveData::SaveBuyningStore(std::string_view product) {
    // The product name decides in the routine what is stored: 1, a time in milliseconds or a
    // count.
    Start(ISaveBuyningStore(std::string(product)));
}
void SaveData::SaveNewSms(int source, std::string_view dest, int /*line*/) {
    // The raiser has added the line to the episode data already, so the chat's value holds it.
    Start(ISaveNewSms(source, std::string(dest)));
}

}  // namespace velmora
