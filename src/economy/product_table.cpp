/*
 * Keeps the shop's goods in a constant table and finds one by a linear search on its exact id.
 */
#include "economy/product_table.h"

#include <array>

namespace velmora::economy {
namespace {

// The price stands twice in a row, as text and as number, so change both together: start_box
// charges 499 and credits 5 clocks and 130 feathers.
constexpr std::array<Product, 10> kProducts = {{
    {"clock_1", "299 руб.", 299, 5, 0, false},
    {"clock_2", "549 руб.", 549, 10, 0, false},
    {"clock_3", "1199 руб.", 1199, 25, 0, false},
    {"feather_1", "159 руб.", 159, 0, 15, false},
    {"feather_2", "419 руб.", 419, 0, 50, false},
    {"feather_3", "1099 руб.", 1099, 0, 150, false},
    {"feather_4", "2199 руб.", 2199, 0, 300, false},
    {"feather_5", "6999 руб.", 6999, 0, 1500, false},
    {"start_box", "499 руб.", 499, 5, 130, true},
    {"month_box", "999 руб.", 999, 7, 200, true},
}};

}  // namespace

std::optional<Product> FindProduct(std::string_view id) {
    for (const Product& product : kProducts) {
        if (product.id == id) return product;
    }
    return std::nullopt;
}

}  // namespace velmora::economy
