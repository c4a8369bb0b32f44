// The payment service's answers: a payment object with more members than the game reads, and the error body, both
// in the service's spaced layout.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>

#include "platform/text/encodings.h"
#include "server/json_text.h"
#include "server/sandbox_payment.h"

namespace velmora::server {
namespace {

// How long a confirmed payment waits for its capture before the service would cancel it.
constexpr std::int64_t kCaptureWindowMs = 7LL * 24 * 60 * 60 * 1000;
constexpr std::string_view kGatewayId = "sandbox";

// The amount goes out as text, such as {"value": "549.00", "currency": "RUB"} for 54900, so no
// reader meets a rounded floating-point number. The ordered type keeps value ahead of currency.
nlohmann::ordered_json AmountJson(std::int64_t minor, const std::string& currency) {
    return {{"value", AmountText(minor)}, {"currency", currency}};
}

// Money that is only held counts as paid too, so a payment waiting for capture answers paid: true
// but refundable: false.
bool IsPaid(const SandboxPayment& payment) {
    return payment.status == payment_status::kWaitingForCapture || payment.status == payment_status::kSucceeded;
}

}  // namespace

std::string IsoTime(std::int64_t ms) {
    std::int64_t seconds = ms / 1000;
    std::int64_t millis = ms % 1000;
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder; borrowing a
    // second mends it: -1 ms becomes second -1 and 999 ms, 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r fills the caller's own struct, whereas gmtime shares one buffer between threads.
    gmtime_r(&time, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
}

// Members appear in the order they are assigned here, so moving a statement changes the answer's
// layout. Those that depend on the state are left out entirely when they do not apply, rather than
// sent as null.
Response PaymentAnswer(const SandboxPayment& payment, const PaymentContext& context) {
    nlohmann::ordered_json answer = {
        {"id", payment.id}, {"status", payment.status}, {"amount", AmountJson(payment.amountMinor, payment.currency)}};
    if (payment.status == payment_status::kSucceeded) {
        answer["income_amount"] = AmountJson(payment.amountMinor, payment.currency);
    }
    answer["description"] = payment.description;
    answer["recipient"] = {{"account_id", context.shopId}, {"gateway_id", kGatewayId}};
    if (IsPaid(payment)) {
        answer["payment_method"] = {
            {"type", "bank_card"}, {"id", payment.id}, {"saved", false}, {"title", "Карта песочницы *0000"}};
    }
    if (payment.status == payment_status::kSucceeded) answer["captured_at"] = IsoTime(payment.capturedMs);
    answer["created_at"] = IsoTime(payment.createdMs);
    if (payment.status == payment_status::kWaitingForCapture) {
        // Counted from the payer's confirmation, not from the creation: decidedMs plus 604,800,000
        // ms.
        answer["expires_at"] = IsoTime(payment.decidedMs + kCaptureWindowMs);
    }
    answer["confirmation"] = {
        {"type", "redirect"}, {"return_url", payment.returnUrl}, {"confirmation_url", context.confirmationUrl}};
    answer["test"] = true;
    answer["paid"] = IsPaid(payment);
    answer["refundable"] = payment.status == payment_status::kSucceeded;
    if (payment.status == payment_status::kSucceeded) answer["refunded_amount"] = AmountJson(0, payment.currency);
    // Parsed again so that it nests as an object instead of being sent as a quoted string. The
    // parser throws on text that is not JSON, so whatever fills this field must store valid JSON.
    answer["metadata"] = nlohmann::ordered_json::parse(payment.metadata);
    if (payment.status == payment_status::kCanceled) {
        answer["cancellation_details"] = {{"party", "yoo_money"}, {"reason", "canceled_by_payer"}};
    }
    return Response::Json(SpacedJsonText(answer));
}

// The id is new for each answer, so the same refusal sent twice carries two ids. The parameter is
// left out when the refusal names none.
Response PaymentErrorAnswer(const PaymentRefusal& refusal) {
    nlohmann::ordered_json body = {
        {"type", "error"}, {"id", text::NewGuid()}, {"code", refusal.Code()}, {"description", refusal.what()}};
    if (!refusal.Parameter().empty()) body["parameter"] = refusal.Parameter();
    return Response::Json(SpacedJsonText(body), refusal.Status());
}

}  // namespace velmora::server
