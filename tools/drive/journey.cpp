#include "journey.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "core/data_main.h"
#include "driver.h"
#include "platform/services/database.h"
#include "play_out.h"
#include "targets.h"

namespace velmora::drive {
namespace {

// Every step taps something or lets a frame pass; a journey that takes more stands still.
constexpr int kMostSteps = 20000;
// The idle frames after which a menu that never comes is a failure.
constexpr int kIdleLimit = static_cast<int>(kWaitLimit / kFrame);
// The answer typed into every question of the episodes.
const std::string kAnswer = "Шторм";

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json read = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    return read.is_object() ? read : nlohmann::json::object();
}

void WriteJson(const std::filesystem::path& file, const nlohmann::json& value) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial);
        out << value.dump(2) << "\n";
    }
    std::filesystem::rename(partial, file);
}

bool Visible(const std::string& target) {
    const auto found = FindTarget(target);
    return found && found->alpha >= 0.999f;
}

bool Holds(const nlohmann::json& lines, int line) {
    return lines.is_array() && std::find(lines.begin(), lines.end(), nlohmann::json(line)) != lines.end();
}

const Data_Main::HistoryLocalData* StoryOne() {
    if (Data_Main::HistoriesLocalData.empty()) return nullptr;
    return &Data_Main::HistoriesLocalData.front();
}

}  // namespace

Journey::Journey(Driver& driver, std::filesystem::path folder) : _driver(driver), _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
    _journal = ReadJson(_folder / "journal.json");
}

void Journey::Run() {
    for (int step = 0; step < kMostSteps; ++step) {
        if (Step()) {
            // The sweep takes its range of kills from an uninterrupted journey's count.
            std::printf("journey: %ld database requests\n", services::Database::Default().AppliedRequests());
            return;
        }
    }
    throw std::runtime_error("the journey did not end after " + std::to_string(kMostSteps) + " steps");
}

bool Journey::Step() {
    for (int idle = 0; idle < kIdleLimit; ++idle) {
        if (Tappable("@buttonSignInGuest")) {
            _driver.Do("tap @buttonSignInGuest");
            return false;
        }
        if (Tappable("@buttonGet")) {
            _driver.Do("tap @buttonGet");
            Note("bonus", true);
            return false;
        }
        if (Visible("Платеж получен.")) {
            Note("payment", "credited");
            _driver.Do("tap \"ОК\"");
            return false;
        }
        if (Visible("Оплата не прошла!")) {
            Note("payment", nullptr);
            _driver.Do("tap \"ОК\"");
            return false;
        }
        if (Tappable("@touchController") || Tappable("@phoneTapZone") || Tappable("@ButtonMainMenu") ||
            Tappable("@zoneMenu")) {
            Play();
            return false;
        }
        if (Tappable("@Store")) break;
        _driver.Frames(1);
        if (idle + 1 == kIdleLimit) throw std::runtime_error("neither the menu nor a story opens");
    }

    // The menu stands: what is left to do is read from the player's state and the journal.
    if (!_journal.contains("bonus")) {
        // The day's bonus is offered a moment after the menu opens, unless it was taken before the last launch ended.
        _driver.WaitFor([&] { return Tappable("@buttonGet").has_value(); });
        if (Tappable("@buttonGet")) _driver.Do("tap @buttonGet");
        Note("bonus", true);
        return false;
    }
    const Data_Main::HistoryLocalData* story = StoryOne();
    if (!story) throw std::runtime_error("the menu holds no story");
    if (_journal.value("restart", "") != "done") {
        if (_journal.value("restart", "") == "tapped") {
            // A restart moves the story back to the season's first line and charges for it; without both, it is
            // tapped again. Once made, it takes effect in the episode, which opens as it would have after the tap.
            if (story->CurrentSeria == 1 && story->CurrentScenarioLine <= 1 &&
                Data_Main::Currency_Count < _journal.value("clocks", 0)) {
                _driver.Do("tap \"Читать\"");
                _driver.Do("tap \"Играть\"");
                return false;
            }
        } else if (story->CurrentSeason == 1) {
            _driver.Do("tap \"Читать\"");
            _driver.Do("tap \"Играть\"");
            return false;
        }
        Restart();
        return false;
    }
    if (_journal.value("reopen", "") != "done") {
        // The restarted episode is opened once more from the menu, which pays for it unless it was paid already: a
        // launch that ends between the restart and the episode opens it this way too.
        Note("reopen", "tapped");
        _driver.Do("tap \"Читать\"");
        _driver.Do("tap \"Играть\"");
        return false;
    }
    if (_journal.value("payment", "") != "credited") {
        // A payment that was made before the launch ended may be credited before its window shows.
        if (_journal.contains("payment") && _driver.ServerValue("Store/feather_2") == "1") {
            Note("payment", "credited");
            return false;
        }
        Buy();
        return false;
    }
    Keep("end");
    return true;
}

