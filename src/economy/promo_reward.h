// The rules of a promo code that need no screen: the key under which a typed code is looked up, and what a value of
// the code table grants. A value is comma-separated items without spaces, "U,F_50,C_2": an optional first "U" for a
// code that may be used again and again, then a kind letter, "_" and a whole amount for each reward.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::economy {

// The typed text trimmed of white space, "0" when nothing is left. Nothing when it cannot be a key of the table:
// such a code exists nowhere, so it is not looked up.
std::optional<std::string> PromoCodeKey(std::string_view typed);

enum class PromoCurrency { kFeathers, kClocks };

struct PromoItem {
    PromoCurrency currency;
    // May be below zero: such a code takes currency away, and the operator relies on that.
    std::int64_t amount;
};

struct PromoReward {
    bool reusable = false;
    // Feathers ("F") and clocks ("C") in the value's order; well-formed items of other kinds grant nothing and
    // are left out quietly.
    std::vector<PromoItem> items;
    // Items that are not a kind, "_" and an integer, which grant nothing either; for the log.
    std::vector<std::string> malformed;
};

PromoReward ReadPromoReward(std::string_view value);

// What the result window says: "Перьев +50 Часов +2", one piece an item in order, joined by single spaces; empty for
// no items.
std::string RewardText(const std::vector<PromoItem>& items);

}  // namespace velmora::economy
