// A scenario: one command a line, "#" starting a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::drive {

struct Command {
    int line = 0;
    std::string source;              // the line as written
    std::string name;                // "tap", "wait", …
    std::vector<std::string> words;  // the arguments, a quoted text as one word without its quotes
};

// The commands of a scenario; nothing, with the bad line printed, when one cannot be read.
std::optional<std::vector<Command>> ReadScenario(const std::string& text, std::string& error);

}  // namespace velmora::drive
