/*
 * Turns the text fields of a choice into a plan: which mode to show, which lists of item numbers
 * to page through and whether the balance is needed. ReadSwipeLine picks one of three readers from
 * the first two fields, and a line that cannot be honoured comes back as a plan carrying just a
 * reason. Items travel as text numbers counted from 1, and ItemAt leads from such a number back to
 * the entry in a character's table. Nothing is kept between calls; the cast is only read.
 */
#include "story/view/swipe_setup.h"

#include <algorithm>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora::swipe {
namespace {

constexpr std::string_view kWardrobeScreen = "wardrobe";
// This word and the player's are compared with lowered text and must stay in lower case; the
// wardrobe word above is matched exactly as written.
constexpr std::string_view kGallery = "image";
constexpr std::string_view kPlayer = "player";

// A field past the end reads as empty, so short lines need no length checks. The view points into
// the caller's strings and must not outlive them.
std::string_view Field(std::span<const std::string> fields, std::size_t index) {
    return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
}

// Blank parts are dropped: "3, ,5" gives "3" and "5". Order and duplicates are kept, and whether a
// part is a number is left to the caller.
std::vector<std::string> Numbers(std::string_view list) {
    std::vector<std::string> numbers;
    for (const std::string& part : text::Split(list, ','))
        if (std::string number = text::Trim(part); !number.empty()) numbers.push_back(std::move(number));
    return numbers;
}

Plan Refused(std::string reason) {
    Plan plan;
    plan.refusal = std::move(reason);
    return plan;
}

Plan ReadGallery(std::span<const std::string> fields, const std::vector<episode::Character>& cast) {
    const std::string_view field1 = Field(fields, 1);
    // The pictures follow the first underscore: "image_2,4" gives 2 and 4. Without an underscore
    // the list is empty and the line is refused.
    const std::size_t underscore = field1.find('_');
    Plan plan;
    plan.mode = Mode::kImage;
    plan.lists.push_back({"", Numbers(underscore == std::string_view::npos ? "" : field1.substr(underscore + 1))});
    if (plan.lists.front().numbers.empty()) return Refused("the gallery names no picture");
    plan.fullScreen = text::Lower(text::Trim(Field(fields, 3))) == "fullscreen";
    if (!cast.empty())
        for (const std::string& number : plan.lists.front().numbers)
            if (const episode::Content* picture = ItemAt(cast.front().images, number); picture && picture->cost > 0)
                plan.showCurrency = true;
    return plan;
}

// The player is the first of the cast and is found by the fixed word in any case, not by id. The
// others are matched by exact id, from index 1 on.
std::optional<int> CharacterIndex(std::string_view name, const std::vector<episode::Character>& cast) {
    if (text::Lower(name) == kPlayer) return cast.empty() ? std::nullopt : std::optional<int>(0);
    for (std::size_t index = 1; index < cast.size(); ++index)
        if (cast[index].id == name) return static_cast<int>(index);
    return std::nullopt;
}

Plan ReadWardrobeChoice(std::span<const std::string> fields, const std::vector<episode::Character>& cast) {
    const std::string name = text::Trim(Field(fields, 1));
    const std::optional<int> index = CharacterIndex(name, cast);
    if (!index) return Refused("no character named \"" + name + "\"");
    const episode::Character& character = cast[static_cast<std::size_t>(*index)];
    const std::string layerName = text::Trim(Field(fields, 2));
    const bool isTypes = layerName == kTypesLayer;
    const episode::Layer* layer = nullptr;
    if (!isTypes) {
        auto found = std::find_if(character.layer.begin(), character.layer.end(),
                                  [&](const episode::Layer& candidate) { return candidate.name == layerName; });
        if (found == character.layer.end()) return Refused(character.id + " has no layer \"" + layerName + "\"");
        // Points into the cast, so it holds only while the cast is unchanged. It stays null for
        // the types layer, which is not among the character's layers.
        layer = &*found;
    }
    std::vector<std::string> numbers = Numbers(Field(fields, 3));
    if (numbers.empty()) return Refused("no item numbers for " + character.id + " / " + layerName);
    for (const std::string& number : numbers) {
        const std::optional<int> value = text::ToInt(number);
        // Only the player has tables of types and items; another character's numbers are taken as written.
        const std::size_t known = isTypes ? character.typesNames.size() : layer->content ? layer->content->size() : 0;
        // A known size of 0 means there is no table, so no upper limit applies. With 4 items in a
        // layer, 0 to 4 pass while 5, -1 and "x" refuse the whole line; types start at 1.
        const bool beyond = value && known > 0 && *value > static_cast<int>(known);
        if (!value || *value < (isTypes ? 1 : 0) || beyond)
            return Refused(character.id + " / " + layerName + " has no item \"" + number + "\"");
    }

    Plan plan;
    plan.mode = Mode::kWardrobe;
    plan.character = *index;
    if (layer)
        for (const std::string& number : numbers)
            if (const episode::Content* item = ItemAt(layer->content, number); item && item->cost > 0)
                plan.showCurrency = true;
    // The numbers are moved away here, so the price check above has to come first.
    plan.lists.push_back({layerName, std::move(numbers)});
    return plan;
}

template <class Table>
auto FindItem(Table& table, std::string_view number) -> decltype(&(*table)[0]) {
    const std::optional<int> value = text::ToInt(text::Trim(number));
    // Numbers count from 1, so "3" is index 2, while 0, text that is no number and anything past
    // the end give null. The pointer returned lasts until the table is resized.
    if (!table || !value || *value < 1 || *value > static_cast<int>(table->size())) return nullptr;
    return &(*table)[static_cast<std::size_t>(*value - 1)];
}

bool IsOffered(const episode::Content& item, bool isWardrobeRun) {
    return item.available || (isWardrobeRun && item.isBuying);
}

}  // namespace

