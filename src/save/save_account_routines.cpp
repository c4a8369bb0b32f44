// The save routines of the account-wide values: the currencies, the timers, the daily bonus, the rewarded videos,
// the purchases, the pending web payment, and the deletion of the whole record.
#include <cstdint>

#include "core/controller_scene.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "core/record.h"
#include "core/server_time.h"
#include "platform/engine/time.h"
#include "platform/services/authentication.h"
#include "platform/system/log.h"
#include "platform/system/preferences.h"
#include "save/save_data.h"

namespace velmora {
namespace {

using engine::Routine;

// Spending the clock that leaves this many starts the regeneration timer, at a fresh server time.
constexpr int kClockTimerCount = 2;
// How long the clocks' save waits for a server time before it goes on with the last reading, so that a refresh
// nobody answers never holds back the count.
constexpr double kTimeRefreshLimitSeconds = 10;
// The keys under which the pending web payment is kept.
constexpr std::string_view kPaymentProduct = "Parameters/111000111";
constexpr std::string_view kPaymentKey = "Parameters/111222111";

std::int64_t Milliseconds(std::uint64_t seconds) {
    return static_cast<std::int64_t>(seconds * 1000);
}

}  // namespace

Routine SaveData::ISaveCurrency() {
    const Counted counted(*this);
    const SaveTarget user = SaveTarget::ForUser(_dbReference);
    const int requested = Data_Main::Currency_Count;
    // The count leaves in the frame of its change, in one request with what the clock paid for (an episode opened),
    // and not after the wait for the server's time that the timer needs.
    const Task<> stored = user.User("Currency").SetValue(requested);
    if (requested == kClockTimerCount) {
        co_await IRefreshServerTime("SaveCurrency", kTimeRefreshLimitSeconds);
        if (user.IsCurrentUser()) {
            Data_Main::ClockTime = Data_Main::CurrentTime;
            Start(ISaveCurrencyTime(user, false));
        } else {
            // The account changed during the wait: the timer is the old account's, not the one now in memory.
            co_await IWrite(user.User("ClockTimer").SetValue(Milliseconds(Data_Main::CurrentTime)));
        }
    }
    co_await IWrite(stored);
    // The count now, since a later change may have come during the wait; another account's count is not this one's.
    const int count = user.IsCurrentUser() ? static_cast<int>(Data_Main::Currency_Count) : requested;
    if (count != requested) co_await IWrite(user.User("Currency").SetValue(count));
}

Routine SaveData::ISaveFeather() {
    const Counted counted(*this);
    const SaveTarget user = SaveTarget::ForUser(_dbReference);
    co_await IWrite(user.User("Feather").SetValue(static_cast<int>(Data_Main::Feather_Count)));
}

Routine SaveData::ISaveGetBonusDay() {
    const Counted counted(*this);
    const SaveTarget user = SaveTarget::ForUser(_dbReference);
    co_await IWrite(user.User("BonusIsGet").SetValue(true));
}

Routine SaveData::ISaveCurrencyTime(SaveTarget user, bool isDelete) {
    const Counted counted(*this);
    const services::DatabaseReference timer = user.User("ClockTimer");
    co_await IWrite(SetOrRemove(timer, !isDelete, Milliseconds(Data_Main::ClockTime)));
}

Routine SaveData::ISaveADSTime(bool isDelete) {
    const Counted counted(*this);
    const services::DatabaseReference timer = SaveTarget::ForUser(_dbReference).User("ADSTimer");
    co_await IWrite(SetOrRemove(timer, !isDelete, Milliseconds(Data_Main::AdsTime)));
}

Routine SaveData::ISaveADSCount() {
    const Counted counted(*this);
    const SaveTarget user = SaveTarget::ForUser(_dbReference);
    co_await IWrite(user.User("AdsForWatch").SetValue(static_cast<int>(Data_Main::AdsForWatch)));
}

Routine SaveData::ISavePayment(std::string value, std::string uid) {
    const Counted counted(*this);
    const SaveTarget user = SaveTarget::ForUser(_dbReference);
    // Issued in one frame, the product and its key are stored together or not at all.
    const Task<> product = user.User(kPaymentProduct).SetValue(value);
    const Task<> key = user.User(kPaymentKey).SetValue(uid);
    co_await IWrite(product);
    co_await IWrite(key);
}

Routine SaveData::IRemovePayment() {
    const Counted counted(*this);
    const SaveTarget user = SaveTarget::ForUser(_dbReference);
    // Removed in one frame, so that no key of a payment outlives its product.
    const Task<> product = user.User(kPaymentProduct).Remove();
    const Task<> key = user.User(kPaymentKey).Remove();
    co_await IWrite(product);
    co_await IWrite(key);
}

Routine SaveData::ISaveBuyningStore(std::string product) {
    const Counted counted(*this);
    const services::DatabaseReference bought = DataKey(SaveTarget::ForUser(_dbReference).User("Store"), product);
    if (product == "start_box") {
        co_await IWrite(bought.SetValue(1));
    } else if (product == "month_box") {
        co_await IWrite(bought.SetValue(Milliseconds(Data_Main::CurrentTime)));
    } else {
        // Counted from the start-up snapshot, which no write changes: two purchases in one run store the same count.
        const std::optional<long long> before =
            bought.IsValid() ? record::Read(record::User("Store")).Child(product).AsInteger() : std::nullopt;
        co_await IWrite(bought.SetValue(static_cast<int>(before.value_or(0) + 1)));
    }
}

Routine SaveData::IDeleteAccount() {
    services::Authentication& authentication = services::Authentication::Default();
    const auto signedIn = authentication.CurrentUser();
    if (!signedIn) co_return;
    co_await IWrite(_dbReference.Child(signedIn->uid).Remove());
    const Task<> deleted = authentication.DeleteUser();
    co_await engine::Completed(deleted);
    if (Services().preferences) Services().preferences->DeleteKey("HasLaunchedBefore");
    Events_Manager::OnScene_Change(static_cast<int>(SceneIndex::Start));
}

}  // namespace velmora
