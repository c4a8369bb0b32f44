/*
 * Turns a scenario's text into a list of commands, line by line. Words cuts a line into words, and
 * ReadScenario looks the first one up in kCommands and stores the rest as arguments, without
 * checking their number or form. The first bad line ends the reading: error tells which one it
 * was, and no command is returned, not even those before it.
 */
#include "scenario.h"

#include <set>
#include <sstream>

#include "platform/text/strings.h"

namespace velmora::drive {
namespace {

// A new command has to be listed here, or its line is turned down.
const std::set<std::string> kCommands = {
    "tap",        "poke",  "next",      "drag",       "type",         "see",     "absent",
    "disabled",   "wait",  "skip",      "background", "foreground",   "offline", "online",
    "browser",    "cloud", "cloud-set", "shot",       "kill",         "shows",   "page",
    "page-close", "link",  "mail",      "play-out",   "options-left", "random",  "journey",
};

// Splits at blanks, keeping a "quoted text" whole; `#` outside quotes ends the line.
std::optional<std::vector<std::string>> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return std::nullopt;
            words.push_back("\"" + line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

}  // namespace

std::optional<std::vector<Command>> ReadScenario(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto words = Words(line);
        if (!words) {
            error = "line " + std::to_string(number) + ": a quote is not closed: " + line;
            return std::nullopt;
        }
        if (words->empty()) continue;
        if (!kCommands.contains((*words)[0])) {
            error = "line " + std::to_string(number) + ": no command \"" + (*words)[0] + "\"";
            return std::nullopt;
        }
        commands.push_back({number, text::Trim(line), (*words)[0], {words->begin() + 1, words->end()}});
    }
    return commands;
}

}  // namespace velmora::drive
