// The sandbox's confirmation page: what the payer would see at the payment service, reduced to a plain form with
// one button to pay and one to cancel, each in a form of its own so that a program without JavaScript can press it.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/text/strings.h"
#include "server/sandbox_payments.h"
#include "server/server_clock.h"
#include "server/web_pages.h"

namespace velmora::server {
namespace {

constexpr std::string_view kTitle = "Оплата — песочница";
constexpr std::string_view kIntroduction =
    "<h1>Оплата: песочница</h1>\n<p>Это песочница платёжного сервиса на этом сервере Velmora, для разработки и "
    "тестов. Настоящие деньги не списываются.</p>\n";

std::string ShownAmount(const SandboxPayment& payment) {
    const std::string amount = text::Replace(AmountText(payment.amountMinor), ".", ",");
    return payment.currency == "RUB" ? amount + " ₽" : amount + " " + payment.currency;
}

std::string Details(const SandboxPayment& payment) {
    return fmt::format("<p>Покупка: <strong>{}</strong><br>\nСумма: <strong>{}</strong></p>\n",
                       HtmlEscape(payment.description), HtmlEscape(ShownAmount(payment)));
}

std::string Outcome(const SandboxPayment& payment) {
    if (payment.status == payment_status::kSucceeded) return "Оплата прошла.";
    if (payment.status == payment_status::kWaitingForCapture) {
        return "Оплата подтверждена; деньги спишутся, когда магазин примет платёж.";
    }
    return "Оплата отменена, деньги не списаны.";
}

Response PageOf(const SandboxPayment& payment) {
    std::string body = std::string(kIntroduction) + Details(payment);
    if (payment.status == payment_status::kPending) {
        body +=
            "<form method=\"post\"><input type=\"hidden\" name=\"decision\" value=\"pay\">"
            "<button type=\"submit\">Оплатить</button></form>\n"
            "<form method=\"post\"><input type=\"hidden\" name=\"decision\" value=\"cancel\">"
            "<button type=\"submit\" class=\"quiet\">Отменить</button></form>";
    } else {
        body += fmt::format("<p id=\"outcome\">{}</p>\n<p>Теперь вернитесь в игру.</p>", Outcome(payment));
    }
    return HtmlPage({.title = std::string(kTitle), .body = body});
}

Response Missing() {
    return HtmlPage(
        {.title = std::string(kTitle),
         .body = std::string(kIntroduction) + "<p class=\"error\">Такого платежа нет. Вернитесь в игру.</p>"},
        404);
}

}  // namespace

Response SandboxPayments::ConfirmationPage(const Request& request, const std::string& id) {
    if (request.method == "GET" || request.method == "HEAD") {
        const auto payment = _store.Find(id);
        return payment ? PageOf(*payment) : Missing();
    }
    if (request.method != "POST") {
        throw PaymentRefusal(405, "invalid_request", request.method + " is not taken here");
    }
    const std::string decision = FormValue(ParseForm(request.body), request, "decision");
    if (decision != "pay" && decision != "cancel") {
        return HtmlPage(
            {.title = std::string(kTitle),
             .body = std::string(kIntroduction) + "<p class=\"error\">Нажмите «Оплатить» или «Отменить».</p>"},
            400);
    }
    const auto payment = _store.Decide(id, decision == "pay", _clock.NowMs());
    if (!payment) return Missing();
    spdlog::info("sandbox payment {}: {}", payment->id, payment->status);
    // Where the shop asked the payer to be sent back; the game gives none and is returned to by hand.
    if (!payment->returnUrl.empty()) return Redirect(payment->returnUrl);
    return PageOf(*payment);
}

}  // namespace velmora::server
