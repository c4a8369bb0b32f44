// A seeded random player: taps, double taps, drags, typing, pauses, the network coming and going, on any frame of
// any scene, with a check every so often that the state is sound and that a player can still find the way back to
// the main menu. The same seed plays the same game: the clock is virtual and the choices come from the seed alone.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/engine/geometry.h"

namespace velmora::drive {

class Driver;

// A state that is not sound, or one that the player cannot leave; the reason names the frame and the last moves.
struct RandomPlayerFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RandomPlayer {
public:
    RandomPlayer(Driver& driver, unsigned seed);

    // Plays that many frames, then goes back to the main menu.
    void Play(long frames);
    // Taps the way back to the main menu, as a player who wants to get there would.
    void BackToMenu();

private:
    void Move();
    void TapSomething();
    void TypeSomething();
    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    void Wait(int frames);
    // Feathers, clocks and videos are never below zero: in memory always, on the server once nothing is pending.
    void CheckBalances(bool onServer);
    std::optional<engine::Vec2> AnyTappable();
    engine::Vec2 Anywhere();
    int Between(int low, int high);
    bool Chance(double probability);
    void Note(std::string move);
    [[noreturn]] void Fail(const std::string& reason);

    Driver& _driver;
    std::mt19937 _random;
    long _frame = 0;
    // The last moves, printed with a fault so that it can be followed; the seed and the frame repeat it.
    std::deque<std::string> _moves;
    // Frames spent in each scene, and the way backs taken, told at the end of a run.
    std::array<long, 4> _sceneFrames{};
    int _wayBacks = 0;
};

}  // namespace velmora::drive
