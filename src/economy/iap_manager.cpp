/*
 * Runs two separate paths. The store path connects, fetches the product list, then logs each
 * product and passes it on as a price event. The purchase path answers a buy event by asking for a
 * web payment, and a reward event by adding the product's feathers or clocks to the shared
 * counters.
 */
#include "economy/iap_manager.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "economy/product_table.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"

namespace velmora {
namespace {

// The products that the store lists; the offers are sold through web payments only.
constexpr std::string_view kStoreProducts[] = {"clock_1",   "clock_2",   "clock_3",   "feather_1",
                                               "feather_2", "feather_3", "feather_4", "feather_5"};

}  // namespace

IAPManager::IAPManager() {
    for (const std::string_view id : kStoreProducts) {
        const auto product = economy::FindProduct(id);
        // An id that the table lacks is still listed, with an empty text.
        m_Products.push_back({std::string(id), services::ProductType::kConsumable,
                              product ? std::string(product->buttonText) : std::string()});
    }
}

IAPManager::~IAPManager() = default;

void IAPManager::OnFirstFrame() {
    Subscribe(Events_Manager::BuyProduct, &IAPManager::BuyProduct);
    Subscribe(Events_Manager::GetBuyningReward, &IAPManager::GrantCurrency);
    InitializeIAP();
}

void IAPManager::InitializeIAP() {
    m_StoreController = std::make_unique<services::Store>();
    m_PurchaseService = m_StoreController.get();
    services::Store& store = *m_StoreController;
    // A lost connection, a failed fetch and a pending order are not acted on: nothing is bought through the store.
    Subscribe(store.Connected, [this] { m_StoreController->FetchProducts(m_Products); });
    Subscribe(store.Disconnected, [](std::string_view) {});
    Subscribe(store.ProductsFetchFailed, [](std::string_view) {});
    Subscribe(store.ProductsFetched, &IAPManager::OnProductsFetched);
    Subscribe(m_PurchaseService->PurchasePending, [](const services::PendingOrder&) {});
    // Connect comes after the subscriptions, so that an answer raised during the call itself
    // already finds its handlers.
    store.Connect();
}

void IAPManager::OnProductsFetched(const std::vector<services::StoreProduct>& products) {
    for (const services::StoreProduct& product : products) {
        log::Info("Product {} loaded. Available: {}, Price: {}", product.id, product.availableToPurchase,
                  product.localizedPriceString);
        Events_Manager::OnUpdateProductPrice(product);
    }
}

void IAPManager::BuyProduct(std::string_view product) {
    // False marks a new payment, which gets a fresh key, as against one taken up again from its
    // record.
    Events_Manager::OnCreateUKassaPayment(product, false);
}

// Each call credits anew, with no memory of earlier ones; the payment control marks a payment's
// key as ended before it raises the reward event.
void IAPManager::GrantCurrency(std::string_view product) {
    // The raiser's text may be gone once the counters' notices have run, so the id is kept here.
    const std::string id(product);
    if (const auto known = economy::FindProduct(id)) {
        // An offer may give both currencies and is closed once granted. Another product gives one
        // kind: clocks if it has them, otherwise feathers.
        if (known->isOffer) {
            Data_Main::Feather_Count = text::SaturatingAdd(Data_Main::Feather_Count, known->feathers);
            Data_Main::Currency_Count = text::SaturatingAdd(Data_Main::Currency_Count, known->clocks);
            Data_Main::StoreProducts[id] = false;
            Events_Manager::OnStoreProductStatusSet(id, false);
        } else if (known->clocks > 0) {
            Data_Main::Currency_Count = text::SaturatingAdd(Data_Main::Currency_Count, known->clocks);
        } else {
            Data_Main::Feather_Count = text::SaturatingAdd(Data_Main::Feather_Count, known->feathers);
        }
    }
    // Raised last, when the counters already hold the credit, so a handler that reads them sees
    // the new balances.
    Events_Manager::OnSaveBuyningStore(id);
}

}  // namespace velmora
