/*
 * Checks which text is accepted as a database path and how keys are sorted, using tables of
 * examples. The path table runs through both the splitting function and DatabaseReference, which
 * must agree on each entry. No server is needed, since references are only built and never read or
 * written.
 */
#include "platform/services/keys.h"

#include <gmock/gmock.h>

#include "platform/services/database.h"

namespace velmora::services {
namespace {

TEST(KeysTest, APathIsValidOnlyWhenEveryKeyIs) {
    struct Case {
        std::string path;
        bool valid;
    };
    // The entry with a zero byte gives its length of 7, since the literal would otherwise end
    // after "nul", which is a valid key.
    const Case cases[] = {
        {"Feather", true},
        {"Historys/abc_1/SavesProgress/1", true},
        {"Анна -_!@%^&*() ключ", true},
        {"a.b", false},
        {"a#", false},
        {"$x", false},
        {"a[0]", false},
        {"x]", false},
        {"", false},
        {"a//b", false},
        {"a/", false},
        {"/a", false},
        {"tab\tkey", false},
        {std::string("nul\0key", 7), false},
        {"del\x7f", false},
        {"\xff\xfe", false},
    };
    const DatabaseReference user = Database::Default().Root().Child("uid");
    for (const auto& [path, valid] : cases) {
        EXPECT_EQ(SplitPath(path).has_value(), valid) << path;
        const DatabaseReference child = user.Child(path);
        EXPECT_EQ(child.IsValid(), valid) << path;
        EXPECT_EQ(child.Path(), "uid/" + path);
        // Once invalid, a reference stays so.
        EXPECT_EQ(child.Child("more").IsValid(), valid) << path;
    }
    EXPECT_EQ(user.Child("a/b").Key(), "b");
    EXPECT_EQ(Database::Default().Root().Key(), "");
    EXPECT_FALSE(DatabaseReference().IsValid());
}

TEST(KeysTest, WholeNumbersComeFirstByValueThenTheRestByBytes) {
    struct Case {
        std::string key;
        std::optional<long long> number;
    };
    // A key counts as a number only in its plain decimal form, so "07", "+1" and "-0" are text. So
    // is 9223372036854775808, one more than 64 signed bits can hold.
    const Case cases[] = {{"0", 0},    {"7", 7},    {"-3", -3}, {"9223372036854775807", INT64_MAX},
                          {"07", {}},  {"+1", {}},  {"-0", {}}, {"9223372036854775808", {}},
                          {"1.5", {}}, {"1e3", {}}, {" 1", {}}, {"-", {}},
                          {"", {}}};
    for (const auto& [key, number] : cases) EXPECT_EQ(WholeNumberKey(key), number) << key;

    EXPECT_TRUE(KeyLess("9", "10"));
    EXPECT_TRUE(KeyLess("-5", "3"));
    // "07" is text, so it comes after every number, even a larger one.
    EXPECT_TRUE(KeyLess("10", "07"));
    EXPECT_TRUE(KeyLess("Z", "a"));
    // Bytes compare as unsigned: "z" is 0x7A, and "ä" starts with 0xC3 in UTF-8.
    EXPECT_TRUE(KeyLess("z", "ä"));
    EXPECT_FALSE(KeyLess("a", "a"));
}

}  // namespace
}  // namespace velmora::services
