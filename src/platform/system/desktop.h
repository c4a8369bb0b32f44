// What the game asks of the desktop around it: the clipboard, and handing an address (a web page, a "mailto:") to
// the program that the system opens it with. Without a display each is a logged no-op.
#pragma once

#include <string>

namespace velmora::desktop {

void CopyToClipboard(const std::string& text);
void OpenAddress(const std::string& url);

}  // namespace velmora::desktop
