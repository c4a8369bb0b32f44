#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include "platform/text/encodings.h"
#include "server_test.h"
#include "sign_in_flows.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr const char* kShopId = "7654321";
constexpr const char* kSecretKey = "live_PaymentSandboxTestKey0123456789abcdefABCDEF_-xyz";
constexpr const char* kApi = "/sandbox/yookassa/v3/payments";

std::string BasicAuth(const std::string& user, const std::string& password) {
    return "Basic " + text::Base64(user + ":" + password);
}

// The creation message as the game writes it: compact, with its members in the game's order.
std::string GameOrder(const std::string& product, const std::string& rubles, bool capture = true) {
    json amount = json::object();
    amount["value"] = rubles;
    amount["currency"] = "RUB";
    nlohmann::ordered_json item = {{"description", product},
                                   {"quantity", "1"},
                                   {"amount", amount},
                                   {"vat_code", 1},
                                   {"payment_mode", "full_prepayment"},
                                   {"payment_subject", "service"}};
    const nlohmann::ordered_json order = {
        {"id", ""},
        {"amount", amount},
        {"status", ""},
        {"capture", capture},
        {"payment_method_types", json::array()},
        {"confirmation", {{"type", "redirect"}, {"return_url", ""}, {"confirmation_url", ""}}},
        {"description", product},
        {"receipt", {{"items", {item}}, {"customer", {{"email", "mira@mail.velmora.local"}}}}}};
    return order.dump();
}

// Parses as RFC 8259 demands, refusing duplicate members too; discarded when it does not.
json StrictJson(const std::string& text) {
    std::vector<std::set<std::string>> members;
    bool isDuplicate = false;
    auto parsed = json::parse(
        text,
        [&](int, json::parse_event_t event, json& value) {
            if (event == json::parse_event_t::object_start) members.emplace_back();
            if (event == json::parse_event_t::object_end) members.pop_back();
            if (event == json::parse_event_t::key && !members.back().insert(value.get<std::string>()).second) {
                isDuplicate = true;
            }
            return true;
        },
        false);
    return isDuplicate ? json(json::value_t::discarded) : parsed;
}

// Every colon between a member's name and its value has a blank on each side.
bool HasSpacedColons(const std::string& text) {
    bool isInString = false;
    bool isEscaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isInString) {
            if (isEscaped) {
                isEscaped = false;
            } else if (c == '\\') {
                isEscaped = true;
            } else if (c == '"') {
                isInString = false;
            }
        } else if (c == '"') {
            isInString = true;
        } else if (c == ':' && (i == 0 || i + 1 == text.size() || text[i - 1] != ' ' || text[i + 1] != ' ')) {
            return false;
        }
    }
    return true;
}

class PaymentSandboxTest : public ServerTest {
protected:
    void SetUp() override { Start(Arguments()); }

    static std::vector<std::string> Arguments() {
        return {"--payment-shop-id", kShopId, "--payment-secret-key", kSecretKey};
    }

    Reply Api(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& key = "", const std::string& auth = BasicAuth(kShopId, kSecretKey)) const {
        Headers headers{{"Content-Type", "application/json"}};
        if (!auth.empty()) headers.emplace_back("Authorization", auth);
        if (!key.empty()) headers.emplace_back("Idempotence-Key", key);
        const auto reply = Http().Call(method, path, body, "", headers);
        EXPECT_FALSE(StrictJson(reply.body).is_discarded()) << method << " " << path << ": " << reply.body;
        EXPECT_TRUE(HasSpacedColons(reply.body)) << reply.body;
        return reply;
    }

    json Create(const std::string& body, const std::string& key) const {
        const auto reply = Api("POST", kApi, body, key);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json();
    }

    json Read(const std::string& id) const { return Api("GET", std::string(kApi) + "/" + id).Json(); }

    // Opens the payment's confirmation page and presses the button with this caption, as the driver's browser does.
    Reply Press(const json& payment, const std::string& caption) const {
        const std::string url = payment.at("confirmation").at("confirmation_url");
        EXPECT_THAT(url, StartsWith(Http().BaseUrl() + "/sandbox/yookassa/"));
        const std::string path = url.substr(Http().BaseUrl().size());
        const auto page = Http().Get(path);
        EXPECT_EQ(page.status, 200) << page.body;
        std::string form;
        for (std::size_t start = page.body.find("<form"); start != std::string::npos;
             start = page.body.find("<form", start + 1)) {
            const std::string candidate = page.body.substr(start, page.body.find("</form>", start) - start);
            if (candidate.find(">" + caption + "</button>") != std::string::npos) form = candidate;
        }
        EXPECT_THAT(form, HasSubstr("method=\"post\"")) << "no form with the button " << caption;
        const auto fields = FormFields(form);
        return PostForm(Http(), path, Fields(fields.begin(), fields.end()));
    }
};

