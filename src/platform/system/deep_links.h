// Deep links: addresses of the game's own schemes that the system hands to the game. The first launch listens for
// them on a socket that only its user can reach; a second launch with a link hands it over there and ends.
#pragma once

#include <memory>
#include <string>

#include "platform/system/event.h"

namespace velmora::deep_links {

// The link that this process was launched with; empty when none.
const std::string& LaunchAddress();
void SetLaunchAddress(std::string url);

// Raised on the main thread, between frames, once for each link handed to the running game.
Event<void(const std::string&)>& Activated();

// Queues a link for the main thread, which raises Activated with it. Safe from any thread.
void Deliver(std::string url);

// Listens for links from later launches while it lives, and delivers each one.
class Listener {
public:
    virtual ~Listener() = default;
};

// Null when another launch of this user listens already, or when no socket can be made (then logged).
std::unique_ptr<Listener> Listen();

// Listens as soon as it can: at once, or once the launch that listens now has ended. Null only when no socket can be
// made at all.
std::unique_ptr<Listener> ListenWhenFree();

// Hands a link to the launch that listens; false when none does.
bool HandOver(const std::string& url);

}  // namespace velmora::deep_links
