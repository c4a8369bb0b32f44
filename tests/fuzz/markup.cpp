// Label markup, which stories and translations write by hand.
#include "fuzz_input.h"
#include "platform/typesetting/rich_text.h"
#include "quiet_game_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view text = fuzz::Text(data, size);
    (void)typesetting::ParseRichText(text);
    (void)typesetting::PlainText(text);
    return 0;
}
