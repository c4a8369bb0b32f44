/*
 * Leads from an episode's position to the bundles it needs: the position gives a line number and
 * the line gives the tokens. An empty result means failure, except from TokenFault, where it means
 * that no fault was found.
 */
#include "content/bundle_list.h"

#include <fmt/format.h>

#include "platform/text/strings.h"

namespace velmora::content {

bool NeedsNoBundleList(int season, int episode, bool isWardrobe) {
    return (season <= 1 && episode < 2) || isWardrobe;
}

std::optional<std::size_t> BundleListLine(std::span<const int> seriesReady, int season, int episode) {
    const std::size_t seasonsBefore = season > 1 ? static_cast<std::size_t>(season - 1) : 0;
    if (seasonsBefore > seriesReady.size()) return std::nullopt;
    long long line = episode - 2LL;
    for (std::size_t k = 0; k < seasonsBefore; ++k) line += seriesReady[k];
    if (line < 0) return std::nullopt;
    return static_cast<std::size_t>(line);
}

std::optional<std::string> BundleListEntry(std::string_view list, std::size_t line) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < line; ++i) {
        begin = list.find('\n', begin);
        if (begin == std::string_view::npos) return std::nullopt;
        ++begin;
    }
    // On the last line find gives npos, and substr cuts the oversized length to what is left.
    std::string entry = text::Trim(list.substr(begin, list.find('\n', begin) - begin));
    if (entry.empty()) return std::nullopt;
    return entry;
}

std::optional<std::string> TokenFault(std::string_view token) {
    for (const char character : token) {
        // Where char is signed, a byte of a UTF-8 letter would be negative and pass for a control
        // character.
        const auto code = static_cast<unsigned char>(character);
        if (code < 0x20 || code == 0x7f) return fmt::format("holds the control character {:#04x}", code);
    }
    for (const std::string_view part : {"/", "\\", "..", "?", "#", "%"}) {
        if (token.find(part) != std::string_view::npos) return fmt::format("holds \"{}\"", part);
    }
    return std::nullopt;
}

}  // namespace velmora::content
