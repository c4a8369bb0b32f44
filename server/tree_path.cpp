/*
 * Turns paths from URLs and plain text into checked key sequences, and those into the stored text
 * that database ranges are built on. Both parsers split at the separator and end in CheckedPath,
 * so the two spellings obey the same limits. The range functions and AreRelated work on stored
 * text alone, and rely on no key holding a separator.
 */
#include "server/tree_path.h"

#include <microhttpd.h>
#include <utf8proc.h>

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace velmora::server {
namespace {

constexpr char kSeparator = '/';
// The byte after the separator, which ends the range of the paths below one.
constexpr char kPastSeparator = kSeparator + 1;
constexpr std::string_view kForbidden = ".#$[]/";

std::optional<TreePath> CheckedPath(TreePath keys) {
    if (keys.size() > kMaxTreeDepth) return std::nullopt;
    for (const auto& key : keys) {
        if (!IsLegalKey(key)) return std::nullopt;
    }
    return keys;
}

}  // namespace

bool IsLegalKey(std::string_view key) {
    if (key.empty()) return false;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(key.data());
    for (std::size_t at = 0; at < key.size();) {
        utf8proc_int32_t character = 0;
        const auto length = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(key.size() - at), &character);
        if (length <= 0 || text::IsControl(static_cast<char32_t>(character))) return false;
        // Checked before the cast narrows it: U+012F would otherwise become the byte 0x2F, "/",
        // and be refused.
        if (character < 0x80 && kForbidden.find(static_cast<char>(character)) != std::string_view::npos) return false;
        at += static_cast<std::size_t>(length);
    }
    return true;
}

std::optional<TreePath> PathFromUrl(std::string_view escaped) {
    if (escaped.empty()) return TreePath{};
    TreePath keys;
    // Split before unescaping: "a%2Fb" stays one key, which then holds "/" and is refused, rather
    // than becoming two levels.
    for (auto key : text::Split(escaped, kSeparator)) {
        key.resize(MHD_http_unescape(key.data()));
        keys.push_back(std::move(key));
    }
    return CheckedPath(std::move(keys));
}

std::optional<TreePath> PathFromText(std::string_view text) {
    if (text.empty()) return TreePath{};
    return CheckedPath(text::Split(text, kSeparator));
}

std::string StoredPath(const TreePath& path) {
    std::string stored;
    for (const auto& key : path) {
        if (!stored.empty()) stored += kSeparator;
        stored += key;
    }
    return stored;
}

std::string FirstBelow(std::string_view stored) {
    return std::string(stored) + kSeparator;
}

// For "a/b" the range runs from "a/b/" up to "a/b0": it holds "a/b/c" but neither "a/b" itself nor
// its sibling "a/bc".
std::string PastBelow(std::string_view stored) {
    return std::string(stored) + kPastSeparator;
}

bool AreRelated(std::string_view stored, std::string_view other) {
    const auto& shorter = stored.size() <= other.size() ? stored : other;
    const auto& longer = stored.size() <= other.size() ? other : stored;
    if (!longer.starts_with(shorter)) return false;
    // A common prefix is not enough: "a/b" begins "a/bc" too, but only a separator right after it
    // makes the longer path a descendant.
    return longer.size() == shorter.size() || longer[shorter.size()] == kSeparator;
}

}  // namespace velmora::server
