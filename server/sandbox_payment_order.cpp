// Reading a creation request as the payment service does: the members it needs are checked, the ones it does not
// know are ignored, and the receipt must add up to the payment.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/text/encodings.h"
#include "platform/text/utf8.h"
#include "server/api_error.h"
#include "server/json_text.h"
#include "server/sandbox_payment.h"

namespace velmora::server {
namespace {

constexpr std::size_t kDeepestBody = 32;
constexpr std::size_t kLongestDescription = 128;
constexpr std::size_t kLongestReturnUrl = 2048;
// Digits before the point. With up to three more after it a scaled value stays below 10^15, far
// inside 64 bits, so Decimal needs no overflow check of its own.
constexpr std::size_t kMostAmountDigits = 12;
// Quantities may be fractional (weighed goods), to thousandths.
constexpr int kQuantityScale = 1000;

// A positive decimal with at most `fractionDigits` digits after the point, scaled to a whole number.
std::optional<std::int64_t> Decimal(const nlohmann::json& value, int fractionDigits) {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number()) {
        // A JSON number is judged by its printed form: 549.5 reads as "549.5", while a very large
        // one printed with an exponent, such as 1e+20, fails the digit check below.
        text = value.dump();
    } else {
        return std::nullopt;
    }
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto isDigits = [](const std::string& part) {
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    // An empty part passes isDigits, so the whole part is tested for emptiness separately. A sign
    // fails here, and so does a second point: "1.2.3" leaves the fraction "2.3".
    if (whole.empty() || whole.size() > kMostAmountDigits || !isDigits(whole) || !isDigits(fraction)) {
        return std::nullopt;
    }
    // "549" has no point and is fine; "549." has one with nothing after it and is refused, as is a
    // fraction that is too long. Extra digits are refused, not rounded.
    if (point != std::string::npos &&
        (fraction.empty() || fraction.size() > static_cast<std::size_t>(fractionDigits))) {
        return std::nullopt;
    }
    std::int64_t scaled = std::stoll(whole);
    // Missing fraction digits count as zeros: "549.5" with two digits goes 549, 5495, 54950.
    for (int digit = 0; digit < fractionDigits; ++digit) {
        scaled = scaled * 10 + (static_cast<std::size_t>(digit) < fraction.size() ? fraction[digit] - '0' : 0);
    }
    // Signs are already refused, so this catches zero, as in "0.00".
    if (scaled <= 0) return std::nullopt;
    return scaled;
}

// A member that is null counts as absent, so callers test one pointer for both. The pointer leads
// into `object` and is good only while that lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// An absent member gives an empty text, the same as one sent empty; a caller that requires the
// text has to test for that. `name` is looked up in the object, while `parameter` is the full path
// that the refusal reports.
std::string OptionalText(const nlohmann::json& object, const char* name, std::size_t longest,
                         const std::string& parameter) {
    const auto* value = Member(object, name);
    if (!value) return {};
    if (!value->is_string()) throw PaymentRefusal::Invalid(parameter + " must be a string", parameter);
    std::string text = value->get<std::string>();
    // The limit applies to the decoded text, not to its bytes: 128 Cyrillic letters take 256 bytes
    // in UTF-8 and still fit a limit of 128.
    if (text::Decode(text).size() > longest) {
        throw PaymentRefusal::Invalid(fmt::format("{} is longer than {} characters", parameter, longest), parameter);
    }
    return text;
}

struct Amount {
    std::int64_t minor = 0;
    std::string currency;
};

// Takes the result of Member directly, null included. A value that is not an object is reported as
// missing too. The result is positive and has a well-formed currency, which the receipt's sums
// rely on.
Amount ParseAmount(const nlohmann::json* value, const std::string& parameter) {
    if (!value || !value->is_object()) throw PaymentRefusal::Invalid(parameter + " is missing", parameter);
    const auto* number = Member(*value, "value");
    // Two decimals are assumed whatever the currency: "549" and "549.00" both give 54900,
    // "549.001" is refused.
    const auto minor = number ? Decimal(*number, 2) : std::nullopt;
    if (!minor) {
        throw PaymentRefusal::Invalid(parameter + ".value must be a positive amount with at most two decimals",
                                      parameter + ".value");
    }
    const auto* currency = Member(*value, "currency");
    // Checks the form only, three capital Latin letters, and not whether such a currency exists.
    // The order of the tests matters: get<std::string>() throws on a value that is not a string.
    const bool isCode =
        currency && currency->is_string() && currency->get<std::string>().size() == 3 &&
        currency->get<std::string>().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (!isCode) {
        throw PaymentRefusal::Invalid(parameter + ".currency must be a currency code such as RUB",
                                      parameter + ".currency");
    }
    return {*minor, currency->get<std::string>()};
}

// Compares the goods with the amount already parsed from the payment, and stops at the first
// fault, naming the item by its index from 0.
void CheckReceipt(const nlohmann::json& receipt, const Amount& paid) {
    if (!receipt.is_object()) throw PaymentRefusal::Invalid("receipt must be an object", "receipt");
    const auto* items = Member(receipt, "items");
    if (!items || !items->is_array() || items->empty()) {
        throw PaymentRefusal::Invalid("receipt.items must list the goods", "receipt.items");
    }
    // In thousandths of a minor unit, so fractional quantities add up exactly with no rounding. A
    // quantity of 1.5 at 200.00 gives 1500 * 20000 = 30,000,000, which matches a payment of
    // 300.00: 30000 * 1000.
    std::int64_t totalThousandths = 0;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        const std::string where = fmt::format("receipt.items[{}]", i);
        if (!item.is_object()) throw PaymentRefusal::Invalid(where + " must be an object", where);
        if (OptionalText(item, "description", kLongestDescription, where + ".description").empty()) {
            throw PaymentRefusal::Invalid(where + ".description is missing", where + ".description");
        }
        const auto* quantity = Member(item, "quantity");
        const auto count = quantity ? Decimal(*quantity, 3) : std::nullopt;
        if (!count) throw PaymentRefusal::Invalid(where + ".quantity must be positive", where + ".quantity");
        const Amount price = ParseAmount(Member(item, "amount"), where + ".amount");
        // Sums in different currencies could not be added together, so all items must share the
        // payment's.
        if (price.currency != paid.currency) {
            throw PaymentRefusal::Invalid(where + ".amount.currency differs from the payment's",
                                          where + ".amount.currency");
        }
        const auto* vat = Member(item, "vat_code");
        // The rate must be a JSON integer: "1" and 1.0 are both refused.
        if (!vat || !vat->is_number_integer() || vat->get<std::int64_t>() < 1) {
            throw PaymentRefusal::Invalid(where + ".vat_code must be a tax rate's number", where + ".vat_code");
        }
        std::int64_t cost = 0;
        // A price may reach nearly 10^14 and a scaled quantity nearly 10^15, so their product can
        // exceed 64 bits. The builtins report that instead of running into undefined signed
        // overflow, for the product and for the running sum.
        if (__builtin_mul_overflow(price.minor, *count, &cost) ||
            __builtin_add_overflow(totalThousandths, cost, &totalThousandths)) {
            throw PaymentRefusal::Invalid("the receipt's total is out of range", "receipt.items");
        }
    }
    // The match is exact. The multiplication cannot overflow, since ParseAmount keeps paid.minor
    // below 10^14.
    if (totalThousandths != paid.minor * kQuantityScale) {
        throw PaymentRefusal::Invalid("the receipt's items do not add up to the payment's amount", "receipt.items");
    }
    if (const auto* customer = Member(receipt, "customer"); customer && !customer->is_object()) {
        throw PaymentRefusal::Invalid("receipt.customer must be an object", "receipt.customer");
    }
}

}  // namespace

