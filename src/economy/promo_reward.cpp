/*
 * Turns typed text into a lookup key, a stored value into a list of rewards, and that list into
 * the window's text. The functions share no state, and bad items are collected instead of ending
 * the parse, so the good ones still count.
 */
#include "economy/promo_reward.h"

#include "platform/services/keys.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora::economy {
namespace {

constexpr std::string_view kReusableMark = "U";
constexpr std::string_view kFeathersKind = "F";
constexpr std::string_view kClocksKind = "C";

}  // namespace

std::optional<std::string> PromoCodeKey(std::string_view typed) {
    std::string code = text::Trim(typed);
    if (code.empty()) code = "0";
    if (!services::IsValidKey(code)) return std::nullopt;
    return code;
}

PromoReward ReadPromoReward(std::string_view value) {
    PromoReward reward;
    std::vector<std::string> items = text::Split(value, ',');
    auto item = items.begin();
    if (*item == kReusableMark) {
        reward.reusable = true;
        ++item;
    }
    for (; item != items.end(); ++item) {
        const std::vector<std::string> parts = text::Split(*item, '_');
        // The number of parts is checked first, so parts[1] is read only when it exists; "F_5_0"
        // gives three parts and "_5" an empty kind, and both end up malformed.
        const std::optional<std::int64_t> amount =
            parts.size() == 2 && !parts[0].empty() ? text::ToInt64(parts[1]) : std::nullopt;
        if (!amount) {
            reward.malformed.push_back(*item);
        } else if (parts[0] == kFeathersKind) {
            reward.items.push_back({PromoCurrency::kFeathers, *amount});
        } else if (parts[0] == kClocksKind) {
            reward.items.push_back({PromoCurrency::kClocks, *amount});
        }
    }
    return reward;
}

std::string RewardText(const std::vector<PromoItem>& items) {
    std::string text;
    for (const PromoItem& item : items) {
        if (!text.empty()) text += ' ';
        text += item.currency == PromoCurrency::kFeathers ? "Перьев " : "Часов ";
        // A negative amount brings its own minus from to_string, and zero stays unsigned.
        if (item.amount > 0) text += '+';
        text += std::to_string(item.amount);
    }
    return text;
}

}  // namespace velmora::economy
