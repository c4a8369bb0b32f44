// What of an address may reach the log. Deep links carry authorization codes and page addresses may carry a reset
// token, so a line names a link by its scheme and host and a page by its path, never by its query.
#pragma once

#include <string>
#include <string_view>

namespace velmora::addresses_for_log {

// "vk51900001://vk.velmora/auth?code=…" gives "vk51900001://vk.velmora"; "local.velmora.game:/oauth2redirect?…" gives
// "local.velmora.game:". Anything without a scheme gives "(not a link)".
std::string Link(std::string_view url);

// "http://127.0.0.1:8640/reset/request_reset.php?token=…" gives "/reset/request_reset.php"; an address without a
// path gives "/".
std::string Path(std::string_view url);

}  // namespace velmora::addresses_for_log
