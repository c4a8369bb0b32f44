/*
 * Builds the episode's cast, phone chats and paid choices in memory, then opens the episode scene.
 * Loading starts on one event: the tables of the main bundle give the defaults, and LoadCharacter
 * lays the player's saved records over them, one character at a time. On a restart the values come
 * from the copies kept per episode, and each restored value is written back through a save event.
 * A second event, raised when the loading bar is full, changes the scene. The phone methods then
 * work on what was loaded, and message texts are read from the episode scripts on demand.
 */
#include "story/engine/data_seria.h"

#include <algorithm>

#include "content/load_resources.h"
#include "core/controller_scene.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/keep_one.h"
#include "core/record.h"
#include "platform/media/bundle.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "story/engine/episode_tables.h"

namespace velmora {
namespace {

using record::Path;

constexpr std::string_view kPlayerSender = "player";

// A table of the story's main bundle, the first of the episode's bundles; nothing when it has none of that name.
std::optional<std::string> MainTable(std::string_view file) {
    if (LoadResources::BundleResources.empty() || !LoadResources::BundleResources.front()) return std::nullopt;
    const media::Bundle& bundle = *LoadResources::BundleResources.front();
    const media::Asset* asset = bundle.FindByFileName(file);
    if (!asset) return std::nullopt;
    auto text = bundle.Read(*asset);
    if (!text) {
        log::Error("{}", text.ErrorMessage());
        return std::nullopt;
    }
    return std::move(*text);
}

// Saved values arrive as JSON text, so a string still carries its quotes: "Anna" in quotes becomes
// plain Anna.
std::string Unquoted(std::string text) {
    return text::Trim(text, "\"");
}

// An absent record and an unreadable one both give nothing, but only the unreadable one is logged.
// Callers choose their own default with value_or.
std::optional<int> SavedInteger(const Path& path) {
    const services::Snapshot value = record::Read(path);
    if (!value.Exists()) return std::nullopt;
    const auto number = text::ToInt(value.RawJson());
    if (!number) log::Warning("Record of {}: {} is not a whole number", Data_Main::UID, path.Text());
    return number;
}

// Every episode from season 1, episode 1 up to the story's current one, in order.
template <class Visit>
void ForEachEpisodeSoFar(const Data_Main::HistoryLocalData& history, Visit&& visit) {
    for (int t = 1; t <= history.CurrentSeason; ++t) {
        // The current season stops at the current episode, earlier ones at their full count. With
        // season 2, episode 3 and CountSeries[0] = 5, the visits are 1_1 to 1_5, then 2_1 to 2_3.
        // CountSeries needs an entry for each earlier season, or at() throws.
        const int last =
            t == history.CurrentSeason ? history.CurrentSeria : history.CountSeries.at(static_cast<std::size_t>(t - 1));
        for (int j = 1; j <= last; ++j) visit(t, j);
    }
}

}  // namespace

void Data_Seria::OnCreate() {
    // An instance that KeepOne turns down subscribes to nothing, so it does not load the data a
    // second time.
    if (!KeepOne(*this, Instance)) return;
    Subscribe(Events_Manager::LoadCharactersData, &Data_Seria::LoadCharactersData);
    Subscribe(Events_Manager::SliderIsFull, &Data_Seria::EndDataLoad);
}

void Data_Seria::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

void Data_Seria::LoadCharactersData(int startPercent) {
    Data_Main::HistoryLocalData& history = Data_Main::CurrentHistory();
    // Set before anything else is read, because the paths of the paid choices and of the episode
    // copies are built from these two numbers.
    _season = history.CurrentSeason;
    _seria = history.CurrentSeria;
    // LoadCharacter reads this copy of the flag. The flag in the history is cleared only after the
    // whole cast is restored, so a load that stops early leaves the restart pending.
    _isResetObject = history.IsResetStory;

    const auto characters = MainTable("Characters.csv");
    const auto playerLayers = MainTable("PlayerLayers.csv");
    const auto npcLayers = MainTable("NPCLayers.csv");
    const auto types = MainTable("Types.csv");
    // These four tables are required, and all the absent ones are named in one message. The phone
    // groups, the gallery and the item tables are optional and are simply left out when absent.
    if (!characters || !playerLayers || !npcLayers || !types) {
        std::string missing;
        for (const auto& [table, name] : {std::pair{&characters, "Characters.csv"},
                                          {&playerLayers, "PlayerLayers.csv"},
                                          {&npcLayers, "NPCLayers.csv"},
                                          {&types, "Types.csv"}})
            if (!*table) missing += (missing.empty() ? "" : ", ") + std::string(name);
        const std::string reason = "the story's main bundle lacks " + missing;
        if (LoadResources::Instance)
            LoadResources::Instance->Fail(reason);
        else
            log::Error("{}", reason);
        return;
    }
    if (const auto groups = MainTable("PhoneGroup.csv")) PhoneGroups = episode::ReadPhoneGroups(*groups);
    LoadPhoneHistory();

    const Path bought = record::Episode(record::Story(history) / "Main" / "ChoicesBuy", _season, _seria);
    for (const services::Snapshot& choice : record::Read(bought).Children())
        BuyningChoices[choice.Key()] = Unquoted(choice.RawJson());

    const std::vector<episode::CharacterRow> rows = episode::ReadCharacterTable(*characters);
    const std::vector<episode::LayerRow> playerRows = episode::ReadLayerTable(*playerLayers);
    const std::vector<episode::LayerRow> npcRows = episode::ReadLayerTable(*npcLayers);
    Characters.clear();
    for (std::size_t c = 0; c < rows.size(); ++c) {
        // The reference holds only for this turn of the loop, since the next emplace_back may move
        // the vector's elements.
        episode::Character& character = Characters.emplace_back();
        character.id = rows[c].id;
        character.names = rows[c].names;
        character.position_Dialog = rows[c].position_Dialog;
        character.position_Down = rows[c].position_Down;
        // The first row of the cast table is the player, who alone gets a gallery, type names, the
        // player's layers and item tables. The order of the rows therefore matters.
        if (c == 0) {
            if (const auto images = MainTable("Images.csv")) character.images = episode::ReadItemTable(*images);
            character.typesNames = episode::ReadTypesTable(*types);
        }
        for (const episode::LayerRow& row : c == 0 ? playerRows : npcRows) {
            episode::Layer& layer = character.layer.emplace_back();
            layer.name = row.name;
            layer.isSetEmpty = row.isSetEmpty;
            layer.isTypeDependency = row.isTypeDependency;
            layer.isWardrobeAdd = row.isWardrobeAdd;
            // The item table is found by the layer's name: a layer "Hair" reads "Hair.csv".
            // Without that table content stays unset, and LoadCharacter reads no items for the
            // layer.
            if (c == 0)
                if (const auto items = MainTable(row.name + ".csv")) layer.content = episode::ReadItemTable(*items);
        }
        // Comes after the layers and images are filled, because the saved records are matched
        // against entries that already exist.
        LoadCharacter(static_cast<int>(c), character.id);
        Events_Manager::OnController_Loading_Change(
            static_cast<float>(
                episode::CharacterProgress(startPercent, static_cast<int>(rows.size()), static_cast<int>(c))),
            true);
    }
    // The flag is cleared before the event is raised, so a handler that looks at the history finds
    // the restart finished.
    if (history.IsResetStory) {
        history.IsResetStory = false;
        Events_Manager::OnSaveResetStatus();
    }
    // The reports per character stop below 100 whenever the start is below it: from 40 with three
    // characters they are 40, 60 and 80. This call fills the rest.
    Events_Manager::OnController_Loading_Change(100, true);
}

// Each value is touched only if its live record exists; otherwise the default from the table or
// the struct stays. On a restart the live record merely shows that there is something to restore,
// and the value itself comes from this episode's copy. Members are set before their save event is
// raised, since most of these events carry only an index or a name and not the value. The index
// must already be in Characters.
void Data_Seria::LoadCharacter(int index, const std::string& id) {
    episode::Character& character = Characters[static_cast<std::size_t>(index)];
    const Data_Main::HistoryLocalData& history = Data_Main::CurrentHistory();
    const Path slot = record::Slot(history);
    const Path node = index == 0 ? slot / "Player" : slot / "Characters" / id;
    const Path copy = record::Episode(node, _season, _seria);
    const bool reset = _isResetObject;

    if (record::Read(node / "NewName").Exists()) {
        const services::Snapshot typed = record::Read(reset ? copy / "NewName" : node / "NewName");
        if (typed.Exists()) {
            character.names[0] = Unquoted(typed.RawJson());
            character.isNewName = true;
            if (reset) Events_Manager::OnSaveNewName(index);
        } else if (reset) {
            character.isNewName = false;
            Events_Manager::OnDeleteNewName(index);
        }
    }
    if (record::Read(node / "CurrentName").Exists()) {
        character.currentName = SavedInteger(reset ? copy / "CurrentName" : node / "CurrentName").value_or(1);
        if (reset) Events_Manager::OnSaveCurrentName(index);
    }
    // Relations lie under the slot by character id, for the player too, and not under the
    // character's own node. The live keys are lower case and the copies capitalised, hence the two
    // spellings in the list below.
    const Path relations = slot / "Relations" / id;
    for (const auto& [live, saved, kind] : {std::tuple{"romance", "Romance", &episode::Character::romance},
                                            std::tuple{"friend", "Friend", &episode::Character::friend_}}) {
        if (!record::Read(relations / live).Exists()) continue;
        const Path from = reset ? record::Episode(relations, _season, _seria) / saved : relations / live;
        character.*kind = SavedInteger(from).value_or(0);
        if (reset) Events_Manager::OnSaveRelations(index, live);
    }
    // The type has to be known before the layers are read, because it is the fallback when an
    // earlier episode's copy has no type of its own.
    if (record::Read(node / "Types" / "Current").Exists()) {
        character.currentType =
            SavedInteger(reset ? copy / "Types" / "Current" : node / "Types" / "Current").value_or(1);
        if (reset) Events_Manager::OnSaveCharacterLayers(0, index, "Types");
    }
    // The gallery is read before the layers, and a restart saves it first.
    for (std::size_t k = 0; character.images && k < character.images->size(); ++k) {
        episode::Content& image = (*character.images)[k];
        const services::Snapshot saved = record::Read(slot / "Images" / image.id);
        if (!saved.Exists()) continue;
        image.isBuying = true;
        // Any record marks the image as isBuying, but only the value 1 makes it available; a saved
        // 0 gives true and false.
        image.available = saved.RawJson() == "1";
        if (!reset) continue;
        // On a restart the image is available if any episode so far holds a copy of it. Only the
        // copy's existence counts here, not its value.
        bool available = false;
        ForEachEpisodeSoFar(history, [&](int t, int j) {
            if (record::Read(record::Episode(slot / "Images", t, j) / image.id).Exists()) available = true;
        });
        image.available = available;
        Events_Manager::OnSaveImage(static_cast<int>(k), available ? 1 : 0);
    }
    for (episode::Layer& layer : character.layer) {
        // Layer numbers start at 1, so 0 is the default only for layers that may be empty.
        const int fallback = layer.isSetEmpty ? 0 : 1;
        layer.current = fallback;
        if (record::Read(node / layer.name / "Current").Exists()) {
            layer.current =
                SavedInteger(reset ? copy / layer.name / "Current" : node / layer.name / "Current").value_or(fallback);
            if (reset) Events_Manager::OnSaveCharacterCurrentLayer(index, layer.name);
        }
        if (!layer.content) continue;
        for (episode::Content& item : *layer.content) {
            const services::Snapshot saved = record::Read(node / layer.name / item.id);
            if (!saved.Exists()) continue;
            item.isBuying = true;
            item.available = saved.RawJson() == "1";
            if (!reset) continue;
            // The latest copy from the start of an episode decides; with none, the item is marked all the same.
            ForEachEpisodeSoFar(history, [&](int t, int j) {
                // Episodes are visited oldest first, so a later copy overwrites an earlier one: 1
                // in episode 1_1 and 0 in 1_3 leave the item unavailable. With no copy at all, the
                // value of the live record read above stands.
                const Path start = record::Episode(node, t, j);
                Path kept = start / layer.name;
                // Pictures drawn per body type are copied under the type worn when that episode began.
                if (layer.isTypeDependency)
                    kept = kept / SavedInteger(start / "Types" / "Current").value_or(character.currentType);
                // This copy is a snapshot and hides the path of the same name declared at the top
                // of the method.
                const services::Snapshot copy = record::Read(kept / item.id);
                if (copy.Exists()) item.available = copy.RawJson() == "1";
            });
            Events_Manager::OnSaveContentLayer(index, layer.name, item.id, item.available ? 1 : 0);
        }
    }
}

// Rebuilds the chats from the tree chat / Season_n / Seria_n / sender, where each sender holds a
// list of script line numbers such as "4,9". Blank and non-numeric items are skipped.
void Data_Seria::LoadPhoneHistory() {
    PhoneHistory = episode::PhoneBook();
    const Path phone = record::Slot(Data_Main::CurrentHistory()) / "Phone";
    for (const services::Snapshot& chatNode : record::Read(phone).Children()) {
        episode::PhoneChat& chat = PhoneHistory.Chats().emplace_back(episode::PhoneChat{chatNode.Key(), {}});
        for (const services::Snapshot& seasonNode : chatNode.Children()) {
            const int season = text::ToInt(text::Replace(seasonNode.Key(), "Season_", "")).value_or(0);
            for (const services::Snapshot& seriaNode : seasonNode.Children()) {
                const int seria = text::ToInt(text::Replace(seriaNode.Key(), "Seria_", "")).value_or(0);
                std::vector<episode::PhoneLine> lines;
                for (const services::Snapshot& sender : seriaNode.Children()) {
                    for (const std::string& item : text::Split(Unquoted(sender.RawJson()), ',')) {
                        if (text::IsBlank(item)) continue;
                        const auto number = text::ToInt(item);
                        if (!number) continue;
                        lines.push_back({*number, sender.Key() == kPlayerSender, sender.Key(), season, seria});
                    }
                }
                // Lines are gathered sender by sender, so sorting by script line restores the
                // conversation: the player's 3 and 8 and another sender's 5 become 3, 5, 8. Equal
                // numbers keep the order of their senders. Only the lines of one episode are
                // sorted together.
                std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.id < b.id; });
                chat.lines.insert(chat.lines.end(), lines.begin(), lines.end());
            }
        }
    }
}

