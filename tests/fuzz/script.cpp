// An episode's script: every row read with every accessor, and every field read as a condition and as a
// value-by-condition list, which is what the interpreter does with the fields that may hold one.
#include "fuzz_input.h"
#include "quiet_game_log.h"
#include "story/engine/conditions.h"
#include "story/engine/script_line.h"

namespace {

using namespace velmora;

// Answers that make most terms readable, so that the language's paths past the lookups are reached.
class Facts : public ConditionFacts {
public:
    std::optional<std::string> ChoiceHistory(std::string_view, std::string_view,
                                             std::string_view choice) const override {
        if (choice.empty()) return std::nullopt;
        return "1-3";
    }
    std::optional<std::string> AnswerHistory(std::string_view, std::string_view, std::string_view) const override {
        return "Анна";
    }
    std::optional<int> StatCount(std::string_view stat) const override {
        if (stat.size() % 2 == 1) return std::nullopt;
        return static_cast<int>(stat.size());
    }
    int Relation(std::string_view, std::string_view) const override { return 2; }
    std::optional<bool> ImageAvailable(int image) const override {
        if (image < 1 || image > 5) return std::nullopt;
        return image % 2 == 1;
    }
    std::optional<bool> ItemAvailable(std::string_view, int item) const override {
        if (item < 1 || item > 5) return std::nullopt;
        return item % 2 == 0;
    }
    int PlayerType() const override { return 1; }
    void ScriptError(std::string_view) const override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Facts facts;
    const Script script = Script::Parse(fuzz::Text(data, size));
    for (int n = 1; n <= script.LineCount(); ++n) {
        const ScriptLine& line = script.Line(n);
        (void)line.Key();
        (void)line.Kind();
        (void)line.SpeakerNumber();
        const SpeakerField& speaker = line.Speaking();
        (void)speaker.IsWrittenAsPlayer();
        (void)speaker.Side();
        (void)speaker.IsSwipe();
        (void)speaker.IsInvisible();
        (void)speaker.IsPhoneCall();
        (void)speaker.TextPosition();
        (void)speaker.SmsChats();
        (void)line.IsSms();
        (void)line.Emotion();
        (void)line.Background();
        (void)line.Music();
        (void)line.Sound();
        (void)line.LoopSound();
        for (std::size_t field = 0; field < line.FieldCount(); ++field) {
            (void)line.IntegerField(field);
            (void)IsCheckCondition(line.Field(field), facts);
            (void)GetValueWithChoice(line.Field(field), facts);
        }
    }
    return 0;
}
