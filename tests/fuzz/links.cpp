// What reaches the game from outside through its schemes: a deep link as it comes over the link socket, the values
// the VK ID flow reads out of it, and the token answer that follows (the text after the first line feed).
#include <string>

#include "account/auth.h"
#include "fuzz_input.h"
#include "platform/system/link_socket.h"
#include "quiet_game_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    std::string_view rest = fuzz::Text(data, size);
    const std::string_view link = fuzz::TakeUntil(rest, '\n');
    (void)link_socket::IsAcceptableLink(link);
    for (const std::string_view name : {"code", "state", "device_id", "type", ""}) (void)Auth::ExtractParam(link, name);
    for (const std::string_view key : {"user_id", "access_token", ""}) (void)Auth::ExtractJsonValue(rest, key);
    return 0;
}
