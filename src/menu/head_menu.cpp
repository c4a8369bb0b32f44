/*
 * Writes the two counts into their labels, once whenever the header is shown and again on each
 * update event, through the same two methods. ReconstructPage is separate: its button hides the
 * notice, which Controller_MainMenu opens over the page still selected.
 */
#include "menu/head_menu.h"

#include <string>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {

void HeadMenu::OnCreate() {
    Subscribe(Events_Manager::CurrencyUpdate, &HeadMenu::CurrencyUpdate);
    Subscribe(Events_Manager::FeatherUpdate, &HeadMenu::FeatherUpdate);
}

void HeadMenu::OnShow() {
    CurrencyUpdate();
    FeatherUpdate();
}

void HeadMenu::CurrencyUpdate() {
    _currencyText->SetText(std::to_string(static_cast<int>(Data_Main::Currency_Count)));
}

void HeadMenu::FeatherUpdate() {
    _featherText->SetText(std::to_string(static_cast<int>(Data_Main::Feather_Count)));
}

void ReconstructPage::OnFirstFrame() {
    Subscribe(_buttonClose->Clicked, &ReconstructPage::ButtonCloseClick);
}

void ReconstructPage::ButtonCloseClick() {
    Owner().SetActive(false);
}

}  // namespace velmora
