// One row of an episode's script, parsed at the edge: its kind, its fields by meaning, and the speaker's options.
// Nobody else splits a row or indexes its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class LineKind {
    kPlain,
    kGo,
    kSet,
    kAdd,
    kDel,
    kTakeoff,
    kScene,
    kSave,
    kLoad,
    kNotification,
    kGet,
    kChoice,
    kEnd
};

enum class PortraitSide { kDefault, kLeft, kRight, kCenter };

class ScriptLine {
public:
    static constexpr std::size_t kPlainFields = 9;

    explicit ScriptLine(std::string_view row);

    // Field 0's part before the first "_", lower-cased and trimmed: "choice" for "Choice_5".
    const std::string& Key() const { return _key; }
    LineKind Kind() const { return _kind; }
    std::size_t FieldCount() const { return _fields.size(); }
    bool HasFields(std::size_t count) const { return _fields.size() >= count; }
    // A field as written; empty when the row is shorter.
    std::string_view Field(std::size_t index) const;
    std::string FieldTrimmed(std::size_t index) const;
    // A field read as a whole number, trimmed; nothing for an empty field or one that is not a number.
    std::optional<int> IntegerField(std::size_t index) const;
    const std::vector<std::string>& Fields() const { return _fields; }

    // The speaker field's first item: empty (no message), "0" (narration) or a character number.
    std::string_view Speaker() const { return _speaker; }
    // The speaking character's number, 1 for the player; nothing for narration or no speaker.
    std::optional<int> SpeakerNumber() const;
    bool IsNarration() const { return _speaker == "0"; }
    bool ShowsMessage() const { return !_speaker.empty(); }
    PortraitSide Side() const;
    bool IsSwipe() const;
    bool IsInvisible() const;
    bool IsPhoneCall() const;
    // The bubble's vertical offset of a "textposition_dy" option.
    std::optional<int> TextPosition() const;
    // A phone chat message: a key that contains "sms"; its chat is the text after the "sms_" option's "_".
    bool IsSms() const;
    std::string SmsChat() const;

    // The plain line's fields by meaning, with their empty values.
    int Emotion() const;
    std::string Background() const { return FieldTrimmed(2); }
    std::string_view Position() const { return Field(3); }
    int Music() const { return IntegerField(4).value_or(-1); }
    int Sound() const { return IntegerField(5).value_or(-1); }
    int LoopSound() const { return IntegerField(6).value_or(-1); }
    std::string_view Effects() const { return Field(7); }
    std::string_view Text() const { return Field(8); }

private:
    const std::string* Option(std::string_view contains) const;

    std::vector<std::string> _fields;
    std::string _key;
    LineKind _kind = LineKind::kPlain;
    std::string _speaker;
    std::vector<std::string> _options;
};

// The lines of a script, numbered from 1: line n is the n-th piece of the text split at line feeds.
class Script {
public:
    static Script Parse(std::string_view text);

    int LineCount() const { return static_cast<int>(_lines.size()); }
    bool Contains(int number) const { return number >= 1 && number <= LineCount(); }
    const ScriptLine& Line(int number) const { return _lines.at(static_cast<std::size_t>(number - 1)); }

private:
    std::vector<ScriptLine> _lines;
};

}  // namespace velmora
