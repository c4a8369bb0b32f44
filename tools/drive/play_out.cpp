#include "play_out.h"

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/history_data.h"
#include "driver.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/stage.h"
#include "platform/media/bundle.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/image.h"
#include "story/engine/script_line.h"
#include "story/view/choice_button.h"
#include "story/view/choice_buttons_manager.h"
#include "targets.h"

namespace velmora::drive {
namespace {

// A story that loops back on itself without end would otherwise keep a round going for good.
constexpr int kMostActions = 20000;
// Rounds step through the first items of a wardrobe or gallery; the arrow that goes on is hidden at the last.
constexpr int kSwipeStops = 4;
// The arrow shows again this soon after a step, unless the item is the last.
constexpr int kArrowFrames = 60;
// A fixed play-out takes the first item of every wardrobe: where the episode resumes decides whether the wardrobes of
// one save point open together or one by one, and so where their arrows lead.
constexpr int kFixedSwipeSteps = 0;

nlohmann::json ReadLedger(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json ledger = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    if (!ledger.is_object()) ledger = nlohmann::json::object();
    if (!ledger.contains("options")) ledger["options"] = nlohmann::json::object();
    if (!ledger.contains("plays")) ledger["plays"] = 0;
    return ledger;
}

void WriteLedger(const std::filesystem::path& file, const nlohmann::json& ledger) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial);
        out << ledger.dump(2) << "\n";
    }
    std::filesystem::rename(partial, file);
}

// The bundle of the episode that is open, as the interpreter names it: story id, season and episode.
std::string EpisodeKey() {
    const auto descriptor = HistoryData::Load(Data_Main::CurrentStorySelect);
    const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    return text::Lower(descriptor ? descriptor->HistoryID() : story.ID) + "_" + std::to_string(story.CurrentSeason) +
           "_" + std::to_string(story.CurrentSeria);
}

// The button numbers of every text and image choice of a script, as the interpreter gives them: the choice's id
// (field 0 after its first "_") and the option's place.
std::vector<std::string> OptionNumbers(const Script& script) {
    std::vector<std::string> numbers;
    for (int row = 1; row <= script.LineCount(); ++row) {
        const ScriptLine& line = script.Line(row);
        if (line.Kind() != LineKind::kChoice) continue;
        const std::string form = text::Lower(line.FieldTrimmed(1));
        if (form != "text" && !form.starts_with("image_")) continue;
        const std::string_view field0 = line.Field(0);
        const std::string id(field0.substr(std::min(field0.size(), field0.find('_') + 1)));
        for (int option = 1; option <= line.IntegerField(2).value_or(0); ++option)
            numbers.push_back(id + "_" + std::to_string(option));
    }
    return numbers;
}

ChoiceButtons_Manager* OpenChoice() {
    ChoiceButtons_Manager* found = nullptr;
    engine::Stage::Get().ForEachRoot([&](engine::Object& root) {
        root.ForEachInChildren<ChoiceButtons_Manager>([&](ChoiceButtons_Manager& box) {
            if (box.Owner().IsActive() && box.IsOpen()) found = &box;
        });
    });
    return found;
}

// The option's place in its choice, the number after the last "_" of the button's number.
int OptionPlace(const std::string& number) {
    const std::size_t underscore = number.rfind('_');
    return text::ToInt(underscore == std::string::npos ? number : number.substr(underscore + 1)).value_or(0);
}

}  // namespace

struct PlayOut::State {
    nlohmann::json ledger;
    std::string episode;
    bool listed = false;
    std::size_t answersUsed = 0;
    const ChoiceButton* answered = nullptr;
    int choicesMade = 0;
    int wardrobes = 0;
};

PlayOut::PlayOut(Driver& driver, std::filesystem::path ledger, std::vector<std::string> answers)
    : _driver(driver), _ledger(std::move(ledger)), _answers(std::move(answers)) {}

PlayOut PlayOut::Fixed(Driver& driver, std::filesystem::path ledger, std::vector<std::string> answers) {
    PlayOut playOut(driver, std::move(ledger), std::move(answers));
    playOut._fixed = true;
    return playOut;
}

void PlayOut::ToTheEnd() {
    State state;
    state.ledger = ReadLedger(_ledger);
    const int plays = state.ledger["plays"].get<int>();
    state.ledger["plays"] = plays + 1;
    float still = 0;
    for (int actions = 0; actions < kMostActions;) {
        if (!state.listed) {
            // The episode's bundle is there once the episode has loaded; its script names every option.
            state.episode = EpisodeKey();
            const auto bundle = LoadResources::BundleDict.find(state.episode);
            const media::Asset* asset = bundle != LoadResources::BundleDict.end() && bundle->second
                                            ? bundle->second->FindByFileName("Script.csv")
                                            : nullptr;
            if (asset) {
                const auto text = bundle->second->Read(*asset);
                if (!text) throw PlayOutStuck("the script of " + state.episode + " cannot be read");
                for (const std::string& number : OptionNumbers(Script::Parse(*text))) {
                    nlohmann::json& count = state.ledger["options"][state.episode + " " + number];
                    if (count.is_null()) count = 0;
                }
                state.listed = true;
                WriteLedger(_ledger, state.ledger);
            }
        }
        if (state.listed && Tappable("@ButtonMainMenu")) {
            WriteLedger(_ledger, state.ledger);
            return;
        }
        if (TakeChoice(state) || Dress(state) || TapOn()) {
            if (_afterAction) _afterAction();
            ++actions;
            still = 0;
            continue;
        }
        _driver.Frames(1);
        still += kFrame;
        if (still > kWaitLimit) throw PlayOutStuck("the story stands still, with nothing to tap or choose");
    }
    throw PlayOutStuck("the episode did not end after " + std::to_string(kMostActions) + " actions");
}