// An empty body reads as {}, which lets a capture be sent without one: it then names no amount and
// takes the whole payment. A creation with an empty body is refused later for its missing amount.
nlohmann::json ParsePaymentBody(std::string_view body) {
    if (body.empty()) return nlohmann::json::object();
    nlohmann::json value;
    try {
        value = ParseJson(body, kDeepestBody);
    } catch (const ApiError& error) {
        // Turned into a PaymentRefusal because that is the one exception SandboxPayments::Handle
        // answers in the payment service's format.
        throw PaymentRefusal::Invalid(std::string("the request body is not valid: ") + error.what());
    }
    if (!value.is_object()) throw PaymentRefusal::Invalid("the request body must be a JSON object");
    return value;
}

// Values are compared as written, not as understood: "549" and "549.00" name the same amount but
// hash differently, so a client repeating a request must keep its values.
std::string CanonicalBodyHash(const nlohmann::json& body) {
    // Object members are kept sorted, so the order and layout that a client wrote do not count.
    return text::Hex(text::Sha256(JsonText(body)));
}

// The first failing check decides the refusal. The amount is read first because the receipt is
// checked against it at the end. The creation time is left to SandboxPayments::Create, the id and
// status to the store.
SandboxPayment ParsePaymentOrder(const nlohmann::json& body) {
    SandboxPayment payment;
    const Amount amount = ParseAmount(Member(body, "amount"), "amount");
    payment.amountMinor = amount.minor;
    payment.currency = amount.currency;

    const auto* confirmation = Member(body, "confirmation");
    if (!confirmation || !confirmation->is_object()) {
        throw PaymentRefusal::Invalid("confirmation is missing", "confirmation");
    }
    const auto* type = Member(*confirmation, "type");
    // A JSON value of another type compares unequal to the text, so a number or an object here is
    // refused without a type check.
    if (!type || *type != "redirect") {
        throw PaymentRefusal::Invalid("the sandbox confirms payments by redirect only", "confirmation.type");
    }
    payment.returnUrl = OptionalText(*confirmation, "return_url", kLongestReturnUrl, "confirmation.return_url");

    if (const auto* capture = Member(body, "capture")) {
        if (!capture->is_boolean()) throw PaymentRefusal::Invalid("capture must be true or false", "capture");
        payment.isCaptureOnConfirm = capture->get<bool>();
    }
    payment.description = OptionalText(body, "description", kLongestDescription, "description");
    if (const auto* metadata = Member(body, "metadata")) {
        if (!metadata->is_object()) throw PaymentRefusal::Invalid("metadata must be an object", "metadata");
        payment.metadata = JsonText(*metadata);
    }
    if (const auto* receipt = Member(body, "receipt")) CheckReceipt(*receipt, amount);
    return payment;
}

// The store calls this through SandboxPayments::Capture with the payment as it stands inside the
// capture's transaction. Minor units are compared, so "549" matches a payment made for "549.00".
void CheckCaptureAmount(const nlohmann::json& body, const SandboxPayment& payment) {
    const auto* named = Member(body, "amount");
    if (!named) return;
    const Amount amount = ParseAmount(named, "amount");
    if (amount.minor != payment.amountMinor || amount.currency != payment.currency) {
        throw PaymentRefusal::Invalid("the sandbox captures the whole amount of a payment only", "amount");
    }
}

// The padding keeps small remainders right: 54905 gives "549.05", and 0 gives "0.00". Expects an
// amount that is not negative, since the remainder would carry the sign.
std::string AmountText(std::int64_t minor) {
    return fmt::format("{}.{:02}", minor / 100, minor % 100);
}

}  // namespace velmora::server
