// The app store's purchase service as the game uses it: connect, list the products that the game sells, and hear of
// orders that the store left pending.
//
// No app store can be reached from this platform, so the service stands in for one: it connects in the frame after it
// is asked to, lists each product that it is asked about at the price that the caller lists it at, and never has an
// order to report. Nothing is ever bought through it. Its notices come on the main thread, never inside the call
// that asked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/event.h"

namespace velmora::services {

enum class ProductType { kConsumable, kNonConsumable, kSubscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::kConsumable;
    // The price text that a store without a shelf of its own shows; empty: the product is not on sale.
    std::string listedPrice;
};

struct StoreProduct {
    std::string id;
    ProductType type = ProductType::kConsumable;
    bool availableToPurchase = false;
    std::string localizedPriceString;
};

// An order that the store took but has not confirmed, such as one paid later at a counter.
struct PendingOrder {
    std::string productId;
    std::string transactionId;
};

class Store {
public:
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    Event<void()> Connected;
    Event<void(std::string_view reason)> Disconnected;
    Event<void(const std::vector<StoreProduct>& products)> ProductsFetched;
    Event<void(std::string_view reason)> ProductsFetchFailed;
    Event<void(const PendingOrder& order)> PurchasePending;

    void Connect();
    bool IsConnected() const { return _connected; }
    // Answers with `ProductsFetched`, or with `ProductsFetchFailed` while not connected.
    void FetchProducts(std::vector<ProductDefinition> products);

private:
    // Notices are posted to the main thread; one that arrives after the store has gone is dropped.
    template <class Notice>
    void Later(Notice notice);

    bool _connected = false;
    std::shared_ptr<Store*> _self;
};

}  // namespace velmora::services
