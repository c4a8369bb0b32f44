// What the game asks of the desktop around it: the clipboard, and handing an address (a web page, a "mailto:") to
// the program that the system opens it with. Without a display each is a logged no-op.
#pragma once

#include <functional>
#include <string>

namespace velmora::desktop {

void CopyToClipboard(const std::string& text);
void OpenAddress(const std::string& url);

// Takes the addresses that OpenAddress would hand to the system, as the driver's browser does; empty: the system.
void SetAddressHandler(std::function<void(const std::string&)> handler);

}  // namespace velmora::desktop
