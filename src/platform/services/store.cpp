/*
 * Answers each request with a notice posted to the main thread, where the connection flag is read
 * and set.
 */
#include "platform/services/store.h"

#include <utility>

#include "platform/system/main_thread.h"

namespace velmora::services {

// The only lasting strong reference to this pointer, so it expires with the store and notices
// still waiting find nothing to lock.
Store::Store() : _self(std::make_shared<Store*>(this)) {}

Store::~Store() = default;

template <class Notice>
void Store::Later(Notice notice) {
    main_thread::Post([weak = std::weak_ptr<Store*>(_self), notice = std::move(notice)]() mutable {
        if (const auto self = weak.lock()) notice(**self);
    });
}

void Store::Connect() {
    Later([](Store& store) {
        if (store._connected) return;
        // Set before the event, so a handler that asks IsConnected gets true.
        store._connected = true;
        store.Connected();
    });
}

void Store::FetchProducts(std::vector<ProductDefinition> products) {
    Later([products = std::move(products)](Store& store) {
        // Checked when the notice runs, not when the caller asks.
        if (!store._connected) {
            store.ProductsFetchFailed("the store is not connected");
            return;
        }
        std::vector<StoreProduct> fetched;
        fetched.reserve(products.size());
        for (const ProductDefinition& product : products) {
            fetched.push_back({product.id, product.type, !product.listedPrice.empty(), product.listedPrice});
        }
        store.ProductsFetched(fetched);
    });
}

}  // namespace velmora::services
