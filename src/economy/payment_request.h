// The message that creates a web payment, and the service's answers read back into the same record.
//
// The message is sent again, byte for byte, as every status request and as the capture's body: the service tells a
// repeated request from a new one by its idempotence key and its body, so both stay as they were first sent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::economy {

struct PaymentRequest {
    struct Amount {
        std::string value;  // whole roubles as text, "549"
        std::string currency = "RUB";
    };
    struct Confirmation {
        std::string type = "redirect";
        std::string return_url;
        std::string confirmation_url;
    };
    struct Item {
        std::string description;
        std::string quantity = "1";
        Amount amount;
        int vat_code = 1;
        std::string payment_mode = "full_prepayment";
        std::string payment_subject = "service";
    };
    struct Customer {
        std::string email;
    };
    struct Receipt {
        std::vector<Item> items;
        Customer customer;
    };

    std::string id;
    Amount amount;
    std::string status;
    bool capture = true;
    std::vector<std::string> payment_method_types;
    Confirmation confirmation;
    std::string description;
    Receipt receipt;

    // The message for a product of the shop; an id that the shop does not sell gets an empty amount.
    static PaymentRequest ForProduct(std::string_view product, std::string_view email);
    // Compact JSON, members in the order above.
    std::string ToJson() const;
    // An answer of the service, members taken by name and the others ignored. Nothing when it is not a JSON object;
    // a missing member reads as empty.
    static std::optional<PaymentRequest> FromJson(std::string_view json);
};

// The service's answer is taken as proof of a payment only when it is about what the game asked to be paid: the same
// product, for the product's own amount, in roubles.
bool IsAnswerFor(const PaymentRequest& answer, std::string_view product);

// "Basic " and the Base64 text of the ISO-8859-1 bytes of "shopId:secretKey".
std::string BasicAuthorization(std::string_view shopId, std::string_view secretKey);

}  // namespace velmora::economy
