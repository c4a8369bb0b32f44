// The shop's purchases: every product asked for is paid as a web payment, and a paid product is credited by the
// product table and recorded. The app store is connected and asked for its products, but nothing is bought there.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/services/store.h"

namespace velmora {

class IAPManager : public engine::Component {
public:
    IAPManager();
    ~IAPManager() override;

    void BuyProduct(std::string_view product);
    // Adds what the product gives to the counters, closes an offer, and records the purchase, a known id or not.
    void GrantCurrency(std::string_view product);

    void OnProductsFetched(const std::vector<services::StoreProduct>& products);

protected:
    void OnFirstFrame() override;

private:
    void InitializeIAP();

    // One object serves as both the store controller and the purchase service.
    std::unique_ptr<services::Store> m_StoreController;
    services::Store* m_PurchaseService = nullptr;
    std::vector<services::ProductDefinition> m_Products;
    // A store purchase in progress; nothing starts one.
    std::string _currentProductBuyning;
};

}  // namespace velmora
