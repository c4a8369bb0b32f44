#include "economy/payment_russia_control.h"

#include <utility>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "core/record.h"
#include "platform/engine/time.h"
#include "platform/services/database.h"
#include "platform/services/http.h"
#include "platform/system/desktop.h"
#include "platform/system/log.h"
#include "platform/system/preferences.h"
#include "platform/text/encodings.h"

namespace velmora {
namespace {

// "true" while the confirmation page is open in the browser, "false" once the payment has ended.
constexpr std::string_view kPaymentPreference = "Payment";
constexpr std::string_view kPaymentsPath = "/v3/payments";
constexpr double kRequestSeconds = 30;

// The pending payment: its product and its key.
const record::Path kRecord = record::User("Parameters");
constexpr std::string_view kRecordProduct = "111000111";
constexpr std::string_view kRecordKey = "111222111";

void SetPaymentPreference(std::string_view value) {
    if (Preferences* preferences = Services().preferences) preferences->SetString(kPaymentPreference, value);
}

bool IsPagePending() {
    const Preferences* preferences = Services().preferences;
    return preferences && preferences->HasKey(kPaymentPreference) &&
           preferences->GetString(kPaymentPreference) == "true";
}

}  // namespace

void PaymentRussiaControl::OnFirstFrame() {
    Subscribe(Events_Manager::CreateUKassaPayment, &PaymentRussiaControl::CreatePayment);
    Start(ITakeUpRecordedPayment());
}

// A payment whose record is still there was never seen to end: the app was killed, or the menu left, first. The
// record is read from the cloud, not from the start-up snapshot, which knows nothing of the payments of this run.
engine::Routine PaymentRussiaControl::ITakeUpRecordedPayment() {
    const Task<services::Snapshot> read = record::At(kRecord).GetValue();
    co_await engine::Completed(read);
    if (!read.Succeeded()) co_return;
    const services::Snapshot& stored = read.Result();
    const std::string product = stored.Child(kRecordProduct).AsString().value_or("");
    _recordedKey = stored.Child(kRecordKey).AsString().value_or("");
    if (product.empty() || _recordedKey.empty() || _endedPayments.contains(_recordedKey)) co_return;
    // A purchase begun while the record was being read is the player's own wish, and goes first.
    if (!_uuidV4.empty()) co_return;
    CreatePayment(product, true);
}

void PaymentRussiaControl::CreatePayment(std::string_view product, bool repeat) {
    _product = std::string(product);
    _repeat = repeat;
    _isAccepting = false;
    _isStartTimer = false;
    _isOpenURL = false;
    _requestTimer = kPollSeconds;
    _idPayment.clear();
    if (Preferences* preferences = Services().preferences) preferences->DeleteKey(kPaymentPreference);

    // Shown anew, so that it says "wait" again, and above everything on its canvas. A payment taken up from its record
    // is asked after quietly: the window comes only with its credit.
    if (!repeat) ShowWindow();

    if (repeat) {
        _uuidV4 = _recordedKey.empty() ? record::Read(kRecord / kRecordKey).AsString().value_or("") : _recordedKey;
    } else {
        _uuidV4 = text::NewGuid();
        Events_Manager::OnSavePayment(_product, _uuidV4);
    }
    paymentRequest = PaymentRequest::ForProduct(_product, Data_Main::UserEmail);
    _jsonString = paymentRequest.ToJson();
    SendStatusRequest();
}

void PaymentRussiaControl::SendStatusRequest() {
    Start(GetRequest(Services().settings.paymentAddress + std::string(kPaymentsPath), _jsonString, _uuidV4, _product,
                     false));
}

void PaymentRussiaControl::SendCapture() {
    const std::string url =
        Services().settings.paymentAddress + std::string(kPaymentsPath) + "/" + _idPayment + "/capture";
    Start(GetRequest(url, _jsonString, _uuidV4, _product, true));
}

engine::Routine PaymentRussiaControl::GetRequest(std::string url, std::string json, std::string key,
                                                 std::string product, bool isCapture) {
    const BuildSettings& settings = Services().settings;
    services::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {
        {"Content-Type", "application/json"},
        {"Authorization", economy::BasicAuthorization(settings.paymentShopId, settings.paymentSecretKey)},
        {"Idempotence-Key", key}};
    request.body = json;
    request.timeoutSeconds = kRequestSeconds;
    const std::shared_ptr<services::HttpCall> call = services::Send(std::move(request));
    _uwr = call;
    co_await engine::Until([&] { return call->IsDone(); });

    const services::HttpResponse& response = call->Response();
    if (response.result == services::HttpResult::kSuccess) {
        std::string answer = response.body;
        co_await IGetJSon(std::move(answer), std::move(key), std::move(product));
        co_return;
    }
    // The address carries neither the shop id nor the key, which travel in the header alone.
    if (response.result == services::HttpResult::kProtocolError) {
        log::Error("{}: HTTP Error: {}", url, response.error);
    } else {
        log::Error("{}: Error: {}", url, response.error);
    }
    RequestFailed(key, isCapture);
}

// A failure while the payment is being checked would leave the window without a button for good, so the payment
// is asked after again, and a capture that did not get through is sent again on the next answer that waits for one.
void PaymentRussiaControl::RequestFailed(const std::string& key, bool isCapture) {
    if (key != _uuidV4 || !_isAccepting) return;
    if (isCapture) _isAccepting = false;
    ArmPolling();
}

engine::Routine PaymentRussiaControl::IGetJSon(std::string json, std::string key, std::string product) {
    const std::optional<PaymentRequest> answer = PaymentRequest::FromJson(json);
    if (!answer) co_return;
    const bool isCurrent = key == _uuidV4;
    const std::string& status = answer->status;
    if (status == "succeeded") {
        co_await ISucceeded(*answer, std::move(key), std::move(product));
        co_return;
    }
    if (!isCurrent || _endedPayments.contains(key)) co_return;
    if (status == "pending") {
        if (_repeat) {
            // Still unpaid: its page may yet be paid, so the record stays, and the next opening of the shop asks again.
            log::Info("A recorded payment is not paid yet; it is asked after again when the shop opens");
        } else if (!_isOpenURL) {
            SetPaymentPreference("true");
            _idPayment = answer->id;
            ArmPolling();
            _isOpenURL = true;
            RedirectToPay(answer->confirmation.confirmation_url);
        }
    } else if (status == "waiting_for_capture") {
        _idPayment = answer->id;
        if (!_isAccepting) {
            Events_Manager::OnCreateStatusPayment("accepting");
            _isAccepting = true;
            SendCapture();
        }
        ArmPolling();
    } else if (status == "canceled") {
        Canceled();
    }
}

engine::Routine PaymentRussiaControl::ISucceeded(PaymentRequest answer, std::string key, std::string product) {
    if (_endedPayments.contains(key)) co_return;
    if (!economy::IsAnswerFor(answer, product)) {
        log::Error("A payment answer for \"{}\" of {} {} does not match the payment of \"{}\"; nothing is credited",
                   answer.description, answer.amount.value, answer.amount.currency, product);
        // The window must not wait for ever on an answer that will not change.
        if (key == _uuidV4) Canceled();
        co_return;
    }
    // Marked before the wait, so that an answer arriving meanwhile cannot credit the payment a second time.
    _endedPayments.insert(key);
    const Task<> stamp = record::At(record::User("PaymentTime")).SetValue(services::ServerTimestamp{});
    _currentTask = stamp;
    co_await engine::Completed(stamp);

    if (key == _uuidV4) {
        SetPaymentPreference("false");
        Events_Manager::OnRemovePayment();
        _isStartTimer = false;
        _isAccepting = false;
        if (_repeat) ShowWindow();
        Events_Manager::OnCreateStatusPayment("succeeded");
    }
    Events_Manager::OnGetBuyningReward(product);
}

void PaymentRussiaControl::Canceled() {
    _endedPayments.insert(_uuidV4);
    SetPaymentPreference("false");
    Events_Manager::OnRemovePayment();
    _isStartTimer = false;
    _isAccepting = false;
    Events_Manager::OnCreateStatusPayment("canceled");
}

void PaymentRussiaControl::ShowWindow() {
    _windowStatusPayment->SetActive(false);
    _windowStatusPayment->SetAsLastSibling();
    _windowStatusPayment->SetActive(true);
}

void PaymentRussiaControl::ArmPolling() {
    _isStartTimer = true;
}

void PaymentRussiaControl::OnFrame() {
    if (!_isStartTimer) return;
    _requestTimer -= engine::time::DeltaTime();
    if (_requestTimer > 0) return;
    _isStartTimer = false;
    _requestTimer = kPollSeconds;
    SendStatusRequest();
}

void PaymentRussiaControl::OnPause(bool paused) {
    if (!paused && IsPagePending() && !_jsonString.empty()) SendStatusRequest();
}

void PaymentRussiaControl::RedirectToPay(const std::string& url) {
    desktop::OpenAddress(url);
}

}  // namespace velmora
