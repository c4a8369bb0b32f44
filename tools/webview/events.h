// The view's reports to the game: one JSON object a line on standard output, flushed at once.
#pragma once

#include <string>

namespace velmora::webview {

void Report(const char* event);
void Report(const char* event, const std::string& text);

}  // namespace velmora::webview
