/*
 * Plays the game with weighted random moves until a number of frames has passed, and throws a
 * RandomPlayerFault when a check fails. Play makes one Move after another; between moves it calls
 * CheckBalances and, more rarely, BackToMenu, which also ends the run. Moves act through the
 * Driver and the engine's input, and their frames add up in _frame, which paces the checks and
 * dates the notes. The random choices all come from _random, so an added, dropped or reordered
 * draw changes the rest of the game for a given seed.
 */
#include "random_player.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/controller_scene.h"
#include "core/data_main.h"
#include "driver.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/stage.h"
#include "platform/services/database.h"
#include "platform/services/http.h"
#include "targets.h"
#include "virtual_clock.h"

namespace velmora::drive {
namespace {

constexpr engine::Rect kCanvas{0, 0, 1080, 1920};
constexpr std::size_t kMovesKept = 40;
// How often the balances in memory are looked at, and how often the way back and the server's balances are.
constexpr long kCheckFrames = 600;
// About seven minutes at the 60 frames a second that TypeSomething reckons with.
constexpr long kWayBackFrames = 25000;
// A player looking for the way back gives up after this long.
constexpr float kWayBackSeconds = 180;

// What a player types: names, addresses, codes, and what a stranger would try.
constexpr std::array<std::string_view, 16> kTexts = {
    "Алекс",
    "a",
    "player@example.com",
    "не почта@",
    "1234567",
    "PROMO2026",
    "  ",
    "😀🎉👍🏽",
    "'\"; --",
    "%s%n{}\\",
    "e\xcc\x81\xe2\x80\x8b",
    "Ёжик в тумане идёт по длинной-длинной дороге и всё никак не дойдёт до конца этой строки, которая длиннее поля",
    "0",
    "-5",
    "999999999999999999999",
    "\t\n",
};
constexpr std::array<std::string_view, 9> kKeys = {"Backspace", "Delete", "Left",  "Right", "Home",
                                                   "End",       "Enter",  "Paste", "Escape"};

// What closes a window, leaves an episode or signs in, in the order a player looking for the menu would try them. A
// text is written as a scenario's word is kept: an opening quote and no closing one.
constexpr std::array<std::string_view, 15> kWayBack = {
    "@buttonCloseVideo", "@buttonClose", "@closeButton",       "@noButton",        "@buttonGet",
    "@ButtonMainMenu",   "@buttonExit",  "@buttonSignInGuest", "\"Понятно",        "\"Отмена",
    "\"Отменить",        "@zoneMenu",    "@buttonChoice",      "@touchController", "@phoneTapZone",
};

// The button that ends the app: a player may press it, but then the run is over, so it is left alone.
bool EndsTheApp(engine::Vec2 at) {
    const auto quit = FindTarget("@buttonQuit");
    return quit && quit->rect.Contains(at);
}

// The engine's y runs up and the printed one runs down: (540, 1900) becomes "540 20".
std::string Point(engine::Vec2 at) {
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(1920 - at.y));
}

bool AtMainMenu() {
    const engine::Stage& stage = engine::Stage::Get();
    if (stage.ActiveScene() != static_cast<int>(SceneIndex::MainMenu) || stage.IsSceneChangePending()) return false;
    // A window over the menu takes the taps that the menu bar would get.
    if (!Tappable("@Rose") || !Tappable("@Store")) return false;
    // The first four entries of kWayBack are the ones tried here, so their place in the list
    // matters: an entry put among them changes what counts as being at the menu.
    return std::none_of(kWayBack.begin(), kWayBack.begin() + 4, [](std::string_view close) { return Tappable(close); });
}

}  // namespace

RandomPlayer::RandomPlayer(Driver& driver, unsigned seed) : _driver(driver), _random(seed) {}

// Both ends are included, so an index into n items needs Between(0, n - 1). The standard fixes the
// numbers of mt19937 but not how a distribution uses them, so a seed repeats a game only with the
// same standard library.
int RandomPlayer::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(_random);
}

bool RandomPlayer::Chance(double probability) {
    return std::bernoulli_distribution(probability)(_random);
}

engine::Vec2 RandomPlayer::Anywhere() {
    return {static_cast<float>(Between(0, 1080)), static_cast<float>(Between(0, 1920))};
}

// Callers note a move before they make it, so that a fault thrown on the way lists it too. With 40
// moves held, the next one pushes out the oldest.
void RandomPlayer::Note(std::string move) {
    _moves.push_back("frame " + std::to_string(_frame) + ": " + std::move(move));
    if (_moves.size() > kMovesKept) _moves.pop_front();
}

