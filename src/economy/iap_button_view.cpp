/*
 * Fills the label from the product table on the first frame, and turns a click into a buy event
 * that carries the product id.
 */
#include "economy/iap_button_view.h"

#include "core/events_manager.h"
#include "economy/product_table.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {

void IAPButtonView::OnFirstFrame() {
    Subscribe(Events_Manager::UpdateProductPrice, &IAPButtonView::UpdateProductPrice);
    _button = Get<ui::Button>();
    // The button is optional: without one the label still gets its price.
    if (_button) Subscribe(_button->Clicked, [this] { Events_Manager::OnBuyProduct(_productID); });
    GetPrice(_productID);
}

void IAPButtonView::UpdateProductPrice(const services::StoreProduct& /*product*/) {}

void IAPButtonView::GetPrice(std::string_view productID) {
    if (const auto product = economy::FindProduct(productID)) _price->SetText(product->buttonText);
}

}  // namespace velmora
