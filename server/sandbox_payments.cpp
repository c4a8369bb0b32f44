/*
 * Serves the sandbox's two audiences from one entry point: the payer's browser, which opens the
 * confirmation page, and the shop, which calls the API with its credentials. Handle splits them by
 * route, and Api checks the credentials and then picks creation, capture or lookup from the rest
 * of the path. The request is parsed and checked here, while the state changes happen in the
 * store. Any step may throw a PaymentRefusal, which Handle turns into the service's error body, so
 * the steps below return only successful answers.
 */
#include "server/sandbox_payments.h"

#include <sodium.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "server/server_clock.h"

namespace velmora::server {
namespace {

constexpr std::string_view kPayments = "v3/payments";
constexpr std::string_view kCaptureSuffix = "/capture";
// In lower case with its trailing space, since IsAuthorized lowers the start of the header before
// comparing.
constexpr std::string_view kBasicScheme = "basic ";
constexpr std::string_view kIdempotenceHeader = "idempotence-key";
constexpr std::size_t kLongestIdempotenceKey = 64;

// The sizes are compared first because sodium_memcmp reads the same number of bytes from both. It
// takes as long for an early difference as for a late one, so timing does not show how much of the
// secret matched.
bool IsSameSecret(const std::string& sent, const std::string& expected) {
    return sent.size() == expected.size() && sodium_memcmp(sent.data(), expected.data(), sent.size()) == 0;
}

// Both creation and capture require the key, because the store recognises a repeated request by
// it.
std::string IdempotenceKey(const Request& request) {
    const auto* key = request.Header(kIdempotenceHeader);
    if (!key || key->empty()) {
        throw PaymentRefusal::Invalid("the Idempotence-Key header is missing", "Idempotence-Key");
    }
    if (key->size() > kLongestIdempotenceKey) {
        throw PaymentRefusal::Invalid("the Idempotence-Key is longer than 64 characters", "Idempotence-Key");
    }
    return *key;
}

}  // namespace

// Only refusals are answered here; any other exception passes on to the caller.
Response SandboxPayments::Handle(const Request& request, std::string_view route) {
    try {
        // Comes before Api because the payer's browser has no shop credentials to send.
        if (route.starts_with("confirmation/")) {
            return ConfirmationPage(request, std::string(route.substr(std::string_view("confirmation/").size())));
        }
        return Api(request, route);
    } catch (const PaymentRefusal& refusal) {
        spdlog::info("{} {}: {} {}", request.method, request.path, refusal.Status(), refusal.what());
        return PaymentErrorAnswer(refusal);
    }
}

Response SandboxPayments::Api(const Request& request, std::string_view route) {
    if (!route.starts_with(kPayments)) throw PaymentRefusal(404, "not_found", "no such route");
    // Credentials come before anything else, so that a caller without them learns nothing about the payments.
    if (!IsAuthorized(request)) {
        throw PaymentRefusal(401, "invalid_credentials",
                             "authentication by the given credentials failed: send the shop id and the secret key "
                             "by HTTP Basic authentication");
    }
    // For "v3/payments/abc/capture" this is "/abc/capture", and the id below ends up as "abc". A
    // route such as "v3/paymentsx" passes the prefix test above and is refused by the slash test
    // below.
    const std::string_view rest = route.substr(kPayments.size());
    const bool isPost = request.method == "POST";
    if (rest.empty()) {
        if (!isPost) throw PaymentRefusal(405, "invalid_request", request.method + " is not taken here");
        return Create(request);
    }
    if (!rest.starts_with("/") || rest.size() == 1) throw PaymentRefusal(404, "not_found", "no such route");
    std::string_view id = rest.substr(1);
    // Tested before the search for a slash, which would otherwise refuse each capture route as
    // unknown.
    if (id.ends_with(kCaptureSuffix)) {
        id.remove_suffix(kCaptureSuffix.size());
        if (!isPost) throw PaymentRefusal(405, "invalid_request", request.method + " is not taken here");
        return Capture(request, std::string(id));
    }
    if (id.find('/') != std::string_view::npos) throw PaymentRefusal(404, "not_found", "no such route");
    if (request.method != "GET" && request.method != "HEAD") {
        throw PaymentRefusal(405, "invalid_request", request.method + " is not taken here");
    }
    const auto payment = _store.Find(std::string(id));
    if (!payment) throw PaymentRefusal(404, "not_found", "no payment has this id", "payment_id");
    return Answer(*payment);
}

// The body is parsed in full before the store is asked, so a repeat must be valid as well. The
// time set here counts only for a new payment; a repeat returns the stored one with its first
// creation time.
Response SandboxPayments::Create(const Request& request) {
    const std::string key = IdempotenceKey(request);
    const auto body = ParsePaymentBody(request.body);
    SandboxPayment order = ParsePaymentOrder(body);
    order.createdMs = _clock.NowMs();
    // A repeated creation is how a client follows its payment, so only a new one is worth a line in the log.
    const auto stored = _store.Create(key, CanonicalBodyHash(body), std::move(order));
    if (stored.isNew) spdlog::info("sandbox payment {}: {}", stored.payment.id, stored.payment.status);
    return Answer(stored.payment);
}

Response SandboxPayments::Capture(const Request& request, const std::string& id) {
    const std::string key = IdempotenceKey(request);
    const auto body = ParsePaymentBody(request.body);
    // The store runs the lambda before Capture returns, so holding the body by reference is
    // enough. A repeated capture is answered without running it.
    const SandboxPayment payment = _store.Capture(
        id, key, _clock.NowMs(), [&body](const SandboxPayment& found) { CheckCaptureAmount(body, found); });
    spdlog::info("sandbox payment {}: {}", payment.id, payment.status);
    return Answer(payment);
}

bool SandboxPayments::IsAuthorized(const Request& request) const {
    const auto* header = request.Header("authorization");
    // The length is tested first so that a header too short for the scheme is turned away before
    // it is cut up.
    if (!header || header->size() < kBasicScheme.size() ||
        text::Lower(std::string_view(*header).substr(0, kBasicScheme.size())) != kBasicScheme) {
        return false;
    }
    const auto credentials = text::FromBase64(text::Trim(std::string_view(*header).substr(kBasicScheme.size())));
    // Text that does not decode gives no credentials and fails. The pair is compared whole as
    // "shopId:secretKey", so it need not be split at the colon.
    return credentials && IsSameSecret(*credentials, _settings.shopId + ":" + _settings.secretKey);
}

Response SandboxPayments::Answer(const SandboxPayment& payment) const {
    return PaymentAnswer(payment, {.confirmationUrl = ConfirmationUrl(payment.id), .shopId = _settings.shopId});
}

// The path must match the "confirmation/" branch of Handle, or the payer could not open the page.
// The slash is added here, so the configured address is expected without one at its end.
std::string SandboxPayments::ConfirmationUrl(const std::string& id) const {
    return _settings.address + "/confirmation/" + text::UrlEscape(id);
}

}  // namespace velmora::server
