// Plays the open episode to its end as a tireless player would, and keeps a ledger of the options taken, so that
// launch after launch takes every option of every choice at least once.
//
// The ledger is a JSON file: every option of every text and image choice in the scripts played so far, with the
// number of times it was taken, and the number of rounds. Each play-out lists the options of its episode's script,
// so that an option which was never shown counts as not taken.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::drive {

class Driver;

// A play-out that cannot go on: the story stands still, or a choice offers nothing that can be taken.
struct PlayOutStuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PlayOut {
public:
    // `answers` are typed into the episode's questions in turn, the first into the first question asked.
    PlayOut(Driver& driver, std::filesystem::path ledger, std::vector<std::string> answers);
    // A play-out that makes the same picks whenever it starts, even from the middle of an episode: the option with the
    // highest number that can be taken, the same item of every wardrobe, and the first answer to every question.
    static PlayOut Fixed(Driver& driver, std::filesystem::path ledger, std::vector<std::string> answers);

    // Taps on, chooses, dresses and answers until the end window offers the way back to the menu.
    void ToTheEnd();
    // Called after every tap, choice and answer of the play-out.
    void AfterEachAction(std::function<void()> call) { _afterAction = std::move(call); }

    // The options of the ledger that were never taken, as "episode: option number".
    static std::vector<std::string> OptionsLeft(const std::filesystem::path& ledger);

private:
    struct State;
    bool TakeChoice(State& state);
    bool Dress(State& state);
    bool TapOn();

    Driver& _driver;
    std::filesystem::path _ledger;
    std::vector<std::string> _answers;
    bool _fixed = false;
    std::function<void()> _afterAction;
};

}  // namespace velmora::drive
