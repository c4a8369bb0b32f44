/*
 * Drives the shop's payment component against a fake payment service and a test server, frame by
 * frame, and checks what is sent, stored, shown, opened and credited. The fixture plays the rest
 * of the game: its event handlers keep the pending payment's record in the database and note the
 * events in lists that the tests compare. A test sets the service's answer before it opens the
 * shop, since a recorded payment is asked after on opening. Answers arrive between frames, so a
 * test waits for a condition or plays some game time before it checks that nothing more happened.
 */
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../platform/services/server_fixture.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "economy/payment_russia_control.h"
#include "economy/window_payment_status.h"
#include "fake_payment_service.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/services/snapshot.h"
#include "platform/system/desktop.h"
#include "platform/system/preferences.h"
#include "platform/text/encodings.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "shop_frames.h"

namespace velmora {
namespace {

using shop_test::FramesUntil;
using shop_test::RunFrames;
using testing_support::FakePaymentService;

// Goes into Data_Main::UserEmail and into the expected request bodies, so both sides of a body
// comparison use the same address.
constexpr const char* kEmail = "reader@example.com";
// Game seconds per frame while waiting: twelve such frames cover the three seconds between status
// requests. A quarter is exact in binary, so Play's sum does not drift.
constexpr float kSlowFrame = 0.25f;

// An answer of the service for `request`, in its spacing and with members that the game does not know.
FakePaymentService::Answer Payment(const FakePaymentService::Request& request, std::string_view status,
                                   std::string_view description = {}, std::string_view value = {}) {
    // Product and amount are echoed from the request unless a test overrides them. The body must
    // therefore parse as a payment request, also for the captures that tests answer through here.
    const auto sent = economy::PaymentRequest::FromJson(request.body);
    const std::string product = description.empty() ? sent->description : std::string(description);
    // A requested value of 99 comes back as 99.00, so the answer's text differs from the request's
    // although the amount is the same.
    const std::string amount = value.empty() ? sent->amount.value + ".00" : std::string(value);
    // The id and the page address are derived from the request's key, which lets tests predict
    // both. The "paid" member stays false even for "succeeded", so the credits in these tests come
    // from the status.
    return {200, "{ \"id\" : \"pay-" + request.key + "\", \"status\" : \"" + std::string(status) +
                     "\", \"paid\" : false, \"amount\" : { \"value\" : \"" + amount +
                     "\", \"currency\" : \"RUB\" }, \"confirmation\" : { \"type\" : \"redirect\", "
                     "\"confirmation_url\" : \"http://127.0.0.1:1/confirm/" +
                     request.key + "\" }, \"description\" : \"" + product + "\", \"test\" : true }"};
}

class WebPaymentTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip or fatal failure in the base set-up does not stop this function by itself, and
        // SignUp needs what that set-up prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Stage::Get().Clear();
        // Parameters and Stored build their paths from this id, so it is set before a handler can
        // write and cleared only after TearDown has waited for the writes.
        Data_Main::UID = SignUp().uid;
        Data_Main::UserEmail = kEmail;
        _preferences.emplace(DeviceFolder());
        Services().preferences = &*_preferences;
        Services().settings.paymentAddress = _service.Address();
        // TearDown searches the logged lines for this id and the key below, and the first test
        // expects them joined by a colon in the Basic header.
        Services().settings.paymentShopId = "1234567";
        Services().settings.paymentSecretKey = "live_secret";
        // Notes each address instead of opening a browser. The handler holds `this`, so TearDown
        // has to take it away again.
        desktop::SetAddressHandler([this](const std::string& url) { _opened.push_back(url); });
        // The save writer's part: the pending payment's record.
        Watch(Events_Manager::SavePayment, [this](std::string_view product, std::string_view key) {
            _saved.push_back(std::string(product) + " " + std::string(key));
            // These writes are not waited for here; Answered and TearDown wait until the database
            // has none pending.
            Parameters().Child("111000111").SetValue(std::string(product));
            Parameters().Child("111222111").SetValue(std::string(key));
        });
        Watch(Events_Manager::RemovePayment, [this] {
            // The frame number is kept so that a test can compare it with _creditedAt and show
            // that removal and credit fell into one frame.
            _removedAt.push_back(engine::time::FrameCount());
            Parameters().Remove();
        });
        Watch(Events_Manager::CreateStatusPayment, [this](std::string_view status) { _statuses.emplace_back(status); });
        Watch(Events_Manager::GetBuyningReward, [this](std::string_view product) {
            _credited.emplace_back(product);
            _creditedAt.push_back(engine::time::FrameCount());
        });
    }
    void TearDown() override {
        if (!IsSkipped()) {
            FramesUntil([] { return !services::Database::Default().HasPendingWrites(); });
            // The header carries the credentials only in their Base64 form, which a search for the
            // plain id or key would miss.
            const std::string credentials = text::Base64("1234567:live_secret");
            for (const std::string& line : Lines()) {
                EXPECT_THAT(
                    line, testing::Not(testing::AnyOf(testing::HasSubstr("1234567"), testing::HasSubstr("live_secret"),
                                                      testing::HasSubstr(credentials))));
            }
        }
        // The components go first, while the address handler and the preferences that they may
        // still use are in place.
        engine::Stage::Get().Clear();
        desktop::SetAddressHandler(nullptr);
        Services().preferences = nullptr;
        // This state is static and would carry one player's data into the next test.
        Data_Main::DBSnapshot.reset();
        Data_Main::UID.clear();
        ServerTest::TearDown();
    }

