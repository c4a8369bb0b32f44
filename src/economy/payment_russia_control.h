// Web payments: every shop purchase is paid on the payment service's confirmation page, in the system browser.
//
// The game creates the payment, opens the page, and follows the payment by sending the creation request again with
// the same idempotence key, which the service answers with the payment's state; it asks for the capture when the
// service waits for one, and once the payment has succeeded it stamps the time in the cloud and has the product
// credited. A payment that was left waiting (the app killed, the menu left) is taken up again from its cloud record
// when the shop's scene opens, under its stored key.
//
// Every request carries the key of the payment it was sent for, and its answer is judged against that payment alone:
// an answer for an earlier payment may still credit that payment's product, but never touches the window, the page
// or the record of the payment under way. A payment is credited once in a run, and once for good, since its credit
// and the removal of its record leave in the same frame.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "economy/payment_request.h"
#include "platform/engine/component.h"
#include "platform/system/task.h"

namespace velmora::services {
class HttpCall;
}

namespace velmora {

class PaymentRussiaControl : public engine::Component {
public:
    using PaymentRequest = economy::PaymentRequest;

    // `windowStatusPayment` is the status window; it lies on the same canvas and starts hidden.
    explicit PaymentRussiaControl(engine::Object& windowStatusPayment) : _windowStatusPayment(&windowStatusPayment) {}

    // `repeat`: follow the payment of the cloud record, under its stored key, instead of making a new one.
    void CreatePayment(std::string_view product, bool repeat);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    // One request to the service on behalf of the payment with `key`; its answer is handled for that payment.
    engine::Routine GetRequest(std::string url, std::string json, std::string key, std::string product, bool isCapture);
    engine::Routine IGetJSon(std::string json, std::string key, std::string product);
    engine::Routine ISucceeded(PaymentRequest answer, std::string key, std::string product);
    void SendStatusRequest();
    void SendCapture();
    void RequestFailed(const std::string& key, bool isCapture);
    void Canceled();
    void ShowWindow();
    void ArmPolling();
    void RedirectToPay(const std::string& url);
    engine::Routine ITakeUpRecordedPayment();

    engine::Object* _windowStatusPayment;
    std::string _jsonString;
    std::string _idPayment;
    std::string _uuidV4;
    std::string _product;
    bool _isAccepting = false;
    float _requestTimer = kPollSeconds;
    bool _isStartTimer = false;
    bool _isOpenURL = false;
    Task<> _currentTask;
    std::shared_ptr<services::HttpCall> _uwr;
    PaymentRequest paymentRequest;
    bool _repeat = false;
    // The key of the pending payment as the cloud record holds it.
    std::string _recordedKey;

    static constexpr float kPollSeconds = 3;

    // The keys of the payments that have ended in this run: later answers for them are stale echoes.
    static inline std::set<std::string> _endedPayments;
};

}  // namespace velmora
