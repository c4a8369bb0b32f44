/*
 * Works on positions alone, so callers apply the results to their own buttons.
 */
#include "story/view/choice_order.h"

#include <numeric>
#include <utility>

#include "platform/system/chance.h"

namespace velmora {

std::vector<int> ShuffledOrder(int count) {
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // A Fisher-Yates shuffle from the end; a count below 2 makes no swap.
    for (int n = count; n >= 2; --n) std::swap(order[n - 1], order[chance::Between(0, n - 1)]);
    return order;
}

std::optional<int> CountdownTarget(const std::vector<bool>& canPay, int position) {
    // Position 1 starts at index 0, as does anything lower; one past the end finds nothing.
    for (int i = std::max(position - 1, 0); i < static_cast<int>(canPay.size()); ++i)
        if (canPay[i]) return i;
    return std::nullopt;
}

}  // namespace velmora