// The flag lets a repeated event pass without asking for the scene a second time.
void Data_Seria::EndDataLoad() {
    if (_isSceneOpened) return;
    _isSceneOpened = true;
    Events_Manager::OnScene_Change(static_cast<int>(SceneIndex::Episode));
}

// Stamps the line with the episode that was loaded. This changes only the chats in memory, and
// false means the line was already there.
bool Data_Seria::AddPhoneLine(std::string_view chat, std::string_view sender, int line, bool isPlayer) {
    return PhoneHistory.AddPhoneLine(chat, sender, line, isPlayer, _season, _seria);
}

std::string Data_Seria::GetPhoneLinesString(std::string_view chat, std::string_view sender, int season,
                                            int seria) const {
    return PhoneHistory.GetPhoneLinesString(chat, sender, season, seria);
}

std::string Data_Seria::GetPhoneGroupName(std::string_view group) const {
    for (const episode::PhoneGroup& candidate : PhoneGroups)
        if (candidate.id == group) return candidate.name;
    return {};
}

// Finds the text by the line's own episode, which may be an earlier one. For story "Maris", season
// 1, episode 2, the cache key is "1_2" and the bundle key "maris_1_2". The split script is kept
// for later calls, while a failure is not, so the next call tries again.
std::string Data_Seria::GetPhoneMessage(const episode::PhoneLine& line) {
    const std::string cacheKey = std::to_string(line.season) + "_" + std::to_string(line.seria);
    auto cached = _scriptCache.find(cacheKey);
    if (cached == _scriptCache.end()) {
        const std::string key = text::Lower(Data_Main::CurrentHistory().ID) + "_" + cacheKey;
        const auto bundle = LoadResources::BundleDict.find(key);
        if (bundle == LoadResources::BundleDict.end() || !bundle->second) {
            log::Error("Не найден бандл {}", key);
            return {};
        }
        const media::Asset* script = bundle->second->FindByFileName("Script.csv");
        const auto text = script ? bundle->second->Read(*script) : media::Result<std::string>(media::Error{""});
        if (!script || !text) {
            log::Error("Script.csv отсутствует");
            return {};
        }
        cached = _scriptCache.emplace(cacheKey, text::Split(*text, '\n')).first;
    }
    const std::vector<std::string>& rows = cached->second;
    if (line.id < 1 || line.id > static_cast<int>(rows.size())) return {};
    const std::vector<std::string> fields = text::Split(rows[static_cast<std::size_t>(line.id - 1)], ';');
    return fields.size() >= 9 ? fields[8] : std::string();
}

}  // namespace velmora
