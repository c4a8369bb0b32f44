// The order of a choice's buttons: shuffled for a "random" choice, and which one the countdown presses.
#pragma once

#include <optional>
#include <vector>

namespace velmora {

// The positions 0 to count - 1 in a new order, each from the one source of chance.
std::vector<int> ShuffledOrder(int count);

// The button (0-based, in the order shown) that the countdown presses when it asks for `position` (1-based): that
// one, or when the player cannot pay for it the first one after it that they can. Stat gates do not stop it.
std::optional<int> CountdownTarget(const std::vector<bool>& canPay, int position);

}  // namespace velmora
