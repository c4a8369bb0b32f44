#include "platform/services/snapshot.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace velmora::services {
namespace {

std::vector<std::string> KeysOf(const Snapshot& snapshot) {
    std::vector<std::string> keys;
    for (const Snapshot& child : snapshot.Children()) keys.push_back(child.Key());
    return keys;
}

TEST(SnapshotTest, ReadsValuesAndPrintsThemAsTheServerDoes) {
    struct Case {
        std::string json;
        std::string raw;
        bool exists;
    };
    const Case cases[] = {
        {"5", "5", true},
        {"-9223372036854775808", "-9223372036854775808", true},
        {"18446744073709551615", "18446744073709551615", true},
        {"1.50", "1.50", true},
        {"true", "true", true},
        {R"("Анна")", R"("Анна")", true},
        {R"("\u0410\u043d\u043d\u0430 \ud83d\ude00")", "\"Анна 😀\"", true},
        {R"("tab\tquote\"slash\\ctl\u0001")", R"("tab\tquote\"slash\\ctl\u0001")", true},
        {R"({"b":1,"a":{"y":true,"x":"t"}})", R"({"a":{"x":"t","y":true},"b":1})", true},
        // A null or emptied value is no value, as in the database.
        {R"({"a":null,"b":{},"c":{"d":{}},"e":1})", R"({"e":1})", true},
        {"null", "null", false},
        {"{}", "null", false},
        {" \n[1,2] ", "[1,2]", true},
    };
    for (const auto& [json, raw, exists] : cases) {
        const auto snapshot = Snapshot::Parse(json, "key");
        ASSERT_TRUE(snapshot) << json;
        EXPECT_EQ(snapshot->RawJson(), raw) << json;
        EXPECT_EQ(snapshot->Exists(), exists) << json;
        EXPECT_EQ(snapshot->Key(), "key");
    }
}

TEST(SnapshotTest, ChildrenComeInKeyOrder) {
    const auto snapshot = Snapshot::Parse(
        R"({"b":1,"10":1,"9":1,"-3":1,"07":1,"a":1,"Z":1,"-0":1,"+1":1,"9223372036854775808":1,"ä":1,"0":1})");
    ASSERT_TRUE(snapshot);
    EXPECT_THAT(KeysOf(*snapshot), testing::ElementsAre("-3", "0", "9", "10", "+1", "-0", "07", "9223372036854775808",
                                                        "Z", "a", "b", "ä"));
    EXPECT_EQ(snapshot->RawJson(),
              R"({"-3":1,"0":1,"9":1,"10":1,"+1":1,"-0":1,"07":1,"9223372036854775808":1,"Z":1,"a":1,"b":1,"ä":1})");
}

TEST(SnapshotTest, ChildrenAreFoundByPathAndKeepTheWholeTreeAlive) {
    Snapshot slot;
    {
        const auto root =
            Snapshot::Parse(R"({"Historys":{"abc_1":{"SavesProgress":{"1":{"CurrentSeria":3}}}},"Feather":150,)"
                            R"("Name":"Анна","BonusIsGet":false,"Ratio":2.0})",
                            "uid");
        ASSERT_TRUE(root);
        slot = root->Child("Historys/abc_1/SavesProgress/1");
        EXPECT_EQ(root->Child("Feather").AsInteger(), 150);
        EXPECT_EQ(root->Child("Feather").AsString(), std::nullopt);
        EXPECT_EQ(root->Child("Name").AsString(), "Анна");
        EXPECT_EQ(root->Child("BonusIsGet").AsBool(), false);
        EXPECT_EQ(root->Child("Ratio").AsInteger(), 2);
        EXPECT_EQ(root->Child("Name").AsInteger(), std::nullopt);
        EXPECT_TRUE(root->HasChild("Historys/abc_1"));
        EXPECT_FALSE(root->HasChild("Historys/abc_2/SavesProgress"));
        EXPECT_FALSE(root->Child("Feather/deeper").Exists());
        const Snapshot missing = root->Child("Store/start_box");
        EXPECT_FALSE(missing.Exists());
        EXPECT_EQ(missing.Key(), "start_box");
        EXPECT_EQ(missing.RawJson(), "null");
        EXPECT_FALSE(missing.HasChildren());
        EXPECT_TRUE(missing.Children().empty());
        EXPECT_FALSE(root->Child("Feather").HasChildren());
    }
    EXPECT_EQ(slot.Key(), "1");
    EXPECT_TRUE(slot.HasChildren());
    EXPECT_EQ(slot.RawJson(), R"({"CurrentSeria":3})");
    EXPECT_EQ(slot.Child("CurrentSeria").AsInteger(), 3);
    EXPECT_FALSE(Snapshot().Exists());
    EXPECT_EQ(Snapshot().RawJson(), "null");
}

TEST(SnapshotTest, RefusesWhatIsNotJsonOrBeyondTheLimits) {
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const std::string large = "\"" + std::string(65u << 20, 'a') + "\"";
    for (const std::string& json : {std::string(), std::string("{"), std::string("{\"a\":1,}"), std::string("\"\xff\""),
                                    std::string("1 2"), std::string(R"("\ud800")"), deep, large}) {
        EXPECT_FALSE(Snapshot::Parse(json)) << json.substr(0, 20);
    }
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(Snapshot::Parse(fine));
}

}  // namespace
}  // namespace velmora::services
