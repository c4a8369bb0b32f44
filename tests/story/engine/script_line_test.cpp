#include <gmock/gmock.h>

#include "story/engine/script_line.h"

namespace velmora {
namespace {

TEST(ScriptLine, TheKeyOfFieldZeroNamesTheKind) {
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

TEST(ScriptLine, TheSpeakerFieldCarriesItsOptions) {
    const ScriptLine line("3,r,invisible,textposition_-120;2;Pier_time_night;l;5;;7;vibration;Тише!\r");
    EXPECT_EQ(line.SpeakerNumber(), 3);
    EXPECT_EQ(line.Side(), PortraitSide::kRight);
    EXPECT_TRUE(line.IsInvisible());
    EXPECT_FALSE(line.IsSwipe());
    EXPECT_EQ(line.TextPosition(), -120);
    EXPECT_EQ(line.Emotion(), 2);
    EXPECT_EQ(line.Background(), "Pier_time_night");
    EXPECT_EQ(line.Music(), 5);
    EXPECT_EQ(line.Sound(), -1);
    EXPECT_EQ(line.LoopSound(), 7);
    EXPECT_EQ(line.Text(), "Тише!\r");

    const ScriptLine sms(" 2,sms_group1;;;;;;;;Где ты?");
    EXPECT_TRUE(sms.IsSms());
    EXPECT_EQ(sms.SmsChat(), "group1");
    EXPECT_EQ(sms.SpeakerNumber(), 2);

    const ScriptLine narration("0;;Pier;;;;;;Туман");
    EXPECT_TRUE(narration.IsNarration());
    EXPECT_FALSE(narration.SpeakerNumber());
    EXPECT_EQ(narration.Emotion(), 1);
    EXPECT_FALSE(ScriptLine(";;Pier;;;;;;text").ShowsMessage());
}

TEST(Script, LinesAreNumberedFromOneWithEmptyPiecesIncluded) {
    const Script script = Script::Parse("0;;A;;;;;;one\n\nend;;;;;;;;\n");
    EXPECT_EQ(script.LineCount(), 4);
    EXPECT_EQ(script.Line(1).Text(), "one");
    EXPECT_EQ(script.Line(3).Kind(), LineKind::kEnd);
    EXPECT_FALSE(script.Contains(0));
    EXPECT_FALSE(script.Contains(5));
}

}  // namespace
}  // namespace velmora
