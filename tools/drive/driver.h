// Plays the real game from a scenario on a virtual clock at 60 frames a second, as fast as the machine allows.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages.h"
#include "platform/engine/geometry.h"
#include "scenario.h"

namespace velmora::drive {

// One frame of virtual time, and how long a command waits for what it expects before it gives up.
inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kWaitLimit = 60;

// The outcome of a run, which is also the driver's exit status.
enum class Outcome { kHeld = 0, kFailed = 1, kBadUsage = 2, kKilled = 3 };

struct Failure {
    std::string reason;
};

// What the driver knows of the server it plays against.
struct ServerAccess {
    std::string address;
    // The server's database file, for the operator's writes; empty for a server that another process runs.
    std::filesystem::path database;
};

class Driver {
public:
    Driver(std::filesystem::path home, ServerAccess server, long killAfterRequest, std::filesystem::path ledger);

    // Runs every command in turn and stops at the first that does not hold, printing it with the texts on screen.
    Outcome Run(const std::vector<Command>& commands);

    // Lets frames pass: one frame of virtual time each.
    void Frames(int count);
    // Lets frames pass until `done` holds, for at most the commands' waiting limit; false when it never did.
    bool WaitFor(const std::function<bool()>& done);
    // A press and a release there, a frame apart, through the real hit test.
    void Tap(engine::Vec2 at);
    // Presses at `from`, moves to `to` over `frames` frames and lets go; `frame` runs each frame (Frames(1) unless
    // the caller counts them itself).
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames, const std::function<void()>& frame);
    // Into the focused field, one character a frame.
    void Type(std::string_view typed);
    // Called just before --kill-after-request ends the launch, so that a journey can note where it stood.
    void BeforeKill(std::function<void()> call) { _beforeKill = std::move(call); }
    // Runs one line of a scenario; one that does not hold throws std::runtime_error with the reason.
    void Do(const std::string& line);
    // The JSON that the server holds at a scenario's PATH, read at once; nothing when the server does not answer.
    std::optional<std::string> ServerValue(const std::string& path);
    // The seed of the run, which a random player takes unless its command gives one.
    void SetSeed(unsigned seed) { _seed = seed; }

private:
    void Execute(const Command& command);
    void Cloud(const Command& command);
    void CloudSet(const Command& command);
    // PATH of a scenario as a path from the database root.
    std::string FullPath(const std::string& path) const;

    std::filesystem::path _home;
    ServerAccess _server;
    long _killAfterRequest;
    // Where play-outs keep the options they have taken.
    std::filesystem::path _ledger;
    Pages _pages;
    std::function<void()> _beforeKill;
    unsigned _seed = 1;
};

// Canvas units from the top left, as scenarios give them, to the engine's, from the bottom left.
engine::Vec2 FromTopLeft(float x, float y);

}  // namespace velmora::drive
