#include "platform/ui/validation.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "platform/text/utf8.h"

namespace velmora::ui {
namespace {

struct Case {
    Validation validation;
    std::string text;  // "|" marks the caret; at the end when absent
    std::string typed;
    std::optional<std::string> result;  // the character put in, or nothing when refused
};

std::string Describe(const Case& c) {
    return c.text + " + " + c.typed;
}

TEST(Validation, TableOfCases) {
    const Validation name = Validation::kName, alphanumeric = Validation::kAlphanumeric, none = Validation::kNone;
    const Case cases[] = {
        // Names: a capital starts each word, small letters go on.
        {name, "", "а", "А"},
        {name, "", "w", "W"},
        {name, "", "Ж", "Ж"},
        {name, "Ан", "Н", "н"},
        {name, "Ан", "я", "я"},
        {name, "Mary", "J", "j"},
        {name, "Анна ", "м", "М"},
        {name, "Анна-", "м", "М"},
        {name, "Анна-|мария", "x", "X"},
        // After the apostrophe a letter keeps its case.
        {name, "O'", "N", "N"},
        {name, "O'", "n", "n"},
        {name, "D'|", "a", "a"},
        // Letters of any alphabet; nothing but letters and the three separators.
        {name, "Ζω", "ή", "ή"},
        {name, "Anna", "1", std::nullopt},
        {name, "Anna", ".", std::nullopt},
        {name, "Anna", "_", std::nullopt},
        {name, "Anna", "\t", std::nullopt},
        // Separators stand between letters: never first, never two together, on either side of the caret.
        {name, "", " ", std::nullopt},
        {name, "", "-", std::nullopt},
        {name, "", "'", std::nullopt},
        {name, "Анна", " ", " "},
        {name, "Анна", "-", "-"},
        {name, "O", "'", "'"},
        {name, "Анна ", " ", std::nullopt},
        {name, "Анна ", "-", std::nullopt},
        {name, "Анна-", " ", std::nullopt},
        {name, "O'", "-", std::nullopt},
        {name, "O'", "'", std::nullopt},
        {name, "Анна|-Мария", " ", std::nullopt},
        {name, "Анна| Мария", "'", std::nullopt},
        {name, "Ан|на", "-", "-"},
        // At most one apostrophe in the whole text.
        {name, "O'Neil", "'", std::nullopt},
        {name, "D'Arc Jean", "'", std::nullopt},
        {name, "Jean", "'", "'"},
        // Alphanumeric: Latin letters and digits alone, case kept.
        {alphanumeric, "", "a", "a"},
        {alphanumeric, "ab", "Z", "Z"},
        {alphanumeric, "ab", "7", "7"},
        {alphanumeric, "ab", "ж", std::nullopt},
        {alphanumeric, "ab", "é", std::nullopt},
        {alphanumeric, "ab", " ", std::nullopt},
        {alphanumeric, "ab", "-", std::nullopt},
        {alphanumeric, "ab", "'", std::nullopt},
        {alphanumeric, "ab", "١", std::nullopt},
        // No validation takes anything.
        {none, "", "ж", "ж"},
        {none, "a", " ", " "},
        {none, "a", "!", "!"},
    };
    for (const Case& c : cases) {
        const std::size_t bar = c.text.find('|');
        std::string text = c.text;
        if (bar != std::string::npos) text.erase(bar, 1);
        const std::u32string characters = text::Decode(text);
        const std::size_t caret =
            bar == std::string::npos ? characters.size() : text::Decode(c.text.substr(0, bar)).size();
        const std::optional<char32_t> got = Validate(c.validation, characters, caret, text::Decode(c.typed)[0]);
        if (c.result) {
            ASSERT_TRUE(got.has_value()) << Describe(c);
            EXPECT_EQ(text::Encode(std::u32string(1, *got)), *c.result) << Describe(c);
        } else {
            EXPECT_FALSE(got.has_value()) << Describe(c);
        }
    }
}

}  // namespace
}  // namespace velmora::ui
