/*
 * Checks the payment message on its way out and the answer on its way back, all on strings with no
 * connection made. ForProduct and ToJson give the text that is sent, FromJson reads a reply, and
 * IsAnswerFor decides whether that reply belongs to a given product at its price.
 */
#include <gmock/gmock.h>

#include "economy/payment_request.h"

namespace velmora::economy {
namespace {

TEST(PaymentMessage, CarriesTheProductItsPriceAndTheEmailInTheServicesOrder) {
    // The whole text is compared, so the order of members, the empty strings and the absence of
    // spaces all count. The product id and price each appear twice, for the payment and for its
    // receipt item.
    EXPECT_EQ(PaymentRequest::ForProduct("clock_2", "reader@example.com").ToJson(),
              R"({"id":"","amount":{"value":"549","currency":"RUB"},"status":"","capture":true,)"
              R"("payment_method_types":[],"confirmation":{"type":"redirect","return_url":"","confirmation_url":""},)"
              R"("description":"clock_2","receipt":{"items":[{"description":"clock_2","quantity":"1",)"
              R"("amount":{"value":"549","currency":"RUB"},"vat_code":1,"payment_mode":"full_prepayment",)"
              R"("payment_subject":"service"}],"customer":{"email":"reader@example.com"}}})");
}

TEST(PaymentMessage, AnIdTheShopDoesNotSellHasNoAmount) {
    // An unknown id is no error here; it shows only as an empty amount in both places.
    const PaymentRequest request = PaymentRequest::ForProduct("gold_9", "a@b.c");
    EXPECT_EQ(request.amount.value, "");
    EXPECT_EQ(request.receipt.items.at(0).amount.value, "");
}

TEST(PaymentAnswer, IsReadByNameWhateverTheSpacingAndTheMembersBeside) {
    // Members the request has no field for, such as "paid" and "recipient", are passed over.
    const auto answer = PaymentRequest::FromJson(R"({ "id" : "2f9a-1", "status" : "pending", "paid" : false,
        "amount" : { "value" : "549.00", "currency" : "RUB" },
        "confirmation" : { "type" : "redirect", "confirmation_url" : "http://127.0.0.1/pay/2f9a-1" },
        "recipient" : { "account_id" : "1234567" }, "description" : "clock_2", "metadata" : {} })");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, "2f9a-1");
    EXPECT_EQ(answer->status, "pending");
    EXPECT_EQ(answer->confirmation.confirmation_url, "http://127.0.0.1/pay/2f9a-1");
    EXPECT_EQ(answer->description, "clock_2");
    EXPECT_EQ(answer->amount.value, "549.00");
}

TEST(PaymentAnswer, ThatIsNotAnObjectIsNoAnswer) {
    EXPECT_FALSE(PaymentRequest::FromJson("not json"));
    EXPECT_FALSE(PaymentRequest::FromJson("[1]"));
    // The service's error body is an object without a payment status, which nothing acts on.
    const auto error = PaymentRequest::FromJson(R"({"type" : "error", "code" : "invalid_request"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status, "");
}

TEST(PaymentAnswer, ProvesAPaymentOnlyForTheSameProductAndAmount) {
    struct Case {
        const char* description;
        const char* value;
        const char* currency;
        const char* product;
        bool proves;
    };
    // Amounts are compared by value, not as text: "549" and "549.00" both match a price of 549,
    // and "549.01" does not. An empty amount proves nothing, even for an unknown product whose own
    // amount is empty too.
    const Case cases[] = {
        {"clock_2", "549", "RUB", "clock_2", true},         {"clock_2", "549.00", "RUB", "clock_2", true},
        {"clock_2", "549.01", "RUB", "clock_2", false},     {"clock_2", "1.00", "RUB", "clock_2", false},
        {"feather_5", "549", "RUB", "clock_2", false},      {"clock_2", "549", "USD", "clock_2", false},
        {"clock_2", "", "RUB", "clock_2", false},           {"gold_9", "", "RUB", "gold_9", false},
        {"feather_5", "6999.00", "RUB", "feather_5", true},
    };
    for (const Case& c : cases) {
        PaymentRequest answer;
        // The status is left unset and matching cases still hold, so the result says nothing about
        // whether the payment has gone through.
        answer.description = c.description;
        answer.amount = {c.value, c.currency};
        EXPECT_EQ(IsAnswerFor(answer, c.product), c.proves)
            << c.description << " " << c.value << " " << c.currency << " for " << c.product;
    }
}

TEST(PaymentAuthorization, IsBasicWithTheShopIdAndKey) {
    // This is the Base64 form of "1234567:live_abc", the id and key joined by a colon; its 16
    // bytes leave one over after five groups of three, hence the two padding signs.
    EXPECT_EQ(BasicAuthorization("1234567", "live_abc"), "Basic MTIzNDU2NzpsaXZlX2FiYw==");
}

}  // namespace
}  // namespace velmora::economy