Plan ReadSwipeLine(std::span<const std::string> fields, const std::vector<episode::Character>& cast,
                   bool isWardrobeRun) {
    if (Field(fields, 0) == kWardrobeScreen) return ReadWardrobeScreen(cast, isWardrobeRun);
    if (text::Lower(text::Trim(text::Piece(Field(fields, 1), '_', 0))) == kGallery) return ReadGallery(fields, cast);
    return ReadWardrobeChoice(fields, cast);
}

// An empty cast, or layers with nothing to offer, still give a valid wardrobe plan without lists,
// not a refusal.
Plan ReadWardrobeScreen(const std::vector<episode::Character>& cast, bool isWardrobeRun) {
    Plan plan;
    plan.mode = Mode::kWardrobeGame;
    if (cast.empty()) return plan;
    for (const episode::Layer& layer : cast.front().layer) {
        if (!layer.isWardrobeAdd || !layer.content) continue;
        // A layer has a tab while something of it is available in this episode; a wardrobe-only visit then offers
        // the layer's earlier purchases with it.
        if (std::none_of(layer.content->begin(), layer.content->end(),
                         [](const episode::Content& item) { return item.available; }))
            continue;
        // Say items 1 and 3 qualify on a wardrobe-only visit, 3 being an earlier purchase, and the
        // layer may be left empty: the list is the nothing-worn entry, 1, 3. Wearing item 3 then
        // opens it at position 2.
        List list{layer.name, {}};
        if (layer.isSetEmpty) list.numbers.emplace_back(kNothingWorn);
        for (std::size_t item = 0; item < layer.content->size(); ++item)
            if (IsOffered((*layer.content)[item], isWardrobeRun)) list.numbers.push_back(std::to_string(item + 1));
        // A worn item that is not offered has no place in the list; the list then opens on its first entry.
        const auto worn = std::find(list.numbers.begin(), list.numbers.end(), std::to_string(layer.current));
        if (worn != list.numbers.end()) list.position = static_cast<int>(worn - list.numbers.begin());
        plan.lists.push_back(std::move(list));
    }
    return plan;
}

const episode::Content* ItemAt(const std::optional<std::vector<episode::Content>>& table, std::string_view number) {
    return FindItem(table, number);
}

episode::Content* ItemAt(std::optional<std::vector<episode::Content>>& table, std::string_view number) {
    return FindItem(table, number);
}

// An item already bought costs nothing more, and a negative cost counts as free: 50 stays 50 until
// bought, -5 gives 0.
int PriceOf(const episode::Content& item) {
    return item.isBuying ? 0 : std::max(item.cost, 0);
}

Arrows ArrowsAt(const List& list) {
    // Signed on purpose of the empty list: last becomes -1 and position 0 gets no arrows. With
    // three entries, position 0 has only the right arrow, 1 has both and 2 only the left.
    const int last = static_cast<int>(list.numbers.size()) - 1;
    return {list.position > 0, list.position < last};
}

}  // namespace velmora::swipe
