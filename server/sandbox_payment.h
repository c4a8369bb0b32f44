// A payment of the sandbox's payment service, as it keeps it, reads it from a creation request and answers it over
// the service's wire format.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "server/http_message.h"

namespace velmora::server {

namespace payment_status {
inline constexpr std::string_view kPending = "pending";
inline constexpr std::string_view kWaitingForCapture = "waiting_for_capture";
inline constexpr std::string_view kSucceeded = "succeeded";
inline constexpr std::string_view kCanceled = "canceled";
}  // namespace payment_status

struct SandboxPayment {
    std::string id;
    std::string status{payment_status::kPending};
    // Taken straight to "succeeded" once the payer confirms, rather than waiting for a capture.
    bool isCaptureOnConfirm = false;
    // In minor units: kopecks for roubles.
    std::int64_t amountMinor = 0;
    std::string currency;
    std::string description;
    std::string returnUrl;
    // The object that the creation request sent, as JSON text; "{}" when it sent none.
    std::string metadata = "{}";
    std::int64_t createdMs = 0;
    // When the payer confirmed or canceled; 0 while pending.
    std::int64_t decidedMs = 0;
    // 0 until it succeeded.
    std::int64_t capturedMs = 0;
};

// A request that the service refuses: an answer with the service's error body.
class PaymentRefusal : public std::runtime_error {
public:
    PaymentRefusal(int status, std::string code, const std::string& description, std::string parameter = "")
        : std::runtime_error(description), _status(status), _code(std::move(code)), _parameter(std::move(parameter)) {}

    static PaymentRefusal Invalid(const std::string& description, std::string parameter = "") {
        return {400, "invalid_request", description, std::move(parameter)};
    }

    int Status() const { return _status; }
    const std::string& Code() const { return _code; }
    const std::string& Parameter() const { return _parameter; }

private:
    int _status;
    std::string _code;
    std::string _parameter;
};

// The payment that a creation request asks for, without its id, state or times. Throws PaymentRefusal.
SandboxPayment ParsePaymentOrder(const nlohmann::json& body);
// The JSON text of a request body, in a form in which two equal bodies are equal text. Throws PaymentRefusal.
nlohmann::json ParsePaymentBody(std::string_view body);
std::string CanonicalBodyHash(const nlohmann::json& body);
// Checks the amount that a capture names, when it names one: the sandbox captures the whole payment only.
void CheckCaptureAmount(const nlohmann::json& body, const SandboxPayment& payment);

// "549.00": the amount as the service writes it.
std::string AmountText(std::int64_t minor);
// "2030-01-31T12:00:00.000Z".
std::string IsoTime(std::int64_t ms);

struct PaymentContext {
    std::string confirmationUrl;
    std::string shopId;
};
Response PaymentAnswer(const SandboxPayment& payment, const PaymentContext& context);
Response PaymentErrorAnswer(const PaymentRefusal& refusal);

}  // namespace velmora::server
