#include "economy/window_payment_status.h"

#include "core/events_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {

// Subscribed at creation rather than on the first frame, so that a status raised in the frame that opens the window
// is not lost.
void WindowPaymentStatus::OnCreate() {
    Subscribe(Events_Manager::CreateStatusPayment, &WindowPaymentStatus::SetPaymentStatus);
    if (auto* button = _button->Get<ui::Button>()) Subscribe(button->Clicked, [this] { CloseWindow(); });
}

void WindowPaymentStatus::OnShow() {
    SetPaymentStatus("wait");
}

void WindowPaymentStatus::SetPaymentStatus(std::string_view status) {
    _button->SetActive(true);
    if (status == "wait") {
        _statusText->SetText("Ожидание оплаты...");
        _buttonText->SetText("Отменить");
    } else if (status == "accepting") {
        _statusText->SetText("Проверка чека...");
        _button->SetActive(false);
    } else if (status == "succeeded") {
        _statusText->SetText("Платеж получен.\nПриятной игры!");
        _buttonText->SetText("ОК");
    } else if (status == "canceled") {
        _statusText->SetText("Оплата не прошла!");
        _buttonText->SetText("ОК");
    }
}

// The payment's record stays until the payment itself ends: one paid after the window was closed, and the menu left,
// is then still found and credited when the shop opens again.
void WindowPaymentStatus::CloseWindow() {
    Owner().SetActive(false);
}

}  // namespace velmora