TEST_F(PaymentSandboxTest, CreationAnswersAPendingPaymentWithMoreThanTheGameReads) {
    const auto payment = Create(GameOrder("clock_2", "549"), "c8a7e3c2-0d1e-4b5f-9a6b-7c8d9e0f1a2b");
    EXPECT_EQ(payment["status"], "pending");
    EXPECT_FALSE(payment["id"].get<std::string>().empty());
    EXPECT_EQ(payment["amount"], (json{{"value", "549.00"}, {"currency", "RUB"}}));
    EXPECT_EQ(payment["description"], "clock_2");
    EXPECT_EQ(payment["paid"], false);
    EXPECT_EQ(payment["test"], true);
    EXPECT_EQ(payment["confirmation"]["type"], "redirect");
    EXPECT_EQ(payment["confirmation"]["return_url"], "");
    EXPECT_TRUE(payment["recipient"].is_object());
    EXPECT_TRUE(payment["metadata"].is_object());
    EXPECT_TRUE(payment["created_at"].is_string());
}

TEST_F(PaymentSandboxTest, RequestsAreAnsweredAsTheServiceAnswersThem) {
    const std::string key = "0f9e8d7c-6b5a-4938-8271-605f4e3d2c1b";
    const std::string order = GameOrder("clock_2", "549");
    const std::string pendingId = Create(order, key)["id"];
    const std::string waitingOrder = GameOrder("feather_1", "99", false);
    const auto waiting = Create(waitingOrder, "waiting-key");
    ASSERT_EQ(Press(waiting, "Оплатить").status, 200);
    const std::string waitingId = waiting["id"];

    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        std::string key;
        std::string auth = BasicAuth(kShopId, kSecretKey);
        long status = 200;
        // The payment's status, or the error's code.
        std::string expected;
        std::string id;
    };
    const std::string api = kApi;
    const std::string good = BasicAuth(kShopId, kSecretKey);
    const std::string wrongAuth = BasicAuth(kShopId, std::string(kSecretKey) + "x");
    const Case cases[] = {
        {"same key and body", "POST", api, order, key, good, 200, "pending", pendingId},
        {"same body, laid out otherwise", "POST", api, json::parse(order).dump(2), key, good, 200, "pending",
         pendingId},
        {"same key, another body", "POST", api, GameOrder("clock_3", "599"), key, good, 400, "invalid_request"},
        {"wrong secret key", "POST", api, order, "other-key", wrongAuth, 401, "invalid_credentials"},
        {"shop id and key swapped", "GET", api + "/" + pendingId, "", "", BasicAuth(kSecretKey, kShopId), 401,
         "invalid_credentials"},
        {"no authorization", "GET", api + "/" + pendingId, "", "", "", 401, "invalid_credentials"},
        {"no idempotence key", "POST", api, order, "", good, 400, "invalid_request"},
        {"an amount without a value", "POST", api, GameOrder("unknown", ""), "k-empty", good, 400, "invalid_request"},
        {"GET", "GET", api + "/" + pendingId, "", "", good, 200, "pending", pendingId},
        {"GET of no payment", "GET", api + "/no-such-payment", "", "", good, 404, "not_found"},
        {"capture of a pending payment", "POST", api + "/" + pendingId + "/capture", order, key, good, 400,
         "invalid_request"},
        {"capture of a waiting payment for another amount", "POST", api + "/" + waitingId + "/capture", order,
         "waiting-key", good, 400, "invalid_request"},
        {"capture of a waiting payment", "POST", api + "/" + waitingId + "/capture", waitingOrder, "waiting-key", good,
         200, "succeeded", waitingId},
        {"the same capture again", "POST", api + "/" + waitingId + "/capture", waitingOrder, "waiting-key", good, 200,
         "succeeded", waitingId},
        {"capture again with another key", "POST", api + "/" + waitingId + "/capture", waitingOrder, "another-key",
         good, 400, "invalid_request"},
    };
    for (const auto& c : cases) {
        const auto reply = Api(c.method, c.path, c.body, c.key, c.auth);
        auto answer = reply.Json();
        const std::string where = std::string(c.name) + ": " + reply.body;
        EXPECT_EQ(reply.status, c.status) << where;
        if (c.status == 200) {
            EXPECT_EQ(answer["status"], c.expected) << where;
            EXPECT_EQ(answer["id"], c.id) << where;
        } else {
            EXPECT_EQ(answer["type"], "error") << where;
            EXPECT_EQ(answer["code"], c.expected) << where;
            EXPECT_TRUE(answer["id"].is_string() && answer["description"].is_string()) << where;
        }
    }
    const auto again = Create(order, key);
    EXPECT_EQ(again["id"], pendingId) << "a refused body leaves the key's payment as it was";
    EXPECT_EQ(Api("POST", api, GameOrder("clock_3", "599"), key).Json()["parameter"], "Idempotence-Key");
}

