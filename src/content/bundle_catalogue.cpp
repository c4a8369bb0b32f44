#include "content/bundle_catalogue.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora::content {

std::optional<std::uint32_t> CatalogueVersion(std::span<const std::string> lines, std::string_view name) {
    for (const std::string& line : lines) {
        if (text::Trim(text::Piece(line, '!', 0)) != name) continue;
        // Piece gives nothing for a line without "!", which is then as unreadable as a bad number.
        return text::ToUInt32(text::Trim(text::Piece(line, '!', 1)));
    }
    return 0;
}

}  // namespace velmora::content
