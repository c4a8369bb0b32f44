// The sandbox's payments, kept in the server's database so that a payment outlives a restart of the server, as it
// would at the real service. Each change is one transaction, so two requests about one payment cannot interleave.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/sandbox_payment.h"

namespace velmora::server {

class SqlStore;

struct StoredPayment {
    SandboxPayment payment;
    // Made by this request, rather than found by its idempotence key.
    bool isNew = false;
};

class SandboxPaymentStore {
public:
    explicit SandboxPaymentStore(SqlStore& sql) : _sql(sql) {}

    // The payment that this idempotence key created, as it is now; a new one made of `order` when the key is new.
    // Refused when the key came with another body.
    StoredPayment Create(const std::string& key, const std::string& bodyHash, SandboxPayment order);
    std::optional<SandboxPayment> Find(const std::string& id);
    // A payment waiting for its capture succeeds; one captured with this key already answers as it is. `check`
    // may refuse the capture of the payment it is given.
    SandboxPayment Capture(const std::string& id, const std::string& key, std::int64_t nowMs,
                           const std::function<void(const SandboxPayment&)>& check);
    // The payer's answer on the confirmation page: a pending payment is paid or canceled, any other is left as it
    // is. Nothing when there is no such payment.
    std::optional<SandboxPayment> Decide(const std::string& id, bool isPaid, std::int64_t nowMs);

private:
    SqlStore& _sql;
};

}  // namespace velmora::server
