// Where the web view keeps its cookies, for the hosts that have no view to clear them with.
#pragma once

namespace velmora::web_view {

// Deletes the cookie store. Only while no view runs: a running view holds the store open and writes it back.
void RemoveCookieStore();

}  // namespace velmora::web_view