TEST_F(PaymentSandboxTest, ConfirmationPageButtonsEndThePaymentAsTheCreationAsked) {
    struct Case {
        const char* button;
        bool capture;
        std::string status;
        bool paid;
        const char* outcome;
    };
    const Case cases[] = {
        {"Оплатить", true, "succeeded", true, "Оплата прошла."},
        {"Оплатить", false, "waiting_for_capture", true, "Оплата подтверждена"},
        {"Отменить", true, "canceled", false, "Оплата отменена"},
    };
    int count = 0;
    for (const auto& c : cases) {
        const auto created = Create(GameOrder("start_box", "499", c.capture), "page-" + std::to_string(++count));
        const std::string path =
            created["confirmation"]["confirmation_url"].get<std::string>().substr(Http().BaseUrl().size());
        const auto page = Http().Get(path);
        EXPECT_THAT(page.body, HasSubstr("песочница"));
        EXPECT_THAT(page.body, HasSubstr("start_box"));
        EXPECT_THAT(page.body, HasSubstr("499,00 ₽"));

        const auto pressed = Press(created, c.button);
        EXPECT_EQ(pressed.status, 200) << c.button << ": " << pressed.body;
        EXPECT_THAT(pressed.body, HasSubstr(c.outcome));
        EXPECT_THAT(pressed.body, HasSubstr("вернитесь в игру"));
        EXPECT_THAT(pressed.body, Not(HasSubstr("<form")));

        const auto payment = Read(created["id"]);
        const std::string where = std::string(c.button) + (c.capture ? ", capture" : ", no capture");
        EXPECT_EQ(payment["status"], c.status) << where;
        EXPECT_EQ(payment["paid"], c.paid) << where;
        EXPECT_EQ(payment.contains("cancellation_details"), c.status == "canceled") << where;
        EXPECT_EQ(payment.contains("captured_at"), c.status == "succeeded") << where;

        // A payment that has ended keeps its end, whatever is posted to its page afterwards.
        PostForm(Http(), path, {{"decision", c.status == "canceled" ? "pay" : "cancel"}});
        EXPECT_EQ(Read(created["id"])["status"], c.status) << where;
    }
}

TEST_F(PaymentSandboxTest, PaymentsSurviveARestartOfTheServer) {
    const std::string order = GameOrder("month_box", "799", false);
    const auto created = Create(order, "restart-key");
    ASSERT_EQ(Press(created, "Оплатить").status, 200);

    ASSERT_EQ(Server().Stop(), 0);
    Start(Arguments());
    const auto read = Read(created["id"]);
    EXPECT_EQ(read["status"], "waiting_for_capture");
    EXPECT_EQ(read["description"], "month_box");
    EXPECT_EQ(Create(order, "restart-key")["id"], created["id"]);
    const auto captured =
        Api("POST", std::string(kApi) + "/" + created["id"].get<std::string>() + "/capture", order, "restart-key");
    EXPECT_EQ(captured.Json()["status"], "succeeded") << captured.body;
}

TEST_F(PaymentSandboxTest, TheLogHoldsNeitherTheShopIdNorTheKey) {
    const std::string log = (Folder() / "server.log").string();
    KeepLogIn(log);
    Start(Arguments());
    const auto created = Create(GameOrder("clock_1", "299"), "log-key");
    Api("POST", kApi, GameOrder("clock_1", "299"), "log-key-2", BasicAuth(kShopId, "live_wrong"));
    Api("GET", std::string(kApi) + "/" + created["id"].get<std::string>(), "", "", "Basic not-base64!");
    Press(created, "Оплатить");
    ASSERT_EQ(Server().Stop(), 0);

    std::ifstream file(log);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr(created["id"].get<std::string>())) << "the log does follow the payments";
    for (const std::string& secret : {std::string(kShopId), std::string(kSecretKey), std::string("live_wrong"),
                                      text::Base64(std::string(kShopId) + ":" + kSecretKey)}) {
        EXPECT_THAT(text, Not(HasSubstr(secret)));
    }
}

}  // namespace
}  // namespace velmora::server::testing_support
