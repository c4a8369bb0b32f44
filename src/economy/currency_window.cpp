#include "economy/currency_window.h"

#include <string>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/ui/label.h"

namespace velmora {

// It shows the feathers, so it follows their changes; a change of the clocks redraws it as well, which costs nothing.
void CurrencyWindow::OnCreate() {
    Subscribe(Events_Manager::CurrencyUpdate, &CurrencyWindow::CurrencyUpdate);
    Subscribe(Events_Manager::FeatherUpdate, &CurrencyWindow::CurrencyUpdate);
    CurrencyUpdate();
}

void CurrencyWindow::CurrencyUpdate() {
    _currencyText->SetText(std::to_string(static_cast<int>(Data_Main::Feather_Count)));
}

}  // namespace velmora
