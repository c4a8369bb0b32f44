/*
 * Gives the global counters their notices and sets up the keep-one object's subscriptions. Each
 * setter stores the value before raising its event, so a listener that reads the counter sees the
 * new one.
 */
#include "core/data_main.h"

#include "core/events_manager.h"
#include "core/keep_one.h"

namespace velmora {

Data_Main::CurrencyCountProperty::operator int() const {
    return _currency_count.Get();
}

Data_Main::CurrencyCountProperty& Data_Main::CurrencyCountProperty::operator=(int value) {
    _currency_count.Set(value);
    // The first assignment only sets the flag; assigning 5 and then 3 raises one event, for the 3.
    if (_isInitializedCurrency)
        Events_Manager::OnCurrencyUpdate();
    else
        _isInitializedCurrency = true;
    return *this;
}

Data_Main::FeatherCountProperty::operator int() const {
    return _feather_count.Get();
}

Data_Main::FeatherCountProperty& Data_Main::FeatherCountProperty::operator=(int value) {
    _feather_count.Set(value);
    Events_Manager::OnFeatherUpdate();
    return *this;
}

Data_Main::AdsForWatchProperty::operator int() const {
    return _adsForWatch;
}

Data_Main::AdsForWatchProperty& Data_Main::AdsForWatchProperty::operator=(int value) {
    _adsForWatch = value;
    if (_isInitializedAdsWatch)
        Events_Manager::OnAdsCountUpdate();
    else
        _isInitializedAdsWatch = true;
    return *this;
}

// The flag belongs to each story's record, so every story has a silent first assignment of its
// own.
Data_Main::HistoryLocalData::EndAdsWatchProperty& Data_Main::HistoryLocalData::EndAdsWatchProperty::operator=(
    bool value) {
    _isEndAdsWatch = value;
    if (_isInitializedAds)
        Events_Manager::OnSaveEndAdsStatus();
    else
        _isInitializedAds = true;
    return *this;
}

Data_Main::HistoryLocalData& Data_Main::CurrentHistory() {
    // Throws `std::out_of_range` when no record matches, also for story 0, whose index of -1
    // converts to a huge unsigned number.
    return HistoriesLocalData.at(CurrentStorySelect - 1);
}

void Data_Main::OnCreate() {
    // An object that `KeepOne` turns down leaves before subscribing, so it does not answer the
    // events a second time.
    if (!KeepOne(*this, Instance)) return;
    Subscribe(Events_Manager::UID_IsGet, &Data_Main::StartGame);
    Subscribe(Events_Manager::GetTime, &Data_Main::UpdateTime);
    Subscribe(Events_Manager::FeatherUpdate, [this] {
        constexpr std::size_t kRecentFeathers = 16;
        _recentFeathers.push_back(Feather_Count);
        // Keeps the latest 16 counts; a seventeenth drops the oldest.
        if (_recentFeathers.size() > kRecentFeathers) _recentFeathers.erase(_recentFeathers.begin());
    });
    TEST_MODE = false;
}

void Data_Main::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

}  // namespace velmora
