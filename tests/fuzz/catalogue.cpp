// The content server's bundle catalogue and bundle lists: the first line names the bundle that is looked up, the
// rest is the catalogue, which is also read as a bundle list and as list tokens.
#include <string>
#include <vector>

#include "content/bundle_catalogue.h"
#include "content/bundle_list.h"
#include "fuzz_input.h"
#include "quiet_game_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    std::string_view rest = fuzz::Text(data, size);
    const std::string_view name = fuzz::TakeUntil(rest, '\n');
    const std::string_view catalogue = rest;
    std::vector<std::string> lines;
    while (!rest.empty()) lines.emplace_back(fuzz::TakeUntil(rest, '\n'));
    (void)content::CatalogueVersion(lines, name);
    for (std::size_t line = 0; line < 4; ++line) (void)content::BundleListEntry(catalogue, line);
    for (const auto& line : lines) (void)content::TokenFault(line);
    return 0;
}
