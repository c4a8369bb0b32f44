// The command lines of a script: jumps, values set and added, worn items taken off, save points. They change the
// story's state in memory and raise the save event that stores it; none of them shows anything.
#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "story/engine/conditions.h"
#include "story/engine/data_seria.h"
#include "story/engine/episode_facts.h"
#include "story/engine/script_reader.h"
#include "story/engine/search_functions.h"

namespace velmora {
namespace {

// A jump target: trimmed of blanks, then of double quotes.
std::optional<int> Target(std::string_view item) {
    return text::ToInt(text::Trim(text::Trim(item), "\""));
}

}  // namespace

// An id that matches no character gives 0, which is also the player's index, so a caller cannot
// tell the two apart by the result.
int ScriptReader::GetCharacterNumber(std::string_view id) const {
    const auto& characters = _data->Characters;
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i].id == id) return static_cast<int>(i);
    return 0;
}

int ScriptReader::GetLayerNumber(int character, std::string_view name) const {
    const auto& layers = _data->Characters[static_cast<std::size_t>(character)].layer;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Moves _currentScriptLine itself, so the caller must not step past the row as well. With the
// targets "120,140" a blank or true condition in field 2 leads to 120 and a false one to 140. The
// number is compared with the script's length later, when GetNewString takes its next step.
void ScriptReader::Command_Go(const ScriptLine& line) {
    const std::vector<std::string> targets = text::Split(line.Field(1), ',');
    std::string_view chosen;
    if (text::IsBlank(line.Field(2)) || IsCheckCondition(line.Field(2), Facts()))
        chosen = targets.front();
    else if (targets.size() > 1)
        chosen = targets[1];
    if (text::IsBlank(chosen)) {
        // A lone target whose condition is false is a normal case: the script goes on with the
        // next row and nothing is logged.
        if (text::IsBlank(line.Field(2)) || targets.size() > 1) ScriptError("the jump has no target line");
        ++_currentScriptLine;
        return;
    }
    const auto target = Target(chosen);
    if (!target) {
        ScriptError("the jump target \"" + std::string(chosen) + "\" is no number");
        ++_currentScriptLine;
        return;
    }
    _currentScriptLine = *target;
}

// Field 0 holds the verb and field 1, up to its first "_", the kind. Friend, romance, stat, image
// and wardrobe rows use field 2 for their subject or word; in the rows left after those, field 1
// is the character and field 2 what to change.
void ScriptReader::Command_Set_Add_Del_TakeOff(const ScriptLine& line) {
    const std::string verb = text::Keyword(line.Field(0));
    const std::string kind = text::Keyword(text::Piece(line.Field(1), '_', 0));
    if (verb == "del") return;
    if (verb == "add" && kind != "friend" && kind != "romance" && kind != "stat" && kind != "image") return;
    if (verb != "set" && verb != "add" && verb != "takeoff") return;

    const auto number = line.IntegerField(3);
    // These three forms do without a number in field 3: takeoff picks the value itself, an image
    // has its number in field 2, and the wardrobe takes a word there.
    const bool readsNumber =
        verb != "takeoff" && !(verb == "add" && kind == "image") && !(verb == "set" && kind == "wardrobe");
    if (readsNumber && !number) {
        ScriptError("the value \"" + std::string(line.Field(3)) + "\" is no number");
        return;
    }
    if (kind == "friend" || kind == "romance") {
        const int c = GetCharacterNumber(line.FieldTrimmed(2));
        episode::Character& character = _data->Characters[static_cast<std::size_t>(c)];
        int& value = kind == "friend" ? character.friend_ : character.romance;
        value = verb == "add" ? value + *number : *number;
        // Running an add of 2 twice takes a value from 3 to 5 to 7, while a repeated set changes
        // nothing more. The flag stands until SaveLine clears it.
        if (verb == "add") _isAddedSinceSave = true;
        Events_Manager::OnSaveRelations(c, kind);
        return;
    }
    if (verb == "add" && kind == "stat") {
        const std::string id = line.FieldTrimmed(2);
        const int stat = SearchFunctions::GetStatNumber(id);
        if (stat < 0) return ScriptError("the story has no stat \"" + id + "\"");
        Data_Main::StatData& data = Data_Main::CurrentHistory().StatsData[static_cast<std::size_t>(stat)];
        data.CountSeria += *number;
        data.Count += *number;
        _isAddedSinceSave = true;
        // The notification counts stats from 1, while the save event takes the index from 0: the
        // first stat goes out as 1 and then as 0.
        Events_Manager::OnSetStatNotification(stat + 1, *number);
        Events_Manager::OnSaveStat(stat, id);
        return;
    }
    if (verb == "add" && kind == "image") {
        const auto image = text::ToInt(line.Field(2));
        auto& images = _data->Characters.front().images;
        // Scripts number images from 1, so image 3 is entry 2 of the list, and the save event gets
        // 2 as well. A player without a list fails the same test.
        if (!image || !images || *image < 1 || *image > static_cast<int>(images->size()))
            return ScriptError("the player has no image \"" + std::string(line.Field(2)) + "\"");
        (*images)[static_cast<std::size_t>(*image - 1)].available = true;
        Events_Manager::OnSaveImage(*image - 1, 1);
        return;
    }
    if (verb == "set" && kind == "wardrobe") {
        // A word other than "open", or an empty field, turns the wardrobe off.
        Data_Main::CurrentHistory().WardrobeActive = text::Lower(line.FieldTrimmed(2)) == "open";
        Events_Manager::OnSaveWardrobeStatus();
        return;
    }

    // A character's own values: its name variant, body type or a layer's item.
    const int c = GetCharacterNumber(line.FieldTrimmed(1));
    episode::Character& character = _data->Characters[static_cast<std::size_t>(c)];
    const std::string layerName = line.FieldTrimmed(2);
    if (verb == "set" && text::Lower(layerName) == "name") {
        if (*number < 1 || *number > static_cast<int>(character.names.size()))
            return ScriptError(character.id + " has no name " + std::to_string(*number));
        character.currentName = *number;
        Events_Manager::OnSaveCurrentName(c);
        return;
    }
    if (verb == "set" && text::Lower(layerName) == "types") {
        character.currentType = *number;
        // Point 0 goes out here, where Command_Save passes the number of its save point.
        Events_Manager::OnSaveCharacterLayers(0, c, "Types");
        return;
    }
    const int layerIndex = GetLayerNumber(c, layerName);
    if (layerIndex < 0) return ScriptError(character.id + " has no layer \"" + layerName + "\"");
    episode::Layer& layer = character.layer[static_cast<std::size_t>(layerIndex)];
    if (verb == "takeoff") {
        // Items count from 1, so 0 stands for no item; a layer whose isSetEmpty is false falls
        // back to its first item instead.
        layer.current = layer.isSetEmpty ? 0 : 1;
        Events_Manager::OnSaveCharacterCurrentLayer(c, layerName);
        return;
    }
    // Putting an item on the player also makes it available: item 3 marks entry 2. Numbers below 1
    // skip this step, and a number past the list leaves the layer as it was.
    if (c == 0 && *number >= 1 && layer.content) {
        if (*number > static_cast<int>(layer.content->size()))
            return ScriptError("the layer \"" + layerName + "\" has no item " + std::to_string(*number));
        (*layer.content)[static_cast<std::size_t>(*number - 1)].available = true;
    }
    layer.current = *number;
    Events_Manager::OnSaveCharacterLayers(0, c, layerName);
}

void ScriptReader::Command_Save(const ScriptLine& line) {
    const std::string_view field = line.Field(0);
    // "Save_5" gives "5". Without a "_" find returns npos, and npos + 1 wraps to 0, so the whole
    // field is taken and then refused as no number.
    const std::string point = text::Trim(field.substr(std::min(field.size(), field.find('_') + 1)));
    const auto number = text::ToInt(point);
    if (!number) return ScriptError("the save point \"" + point + "\" is no number");
    const int c = GetCharacterNumber(line.FieldTrimmed(1));
    episode::Character& character = _data->Characters[static_cast<std::size_t>(c)];
    const std::string layerName = line.FieldTrimmed(2);
    int value = character.currentType;
    if (layerName != "Types") {
        const int layer = GetLayerNumber(c, layerName);
        if (layer < 0) return ScriptError(character.id + " has no layer \"" + layerName + "\"");
        value = character.layer[static_cast<std::size_t>(layer)].current;
    }
    // Point 5 with the layer "Hair" at item 2 is kept as "5_Hair" with the text "2", the form in
    // which LoadData::SavedValue looks it up.
    character.SavePoints.push_back({point + "_" + layerName, std::to_string(value)});
    Events_Manager::OnSaveCharacterLayers(*number, c, layerName);
}

// Checks the names and raises the event; LoadData restores the values themselves. An empty layer
// name is let through and stands for the character's layers together.
void ScriptReader::Command_Load(const ScriptLine& line) {
    const std::string_view field = line.Field(0);
    const auto number = text::ToInt(field.substr(std::min(field.size(), field.find('_') + 1)));
    if (!number) return ScriptError("the save point of \"" + std::string(field) + "\" is no number");
    const int c = GetCharacterNumber(line.FieldTrimmed(1));
    const std::string layerName = line.FieldTrimmed(2);
    if (!layerName.empty() && layerName != "Types" && GetLayerNumber(c, layerName) < 0)
        return ScriptError(_data->Characters[static_cast<std::size_t>(c)].id + " has no layer \"" + layerName + "\"");
    Events_Manager::OnLoadCharacterLayers(*number, c, layerName);
}

}  // namespace velmora
