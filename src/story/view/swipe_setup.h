// What the swipe window pages through, read from the script line that opens it: a gallery of the player's pictures,
// the items of one look layer of one character (or the player's body types), or the wardrobe screen with one list per
// wardrobe layer of the player. A wardrobe choice that cannot be shown is refused with its reason.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/engine/episode_records.h"

namespace velmora::swipe {

inline constexpr std::string_view kTypesLayer = "Types";
inline constexpr std::string_view kNothingWorn = "0";

enum class Mode { kNone, kImage, kWardrobe, kWardrobeGame };

// One pageable list: the item numbers offered, as text ("0" wears nothing), and the position shown.
struct List {
    std::string layer;  // the look layer, "Types" for body types; empty for a gallery
    std::vector<std::string> numbers;
    int position = 0;
};

struct Plan {
    Mode mode = Mode::kNone;
    int character = 0;  // 0-based index into the cast
    std::vector<List> lists;
    bool fullScreen = false;
    bool showCurrency = false;
    // Why the line cannot be shown; empty when it can.
    std::string refusal;
};

// `fields` is the whole script row; `isWardrobeRun` says that the scene was opened for the wardrobe alone.
Plan ReadSwipeLine(std::span<const std::string> fields, const std::vector<episode::Character>& cast,
                   bool isWardrobeRun);

// The wardrobe screen: one list per wardrobe layer of the player with an item available, which starts at the item
// worn. A wardrobe-only visit also offers the items of those layers bought in earlier episodes.
Plan ReadWardrobeScreen(const std::vector<episode::Character>& cast, bool isWardrobeRun);

// Item `number` (1-based) of a table, or none for "0", a number beyond the table, or no table at all.
const episode::Content* ItemAt(const std::optional<std::vector<episode::Content>>& table, std::string_view number);
episode::Content* ItemAt(std::optional<std::vector<episode::Content>>& table, std::string_view number);

// What the paid pick asks for an item now: nothing for one bought before.
int PriceOf(const episode::Content& item);

struct Arrows {
    bool left = false;
    bool right = false;
};
Arrows ArrowsAt(const List& list);

}  // namespace velmora::swipe