void RandomPlayer::Fail(const std::string& reason) {
    std::string told = reason + " (frame " + std::to_string(_frame) + ", scene " +
                       std::to_string(engine::Stage::Get().ActiveScene()) + "); the last moves:";
    for (const std::string& move : _moves) told += "\n    " + move;
    throw RandomPlayerFault(told);
}

// The frames all go to the scene that was active at the start, even if it changes on the way. A
// scene index outside 0 to 3 has no counter, but its frames still count in _frame.
void RandomPlayer::Wait(int frames) {
    const int scene = engine::Stage::Get().ActiveScene();
    if (scene >= 0 && scene < static_cast<int>(_sceneFrames.size()))
        _sceneFrames[static_cast<std::size_t>(scene)] += frames;
    _driver.Frames(frames);
    _frame += frames;
}

void RandomPlayer::Tap(engine::Vec2 at) {
    _driver.Tap(at);
    // These two frames go into _frame but not into the counts by scene.
    _frame += 2;
}

void RandomPlayer::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    // The driver gets Wait(1) as its step, so that the frames of a drag are counted in _frame and
    // by scene.
    _driver.Drag(from, to, frames, [this] { Wait(1); });
}

std::optional<engine::Vec2> RandomPlayer::AnyTappable() {
    std::vector<engine::Vec2> targets;
    std::vector<const engine::Object*> seen;
    engine::ForEachGraphic([&](engine::Graphic& graphic, const engine::DrawState& state) {
        if (state.alpha * graphic.Opacity() <= 0) return;
        // A graphic that spans x from -100 to 100 is cut to 0 to 100 and tapped at x = 50, not at
        // its own centre on the canvas edge.
        engine::Rect visible = graphic.CanvasRect().Intersect(kCanvas);
        if (state.clip) visible = visible.Intersect(*state.clip);
        if (visible.IsEmpty()) return;
        const engine::Object* owner = &graphic.Owner();
        // An object is marked as seen only once one of its graphics is visible, so a transparent
        // or clipped one does not rule out the next. One entry for each object keeps a button made
        // of several graphics from being picked more often.
        if (std::find(seen.begin(), seen.end(), owner) != seen.end()) return;
        seen.push_back(owner);
        if (engine::input::WouldTap(visible.Center())) targets.push_back(visible.Center());
    });
    std::erase_if(targets, EndsTheApp);
    if (targets.empty()) return std::nullopt;
    return targets[static_cast<std::size_t>(Between(0, static_cast<int>(targets.size()) - 1))];
}

void RandomPlayer::TapSomething() {
    std::optional<engine::Vec2> at = Chance(0.85) ? AnyTappable() : std::nullopt;
    if (!at) at = Anywhere();
    // A blind point may fall on the quit button too; AnyTappable has already left it out of its
    // own choice.
    if (EndsTheApp(*at)) return;
    const bool twice = Chance(0.12);
    Note(std::string(twice ? "double tap " : "tap ") + Point(*at));
    Tap(*at);
    if (twice) Tap(*at);
}

void RandomPlayer::TypeSomething() {
    if (Chance(0.3)) {
        const std::string_view key = kKeys[static_cast<std::size_t>(Between(0, kKeys.size() - 1))];
        Note("key " + std::string(key));
        engine::input::Key(key);
        Wait(1);
        return;
    }
    const std::string_view typed = kTexts[static_cast<std::size_t>(Between(0, kTexts.size() - 1))];
    Note("type \"" + std::string(typed) + "\"");
    const long before = virtual_clock::NowMilliseconds();
    _driver.Type(typed);
    // The driver decides how long typing takes, so the frames are worked out from the virtual time
    // that passed: 500 ms give 500 * 60 / 1000 = 30 frames.
    _frame += static_cast<long>((virtual_clock::NowMilliseconds() - before) * 60 / 1000);
}

