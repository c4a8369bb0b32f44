// What the shop sells: each product's price as its button shows it, the amount charged, and what it credits.
#pragma once

#include <optional>
#include <string_view>

namespace velmora::economy {

struct Product {
    std::string_view id;
    std::string_view buttonText;
    int amountRoubles;
    int clocks;
    int feathers;
    // An offer closes once it is bought: "start_box" for good, "month_box" until the month changes.
    bool isOffer;
};

// Nothing for an id that the shop does not sell.
std::optional<Product> FindProduct(std::string_view id);

}  // namespace velmora::economy
