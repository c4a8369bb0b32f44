/*
 * Turns the text of a script into rows that can be asked for their fields by meaning.
 * Script::Parse cuts the text at line feeds, and a ScriptLine cuts its row at semicolons, takes
 * its kind from the first field and, for a plain line, hands that field to SpeakerField, which
 * splits it again at commas. The pieces are kept as strings, so the rows do not depend on the
 * source text. The views handed out point into those strings and last no longer than the row.
 */
#include "story/engine/script_line.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

// These are compared with a lower-cased key, so they must be written in lower case, and the array
// size must grow with the list. A key that is not listed leaves the row a plain line.
constexpr std::array<std::pair<std::string_view, LineKind>, 12> kCommands{{
    {"go", LineKind::kGo},
    {"set", LineKind::kSet},
    {"add", LineKind::kAdd},
    {"del", LineKind::kDel},
    {"takeoff", LineKind::kTakeoff},
    {"scene", LineKind::kScene},
    {"save", LineKind::kSave},
    {"load", LineKind::kLoad},
    {"notification", LineKind::kNotification},
    {"get", LineKind::kGet},
    {"choice", LineKind::kChoice},
    {"end", LineKind::kEnd},
}};

}  // namespace

std::optional<int> CharacterNumber(std::string_view speaker) {
    const auto number = text::ToInt(speaker);
    if (!number || *number < 1) return std::nullopt;
    return number;
}

SpeakerField::SpeakerField(std::string_view field) {
    std::vector<std::string> items = text::Split(field, ',');
    _speaker = text::Trim(items.front());
    // The untrimmed item is compared, so " 1" speaks for the player but does not count as written
    // as the player.
    _isWrittenAsPlayer = items.front() == "1";
    _options.assign(std::make_move_iterator(items.begin() + 1), std::make_move_iterator(items.end()));
}

PortraitSide SpeakerField::Side() const {
    PortraitSide side = PortraitSide::kDefault;
    for (const std::string& option : _options) {
        const std::string keyword = text::Keyword(option);
        if (keyword == "l") side = PortraitSide::kLeft;
        if (keyword == "r") side = PortraitSide::kRight;
        if (keyword == "c" || keyword == "swipe") side = PortraitSide::kCenter;
    }
    return side;
}

// Compares the whole option, and the argument must already be lower case, since only the option is
// normalised.
bool SpeakerField::HasOption(std::string_view keyword) const {
    return std::any_of(_options.begin(), _options.end(),
                       [keyword](const std::string& option) { return text::Keyword(option) == keyword; });
}

bool SpeakerField::IsSwipe() const {
    return HasOption("swipe");
}

bool SpeakerField::IsInvisible() const {
    return HasOption("invisible");
}

bool SpeakerField::IsPhoneCall() const {
    return std::any_of(_options.begin(), _options.end(),
                       [](const std::string& option) { return text::Contains(text::Lower(option), "phone"); });
}

std::optional<SpeakerField::Offset> SpeakerField::TextPosition() const {
    // Searching from the end finds the last such option. "textposition_-40" gives -40, and an
    // option without "_" is returned with no dy.
    for (auto option = _options.rbegin(); option != _options.rend(); ++option) {
        if (!text::Contains(text::Lower(*option), "textposition")) continue;
        const auto underscore = option->find('_');
        const std::string_view dy =
            underscore == std::string::npos ? std::string_view() : std::string_view(*option).substr(underscore + 1);
        return Offset{*option, text::ToInt(dy)};
    }
    return std::nullopt;
}

std::vector<std::string> SpeakerField::SmsChats() const {
    std::vector<std::string> chats;
    for (const std::string& option : _options)
        if (text::Contains(text::Lower(option), "sms")) chats.emplace_back(text::Piece(option, '_', 1));
    return chats;
}

ScriptLine::ScriptLine(std::string_view row) : _fields(text::Split(row, ';')) {
    const std::string_view first = _fields.front();
    _key = text::Keyword(first.substr(0, first.find('_')));
    for (const auto& [key, kind] : kCommands)
        if (_key == key) _kind = kind;
    if (_kind == LineKind::kPlain) _speaker = SpeakerField(first);
}

// An empty result can mean a short row or an empty field; HasFields tells the two apart.
std::string_view ScriptLine::Field(std::size_t index) const {
    return index < _fields.size() ? std::string_view(_fields[index]) : std::string_view();
}

std::string ScriptLine::FieldTrimmed(std::size_t index) const {
    return text::Trim(Field(index));
}

std::optional<int> ScriptLine::IntegerField(std::size_t index) const {
    return text::ToInt(Field(index));
}

bool ScriptLine::IsSms() const {
    return text::Contains(_key, "sms");
}

int ScriptLine::Emotion() const {
    return IntegerField(1).value_or(1);
}

Script Script::Parse(std::string_view text) {
    Script script;
    // A long script is read straight from its text, with room for every line made once.
    script._lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    for (;;) {
        const auto end = text.find('\n');
        script._lines.emplace_back(text.substr(0, end));
        // The last piece is added before the return, so two rows that both end in a line feed make
        // three lines, the third one empty.
        if (end == text.npos) return script;
        text.remove_prefix(end + 1);
    }
}

}  // namespace velmora
