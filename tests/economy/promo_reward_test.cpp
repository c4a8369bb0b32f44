#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/promo_reward.h"

namespace velmora::economy {
namespace {

using testing::ElementsAreArray;

TEST(PromoCodeKey, IsTheTrimmedTextAndNothingForWhatNoKeyMayHold) {
    struct Case {
        std::string typed;
        std::optional<std::string> key;
    };
    const std::vector<Case> cases = {
        {"SPRING50", "SPRING50"},
        {"  Spring50\t\n", "Spring50"},  // case is kept: codes are matched exactly
        {"\u00a0ЛЕТО\u2003", "ЛЕТО"},    // Unicode white space is trimmed too
        {"", "0"},
        {"   ", "0"},
        {"a.b", std::nullopt},
        {"a#b", std::nullopt},
        {"$", std::nullopt},
        {"[x]", std::nullopt},
        {"a/b", std::nullopt},
        {"a\x01"
         "b",
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PromoCodeKey(c.typed), c.key) << '"' << c.typed << '"';
}

TEST(PromoReward, GrantsTheItemsInOrderAndSaysThem) {
    struct Case {
        std::string value;
        bool reusable;
        std::string text;
        std::vector<std::string> malformed;
    };
    const std::vector<Case> cases = {
        {"F_50,C_2", false, "Перьев +50 Часов +2", {}},
        {"U,F_10", true, "Перьев +10", {}},
        {"U", true, "", {}},
        {"F_-5", false, "Перьев -5", {}},
        {"F_0", false, "Перьев 0", {}},
        {"C_3,F_1,C_-1", false, "Часов +3 Перьев +1 Часов -1", {}},
        {"X_3,F_1", false, "Перьев +1", {}},  // another kind grants nothing, quietly
        {"f_5,Ф_5,FF_5", false, "", {}},      // kinds are matched exactly
        {"F_9999999999", false, "Перьев +9999999999", {}},
        // Items that break the format grant nothing, and the rest still count.
        {"F50,F_,F_x,F_1.5,_5,F_1_2,,C_2", false, "Часов +2", {"F50", "F_", "F_x", "F_1.5", "_5", "F_1_2", ""}},
        {"F_99999999999999999999", false, "", {"F_99999999999999999999"}},
        {"F_5,U", false, "Перьев +5", {"U"}},  // only a first "U" marks a reusable code
        {"", false, "", {""}},
        {"U,", true, "", {""}},
    };
    for (const Case& c : cases) {
        const PromoReward reward = ReadPromoReward(c.value);
        EXPECT_EQ(reward.reusable, c.reusable) << c.value;
        EXPECT_EQ(RewardText(reward.items), c.text) << c.value;
        EXPECT_THAT(reward.malformed, ElementsAreArray(c.malformed)) << c.value;
    }
}

}  // namespace
}  // namespace velmora::economy
