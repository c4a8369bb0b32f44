// What the rewarded-video tests share: a stage without a window, frames run by hand, one story selected and the
// counters in a known state, and a record of the bus events that the components raise.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "economy/rewarded_ads_manager.h"
#include "economy_frames.h"
#include "platform/engine/input.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/system/main_thread.h"

namespace velmora::ads_test {

using economy_test::kFrameSeconds;
using economy_test::RunFrames;
using economy_test::RunSeconds;

// Base fixture for the rewarded-video tests. SetUp resets the shared stage and the static game
// data and then subscribes to the bus, so a test sees just the events raised by what it does
// itself.
class AdsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        // The list needs an entry and a selection before CurrentHistory() is used below.
        Data_Main::HistoriesLocalData.assign(1, {});
        Data_Main::CurrentStorySelect = 1;
        // The first assignments of these are silent; from here on every one is heard.
        Data_Main::CurrentHistory().IsEndAdsWatch = false;
        Data_Main::AdsForWatch = 2;
        Data_Main::Feather_Count = 10;
        Data_Main::AdsTime = 0;
        Data_Main::ADSShow = false;
        Data_Main::IsGetTimeRepeat = false;
        RewardedAdsManager::AdsIsLoad = false;

        // Listening starts after the values above are set, so that setting them leaves nothing in
        // `raised`.
        Listen(Events_Manager::AdsCountUpdate, "AdsCountUpdate");
        Listen(Events_Manager::SaveEndAdsStatus, "SaveEndAdsStatus");
        Listen(Events_Manager::CancelNotifications, "CancelNotifications");
        Listen(Events_Manager::GetTime, "GetTime");
        // The flag becomes part of the recorded text, so that a test can tell the two forms of one
        // event apart.
        _subscriptions.push_back(Events_Manager::ShowRewardAds.Subscribe(
            [this](bool isEndAds) { raised.push_back(isEndAds ? "ShowRewardAds(true)" : "ShowRewardAds(false)"); }));
        _subscriptions.push_back(Events_Manager::SaveAdsTime.Subscribe(
            [this](bool isDelete) { raised.push_back(isDelete ? "SaveAdsTime(delete)" : "SaveAdsTime(store)"); }));
        // The title and text are the same for every notice and are checked on arrival; the delay
        // in seconds is what a test compares.
        _subscriptions.push_back(Events_Manager::SendNotification.Subscribe(
            [this](std::string_view title, std::string_view text, int seconds) {
                EXPECT_EQ(title, "Velmora");
                EXPECT_EQ(text, "Реклама восстановлена");
                notifications.push_back(seconds);
            }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so they go first, before clearing the stage can raise
        // anything more. Tweens are ended while the objects they animate still exist.
        _subscriptions.clear();
        engine::input::Focus(nullptr);
        engine::tween::KillAll();
        engine::Stage::Get().Clear();
    }

    // Compares the whole text, so an event with a flag is counted as "SaveAdsTime(delete)", not as
    // "SaveAdsTime".
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), event));
    }

    // Kept in the order of raising, so that a test can check the sequence as well as the counts.
    std::vector<std::string> raised;
    std::vector<int> notifications;

private:
    // The name is captured by value because the handler outlives this call.
    void Listen(Event<void()>& event, std::string name) {
        _subscriptions.push_back(event.Subscribe([this, name] { raised.push_back(name); }));
    }
    std::vector<Subscription> _subscriptions;
};

}  // namespace velmora::ads_test