bool PlayOut::TakeChoice(State& state) {
    ChoiceButtons_Manager* box = OpenChoice();
    if (!box) return false;
    const std::vector<ChoiceButton*> buttons = box->Buttons();
    if (buttons.empty()) return false;

    // A question: its done button takes a tap once the field holds an answer.
    if (buttons.front()->Number().starts_with("get_")) {
        ChoiceButton& done = *buttons.front();
        if (state.answered != &done) {
            state.answered = &done;
            const std::string answer = _answers.empty() ? std::string("Алекс")
                                       : _fixed         ? _answers.front()
                                                        : _answers[state.answersUsed++ % _answers.size()];
            _driver.Type(answer);
        }
        if (!done.IsPressable() || !done.ButtonImage()) return false;
        const engine::Vec2 at = done.ButtonImage()->CanvasRect().Center();
        if (!engine::input::WouldTap(at)) return false;
        _driver.Tap(at);
        return true;
    }

    // The option taken least so far; among equals, each round starts from another place, so that rounds also
    // combine options differently and reach the ones that earlier picks open.
    const int rotation = state.ledger["plays"].get<int>() + state.choicesMade;
    ChoiceButton* best = nullptr;
    int bestCount = std::numeric_limits<int>::max();
    int bestOrder = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ChoiceButton* button = buttons[i];
        if (!button->IsPressable() || !button->ButtonImage()) continue;
        if (!engine::input::WouldTap(button->ButtonImage()->CanvasRect().Center())) continue;
        const nlohmann::json& count = state.ledger["options"][state.episode + " " + button->Number()];
        const int taken = count.is_number() ? count.get<int>() : 0;
        int order = static_cast<int>((i + buttons.size() - rotation % buttons.size()) % buttons.size());
        if (_fixed) {
            order = -OptionPlace(button->Number());
            if (!best || order < bestOrder) {
                best = button;
                bestCount = taken;
                bestOrder = order;
            }
            continue;
        }
        if (taken < bestCount || (taken == bestCount && order < bestOrder)) {
            best = button;
            bestCount = taken;
            bestOrder = order;
        }
    }
    if (!best) return false;
    const std::string key = state.episode + " " + best->Number();
    _driver.Tap(best->ButtonImage()->CanvasRect().Center());
    state.ledger["options"][key] = bestCount == std::numeric_limits<int>::max() ? 1 : bestCount + 1;
    ++state.choicesMade;
    WriteLedger(_ledger, state.ledger);
    return true;
}

bool PlayOut::Dress(State& state) {
    if (!Tappable("@buttonChoice") && !Tappable("@buttonChoiceBuy")) return false;
    // Each time a wardrobe or gallery comes round again it stops one item further on.
    nlohmann::json& visits = state.ledger["swipes"][state.episode + " " + std::to_string(++state.wardrobes)];
    const int seen = visits.is_number() ? visits.get<int>() : 0;
    visits = seen + 1;
    const int steps = _fixed ? kFixedSwipeSteps : seen % kSwipeStops;
    for (int step = 0; step < steps; ++step) {
        // A fixed play-out waits as long as the arrow may take, so that its picks do not depend on how fast the
        // window came.
        const int arrowFrames = _fixed ? static_cast<int>(kWaitLimit / kFrame) : kArrowFrames;
        std::optional<engine::Vec2> right;
        for (int frame = 0; frame < arrowFrames && !(right = Tappable("@buttonRightObjectSwipe")); ++frame)
            _driver.Frames(1);
        if (!right) break;
        _driver.Tap(*right);
    }
    std::optional<engine::Vec2> confirm;
    const bool ready = _driver.WaitFor([&] {
        confirm = Tappable("@buttonChoice");
        return confirm || Tappable("@buttonChoiceBuy");
    });
    if (!ready) throw PlayOutStuck("the wardrobe offers nothing to take");
    if (!confirm) {
        // A bought item is worn at once; a window that stays open is then closed with it.
        _driver.Tap(*Tappable("@buttonChoiceBuy"));
        for (int frame = 0; frame < kArrowFrames && !(confirm = Tappable("@buttonChoice")); ++frame) _driver.Frames(1);
        if (!confirm) return true;
    }
    _driver.Tap(*confirm);
    return true;
}

bool PlayOut::TapOn() {
    for (const char* zone : {"@touchController", "@phoneTapZone"}) {
        if (const auto at = Tappable(zone)) {
            _driver.Tap(*at);
            return true;
        }
    }
    return false;
}

std::vector<std::string> PlayOut::OptionsLeft(const std::filesystem::path& ledger) {
    std::vector<std::string> left;
    const nlohmann::json read = ReadLedger(ledger);
    for (const auto& [key, count] : read["options"].items())
        if (!count.is_number() || count.get<int>() == 0) left.push_back(key);
    return left;
}

}  // namespace velmora::drive
