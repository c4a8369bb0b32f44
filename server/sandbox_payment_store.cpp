/*
 * Keeps payments as rows of one table and moves them through their states: pending to canceled, to
 * waiting for capture or straight to succeeded, and from waiting to succeeded. Each change reads
 * the row, judges its state and writes it back inside a single Write call, so the decision and the
 * update rest on the same data. Repeats are told apart by keys stored in the row: one for the
 * creation, with a hash of its body, and one for the capture. Results leave the callbacks through
 * variables captured by reference.
 */
#include "server/sandbox_payment_store.h"

#include <soci/soci.h>

#include "platform/text/encodings.h"
#include "server/sql_store.h"

namespace velmora::server {
namespace {

// Shared by Load and Insert, which match columns by position: a column added or moved here must
// change in the same place in Load's into list and in Insert's values.
constexpr std::string_view kColumns =
    "id, status, capture_on_confirm, amount_minor, currency, description, return_url, metadata, created_ms, "
    "decided_ms, captured_ms";

// Runs within the caller's transaction. The flag and the numbers are read into plain locals first
// and copied into the payment only once a row is known to exist.
std::optional<SandboxPayment> Load(soci::session& session, const std::string& id) {
    SandboxPayment payment;
    int isCapture = 0;
    long long amount = 0;
    long long created = 0;
    long long decided = 0;
    long long captured = 0;
    session << "SELECT " + std::string(kColumns) + " FROM sandbox_payments WHERE id = :id", soci::into(payment.id),
        soci::into(payment.status), soci::into(isCapture), soci::into(amount), soci::into(payment.currency),
        soci::into(payment.description), soci::into(payment.returnUrl), soci::into(payment.metadata),
        soci::into(created), soci::into(decided), soci::into(captured), soci::use(id);
    if (!session.got_data()) return std::nullopt;
    payment.isCaptureOnConfirm = isCapture != 0;
    payment.amountMinor = amount;
    payment.createdMs = created;
    payment.decidedMs = decided;
    payment.capturedMs = captured;
    return payment;
}

// Both later times are written as 0 whatever the payment holds, since a new payment has been
// neither decided nor captured.
void Insert(soci::session& session, const SandboxPayment& payment, const std::string& key, const std::string& hash) {
    const int isCapture = payment.isCaptureOnConfirm ? 1 : 0;
    const long long amount = payment.amountMinor;
    const long long created = payment.createdMs;
    session << "INSERT INTO sandbox_payments (" + std::string(kColumns) +
                   ", idempotence_key, request_hash, capture_key) VALUES (:id, :status, :capture, :amount, "
                   ":currency, :description, :return_url, :metadata, :created, 0, 0, :key, :hash, '')",
        soci::use(payment.id), soci::use(payment.status), soci::use(isCapture), soci::use(amount),
        soci::use(payment.currency), soci::use(payment.description), soci::use(payment.returnUrl),
        soci::use(payment.metadata), soci::use(created), soci::use(key), soci::use(hash);
}

}  // namespace

// The key is looked up in the same transaction that inserts, so a repeated request finds the first
// one's payment instead of making a second. That payment is returned in its present state: a
// repeat sent after the payer confirmed shows the new status.
StoredPayment SandboxPaymentStore::Create(const std::string& key, const std::string& bodyHash, SandboxPayment order) {
    StoredPayment stored;
    _sql.Write([&](soci::session& session) {
        std::string id;
        std::string hash;
        session << "SELECT id, request_hash FROM sandbox_payments WHERE idempotence_key = :key", soci::into(id),
            soci::into(hash), soci::use(key);
        if (session.got_data()) {
            // Without this a client that reused a key by mistake would get an unrelated payment
            // back as if its new order had been accepted.
            if (hash != bodyHash) {
                throw PaymentRefusal::Invalid("this Idempotence-Key was sent before with another request body",
                                              "Idempotence-Key");
            }
            // The row was found a moment ago in this same transaction, so Load has a payment to
            // return.
            stored.payment = *Load(session, id);
            return;
        }
        // The id is made only once the key has proved new, and it replaces whatever the order
        // carried.
        order.id = text::NewGuid();
        order.status = payment_status::kPending;
        Insert(session, order, key, bodyHash);
        stored = {order, true};
    });
    return stored;
}

std::optional<SandboxPayment> SandboxPaymentStore::Find(const std::string& id) {
    std::optional<SandboxPayment> payment;
    _sql.Read([&](soci::session& session) { payment = Load(session, id); });
    return payment;
}

// The order of the steps matters: an unknown id is refused, then a repeat is recognised, then the
// state is judged, and only then does `check` see the payment.
SandboxPayment SandboxPaymentStore::Capture(const std::string& id, const std::string& key, std::int64_t nowMs,
                                            const std::function<void(const SandboxPayment&)>& check) {
    SandboxPayment payment;
    _sql.Write([&](soci::session& session) {
        auto found = Load(session, id);
        if (!found) throw PaymentRefusal(404, "not_found", "no payment has this id", "payment_id");
        // Read separately because the capture key is not part of SandboxPayment and so Load does
        // not return it.
        std::string capturedWith;
        session << "SELECT capture_key FROM sandbox_payments WHERE id = :id", soci::into(capturedWith), soci::use(id);
        // Must come before the state check, which would refuse a client that repeats a capture
        // after losing the first answer. The original capture time is kept.
        if (found->status == payment_status::kSucceeded && capturedWith == key) {
            payment = *found;
            return;
        }
        // Refuses pending and canceled payments, and also one that has succeeded when the key
        // differs from its capture's.
        if (found->status != payment_status::kWaitingForCapture) {
            throw PaymentRefusal::Invalid("a payment in the state " + found->status + " cannot be captured",
                                          "payment_id");
        }
        // Called before anything is changed: when it throws, the exception skips the update and
        // the row stays as it was.
        check(*found);
        found->status = payment_status::kSucceeded;
        found->capturedMs = nowMs;
        const long long captured = nowMs;
        session << "UPDATE sandbox_payments SET status = :status, captured_ms = :captured, capture_key = :key "
                   "WHERE id = :id",
            soci::use(found->status), soci::use(captured), soci::use(key), soci::use(id);
        payment = *found;
    });
    return payment;
}

std::optional<SandboxPayment> SandboxPaymentStore::Decide(const std::string& id, bool isPaid, std::int64_t nowMs) {
    std::optional<SandboxPayment> payment;
    _sql.Write([&](soci::session& session) {
        payment = Load(session, id);
        // A second press on the page changes nothing: canceling a payment that has already
        // succeeded returns it as succeeded, and the page shows that outcome.
        if (!payment || payment->status != payment_status::kPending) return;
        payment->decidedMs = nowMs;
        if (!isPaid) {
            payment->status = payment_status::kCanceled;
        } else if (payment->isCaptureOnConfirm) {
            // Confirmation and capture coincide here, so both times are the same. In the other two
            // branches capturedMs stays 0 and is written back as such.
            payment->status = payment_status::kSucceeded;
            payment->capturedMs = nowMs;
        } else {
            payment->status = payment_status::kWaitingForCapture;
        }
        const long long decided = payment->decidedMs;
        const long long captured = payment->capturedMs;
        session << "UPDATE sandbox_payments SET status = :status, decided_ms = :decided, captured_ms = :captured "
                   "WHERE id = :id",
            soci::use(payment->status), soci::use(decided), soci::use(captured), soci::use(id);
    });
    return payment;
}

}  // namespace velmora::server
