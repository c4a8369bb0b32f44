/*
 * Evaluates condition strings and value lists against a small fixed set of facts. The evaluator
 * asks the facts object for histories, stats and items and reports unreadable terms back to it, so
 * the tests check both the result and the collected errors. Cases in the two condition tables get
 * a new object, which keeps their errors apart.
 */
#include <gmock/gmock.h>

#include <map>

#include "story/engine/conditions.h"

namespace velmora {
namespace {

// An empty optional means the thing is unknown, which differs from a known thing that is
// unavailable. A missing choice or answer just makes a term false, while an unknown stat, image or
// layer is an error.
struct Facts : ConditionFacts {
    std::map<std::string, std::string> choices{{"1_2_5", "1-3"}, {"1_1_9", "11"}};
    std::map<std::string, std::string> answers{{"1_1_7", "Anna"}};
    std::map<std::string, int> stats{{"charm", 4}, {"wit", 2}};
    // Mutable because ScriptError is const in the interface but has to record here.
    mutable std::vector<std::string> errors;

    std::optional<std::string> ChoiceHistory(std::string_view s, std::string_view e,
                                             std::string_view c) const override {
        const auto found = choices.find(std::string(s) + "_" + std::string(e) + "_" + std::string(c));
        return found == choices.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::string> AnswerHistory(std::string_view s, std::string_view e,
                                             std::string_view q) const override {
        const auto found = answers.find(std::string(s) + "_" + std::string(e) + "_" + std::string(q));
        return found == answers.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<int> StatCount(std::string_view stat) const override {
        const auto found = stats.find(std::string(stat));
        return found == stats.end() ? std::nullopt : std::optional(found->second);
    }
    int Relation(std::string_view kind, std::string_view character) const override {
        return kind == "friend" && character == "anna" ? 2 : 0;
    }
    std::optional<bool> ImageAvailable(int image) const override {
        // Images 1 to 5 exist and only 4 is available, so image_3 is plainly false, while image_9
        // is unknown.
        return image >= 1 && image <= 5 ? std::optional(image == 4) : std::nullopt;
    }
    std::optional<bool> ItemAvailable(std::string_view layer, int item) const override {
        return layer == "hair" ? std::optional(item == 2) : std::nullopt;
    }
    int PlayerType() const override { return 2; }
    void ScriptError(std::string_view reason) const override { errors.emplace_back(reason); }
};

TEST(Conditions, TermsGroupsAndTheirTests) {
    // The history "1-3" holds two picks, hence count_2 and a last pick of 3. "&" binds tighter
    // than "|": with charm at 4, "stat_charm >= 5&friend_anna > 1" fails, and image_4 alone makes
    // the whole condition true.
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"choice_1_2_5", true},
        {"choice_1_2_5_count_2", true},
        {"choicelast_1_2_5_3", true},
        {"choice_1_2_5_1-3", true},
        {"choice_1_2_5_3-1", false},
        {"choice_1_1_9_1", true},  // found as text inside "11"
        {"!choice_1_2_5_2", true},
        {"!choice_2_1_1", true},
        {"question_1_1_7_null", true},
        {"question_1_1_7_nna", true},
        {"question_1_1_7_counter = 1", true},
        {"question_1_1_8_null", false},
        {"stat_charm >= 3&friend_anna > 1", true},
        {"stat_charm >= 5&friend_anna > 1|image_4", true},
        {"stat_charm > stat_wit", true},
        {"stat_charm ≠ 3", false},
        {"image_4", true},
        {"!image_3", true},
        {"Type_2", true},
        {"hair_2&!hair_1", true},
    };
    for (const auto& c : cases) {
        Facts facts;
        EXPECT_EQ(IsCheckCondition(c.condition, facts), c.holds) << c.condition;
        EXPECT_THAT(facts.errors, testing::IsEmpty()) << c.condition;
    }
}

TEST(Conditions, ATermThatCannotBeReadIsFalseAndReported) {
    // The terms fail for different reasons, such as an unknown name, too few parts or a missing
    // right side, yet each must be reported exactly once.
    for (const char* condition :
         {"stat_nosuch > 1", "image_9", "coat_1", "nounderscore", "choice_1_2", "question_1_1_7", "stat_charm >"}) {
        Facts facts;
        EXPECT_FALSE(IsCheckCondition(condition, facts)) << condition;
        EXPECT_EQ(facts.errors.size(), 1u) << condition;
    }
    Facts facts;
    EXPECT_FALSE(IsCheckCondition("type_2", facts));  // read as a layer named "type"
}

TEST(Conditions, AValueListPicksTheFirstItemThatHoldsOrItsDefault) {
    Facts facts;
    // Without a default the result is "-1", and so it is for a bare "Room", which has no
    // condition. Spaces around a default are trimmed.
    EXPECT_EQ(GetValueWithChoice("image_4=Garden,Room", facts), "Garden");
    EXPECT_EQ(GetValueWithChoice("image_3=Garden, Room ", facts), "Room");
    EXPECT_EQ(GetValueWithChoice("image_3=Garden", facts), "-1");
    EXPECT_EQ(GetValueWithChoice("Room", facts), "-1");
}

}  // namespace
}  // namespace velmora
