/*
 * Measures the script reader on a generated script, with fixed answers standing in for a player's
 * history. The text is built before the clock starts, then parsed, then walked line by line with
 * the condition of each jump evaluated. One clock covers both steps, so the line rate includes the
 * parsing.
 */
#include "script_speed.h"

#include <chrono>
#include <string>

#include "platform/system/log.h"
#include "story/engine/conditions.h"
#include "story/engine/script_line.h"

namespace velmora::bench {
namespace {

constexpr int kLines = 100'000;

// A player's history as the conditions see it: a few stats, relations and picks.
class Facts : public ConditionFacts {
public:
    std::optional<std::string> ChoiceHistory(std::string_view, std::string_view, std::string_view) const override {
        return "2-1";
    }
    std::optional<std::string> AnswerHistory(std::string_view, std::string_view, std::string_view) const override {
        return "Шторм";
    }
    // The answer is the length of the name it is given, so a five-letter name counts 5 and passes
    // a test for at least 3.
    std::optional<int> StatCount(std::string_view stat) const override { return static_cast<int>(stat.size()); }
    int Relation(std::string_view, std::string_view) const override { return 3; }
    std::optional<bool> ImageAvailable(int image) const override { return image % 2 == 0; }
    std::optional<bool> ItemAvailable(std::string_view, int item) const override { return item < 3; }
    int PlayerType() const override { return 1; }
    void ScriptError(std::string_view) const override {}
};

// Jumps with conditions of every kind, value commands, and the plain lines between them.
std::string LongScript() {
    static constexpr const char* kRows[] = {
        "go;\"25\",\"30\";stat_charm >= 3&friend_2 > 1|choice_1_2_3_1",
        "add;stat_charm;1",
        "1,l;3;Hall;1;-1;-1;;;Он посмотрел на море и ничего не сказал.",
        "go;40;image_4&!choicelast_1_2_5_2|romance_3 >= 2",
        "set;friend_2;5",
        "0;0;;-1;-1;-1;;;Ветер стих к вечеру.",
        "go;12,14;question_1_2_1_Шторм&Type_1",
        "2,r;1;;-1;3;-1;;;Ты опоздала.",
    };
    std::string script;
    // The eight rows repeat in order, 12,500 times each, so three lines in eight are jumps: 37,500
    // conditions in a run.
    for (int i = 0; i < kLines; ++i) {
        script += kRows[i % std::size(kRows)];
        // The last line gets no line end, so that no empty line follows it.
        if (i + 1 < kLines) script += '\n';
    }
    return script;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

ScriptSpeed MeasureScript() {
    const std::string text = LongScript();
    const Facts facts;
    // The conditions log every term they test; the bench times the reader, not the terminal.
    log::Redirect([](log::Level, std::string_view) {});
    ScriptSpeed speed;
    const auto start = std::chrono::steady_clock::now();
    const Script script = Script::Parse(text);
    speed.openMilliseconds = MillisecondsSince(start);
    // Script lines are numbered from 1, so the count itself is the last valid number.
    for (int number = 1; number <= script.LineCount(); ++number) {
        const ScriptLine& line = script.Line(number);
        // Counted from 0, field 2 of a jump is its condition, after the command and its
        // destinations. The result is dropped, as only the time matters.
        if (line.Kind() == LineKind::kGo) IsCheckCondition(line.Field(2), facts);
    }
    const double total = MillisecondsSince(start);
    log::Redirect(nullptr);
    // Milliseconds become seconds first: a total of 250 gives 100,000 / 0.25, or 400,000 lines per
    // second.
    speed.linesPerSecond = script.LineCount() / (total / 1000);
    return speed;
}

}  // namespace velmora::bench
