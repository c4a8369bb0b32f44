/*
 * Turns semicolon-separated text into typed rows, keeping no state between calls. The cast and
 * layer readers drop the piece after the last line feed through CountedRows, while the others look
 * at every piece. A number that cannot be read becomes 0 and does not stop the reading.
 */
#include "story/engine/episode_tables.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora::episode {
namespace {

// Every row but the piece after the last line feed.
std::vector<std::string> CountedRows(std::string_view text) {
    // "a\nb\n" gives a and b, but "a\nb" gives only a. The pop_back relies on Split returning at
    // least one piece.
    std::vector<std::string> rows = text::Split(text, '\n');
    rows.pop_back();
    return rows;
}

std::string Field(std::string_view row, std::size_t index) {
    return text::Trim(text::Piece(row, ';', index));
}

bool IsYes(std::string_view row, std::size_t index) {
    return text::Lower(Field(row, index)) == "yes";
}

}  // namespace

std::vector<CharacterRow> ReadCharacterTable(std::string_view text) {
    std::vector<CharacterRow> rows;
    for (const std::string& row : CountedRows(text)) {
        CharacterRow character;
        character.position_Dialog = text::ToInt(Field(row, 0)).value_or(0);
        character.position_Down = text::ToInt(Field(row, 1)).value_or(0);
        character.id = Field(row, 2);
        // The names are split after the field is trimmed, so spaces around the inner commas stay.
        character.names = text::Split(Field(row, 3), ',');
        rows.push_back(std::move(character));
    }
    return rows;
}

std::vector<LayerRow> ReadLayerTable(std::string_view text) {
    std::vector<LayerRow> rows;
    for (const std::string& row : CountedRows(text))
        rows.push_back({Field(row, 0), IsYes(row, 1), IsYes(row, 2), IsYes(row, 3)});
    return rows;
}

std::vector<Content> ReadItemTable(std::string_view text) {
    std::vector<Content> items;
    for (const std::string& row : text::Split(text, '\n')) {
        // Skipped rows take no number, so an item's position counts only the rows kept here.
        if (Field(row, 0).empty()) continue;
        // The columns are cost, id, name: "120;dress_1;Red" becomes name Red, id dress_1, cost
        // 120. Both flags stay false until the save is read.
        items.push_back({Field(row, 2), Field(row, 1), text::ToInt(Field(row, 0)).value_or(0), false, false});
    }
    return items;
}

std::vector<std::string> ReadTypesTable(std::string_view text) {
    return text::Split(text, '\n');
}

std::vector<PhoneGroup> ReadPhoneGroups(std::string_view text) {
    std::vector<PhoneGroup> groups;
    for (const std::string& row : text::Split(text, '\n')) {
        const std::string trimmed = text::Trim(row);
        if (trimmed.empty()) continue;
        const std::vector<std::string> fields = text::Split(trimmed, ';');
        if (fields.size() < 2) continue;
        groups.push_back({fields[0], fields[1]});
    }
    return groups;
}

int CharacterProgress(int start, int count, int index) {
    // The division drops the remainder: from 40 with 7 characters the step is 8, and index 6
    // reports 88.
    return count > 0 ? start + ((100 - start) / count) * index : start;
}

}  // namespace velmora::episode
