// The sandbox's payment service under /sandbox/yookassa: its v3 REST API for payments, with HTTP Basic
// authentication by shop id and secret key and idempotence keys, and the confirmation page that a payer opens in
// the browser, where "Оплатить" and "Отменить" stand in for paying by card.
#pragma once

#include <string>
#include <string_view>

#include "server/http_message.h"
#include "server/sandbox_payment_store.h"

namespace velmora::server {

class ServerClock;
class SqlStore;

struct PaymentSandboxSettings {
    // "http://127.0.0.1:PORT/sandbox/yookassa".
    std::string address;
    std::string shopId;
    std::string secretKey;
};

class SandboxPayments {
public:
    SandboxPayments(PaymentSandboxSettings settings, SqlStore& sql, const ServerClock& clock)
        : _settings(std::move(settings)), _store(sql), _clock(clock) {}

    // `route` is the path below the service's address, without its first "/".
    Response Handle(const Request& request, std::string_view route);

private:
    Response Api(const Request& request, std::string_view route);
    Response Create(const Request& request);
    Response Capture(const Request& request, const std::string& id);
    Response ConfirmationPage(const Request& request, const std::string& id);
    bool IsAuthorized(const Request& request) const;
    Response Answer(const SandboxPayment& payment) const;
    std::string ConfirmationUrl(const std::string& id) const;

    const PaymentSandboxSettings _settings;
    SandboxPaymentStore _store;
    const ServerClock& _clock;
};

}  // namespace velmora::server
