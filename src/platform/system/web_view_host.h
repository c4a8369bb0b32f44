// The embedded web view's window: a child process that shows one page over the game's window and reports the
// messages that the page posts. The game does not link a browser. Tests and the driver replace the host.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace velmora::web_view {

// Where the view stands on the screen, in pixels of the display.
struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Callbacks {
    // A message that the page posted; "close" also when the player closes the view's window. Main thread.
    std::function<void(const std::string&)> message;
    // A page that cannot be loaded. Main thread.
    std::function<void(const std::string&)> error;
};

class Host {
public:
    virtual ~Host() = default;
    virtual void Load(const std::string& url) = 0;
    virtual void Place(const Geometry& geometry) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Forgets every cookie of every page, also once the host has gone.
    virtual void ClearCookies() = 0;
};

using HostFactory = std::function<std::unique_ptr<Host>(Callbacks callbacks)>;

// The child process by default; without a display, a host that loads nothing and logs.
std::unique_ptr<Host> MakeHost(Callbacks callbacks);
// Replaces what MakeHost makes; an empty factory restores the default.
void SetHostFactory(HostFactory factory);

}  // namespace velmora::web_view
