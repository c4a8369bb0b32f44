// The game's commands: one JSON object a line on standard input. The end of the input ends the view.
#pragma once

#include <string>

namespace velmora::webview {

class View;

// Carries out one command line; a line that is not one is reported as an error and skipped.
void Perform(View& view, const std::string& line);

// Reads standard input from the main loop, line by line, while the loop runs.
void ReadCommands(View& view);

}  // namespace velmora::webview
