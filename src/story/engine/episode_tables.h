// The semicolon tables of a story's main bundle, read into rows. Rows are separated by line feeds alone and fields
// by ";", without a header and without quoting; the cast and layer tables are counted as their pieces minus one, so
// they end with a line feed, and what follows the last one is not read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "story/engine/episode_records.h"

namespace velmora::episode {

struct CharacterRow {
    int position_Dialog = 0;
    int position_Down = 0;
    std::string id;
    std::vector<std::string> names;
};

struct LayerRow {
    std::string name;
    bool isSetEmpty = false;
    bool isTypeDependency = false;
    bool isWardrobeAdd = false;
};

std::vector<CharacterRow> ReadCharacterTable(std::string_view text);
std::vector<LayerRow> ReadLayerTable(std::string_view text);
// A layer's wardrobe items or the gallery: every row with a field 0, the last piece included.
std::vector<Content> ReadItemTable(std::string_view text);
// The body types: every row, untrimmed, the last piece included.
std::vector<std::string> ReadTypesTable(std::string_view text);
std::vector<PhoneGroup> ReadPhoneGroups(std::string_view text);

// The loading bar's report after character `index` of `count`, from `start` towards 100, in whole steps.
int CharacterProgress(int start, int count, int index);

}  // namespace velmora::episode
