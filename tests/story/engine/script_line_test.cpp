/*
 * Checks how one row of a script is taken apart. ScriptLine splits it at semicolons and names its
 * kind from field 0; for a plain line the same field is read as a SpeakerField, whose first comma
 * item is the speaker and whose later items are options. Script cuts a whole text into such lines
 * and numbers them from 1.
 */
#include <gmock/gmock.h>

#include "story/engine/script_line.h"

namespace velmora {
namespace {

TEST(ScriptLine, TheKeyOfFieldZeroNamesTheKind) {
    // The key is field 0 trimmed, lower-cased and cut at its underscore: Choice_5 gives choice,
    // and 2,sms_4 gives 2,sms, which names no command and so leaves the line plain.
    const struct {
        const char* row;
        LineKind kind;
        const char* key;
    } cases[] = {
        {"Choice_5;text;;;;;;;", LineKind::kChoice, "choice"},
        {"choice_5;text", LineKind::kChoice, "choice"},
        {"Go;12", LineKind::kGo, "go"},
        {" Save_3;Player;hair", LineKind::kSave, "save"},
        {"end;;;;;;;;", LineKind::kEnd, "end"},
        {"12;;Pier;;;;;;Hello", LineKind::kPlain, "12"},
        {" 2,sms_4;;;;;;;;Привет", LineKind::kPlain, "2,sms"},
        {"0;;Pier;;;;;;Narration", LineKind::kPlain, "0"},
        {";;Pier;;;;;;", LineKind::kPlain, ""},
    };
    for (const auto& c : cases) {
        const ScriptLine line(c.row);
        EXPECT_EQ(line.Kind(), c.kind) << c.row;
        EXPECT_EQ(line.Key(), c.key) << c.row;
    }
}

TEST(ScriptLine, APlainLineReadsItsFieldsByMeaning) {
    const ScriptLine line("3,r,invisible,textposition_-120;2;Pier_time_night;l;5;;7;vibration;Тише!\r");
    EXPECT_EQ(line.SpeakerNumber(), 3);
    EXPECT_EQ(line.Speaking().Side(), PortraitSide::kRight);
    EXPECT_TRUE(line.Speaking().IsInvisible());
    EXPECT_EQ(line.Emotion(), 2);
    EXPECT_EQ(line.Background(), "Pier_time_night");
    EXPECT_EQ(line.Music(), 5);
    // The empty field 5 reads as -1, unlike an empty emotion, which reads as 1.
    EXPECT_EQ(line.Sound(), -1);
    EXPECT_EQ(line.LoopSound(), 7);
    EXPECT_EQ(line.Text(), "Тише!\r");

    const ScriptLine sms(" 2,sms_group1;;;;;;;;Где ты?");
    EXPECT_TRUE(sms.IsSms());
    EXPECT_EQ(sms.SpeakerNumber(), 2);

    const ScriptLine narration("0;;Pier;;;;;;Туман");
    EXPECT_TRUE(narration.IsNarration());
    EXPECT_FALSE(narration.SpeakerNumber());
    EXPECT_EQ(narration.Emotion(), 1);
    EXPECT_FALSE(ScriptLine(";;Pier;;;;;;text").ShowsMessage());
    EXPECT_FALSE(ScriptLine("go;12;").Speaking().ShowsMessage()) << "a command has no speaker";
}

TEST(SpeakerField, TheFirstItemSaysWhoSpeaks) {
    const struct {
        const char* field;
        bool showsMessage;
        bool narration;
        std::optional<int> number;
        bool writtenAsPlayer;
    } cases[] = {
        {"", false, false, std::nullopt, false},
        {" ,l", false, false, std::nullopt, false},
        {"0", true, true, std::nullopt, false},
        {" 0 ,phone", true, true, std::nullopt, false},
        {"1", true, false, 1, true},
        {" 1,sms_2", true, false, 1, false},
        {"12,r", true, false, 12, false},
        {"-1", true, false, std::nullopt, false},
        {"Ilya", true, false, std::nullopt, false},
    };
    // A shown line need not have a number: -1 and Ilya show a message, yet are neither narration
    // nor numbered. Number 1 alone does not make IsWrittenAsPlayer true either, as the row with
    // sms_2 shows.
    for (const auto& c : cases) {
        const SpeakerField speaker(c.field);
        EXPECT_EQ(speaker.ShowsMessage(), c.showsMessage) << c.field;
        EXPECT_EQ(speaker.IsNarration(), c.narration) << c.field;
        EXPECT_EQ(speaker.Number(), c.number) << c.field;
        EXPECT_EQ(speaker.IsWrittenAsPlayer(), c.writtenAsPlayer) << c.field;
    }
}

TEST(SpeakerField, OptionsApplyInOrderAndTheSpeakerIsNoOption) {
    const struct {
        const char* field;
        PortraitSide side;
        bool swipe;
        bool invisible;
        bool phone;
    } cases[] = {
        {"2", PortraitSide::kDefault, false, false, false},
        {"2, L ", PortraitSide::kLeft, false, false, false},
        {"1,l,r", PortraitSide::kRight, false, false, false},
        {"1,Swipe", PortraitSide::kCenter, true, false, false},
        {"1,swipe,l", PortraitSide::kLeft, true, false, false},
        {"3,r,invisible,bold", PortraitSide::kRight, false, true, false},
        {"2,incoming_Phone", PortraitSide::kDefault, false, false, true},
        {"phone", PortraitSide::kDefault, false, false, false},
        {"l", PortraitSide::kDefault, false, false, false},
    };
    // A later option overrides an earlier one: 1,l,r ends on the right, and swipe centres the
    // portrait until a following l moves it left. The option bold changes none of these answers,
    // and a word like phone in first place is taken as the speaker.
    for (const auto& c : cases) {
        const SpeakerField speaker(c.field);
        EXPECT_EQ(speaker.Side(), c.side) << c.field;
        EXPECT_EQ(speaker.IsSwipe(), c.swipe) << c.field;
        EXPECT_EQ(speaker.IsInvisible(), c.invisible) << c.field;
        EXPECT_EQ(speaker.IsPhoneCall(), c.phone) << c.field;
    }
}

TEST(SpeakerField, TheBubbleOffsetIsTheLastTextPositionReadAfterItsFirstUnderscore) {
    const auto offset = SpeakerField("3,r,TextPosition_ -120 ").TextPosition();
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->dy, -120);
    EXPECT_EQ(SpeakerField("2,textposition_10,textposition_-5").TextPosition()->dy, -5);
    // Past the first underscore stands 5_3, which is not read as a number. The result still exists
    // and keeps the option's text, so a caller can tell an unreadable offset from no offset at
    // all.
    const auto unread = SpeakerField("2,textposition_5_3").TextPosition();
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->option, "textposition_5_3");
    EXPECT_FALSE(unread->dy);
    EXPECT_FALSE(SpeakerField("2,textposition").TextPosition()->dy);
    EXPECT_FALSE(SpeakerField("2,r").TextPosition());
}

TEST(SpeakerField, EverySmsOptionNamesAChatAsWritten) {
    // The chat is the piece between the first and second underscore, spaces kept, so SMS_1_x names
    // chat 1 and a bare sms names an empty chat.
    EXPECT_THAT(SpeakerField("2,r,sms_club,SMS_1_x, sms_ 3,sms").SmsChats(),
                testing::ElementsAre("club", "1", " 3", ""));
    EXPECT_THAT(SpeakerField("sms_1").SmsChats(), testing::IsEmpty()) << "the speaker is no option";
}

TEST(Script, LinesAreNumberedFromOneWithEmptyPiecesIncluded) {
    // The text splits into four pieces: the first row, the empty one, end, and the empty piece
    // after the last line feed.
    const Script script = Script::Parse("0;;A;;;;;;one\n\nend;;;;;;;;\n");
    EXPECT_EQ(script.LineCount(), 4);
    EXPECT_EQ(script.Line(1).Text(), "one");
    EXPECT_EQ(script.Line(3).Kind(), LineKind::kEnd);
    EXPECT_FALSE(script.Contains(0));
    EXPECT_FALSE(script.Contains(5));
}

}  // namespace
}  // namespace velmora
