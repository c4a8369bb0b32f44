// The web view as a child process: velmora-webview beside the running program, driven over pipes.
#pragma once

#include <memory>

#include "platform/system/web_view_host.h"

namespace velmora::web_view {

// Always a host: when the program cannot be started, the error callback says so on the main thread and the host
// does nothing further.
std::unique_ptr<Host> StartChildHost(Callbacks callbacks);

}  // namespace velmora::web_view