    // Holds product and key as two children, so that removing the node drops both together.
    static services::DatabaseReference Parameters() {
        return services::Database::Default().Root().Child(Data_Main::UID + "/Parameters");
    }

    template <class Signature, class Handler>
    void Watch(Event<Signature>& event, Handler handler) {
        // Kept as long as the fixture, so that the handler listens through the whole test, also
        // when the shop is closed and opened again.
        _watching.push_back(event.Subscribe(std::move(handler)));
    }

    // The shop's payment component and its window, as the menu holds them.
    void OpenShop() {
        // After Stage::Clear the widget pointers below refer to objects that are gone; a test must
        // call OpenShop again before it uses them.
        engine::Object& canvas = engine::Stage::Get().Create("Canvas");
        _window = &canvas.AddChild("windowPaymentStatus");
        _statusText = &_window->AddChild("statusText").Add<ui::Label>();
        engine::Object& button = _window->AddChild("button");
        _button = &button.Add<ui::Button>();
        _buttonText = &button.AddChild("Text").Add<ui::Label>();
        _window->Add<WindowPaymentStatus>(*_statusText, *_buttonText, button);
        // Starts hidden, so that a window seen later was shown by a payment.
        _window->SetActive(false);
        canvas.AddChild("Payments").Add<PaymentRussiaControl>(*_window);
        RunFrames(2);
    }
    // Only starts the purchase. The answer comes on a later frame, so callers wait for its effect.
    void Buy(std::string_view product) {
        Events_Manager::OnCreateUKassaPayment(product, false);
        RunFrames();
    }
    // As the player comes back from the browser.
    static void ReturnToGame() {
        engine::Stage::Get().Pause(true);
        engine::Stage::Get().Pause(false);
    }
    // Counts all requests since the test began, captures included. It tells that the service was
    // asked, not that the game has handled the answer, so a test that needs the effect waits for
    // that too.
    bool Answered(int requests) {
        return FramesUntil([&] { return static_cast<int>(_service.Requests().size()) >= requests; }, kSlowFrame) &&
               FramesUntil([] { return !services::Database::Default().HasPendingWrites(); });
    }
    // Frames for `seconds` of game time, in steps that let each answer arrive.
    static void Play(float seconds) {
        // Play(10) runs 40 frames of 0.25 s. The sleep adds real time, at least 0.6 s in all,
        // because the service's answers do not speed up with the game clock.
        for (float played = 0; played < seconds; played += kSlowFrame) {
            RunFrames(1, kSlowFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }
    // What the server holds below the player's node.
    services::Snapshot Stored(const std::string& path) {
        const auto read = services::Database::Default().Root().Child(Data_Main::UID + "/" + path).GetValue();
        EXPECT_TRUE(Complete(read));
        // A failed read has already failed the test above; the empty snapshot lets the remaining
        // checks run.
        return read.Succeeded() ? read.Result() : services::Snapshot();
    }
    // The fallback "absent" tells a value that was never written from a stored "false".
    std::string Preference() const { return _preferences->GetString("Payment", "absent"); }
    // Needs at least one request, since back() on an empty list is undefined.
    std::string LastKey() const { return _service.Requests().back().key; }

    FakePaymentService _service;
    // Optional because DeviceFolder is asked for only after the base set-up has run.
    std::optional<Preferences> _preferences;
    std::vector<Subscription> _watching;
    std::vector<std::string> _opened, _saved, _statuses, _credited;
    std::vector<std::uint64_t> _removedAt, _creditedAt;
    engine::Object* _window = nullptr;
    ui::Label* _statusText = nullptr;
    ui::Label* _buttonText = nullptr;
    ui::Button* _button = nullptr;
};

TEST_F(WebPaymentTest, ABuyCreatesThePaymentUnderAFreshKeyThatIsAlsoStored) {
    _service.Respond([](const auto& request) { return Payment(request, "pending"); });
    OpenShop();
    Buy("clock_2");
    ASSERT_TRUE(Answered(1));
    const FakePaymentService::Request sent = _service.Requests().at(0);
    EXPECT_EQ(sent.path, "/api/v3/payments");
    EXPECT_EQ(sent.body, economy::PaymentRequest::ForProduct("clock_2", kEmail).ToJson());
    EXPECT_EQ(sent.contentType, "application/json");
    EXPECT_EQ(sent.authorization, "Basic " + text::Base64("1234567:live_secret"));
    // The key differs in each run, so only its GUID shape is checked here; the next check ties it
    // to the stored one.
    EXPECT_THAT(sent.key, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_EQ(_saved, std::vector<std::string>{"clock_2 " + sent.key});
    EXPECT_TRUE(_window->IsActiveSelf());
    EXPECT_EQ(_statusText->Text(), "Ожидание оплаты...");
    EXPECT_EQ(_buttonText->Text(), "Отменить");
}

TEST_F(WebPaymentTest, APendingPaymentOpensItsPageOnceAndAsksOnceMoreAfterThreeSeconds) {
    _service.Respond([](const auto& request) { return Payment(request, "pending"); });
    OpenShop();
    Buy("feather_1");
    ASSERT_TRUE(FramesUntil([&] { return !_opened.empty(); }, kSlowFrame));
    EXPECT_EQ(_opened, std::vector<std::string>{"http://127.0.0.1:1/confirm/" + LastKey()});
    EXPECT_EQ(Preference(), "true");
    // Ten seconds hold three intervals of three seconds: polling that went on would make four
    // requests instead of two.
    Play(10);
    // The timed request's "pending" opens nothing and arms nothing.
    EXPECT_EQ(_service.Requests().size(), 2u);
    EXPECT_EQ(_opened.size(), 1u);
    // Each return to the game asks again, with the same key and message.
    ReturnToGame();
    ASSERT_TRUE(Answered(3));
    Play(1);
    const auto requests = _service.Requests();
    EXPECT_EQ(requests[2].key, requests[0].key);
    EXPECT_EQ(requests[2].body, requests[0].body);
    EXPECT_EQ(_opened.size(), 1u);
}

TEST_F(WebPaymentTest, WaitingForCaptureIsCapturedOnceWhilePollingGoesOn) {
    _service.Respond([](const auto& request) { return Payment(request, "waiting_for_capture"); });
    OpenShop();
    Buy("clock_1");
    Play(10);
    EXPECT_EQ(_service.Count("/capture"), 1);
    // The capture comes second, straight after the first answer and ahead of any timed status
    // request.
    EXPECT_EQ(_service.Requests().at(1).path, "/api/v3/payments/pay-" + LastKey() + "/capture");
    EXPECT_GE(_service.Count("/v3/payments"), 3) << "a status request every 3 s";
    // The same answer arrives with every poll, yet the status is announced only once.
    EXPECT_EQ(_statuses, std::vector<std::string>{"accepting"});
    EXPECT_EQ(_statusText->Text(), "Проверка чека...");
    EXPECT_FALSE(_button->Owner().IsActiveSelf());
}

TEST_F(WebPaymentTest, AFailedCaptureIsSentAgainAndTheCheckEnds) {
    int captures = 0;
    _service.Respond([&](const auto& request) {
        // Status requests keep answering "waiting_for_capture", so the payment can end only
        // through the answer to the second capture.
        if (!request.path.ends_with("/capture")) return Payment(request, "waiting_for_capture");
        // The type is spelled out because all returns of the lambda must deduce to the same one.
        if (++captures == 1) return FakePaymentService::Answer{500, R"({"type" : "error", "code" : "internal"})"};
        return Payment(request, "succeeded");
    });
    OpenShop();
    Buy("clock_3");
    ASSERT_TRUE(FramesUntil([&] { return !_credited.empty(); }, kSlowFrame));
    EXPECT_EQ(captures, 2);
    EXPECT_EQ(_credited, std::vector<std::string>{"clock_3"});
    EXPECT_EQ(_statusText->Text(), "Платеж получен.\nПриятной игры!");
    EXPECT_EQ(_buttonText->Text(), "ОК");
    EXPECT_TRUE(_button->Owner().IsActiveSelf());
}

TEST_F(WebPaymentTest, ACanceledPaymentSaysSoAndDropsItsRecord) {
    _service.Respond([](const auto& request) { return Payment(request, "canceled"); });
    OpenShop();
    Buy("feather_2");
    ASSERT_TRUE(Answered(1));
    ASSERT_TRUE(FramesUntil([&] { return !_statuses.empty(); }));
    EXPECT_EQ(_statuses, std::vector<std::string>{"canceled"});
    EXPECT_EQ(_statusText->Text(), "Оплата не прошла!");
    EXPECT_EQ(_buttonText->Text(), "ОК");
    EXPECT_EQ(_removedAt.size(), 1u);
    // Written as "false" although no page was opened; without a write this would read "absent".
    EXPECT_EQ(Preference(), "false");
    EXPECT_TRUE(_credited.empty());
    // The window's button only closes it: the record went with the payment's end.
    _button->Clicked();
    EXPECT_FALSE(_window->IsActiveSelf());
    EXPECT_EQ(_removedAt.size(), 1u);
}

TEST_F(WebPaymentTest, TwoSucceededAnswersCreditOnceWithTheRecordRemovedInTheSameFrame) {
    bool paid = false;
    _service.Respond([&](const auto& request) { return Payment(request, paid ? "succeeded" : "pending"); });
    OpenShop();
    Buy("feather_3");
    ASSERT_TRUE(FramesUntil([&] { return !_opened.empty(); }, kSlowFrame));
    paid = true;
    // Two returns at once put two status requests in flight.
    ReturnToGame();
    ReturnToGame();
    ASSERT_TRUE(FramesUntil([&] { return !_credited.empty(); }, kSlowFrame));
    // Gives the second "succeeded" answer time to arrive, so that a double credit would show
    // below.
    Play(5);
    EXPECT_GE(_service.Requests().size(), 3u);
    EXPECT_EQ(_credited, std::vector<std::string>{"feather_3"});
    ASSERT_EQ(_removedAt.size(), 1u);
    // A record that outlived the credit could be taken up at the next opening of the shop and
    // credited again.
    EXPECT_EQ(_removedAt[0], _creditedAt[0]);
    EXPECT_EQ(_statuses, std::vector<std::string>{"succeeded"});
    EXPECT_EQ(Preference(), "false");
    EXPECT_TRUE(Stored("PaymentTime").AsInteger());
}

TEST_F(WebPaymentTest, AnEarlierPaymentsAnswerCreditsItsOwnProductAndLeavesTheCurrentOneAlone) {
    std::string firstKey;
    _service.Respond([&](const auto& request) {
        // The answer is chosen by key and not by order, so it does not matter which of the two
        // payments' requests arrives first.
        return Payment(request, !firstKey.empty() && request.key == firstKey ? "succeeded" : "pending");
    });
    OpenShop();
    Buy("feather_4");
    ASSERT_TRUE(FramesUntil([&] { return !_opened.empty(); }, kSlowFrame));
    // Must be read before the second purchase, while the latest request still belongs to the first
    // payment.
    firstKey = LastKey();
    // The first payment is asked after, and before its answer comes a second payment starts.
    ReturnToGame();
    // The event is raised directly because Buy runs frames first in its wake, and nothing may be
    // awaited between the return and this purchase.
    Events_Manager::OnCreateUKassaPayment("clock_1", false);
    ASSERT_TRUE(FramesUntil([&] { return !_credited.empty() && _opened.size() == 2; }, kSlowFrame));
    Play(1);
    EXPECT_EQ(_credited, std::vector<std::string>{"feather_4"});
    // By now the record and the window belong to the second payment, so the end of the first may
    // touch neither.
    EXPECT_TRUE(_removedAt.empty());
    EXPECT_TRUE(_statuses.empty());
    EXPECT_EQ(_statusText->Text(), "Ожидание оплаты...");
    EXPECT_EQ(Preference(), "true");
    EXPECT_EQ(_opened.size(), 2u);
}

TEST_F(WebPaymentTest, ASucceededAnswerForAnotherProductOrAmountCreditsNothing) {
    // Payment takes the request's own product or amount wherever a member here is empty.
    struct Case {
        const char* description;
        const char* value;
    };
    for (const Case c : {Case{"", "1.00"}, Case{"feather_5", ""}}) {
        _service.Respond([&](const auto& request) { return Payment(request, "succeeded", c.description, c.value); });
        OpenShop();
        Buy("clock_2");
        ASSERT_TRUE(FramesUntil([&] { return !_statuses.empty(); }, kSlowFrame));
        Play(1);
        EXPECT_TRUE(_credited.empty()) << c.description << " " << c.value;
        EXPECT_EQ(_statuses, std::vector<std::string>{"canceled"}) << "the window is given its button back";
        EXPECT_FALSE(Stored("PaymentTime").Exists());
        engine::Stage::Get().Clear();
        // Without this the next round's wait would end at once on the status of this one.
        _statuses.clear();
    }
}

// Writes to the same two children as the fixture's save handler but without the event, so _saved
// stays empty unless the game itself stores a key.
class RecordedPaymentTest : public WebPaymentTest {
protected:
    // The record that a payment of `product` under `key` leaves when the app is killed before it ends.
    void Record(const std::string& product, const std::string& key) {
        Parameters().Child("111000111").SetValue(product);
        ASSERT_TRUE(Complete(Parameters().Child("111222111").SetValue(key)));
    }
};

TEST_F(RecordedPaymentTest, APaymentLeftInTheRecordIsAskedAfterWhenTheShopOpensAndCreditedOnce) {
    const std::string key = text::NewGuid();
    Record("feather_2", key);
    _service.Respond([](const auto& request) { return Payment(request, "succeeded"); });
    OpenShop();
    ASSERT_TRUE(FramesUntil([&] { return !_credited.empty(); }, kSlowFrame));
    Play(2);
    const auto requests = _service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].key, key);
    // The record holds only product and key, so the whole body has to be rebuilt from the product
    // and the player's address.
    EXPECT_EQ(requests[0].body, economy::PaymentRequest::ForProduct("feather_2", kEmail).ToJson());
    EXPECT_TRUE(_saved.empty()) << "the stored key is not stored again";
    EXPECT_EQ(_credited, std::vector<std::string>{"feather_2"});
    ASSERT_EQ(_removedAt.size(), 1u);
    EXPECT_EQ(_removedAt[0], _creditedAt[0]);

    // Opening the shop again in this run does not take it up again.
    engine::Stage::Get().Clear();
    OpenShop();
    Play(1);
    EXPECT_EQ(_service.Requests().size(), 1u);
}

TEST_F(RecordedPaymentTest, APaymentPaidAfterThePlayerLeftTheMenuIsCreditedWhenTheyComeBack) {
    bool paid = false;
    _service.Respond([&](const auto& request) { return Payment(request, paid ? "succeeded" : "pending"); });
    OpenShop();
    Buy("feather_1");
    ASSERT_TRUE(FramesUntil([&] { return !_opened.empty(); }, kSlowFrame));
    // Off to an episode, while the page is still open; the start-up snapshot knows nothing of this payment.
    engine::Stage::Get().Clear();
    paid = true;
    Play(1);
    OpenShop();
    ASSERT_TRUE(FramesUntil([&] { return !_credited.empty(); }, kSlowFrame));
    Play(1);
    EXPECT_EQ(_credited, std::vector<std::string>{"feather_1"});
    // The reopened shop asks after the same payment under its stored key and does not create a
    // second one.
    EXPECT_EQ(_service.Requests().back().key, _service.Requests().front().key);
    EXPECT_EQ(_statuses, std::vector<std::string>{"succeeded"});
    EXPECT_FALSE(Stored("Parameters").Exists());
}

// Its page may still be paid: the record stays for the next opening of the shop, and nothing is shown meanwhile.
TEST_F(RecordedPaymentTest, ARecordedPaymentStillUnpaidIsAskedAfterQuietlyAndKeptForTheNextOpening) {
    Record("clock_1", text::NewGuid());
    _service.Respond([](const auto& request) { return Payment(request, "pending"); });
    OpenShop();
    // Waits for a request first, so that the checks for silence below cannot pass merely because
    // nothing was asked yet.
    ASSERT_TRUE(FramesUntil([&] { return !_service.Requests().empty(); }, kSlowFrame));
    Play(10);
    EXPECT_TRUE(_statuses.empty());
    EXPECT_FALSE(_window->IsActiveSelf());
    EXPECT_TRUE(_opened.empty());
    EXPECT_TRUE(_removedAt.empty());
    EXPECT_TRUE(_credited.empty());
}

TEST_F(WebPaymentTest, ReturningWithoutAPageOpenAsksNothing) {
    _service.Respond([](const auto& request) { return Payment(request, "canceled"); });
    OpenShop();
    // One return comes before any purchase and the other after the payment has ended; only the
    // purchase itself may reach the service.
    ReturnToGame();
    Buy("feather_1");
    ASSERT_TRUE(FramesUntil([&] { return !_statuses.empty(); }, kSlowFrame));
    ReturnToGame();
    Play(1);
    EXPECT_EQ(_service.Requests().size(), 1u);
}

}  // namespace
}  // namespace velmora
