// One shop button: it shows its product's price and asks for the product when pressed.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace velmora::services {
struct StoreProduct;
}
namespace velmora::ui {
class Button;
class Label;
}  // namespace velmora::ui

namespace velmora {

class IAPButtonView : public engine::Component {
public:
    IAPButtonView(ui::Label& price, std::string productID) : _price(&price), _productID(std::move(productID)) {}

    // The store's own price is only logged: the button keeps the shop's fixed text.
    void UpdateProductPrice(const services::StoreProduct& product);
    // The product's price text; an id that the shop does not sell leaves the label as the scene made it.
    void GetPrice(std::string_view productID);

protected:
    void OnFirstFrame() override;

private:
    ui::Label* _price;
    std::string _productID;
    ui::Button* _button = nullptr;
};

}  // namespace velmora