void RandomPlayer::Move() {
    // Out of 1000 rolls, 560 tap, 100 drag, 100 type, 15 go to the background, 5 go offline, 3
    // skip time and 217 just wait. A roll for typing with no field in focus does nothing and
    // passes no frame.
    const int roll = Between(0, 999);
    if (roll < 560) {
        TapSomething();
    } else if (roll < 660) {
        // Anywhere() is evaluated even when AnyTappable finds a target, so its two draws are used
        // up either way.
        const engine::Vec2 from = Chance(0.5) ? AnyTappable().value_or(Anywhere()) : Anywhere();
        // A drag runs purely sideways or purely up and down, and may end off the canvas: from x =
        // 1000, a shift of 700 ends at 1700.
        const engine::Vec2 to = Chance(0.6) ? engine::Vec2{from.x + static_cast<float>(Between(-700, 700)), from.y}
                                            : engine::Vec2{from.x, from.y + static_cast<float>(Between(-900, 900))};
        const int frames = Between(2, 40);
        Note("drag " + Point(from) + " " + Point(to) + " over " + std::to_string(frames) + " frames");
        Drag(from, to, frames);
    } else if (roll < 760) {
        if (engine::input::Focused()) TypeSomething();
    } else if (roll < 775) {
        const int frames = Between(1, 400);
        Note("background for " + std::to_string(frames) + " frames");
        engine::Stage::Get().Pause(true);
        Wait(frames);
        engine::Stage::Get().Pause(false);
        Wait(1);
    } else if (roll < 780) {
        const int frames = Between(1, 900);
        Note("offline for " + std::to_string(frames) + " frames");
        services::SetNetworkEnabled(false);
        Wait(frames);
        services::SetNetworkEnabled(true);
        Wait(1);
    } else if (roll < 783) {
        const int seconds = Between(1, 4 * 3600);
        Note("skip " + std::to_string(seconds) + " s");
        // The clock jumps by up to four hours while _frame grows by one, so the checks, which go
        // by frames, come no sooner.
        virtual_clock::Advance(seconds);
        Wait(1);
    } else {
        Wait(Between(1, 45));
    }
}

void RandomPlayer::CheckBalances(bool onServer) {
    const int feathers = Data_Main::Feather_Count;
    const int clocks = Data_Main::Currency_Count;
    const int videos = Data_Main::AdsForWatch;
    if (feathers < 0 || clocks < 0 || videos < 0)
        Fail("in memory: " + std::to_string(feathers) + " feathers, " + std::to_string(clocks) + " clocks, " +
             std::to_string(videos) + " videos");
    if (!onServer || Data_Main::UID.empty()) return;
    // Queued writes have to land first, or the values read could be older than those in memory.
    if (!_driver.WaitFor([] { return !services::Database::Default().HasPendingWrites(); }))
        Fail("a write is still pending after a minute online");
    const auto body = _driver.ServerValue("");
    if (!body) return;
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
    // object and ends the check without a fault.
    const nlohmann::json user = nlohmann::json::parse(*body, nullptr, false);
    if (!user.is_object()) return;
    for (const char* key : {"Feather", "Currency", "AdsForWatch"}) {
        const auto value = user.find(key);
        if (value == user.end()) continue;
        // The type is checked first, since get<double> on a string would throw the library's own
        // exception instead of a RandomPlayerFault.
        if (!value->is_number()) Fail(std::string("the server holds ") + key + " = " + value->dump());
        if (value->get<double>() < 0) Fail(std::string("the server holds ") + key + " = " + value->dump());
    }
}

void RandomPlayer::BackToMenu() {
    // The search starts from a known state, whatever the caller left behind: in the foreground,
    // online, and with Escape sent to a field in focus.
    engine::Stage::Get().Pause(false);
    services::SetNetworkEnabled(true);
    if (engine::input::Focused()) engine::input::Key("Escape");
    Note("the way back to the main menu");
    ++_wayBacks;
    const long started = virtual_clock::NowMilliseconds();
    while (!AtMainMenu()) {
        if (virtual_clock::NowMilliseconds() - started > static_cast<long>(kWayBackSeconds * 1000))
            Fail("no way back to the main menu");
        bool tapped = false;
        for (std::string_view target : kWayBack) {
            if (const auto at = Tappable(target)) {
                Note("tap " + std::string(target) + " at " + Point(*at));
                Tap(*at);
                Wait(20);
                tapped = true;
                // After a tap the search begins again at the top of the list, as the tap may have
                // changed what is on screen and earlier entries go first.
                break;
            }
        }
        if (!tapped) Wait(1);
    }
    CheckBalances(true);
}

// A move is not cut short, so the run may pass the number of frames asked for, and the last way
// back adds more.
void RandomPlayer::Play(long frames) {
    long nextCheck = kCheckFrames;
    long nextWayBack = kWayBackFrames;
    while (_frame < frames) {
        Move();
        if (_frame >= nextCheck) {
            CheckBalances(false);
            // Counted from the frame reached, not from a fixed grid: a check at frame 640 puts the
            // next at 1240, so one long move does not leave several checks owing.
            nextCheck = _frame + kCheckFrames;
        }
        if (_frame >= nextWayBack) {
            BackToMenu();
            nextWayBack = _frame + kWayBackFrames;
        }
    }
    BackToMenu();
    std::printf("random: %ld frames; by scene %ld %ld %ld %ld; %d ways back\n", _frame, _sceneFrames[0],
                _sceneFrames[1], _sceneFrames[2], _sceneFrames[3], _wayBacks);
}

}  // namespace velmora::drive
