/*
 * Turns a shop product into the JSON body of a payment, and judges whether an answer of the
 * service matches a product. ForProduct fills a record from the product table and ToJson writes it
 * out; FromJson fills the same kind of record from an answer, and IsAnswerFor compares that with
 * the table, not with the message that was sent. A missing or wrongly typed member is read as
 * empty instead of throwing.
 */
#include "economy/payment_request.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "economy/product_table.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"
#include "platform/text/utf8.h"

namespace velmora::economy {
namespace {

using Json = nlohmann::ordered_json;

Json AmountJson(const PaymentRequest::Amount& amount) {
    return Json{{"value", amount.value}, {"currency", amount.currency}};
}

std::string StringMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return {};
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

// Returns a reference into the given object, or to a shared empty one, so the object must outlive
// the result.
const Json& ObjectMember(const Json& object, std::string_view name) {
    static const Json kNone = Json::object();
    if (!object.is_object()) return kNone;
    const auto found = object.find(name);
    return found != object.end() && found->is_object() ? *found : kNone;
}

// Characters beyond ISO-8859-1 cannot be sent in a Basic header; they become "?", as the service's own client does.
std::string Latin1(std::string_view utf8) {
    std::string bytes;
    for (const char32_t character : text::Decode(utf8)) {
        // Up to 0xFF the code point is itself the byte: "é", two bytes in UTF-8, becomes the
        // single byte 0xE9.
        bytes += character <= 0xff ? static_cast<char>(character) : '?';
    }
    return bytes;
}

}  // namespace

PaymentRequest PaymentRequest::ForProduct(std::string_view product, std::string_view email) {
    const std::optional<Product> known = FindProduct(product);
    const Amount amount{known ? std::to_string(known->amountRoubles) : std::string()};
    PaymentRequest request;
    request.amount = amount;
    request.description = std::string(product);
    // The one receipt item carries the same amount as the payment, so the two totals agree.
    request.receipt.items.push_back({.description = std::string(product), .amount = amount});
    request.receipt.customer.email = std::string(email);
    return request;
}

std::string PaymentRequest::ToJson() const {
    Json items = Json::array();
    for (const Item& item : receipt.items) {
        items.push_back(Json{{"description", item.description},
                             {"quantity", item.quantity},
                             {"amount", AmountJson(item.amount)},
                             {"vat_code", item.vat_code},
                             {"payment_mode", item.payment_mode},
                             {"payment_subject", item.payment_subject}});
    }
    // The order holds because ordered_json keeps members as inserted, where nlohmann's plain json
    // sorts them by name. Empty members are written too: a new request has "id" as "" and the
    // method list as [].
    const Json message{
        {"id", id},
        {"amount", AmountJson(amount)},
        {"status", status},
        {"capture", capture},
        {"payment_method_types", payment_method_types},
        {"confirmation", Json{{"type", confirmation.type},
                              {"return_url", confirmation.return_url},
                              {"confirmation_url", confirmation.confirmation_url}}},
        {"description", description},
        {"receipt", Json{{"items", items}, {"customer", Json{{"email", receipt.customer.email}}}}},
    };
    // dump throws on text that is not valid UTF-8, so the product id and the email must be valid.
    return message.dump();
}

std::optional<PaymentRequest> PaymentRequest::FromJson(std::string_view json) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // not an object and so ends in nullopt below.
    const Json answer = Json::parse(json, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    PaymentRequest read;
    read.id = StringMember(answer, "id");
    read.status = StringMember(answer, "status");
    read.description = StringMember(answer, "description");
    const Json& amount = ObjectMember(answer, "amount");
    // The braces overwrite both defaults, so an answer without a currency reads as "" and not as
    // "RUB", and IsAnswerFor refuses it.
    read.amount = {StringMember(amount, "value"), StringMember(amount, "currency")};
    const Json& confirmation = ObjectMember(answer, "confirmation");
    read.confirmation = {StringMember(confirmation, "type"), StringMember(confirmation, "return_url"),
                         StringMember(confirmation, "confirmation_url")};
    if (const auto capture = answer.find("capture"); capture != answer.end() && capture->is_boolean()) {
        read.capture = capture->get<bool>();
    }
    return read;
}

bool IsAnswerFor(const PaymentRequest& answer, std::string_view product) {
    const std::optional<Product> known = FindProduct(product);
    if (!known || answer.description != product || answer.amount.currency != "RUB") return false;
    // The service writes amounts with kopecks, "549.00"; the game sends whole roubles.
    const std::optional<float> value = text::ToFloat(answer.amount.value);
    // Half a kopeck of room absorbs float rounding only: for a price of 549, "549.00" passes while
    // "548.99" and "549.01" do not.
    return value && std::fabs(*value - static_cast<float>(known->amountRoubles)) < 0.005f;
}

std::string BasicAuthorization(std::string_view shopId, std::string_view secretKey) {
    // The shop id must hold no colon, since a Basic header's reader splits the pair at the first
    // one; the key may hold them.
    std::string credentials = Latin1(shopId);
    credentials += ':';
    credentials += Latin1(secretKey);
    return "Basic " + text::Base64(credentials);
}

}  // namespace velmora::economy
