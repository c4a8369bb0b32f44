/*
 * Runs a scenario's commands against the real game inside this process, feeding it pointer and
 * text input and reading back what is on screen or on the server. Time is virtual: it moves by one
 * fixed step per frame, or by a jump on request, so waits cost frames rather than real seconds.
 * Nearly every command goes through the same frame loop, which also lets network work finish first
 * and can end the process after a set number of database requests. A command that fails throws,
 * and the run stops at the first one, printing the reason and the texts on screen.
 */
#include "driver.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/data_main.h"
#include "core/history_data.h"
#include "fault_proxy.h"
#include "journey.h"
#include "platform/engine/input.h"
#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "platform/services/authentication.h"
#include "platform/services/database.h"
#include "platform/services/http.h"
#include "platform/system/clock.h"
#include "platform/system/deep_links.h"
#include "platform/system/main_thread.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "play_out.h"
#include "random_player.h"
#include "server_process.h"
#include "targets.h"
#include "virtual_clock.h"

namespace velmora::drive {
namespace {

constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;
// This limit is in real time, unlike the waits of the commands, which count virtual seconds.
constexpr std::chrono::seconds kLongestRequest{10};

// A command that does not hold: the reason travels up to the run, which prints it.
struct NotHeld : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing or unreadable number fails the command instead of counting as 0.
float Number(const Command& command, std::size_t index) {
    if (index >= command.words.size()) throw NotHeld("a number is missing");
    const auto value = text::ToFloat(command.words[index]);
    if (!value) throw NotHeld("not a number: " + command.words[index]);
    return *value;
}

const std::string& Word(const Command& command, std::size_t index) {
    if (index >= command.words.size()) throw NotHeld("an argument is missing");
    return command.words[index];
}

// A quoted word arrives with its opening quote as a mark and without a closing one, so only the
// first character is removed.
std::string Quoted(const std::string& word) {
    return word.starts_with("\"") ? word.substr(1) : word;
}

// The words after the first as NAME=VALUE, the fields that a page's form gets.
std::map<std::string, std::string> Fills(const Command& command) {
    std::map<std::string, std::string> fills;
    for (std::size_t i = 1; i < command.words.size(); ++i) {
        const std::string word = Quoted(command.words[i]);
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) throw NotHeld("not NAME=VALUE: " + word);
        // Only the first equals sign splits, so a=b=c sets a to b=c. A name given twice keeps its
        // last value.
        fills[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return fills;
}

// A JSON value of a scenario: a quoted text is a JSON string, anything else is JSON as written.
nlohmann::json JsonWord(const std::string& word) {
    if (word.starts_with("\"")) return nlohmann::json(word.substr(1));
    // Parsing without exceptions returns a discarded value for bad JSON, so callers must test
    // is_discarded before using it.
    return nlohmann::json::parse(word, nullptr, false);
}

}  // namespace

// Scenarios measure y down from the top, the engine up from the bottom of a canvas 1920 high: y
// 100 becomes 1820.
engine::Vec2 FromTopLeft(float x, float y) {
    return {x, 1920 - y};
}

Driver::Driver(std::filesystem::path home, ServerAccess server, long killAfterRequest, std::filesystem::path ledger)
    : _home(std::move(home)),
      _server(std::move(server)),
      _killAfterRequest(killAfterRequest),
      _ledger(std::move(ledger)) {}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Virtual time stands still while a request to a reachable server is under way.
        if (services::IsNetworkEnabled()) main_thread::WaitForPendingWork(kLongestRequest);
        // Real time bounds this wait, so a proxy that never settles delays a frame by about ten
        // seconds at most.
        for (auto since = std::chrono::steady_clock::now();
             FaultProxy::IsSettling() && std::chrono::steady_clock::now() - since < kLongestRequest;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Set again before each frame, so that requests begun during the frame carry the virtual
        // time at which it starts.
        services::SetServerHeader("X-Velmora-Clock", std::to_string(virtual_clock::NowMilliseconds()));
        engine::window::Frame(kFrame, false, false);
        virtual_clock::Advance(kFrame);
        // Checked after every frame, with "at least" because one frame may see several requests
        // applied and step over the exact number.
        if (_killAfterRequest > 0 && services::Database::Default().AppliedRequests() >= _killAfterRequest) {
            if (_beforeKill) _beforeKill();
            // _Exit runs no destructors and flushes no streams, so the clock, the printed text and
            // the driver's own server must be dealt with here first.
            virtual_clock::Save();
            std::fflush(nullptr);
            StopOwnServer();
            std::_Exit(static_cast<int>(Outcome::kKilled));
        }
    }
}

std::string Driver::FullPath(const std::string& path) const {
    std::string expanded = path;
    // "{story}" and "{slot}" are story 1's; "{story2}", "{slot3}" and so on name the others.
    for (int number = 3; number >= 1; --number) {
        const auto story = HistoryData::Load(number);
        const std::string storyPath = "Historys/" + (story ? text::Trim(story->HistoryID()) : std::string());
        const std::string suffix = number == 1 ? "" : std::to_string(number);
        // The closing brace is part of the search, so "{slot}" does not match inside "{slot2}".
        // The slot is a path below its story: "{slot2}" becomes story 2's path with
        // /SavesProgress/1 after it.
        expanded = text::Replace(expanded, "{slot" + suffix + "}", storyPath + "/SavesProgress/1");
        expanded = text::Replace(expanded, "{story" + suffix + "}", storyPath);
    }
    // A leading slash means a path from the database's root. Any other path lies below the
    // signed-in player's id, and an empty one is that player's whole record.
    if (expanded.starts_with("/")) return expanded.substr(1);
    return Data_Main::UID + (expanded.empty() ? "" : "/" + expanded);
}

void Driver::Cloud(const Command& command) {
    const nlohmann::json expected = JsonWord(Word(command, 1));
    if (expected.is_discarded()) throw NotHeld("not JSON: " + Word(command, 1));
    nlohmann::json last;
    const bool held = WaitFor([&] {
        // While writes are still on their way the server's value is stale, so it is not even asked
        // for.
        if (services::Database::Default().HasPendingWrites()) return false;
        const auto body = ServerValue(Word(command, 0));
        if (!body) return false;
        // The latest answer is kept outside the lambda, so that a failure can say what the server
        // held instead.
        last = nlohmann::json::parse(*body, nullptr, false);
        return last == expected;
    });
    if (!held) throw NotHeld("the server holds " + (last.is_discarded() ? std::string("nothing") : last.dump()));
}

// Asks the server directly with the player's own token, past the game's database client and
// whatever it holds locally. No frames run while it waits, so virtual time stands still. A failed
// request gives nothing, which the caller treats as not yet there.
std::optional<std::string> Driver::ServerValue(const std::string& path) {
    services::HttpRequest request;
    request.url = _server.address + "/db/" + FullPath(path);
    request.headers.emplace_back("Authorization", "Bearer " + services::Authentication::Default().Token());
    const auto call = services::Send(request);
    while (!call->IsDone()) main_thread::WaitForPendingWork(kLongestRequest);
    if (call->Response().result != services::HttpResult::kSuccess) return std::nullopt;
    return call->Response().body;
}

void Driver::CloudSet(const Command& command) {
    // The value is written through the database file rather than by a request, so this works only
    // with a server whose file is known here.
    if (_server.database.empty()) throw NotHeld("the server is another process's; its database is out of reach");
    const nlohmann::json value = JsonWord(Word(command, 1));
    if (value.is_discarded()) throw NotHeld("not JSON: " + Word(command, 1));
    if (!OperatorSet(_server.database, FullPath(Word(command, 0)), value.dump()))
        throw NotHeld("the server's operator could not set it");
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// once more after the last frame. When it returns true no frame has run since the test, so what
// the condition found is still current.
bool Driver::WaitFor(const std::function<bool()>& done) {
    for (float waited = 0; waited < kWaitLimit; waited += kFrame) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

// Press and release each get a frame of their own, so the game sees the pointer held down in
// between.
void Driver::Tap(engine::Vec2 at) {
    engine::input::PointerDown(at);
    Frames(1);
    engine::input::PointerUp(at);
    Frames(1);
}

// A frame runs before each move and one after the release, so the callback is called frames + 1
// times. With 4 frames the pointer moves to 25, 50, 75 and 100 percent of the way, ending exactly
// on the target.
void Driver::Drag(engine::Vec2 from, engine::Vec2 to, int frames, const std::function<void()>& frame) {
    engine::input::PointerDown(from);
    for (int i = 1; i <= frames; ++i) {
        frame();
        engine::input::PointerMove(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    engine::input::PointerUp(to);
    frame();
}

// Takes one whole character per frame, not one byte, so that a Cyrillic letter is never split:
// "Шторм" takes five frames.
void Driver::Type(std::string_view typed) {
    while (!typed.empty()) {
        std::string character;
        text::Append(character, text::TakeFirst(typed));
        engine::input::Text(character);
        Frames(1);
    }
}

// Each branch returns normally when its command held and throws NotHeld when it did not. Failures
// of the helpers that have their own exception types are turned into NotHeld here, because that is
// the only type the run reports as a failed command.
void Driver::Execute(const Command& command) {
    const std::string& name = command.name;
    if (name == "tap") {
        const std::string& target = Word(command, 0);
        std::optional<Found> found;
        // Being on screen is not enough: the wait goes on until a tap at the centre would be
        // taken. The last look stays in found, which tells the two failures apart.
        const bool ready = WaitFor([&] {
            found = FindTarget(target);
            return found && engine::input::WouldTap(found->Center());
        });
        if (!ready) throw NotHeld(found ? "it takes no tap" : "it is not on screen");
        Tap(found->Center());
    } else if (name == "next") {
        // The scene's tap zone, or the phone's, is active exactly while the story waits for a tap.
        std::optional<Found> found;
        // The zones are tried in this order in every frame, and found keeps the one that took the
        // tap.
        const bool waiting = WaitFor([&] {
            for (const char* zone : {"@touchController", "@phoneTapZone"}) {
                found = FindTarget(zone);
                if (found && engine::input::WouldTap(found->Center())) return true;
            }
            return false;
        });
        if (!waiting) throw NotHeld("the story does not wait for a tap");
        Tap(found->Center());
    } else if (name == "poke") {
        // Unlike a tap, this neither waits nor checks: press and release fall in the same frame,
        // and a named target that is not there is passed over without failing.
        if (command.words.size() >= 2) {
            engine::input::PointerDown(FromTopLeft(Number(command, 0), Number(command, 1)));
            engine::input::PointerUp(FromTopLeft(Number(command, 0), Number(command, 1)));
        } else if (const auto found = FindTarget(Word(command, 0))) {
            engine::input::PointerDown(found->Center());
            engine::input::PointerUp(found->Center());
        }
        Frames(1);
    } else if (name == "drag") {
        const engine::Vec2 from = FromTopLeft(Number(command, 0), Number(command, 1));
        const engine::Vec2 to = FromTopLeft(Number(command, 2), Number(command, 3));
        // Seconds become whole frames, with at least two so that even a very short drag has a
        // point on the way.
        const int frames = std::max(2, static_cast<int>(Number(command, 4) / kFrame));
        Drag(from, to, frames, [this] { Frames(1); });
    } else if (name == "type") {
        Type(Quoted(Word(command, 0)));
    } else if (name == "see") {
        const std::string& target = Word(command, 0);
        // A fade has to be all but finished; the small margin allows for rounding in the alpha.
        if (!WaitFor([&] {
                const auto found = FindTarget(target);
                return found && found->alpha >= 0.999f;
            }))
            throw NotHeld("it did not appear");
    } else if (name == "shows") {
        const std::string& target = Word(command, 0);
        const std::string expected = Quoted(Word(command, 1));
        std::optional<std::string> shown;
        if (!WaitFor([&] { return (shown = TextOf(target)) && *shown == expected; }))
            throw NotHeld("it shows " + (shown ? "\"" + *shown + "\"" : std::string("nothing")));
    } else if (name == "absent") {
        // Looks once without waiting, so a scenario must first give a closing element the time to
        // go.
        if (FindTarget(Word(command, 0))) throw NotHeld("it is on screen");
    } else if (name == "disabled") {
        const auto found = FindTarget(Word(command, 0));
        if (!found) throw NotHeld("it is not on screen");
        if (engine::input::WouldTap(found->Center())) throw NotHeld("it takes a tap");
    } else if (name == "wait") {
        // The added half rounds to the nearest frame, as the cast alone would cut 2.9 down to 2.
        Frames(static_cast<int>(Number(command, 0) / kFrame + 0.5f));
    } else if (name == "skip") {
        // Only the clock jumps; no frame runs, so the game meets the whole gap at its next frame.
        virtual_clock::Advance(Number(command, 0));
    } else if (name == "background" || name == "foreground") {
        engine::Stage::Get().Pause(name == "background");
        Frames(1);
    } else if (name == "shot") {
        engine::window::Frame(kFrame, false, true, true);
        // This frame bypasses the usual loop, so the clock has to be moved on here to stay in step
        // with it.
        virtual_clock::Advance(kFrame);
        const std::filesystem::path file = Word(command, 0);
        if (!engine::renderer::SaveScreenshot(file, kShotWidth, kShotHeight))
            throw NotHeld("cannot write " + file.string());
    } else if (name == "offline" || name == "online") {
        services::SetNetworkEnabled(name == "online");
        Frames(1);
    } else if (name == "browser" || name == "page" || name == "page-close") {
        try {
            if (name == "browser") _pages.Browser(Quoted(Word(command, 0)), Fills(command));
            if (name == "page") _pages.WebView(Quoted(Word(command, 0)));
            if (name == "page-close") _pages.CloseWebView();
        } catch (const std::runtime_error& failure) {
            throw NotHeld(failure.what());
        }
        Frames(1);
    } else if (name == "mail") {
        if (_server.database.empty()) throw NotHeld("the server is another process's; its outbox is out of reach");
        try {
            // The outbox is looked for beside the database file, in the same folder.
            _pages.OpenMail(_server.database.parent_path() / "outbox");
        } catch (const std::runtime_error& failure) {
            throw NotHeld(failure.what());
        }
    } else if (name == "link") {
        // As a second launch with a link hands it to the running game.
        deep_links::Deliver(Quoted(Word(command, 0)));
        Frames(1);
    } else if (name == "cloud") {
        Cloud(command);
    } else if (name == "cloud-set") {
        CloudSet(command);
    } else if (name == "play-out") {
        std::vector<std::string> answers;
        for (const std::string& word : command.words) answers.push_back(Quoted(word));
        try {
            // The player drives this same driver. Only its own exception is translated; a NotHeld
            // thrown by a step inside passes through unchanged.
            PlayOut(*this, _ledger, std::move(answers)).ToTheEnd();
        } catch (const PlayOutStuck& failure) {
            throw NotHeld(failure.what());
        }
    } else if (name == "journey") {
        try {
            // NotHeld is itself a runtime_error, so a failed step within the journey is also
            // caught below and thrown again with the same text.
            Journey(*this, _home / "journey").Run();
        } catch (const std::runtime_error& failure) {
            throw NotHeld(failure.what());
        }
    } else if (name == "random") {
        const auto frames = static_cast<long>(Number(command, 0));
        // The second word is an optional seed; without it the driver's own seed is used.
        const unsigned seed = command.words.size() > 1 ? static_cast<unsigned>(Number(command, 1)) : _seed;
        try {
            RandomPlayer(*this, seed).Play(frames);
        } catch (const RandomPlayerFault& fault) {
            throw NotHeld(fault.what());
        }
    } else if (name == "options-left") {
        for (const std::string& option : PlayOut::OptionsLeft(_ledger)) std::printf("left: %s\n", option.c_str());
    } else if (name == "kill") {
        // The same clean-up as for a kill by request count, but with exit code 0, since the
        // scenario asked for this end. No later command runs.
        virtual_clock::Save();
        std::fflush(nullptr);
        StopOwnServer();
        std::_Exit(0);
    } else {
        throw NotHeld("this driver has no command \"" + name + "\" yet");
    }
}

// The whole line is parsed before anything runs, so a syntax error leaves the game untouched. A
// failure gets the line's text in front, because the run knows only the outer command that led
// here.
void Driver::Do(const std::string& line) {
    std::string error;
    const auto commands = ReadScenario(line, error);
    if (!commands) throw NotHeld(error);
    for (const Command& command : *commands) {
        try {
            Execute(command);
        } catch (const NotHeld& failure) {
            throw NotHeld(line + ": " + failure.what());
        }
    }
}

Outcome Driver::Run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        try {
            Execute(command);
        } catch (const NotHeld& failure) {
            std::fprintf(stdout, "line %d: %s\n  %s\n  on screen:\n", command.line, command.source.c_str(),
                         failure.what());
            // The texts are read before any further frame, so they show the screen as it was when
            // the command failed.
            for (const std::string& text : TextsOnScreen()) std::fprintf(stdout, "    %s\n", text.c_str());
            return Outcome::kFailed;
        }
    }
    return Outcome::kHeld;
}

}  // namespace velmora::drive
