/*
 * Checks the rules that pick the chat for a phone message, size its bubble, and word and size a
 * toast. Cast and GroupName supply the characters and group titles that ResolvePhoneChat looks
 * things up in, so the expected numbers depend on the order of the cast and on the ids GroupName
 * knows. A resolution holds either a target or an error text, and the first two tests take one
 * outcome each. Everything is a plain call compared with a worked result; no frames are run.
 */
#include <gmock/gmock.h>

#include "story/engine/episode_records.h"
#include "story/view/phone_rules.h"
#include "story/view/toast_rules.h"

namespace velmora {
namespace {

// Character numbers count from 1 in this order: 1 is Player, 2 is Ilya, 3 is Masha. Adding a fifth
// character would make the "5,sms_1" case below name somebody.
std::vector<episode::Character> Cast() {
    episode::Character ilya{"Ilya", {"Незнакомец", "Илья"}};
    // The current name counts from 1 too, so 2 picks "Илья" and not "Незнакомец".
    ilya.currentName = 2;
    return {{"Player", {"Вера"}}, ilya, {"Masha", {"Маша"}}};
}

// An empty title means that the id is no group. The option is then tried as a character number,
// which is how "sms_1" gets past this lookup.
std::string GroupName(std::string_view id) {
    return id == "club" ? "Клуб" : "";
}

TEST(PhoneRules, TheSmsOptionNamesTheChatAndTheSender) {
    struct Case {
        std::string parameters;
        std::string chat;
        std::string speaker;
        bool isGroup;
        // In a group chat the title goes by the speaker's number, in any other by the character
        // the chat is named after: "1,sms_club" gives 1, "1,sms_3" gives 3.
        int title;
        int sender;
        // Not the same as sender == 1: in " 1,sms_2" the leading space leaves the sender at 1 but
        // this flag false.
        bool isPlayer;
    };
    for (const Case& c : {
             // x = 1: the speaker writes to the player, in the chat named after the speaker.
             Case{"3,sms_1", "Masha", "Masha", false, 3, 3, false},
             // Any other character number: the player writes to that character.
             Case{"1,sms_3", "Masha", "player", false, 3, 1, true},
             Case{"1, SMS_2", "Ilya", "player", false, 2, 1, true},
             Case{"2,r,sms_club", "club", "Ilya", true, 2, 2, false},
             Case{"1,sms_club", "club", "player", true, 1, 1, true},
             // Of two options the last one stands; one that names nothing is passed over.
             Case{"2,sms_club,sms_1", "Ilya", "Ilya", false, 2, 2, false},
             Case{"2,sms_1,sms_7", "Ilya", "Ilya", false, 2, 2, false},
             // The player is the speaker field's exact "1"; the sender number is read trimmed.
             Case{" 1,sms_2", "Ilya", "player", false, 2, 1, false},
         }) {
        const PhoneChatResolution resolved = ResolvePhoneChat(c.parameters, Cast(), GroupName);
        // This has to be an assertion that stops the test, because the next line dereferences the
        // target.
        ASSERT_TRUE(resolved.target) << c.parameters << ": " << resolved.error;
        const PhoneChatTarget& target = *resolved.target;
        EXPECT_EQ(target.chat, c.chat) << c.parameters;
        EXPECT_EQ(target.speaker, c.speaker) << c.parameters;
        EXPECT_EQ(target.isGroup, c.isGroup) << c.parameters;
        EXPECT_EQ(target.titleCharacter, c.title) << c.parameters;
        EXPECT_EQ(target.sender, c.sender) << c.parameters;
        EXPECT_EQ(target.isPlayer, c.isPlayer) << c.parameters;
    }
}

// The cast has three entries, so speakers 0 and 5 lie on either side of the valid range 1 to 3.
// The speaker is refused even where the sms option itself would do.
TEST(PhoneRules, AMessageThatNamesNoChatSaysWhy) {
    for (const auto& [parameters, reason] :
         std::vector<std::pair<std::string, std::string>>{{"0,sms_1", "names no character"},
                                                          {"5,sms_1", "names no character"},
                                                          {"2,sms_9", "neither a group nor a character"},
                                                          {"2,sms_", "neither a group nor a character"},
                                                          {"2,r", "no sms option"}}) {
        const PhoneChatResolution resolved = ResolvePhoneChat(parameters, Cast(), GroupName);
        EXPECT_FALSE(resolved.target) << parameters;
        EXPECT_THAT(resolved.error, testing::HasSubstr(reason)) << parameters;
    }
}

TEST(PhoneRules, SendersGoByTheirCurrentNameAndThePlayersOwnMessagesByNone) {
    EXPECT_EQ(SenderName("Ilya", Cast()), "Илья");
    EXPECT_EQ(SenderName("player", Cast()), "");
    EXPECT_EQ(SenderName("Nobody", Cast()), "");
}

TEST(PhoneRules, ABubbleIsAsWideAsItsTextUpToItsShareOfTheChat) {
    // 66 % of an 800-unit chat less the 56-unit margin leaves 472 for the text.
    EXPECT_FLOAT_EQ(PhoneTextWidth(800, 0.66f, 2000, std::nullopt), 472);
    // Text that fits gets 4 units to spare: 120 + 4 = 124, well under the limit of 472.
    EXPECT_FLOAT_EQ(PhoneTextWidth(800, 0.66f, 120, std::nullopt), 124);
    EXPECT_FLOAT_EQ(PhoneTextWidth(800, 0.66f, 120, 300.0f), 304) << "a longer sender's name widens the bubble";
    // The share would be 50 * 0.66 - 56 = -23, hence the lower bound.
    EXPECT_FLOAT_EQ(PhoneTextWidth(50, 0.66f, 120, std::nullopt), 1) << "never narrower than one unit";
    // The 56-unit margin is put back around the text: 124.5 + 56 = 180.5, which comes out as the
    // whole number 181.
    EXPECT_FLOAT_EQ(PhoneBubbleWidth(124.5f), 181);
    EXPECT_FLOAT_EQ(PhoneBubbleHeight(100, std::nullopt), 148);
    // The text alone takes 100 + 48 = 148; a sender's name 30.2 high brings that to 183, so it
    // adds 35 and not just its own height.
    EXPECT_FLOAT_EQ(PhoneBubbleHeight(100, 30.2f), 183);
}

// Kinds are trimmed and put in lower case, and a blank one falls back to "message". In stat texts
// only a gain has a space after its sign; a loss shows the number's own minus and zero has no
// sign.
TEST(ToastRules, KindsAndStatTexts) {
    EXPECT_EQ(ToastKind(""), "message");
    EXPECT_EQ(ToastKind("  "), "message");
    EXPECT_EQ(ToastKind("SMS "), "sms");
    EXPECT_EQ(ToastKind("Stat"), "stat") << "a text toast may be of any kind, this one included";
    EXPECT_EQ(StatToastText(2, "Смелость"), "+ 2 Смелость");
    EXPECT_EQ(StatToastText(-1, "Смелость"), "-1 Смелость");
    EXPECT_EQ(StatToastText(0, "Смелость"), "0 Смелость");
}

TEST(ToastRules, TheWindowFollowsTheLinesUpToTheTenthAndThenTheTextShrinks) {
    // The pictures are drawn for lines 74 units apart in a window 960 wide.
    for (int lines = 1; lines <= 10; ++lines) {
        const ToastWindow window = ToastWindowFor(lines, 74.0f * lines - 24, 960);
        EXPECT_EQ(window.number, lines);
        EXPECT_FALSE(window.shrinkText);
    }
    // Fourteen lines are 1036 units high. The window number stays at 10, so the text has to give
    // way instead.
    const ToastWindow longest = ToastWindowFor(14, 74.0f * 14, 960);
    EXPECT_EQ(longest.number, 10);
    EXPECT_TRUE(longest.shrinkText);
    EXPECT_EQ(ToastWindowSprite(7), "Notifications7.png");
}

}  // namespace
}  // namespace velmora
