// The journey of the kill sweep, played so that it can be taken up again from wherever a launch that ended left it:
// a new guest takes the day's bonus, reads the first two episodes of story 1 (stats, paid choices, a wardrobe,
// a typed name) to their ends, restarts the season it stands in, opens it again from the menu, and buys feathers with
// a web payment.
//
// The journey keeps a journal in its folder: which of its steps it has begun, and the player's record on the server
// at each milestone (episodes.json once both episodes are read, end.json at the end), for a checker to hold against
// those of a journey that was never interrupted. What the journey does between milestones depends on the game's
// state and the journal alone, so a journey ended at any moment and run again reaches the same milestones.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora::drive {

class Driver;

class Journey {
public:
    Journey(Driver& driver, std::filesystem::path folder);

    // Plays on to the journey's end; a step that cannot be taken throws std::runtime_error with the reason.
    void Run();

private:
    // One step from what is on screen; true once the journey has ended.
    bool Step();
    void Play();
    void Restart();
    void Buy();
    void Note(const std::string& key, const nlohmann::json& value);
    void Keep(const std::string& milestone);

    Driver& _driver;
    std::filesystem::path _folder;
    nlohmann::json _journal;
};

}  // namespace velmora::drive
