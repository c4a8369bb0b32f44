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

// The character that a speaker item names, 1 for the player; nothing for narration ("0"), an image message ("-1")
// or any text that is no number.
std::optional<int> CharacterNumber(std::string_view speaker);

// The speaker field of a plain line: its first item says who speaks, the items after it are options. The interpreter
// and the views that serve the line (portrait, bubble, phone chat) all read the field through this class.
class SpeakerField {
public:
    SpeakerField() = default;
    explicit SpeakerField(std::string_view field);

    // The first item, trimmed: empty (no message), "0" (narration) or a character number.
    std::string_view Speaker() const { return _speaker; }
    std::optional<int> Number() const { return CharacterNumber(_speaker); }
    bool IsNarration() const { return _speaker == "0"; }
    bool ShowsMessage() const { return !_speaker.empty(); }
    // The first item is exactly "1", untrimmed: only such a phone message goes on the player's side of the chat.
    bool IsWrittenAsPlayer() const { return _isWrittenAsPlayer; }

    // Options apply in order, so of "l", "r", "c" and "swipe" (which centres the portrait) the last one stands.
    PortraitSide Side() const;
    bool IsSwipe() const;
    bool IsInvisible() const;
    // A phone call: an option that contains "phone" in any case.
    bool IsPhoneCall() const;

    // A "textposition_dy" option as written, with dy read from everything after its first "_".
    struct Offset {
        std::string option;
        std::optional<int> dy;  // nothing when that is no number
    };
    // The last option that contains "textposition" in any case.
    std::optional<Offset> TextPosition() const;
    // The chat x of every "sms_x" option, in order and untrimmed: the second "_" piece of an option that contains
    // "sms" in any case.
    std::vector<std::string> SmsChats() const;

private:
    bool HasOption(std::string_view keyword) const;

    std::string _speaker;
    bool _isWrittenAsPlayer = false;
    std::vector<std::string> _options;
};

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

    // The speaker field of a plain line; empty for a command.
    const SpeakerField& Speaking() const { return _speaker; }
    std::string_view Speaker() const { return _speaker.Speaker(); }
    std::optional<int> SpeakerNumber() const { return _speaker.Number(); }
    bool IsNarration() const { return _speaker.IsNarration(); }
    bool ShowsMessage() const { return _speaker.ShowsMessage(); }
    // A phone chat message: a key that contains "sms".
    bool IsSms() const;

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
    std::vector<std::string> _fields;
    std::string _key;
    LineKind _kind = LineKind::kPlain;
    SpeakerField _speaker;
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
