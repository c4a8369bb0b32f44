#include "story/engine/script_line.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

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

ScriptLine::ScriptLine(std::string_view row) : _fields(text::Split(row, ';')) {
    const std::string_view first = _fields.front();
    _key = text::Keyword(first.substr(0, first.find('_')));
    for (const auto& [key, kind] : kCommands)
        if (_key == key) _kind = kind;
    if (_kind != LineKind::kPlain) return;
    std::vector<std::string> items = text::Split(first, ',');
    _speaker = text::Trim(items.front());
    _options.assign(items.begin() + 1, items.end());
}

std::string_view ScriptLine::Field(std::size_t index) const {
    return index < _fields.size() ? std::string_view(_fields[index]) : std::string_view();
}

std::string ScriptLine::FieldTrimmed(std::size_t index) const {
    return text::Trim(Field(index));
}

std::optional<int> ScriptLine::IntegerField(std::size_t index) const {
    return text::ToInt(Field(index));
}

std::optional<int> ScriptLine::SpeakerNumber() const {
    const auto number = text::ToInt(_speaker);
    if (!number || *number < 1) return std::nullopt;
    return number;
}

PortraitSide ScriptLine::Side() const {
    for (const std::string& option : _options) {
        const std::string side = text::Keyword(option);
        if (side == "l") return PortraitSide::kLeft;
        if (side == "r") return PortraitSide::kRight;
        if (side == "c") return PortraitSide::kCenter;
    }
    return PortraitSide::kDefault;
}

const std::string* ScriptLine::Option(std::string_view contains) const {
    for (const std::string& option : _options)
        if (text::Contains(text::Lower(option), contains)) return &option;
    return nullptr;
}

bool ScriptLine::IsSwipe() const {
    for (const std::string& option : _options)
        if (text::Keyword(option) == "swipe") return true;
    return false;
}

bool ScriptLine::IsInvisible() const {
    for (const std::string& option : _options)
        if (text::Keyword(option) == "invisible") return true;
    return false;
}

bool ScriptLine::IsPhoneCall() const {
    return Option("phone") != nullptr;
}

std::optional<int> ScriptLine::TextPosition() const {
    const std::string* option = Option("textposition");
    if (!option) return std::nullopt;
    return text::ToInt(text::Piece(*option, '_', 1));
}

bool ScriptLine::IsSms() const {
    return text::Contains(_key, "sms");
}

std::string ScriptLine::SmsChat() const {
    const std::string* option = Option("sms");
    return option ? text::Trim(text::Piece(*option, '_', 1)) : std::string();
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
        if (end == text.npos) return script;
        text.remove_prefix(end + 1);
    }
}

}  // namespace velmora
