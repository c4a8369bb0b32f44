// What the driver reads of the game's plain web pages, as a person would use them: links and form buttons by their
// text, the message a page or a button posts to the game, and the address a page moves on to by itself.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::drive {

struct PageAction {
    // A message that the pressed element posts to the game; then nothing is requested.
    std::string message;
    // Otherwise the request that pressing it makes.
    std::string method = "GET";
    std::string url;
    std::string form;  // URL-encoded, for a POST
};

// The link or the form button whose text contains `text`; one that equals it is preferred. A form sends `fills` in
// place of the values its fields hold, as if a person had typed them.
std::optional<PageAction> FindAction(const std::string& html, const std::string& pageUrl, const std::string& text,
                                     const std::map<std::string, std::string>& fills = {});
// The message that a page posts as soon as it loads, if any.
std::string LoadMessage(const std::string& html);
// The address that a page refreshes to, if any.
std::string RefreshTarget(const std::string& html);
// An address relative to the page's, made whole.
std::string Resolve(const std::string& pageUrl, const std::string& reference);
// The texts a person reads on the page, for the report of a failed line.
std::vector<std::string> PageTexts(const std::string& html);

}  // namespace velmora::drive
