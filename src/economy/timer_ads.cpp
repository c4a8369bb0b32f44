#include "economy/timer_ads.h"

#include <algorithm>
#include <cmath>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/server_time.h"
#include "economy/ads_restore.h"
#include "economy/countdown.h"
#include "platform/engine/time.h"
#include "platform/system/log.h"
#include "platform/ui/label.h"

namespace velmora {
namespace {

constexpr std::string_view kNotificationTitle = "Velmora";
constexpr std::string_view kNotificationText = "Реклама восстановлена";

static_assert(Timer_ADS::TIME_RESSURECT == economy::kAdsRestoreSeconds);
static_assert(Timer_ADS::MAX_FOR_RESSURECT == economy::kMaxAdsForWatch);

}  // namespace

void Timer_ADS::OnCreate() {
    Subscribe(Events_Manager::AdsCountUpdate, &Timer_ADS::AdsTimerUpdate);
    _firstWatch = true;
}

// The start-up chain refreshed the server time just before the menu opened.
void Timer_ADS::OnFirstFrame() {
    Start(ICheckData(false));
}

void Timer_ADS::OnPause(bool paused) {
    if (paused) return;
    // Coming back cancels every scheduled notification, this one's announcement among them.
    _announcedFullAt = 0;
    if (Data_Main::ADSShow) return;
    Start(ICheckData(true));
}

void Timer_ADS::AdsTimerUpdate() {
    if (_addAds) {
        _addAds = false;
        return;
    }
    if (_firstWatch) {
        Start(IAdsTimerUpdate());
        _firstWatch = false;
    } else {
        Start(ICheckData(false));
    }
}

engine::Routine Timer_ADS::IAdsTimerUpdate() {
    if (Data_Main::AdsForWatch >= MAX_FOR_RESSURECT) {
        Data_Main::AdsTime = 0;
        Events_Manager::OnSaveAdsTime(true);
        _firstWatch = true;
        co_return;
    }
    co_await IRefreshServerTime("Timer_ADS", kTimeRefreshLimitSeconds);
    Data_Main::AdsTime = Data_Main::CurrentTime;
    Events_Manager::OnSaveAdsTime(false);
    Start(ICheckData(false));
}

engine::Routine Timer_ADS::ICheckData(bool isGetTime) {
    if (Data_Main::AdsTime == 0) {
        SetCounter(std::max<int>(Data_Main::AdsForWatch, MAX_FOR_RESSURECT));
        _announcedFullAt = 0;
        _firstWatch = true;
        SetLabelVisible(false);
        Events_Manager::OnCancelNotifications();
        Data_Main::ADSShow = false;
        co_return;
    }
    if (isGetTime) co_await IRefreshServerTime("Timer_ADS", kTimeRefreshLimitSeconds);

    const std::uint64_t base = Data_Main::AdsTime;
    const economy::AdsRestore restore = economy::CheckAdsRestore(Data_Main::AdsForWatch, base, Data_Main::CurrentTime);
    if (restore.state == economy::AdsRestore::State::kCounting) {
        if (restore.BaseMoved(base)) {
            SetCounter(restore.adsForWatch);
            Data_Main::AdsTime = restore.adsTime;
            Events_Manager::OnSaveAdsTime(false);
        }
        _timer = restore.timer;
        SetLabelVisible(true);
        _firstWatch = false;
        Announce(Data_Main::CurrentTime + static_cast<std::uint64_t>(*restore.secondsUntilFull));
    } else {
        _announcedFullAt = 0;
        Data_Main::AdsTime = 0;
        SetCounter(restore.adsForWatch);
        Events_Manager::OnSaveAdsTime(true);
        _timer = 0;
        _firstWatch = true;
        SetLabelVisible(false);
    }
    Data_Main::ADSShow = false;
}

void Timer_ADS::OnFrame() {
    if (_timer <= 0) return;
    _timer -= engine::time::DeltaTime();
    if (_timer <= 0) {
        Start(ICheckData(true));
        return;
    }
    _outputText->SetText(economy::CountdownText(static_cast<float>(_timer)));
}

// The player hears of the videos once they are all back, and not for each one. A restore leaves the moment of the full
// counter where it was, so only a watched video moves it; the announcement made for the old moment is then taken
// back. That happens in the foreground, where nothing else is scheduled: reminders wait only while the app is away.
void Timer_ADS::Announce(std::uint64_t fullAt) {
    if (fullAt == _announcedFullAt) return;
    if (_announcedFullAt != 0) Events_Manager::OnCancelNotifications();
    _announcedFullAt = fullAt;
    // The server time may have been read a while ago, and the device counts the delay from now.
    const double sinceReading = std::max(0.0, engine::time::RealNow() - Data_Main::CurrentTimeReadAt);
    const double delay = static_cast<double>(fullAt - Data_Main::CurrentTime) - sinceReading;
    Events_Manager::OnSendNotification(kNotificationTitle, kNotificationText,
                                       std::max(0, static_cast<int>(std::lround(delay))));
}

// The component's own restores are no newly watched videos, whether or not the assignment raises its notice.
void Timer_ADS::SetCounter(int adsForWatch) {
    if (adsForWatch == Data_Main::AdsForWatch) return;
    _addAds = true;
    Data_Main::AdsForWatch = adsForWatch;
    _addAds = false;
}

void Timer_ADS::SetLabelVisible(bool visible) {
    _countdown->SetActive(visible);
}

}  // namespace velmora
