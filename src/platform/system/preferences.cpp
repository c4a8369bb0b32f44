/*
 * Holds the preferences in a map that is filled from a text file on construction and written back
 * whole after each change. Reading goes through Parse(), which splits lines into fields and undoes
 * the escaping; writing goes through Save(), which applies it. Set() and DeleteKey() change the
 * map first and then save, so the getters answer from memory and never touch the file.
 */
#include "platform/system/preferences.h"

#include <fstream>
#include <optional>

#include "platform/system/data_folders.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

// A text file, so that a developer can read and edit it: a heading, then one "int" or "string" line per key with the
// key and the value after tabs. Tabs, line ends and backslashes inside keys and values are escaped.
constexpr std::string_view kFileName = "preferences.txt";
constexpr std::string_view kHeading = "velmora preferences 1";
constexpr std::string_view kInt = "int";
constexpr std::string_view kString = "string";

// After this the text holds no raw tab or line end, so Save() can use those as separators. The
// backslash is doubled so that Unescaped() can tell a backslash followed by "t" from an escaped
// tab.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        switch (character) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += character;
        }
    }
    return escaped;
}

// The inverse of Escaped(). None when a backslash is followed by a character that Escaped() never
// puts there.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // Steps on to the character after the backslash; a backslash at the very end has none, so
        // the text is damaged.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                plain += '\\';
                break;
            case 't':
                plain += '\t';
                break;
            case 'n':
                plain += '\n';
                break;
            case 'r':
                plain += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return plain;
}

// What is wrong with the file, and on which line; line 0 stands for the whole file.
struct Damaged {
    int line;
    std::string what;
};

// A template because the map's value type is private to Preferences, whose constructor passes the
// type in. It returns a complete map or throws Damaged.
template <class Values>
Values Parse(std::istream& input) {
    Values values;
    std::string line;
    if (!std::getline(input, line) || line != kHeading) throw Damaged{1, "not a preferences file"};
    for (int number = 2; std::getline(input, line); ++number) {
        // Splitting comes before unescaping: an escaped tab is still a backslash and a "t" here
        // and does not divide a field. An entry must give exactly three fields, such as "int",
        // "volume" and "7".
        const auto fields = text::Split(line, '\t');
        const auto key = fields.size() == 3 ? Unescaped(fields[1]) : std::nullopt;
        const auto value = fields.size() == 3 ? Unescaped(fields[2]) : std::nullopt;
        if (!key || !value) throw Damaged{number, "not a kind, a key and a value"};
        if (fields[0] == kString) {
            // When a key occurs twice, the later line wins, even if it is of the other kind.
            values.insert_or_assign(*key, *value);
        } else if (fields[0] != kInt) {
            throw Damaged{number, fmt::format("no kind of value named \"{}\"", fields[0])};
        } else if (const auto integer = text::ToInt(*value)) {
            values.insert_or_assign(*key, *integer);
        } else {
            throw Damaged{number, fmt::format("\"{}\" is not a whole number", *value)};
        }
    }
    // The loop ends in the same way at the end of the file and on a read error; without this test
    // a file read in part would pass as complete.
    if (input.bad()) throw Damaged{0, "cannot be read"};
    return values;
}

}  // namespace

Preferences::Preferences(const std::filesystem::path& folder) : _file(folder / kFileName) {
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing)) return;
    std::ifstream input(_file, std::ios::binary);
    try {
        if (!input) throw Damaged{0, "cannot be opened"};
        // Assigned only once Parse() has finished, so a file damaged on its last line leaves the
        // map empty instead of half filled.
        _values = Parse<decltype(_values)>(input);
    } catch (const Damaged& error) {
        const std::string where = error.line ? fmt::format("{}:{}", _file.string(), error.line) : _file.string();
        log::Warning("{}: {}; the game starts without preferences", where, error.what);
    }
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.contains(key);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return fallback;
    // Null when the key holds a string; the number is not parsed out of the text, and the caller
    // gets the fallback.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    Save();
}

void Preferences::Set(std::string_view key, Value value) {
    const auto found = _values.find(key);
    // An unchanged value costs no write. The kind is compared too, so the string "1" over the
    // whole number 1 is a change and is saved.
    if (found != _values.end() && found->second == value) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    // The result is not passed on: when the write fails, the new value still holds for this run,
    // and the next change writes the whole map again.
    Save();
}

bool Preferences::Save() const {
    std::string contents = std::string(kHeading) + '\n';
    // The map is ordered by key, so equal contents give the same file whatever order the keys were
    // set in.
    for (const auto& [key, value] : _values) {
        const bool isInt = std::holds_alternative<int>(value);
        contents += fmt::format("{}\t{}\t{}\n", isInt ? kInt : kString, Escaped(key),
                                isInt ? std::to_string(std::get<int>(value)) : Escaped(std::get<std::string>(value)));
    }
    return data_folders::ReplaceFile(_file, contents, data_folders::Access::kOwnerAndOthers);
}

}  // namespace velmora