void Journey::Play() {
    if (_journal.value("restart", "") == "done") {
        if (_journal.value("reopen", "") == "tapped") Note("reopen", "done");
        // The restarted season is left at once, for the shop.
        if (Tappable("@ButtonMainMenu")) return _driver.Do("tap @ButtonMainMenu");
        _driver.Do("tap @zoneMenu");
        _driver.Do("tap @buttonExit");
        return;
    }
    if (_journal.value("restart", "") == "tapped") {
        Note("restart", "done");
        return;
    }
    // The story opens on the line of a save point that the last launch reached, or that this one has.
    const auto episode = [] {
        const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        return std::to_string(story.CurrentSeason) + "_" + std::to_string(story.CurrentSeria);
    };
    const int opened = Data_Main::CurrentHistory().CurrentScenarioLine;
    const nlohmann::json& reached = _journal["lines"][episode()];
    if (opened > 1 && !Holds(reached, opened))
        throw std::runtime_error("episode " + episode() + " opens on line " + std::to_string(opened) +
                                 ", which no launch reached; reached: " + reached.dump());
    const auto noteLine = [&] {
        nlohmann::json& lines = _journal["lines"][episode()];
        const int line = Data_Main::CurrentHistory().CurrentScenarioLine;
        if (!lines.is_array()) lines = nlohmann::json::array();
        if (!Holds(lines, line)) {
            lines.push_back(line);
            WriteJson(_folder / "journal.json", _journal);
        }
    };
    PlayOut playOut = PlayOut::Fixed(_driver, _folder / "ledger.json", {kAnswer});
    playOut.AfterEachAction(noteLine);
    _driver.BeforeKill(noteLine);
    playOut.ToTheEnd();
    _driver.BeforeKill(nullptr);
    _driver.Do("tap @ButtonMainMenu");
}

void Journey::Restart() {
    if (!_journal.contains("restart")) Keep("episodes");
    Note("clocks", static_cast<int>(Data_Main::Currency_Count));
    _driver.Do("tap \"Читать\"");
    _driver.Do("tap @buttonRestart");
    Note("restart", "tapped");
    _driver.Do("tap @seasonButton");
}

void Journey::Buy() {
    _driver.Do("tap @Store");
    _driver.Do("see \"Магазин\"");
    // Once the offers show, the feathers lie below them, under the menu bar.
    _driver.Do("drag 540 1500 540 500 0.3");
    _driver.Do("wait 1");
    _driver.Do("tap @buttonBuy_feather_2");
    _driver.Do("see \"Ожидание оплаты...\"");
    _driver.Do("wait 1");
    Note("payment", "paying");
    _driver.Do("browser \"Оплатить\"");
    Note("payment", "paid");
    _driver.Do("foreground");
    _driver.Do("see \"Платеж получен.\"");
}

void Journey::Note(const std::string& key, const nlohmann::json& value) {
    if (value.is_null())
        _journal.erase(key);
    else
        _journal[key] = value;
    WriteJson(_folder / "journal.json", _journal);
}

void Journey::Keep(const std::string& milestone) {
    std::optional<std::string> record;
    if (!_driver.WaitFor(
            [&] { return !services::Database::Default().HasPendingWrites() && (record = _driver.ServerValue("")); }))
        throw std::runtime_error("the server does not give the player's record");
    WriteJson(_folder / (milestone + ".json"), nlohmann::json::parse(*record));
}

}  // namespace velmora::drive
