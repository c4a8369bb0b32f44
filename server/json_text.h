// JSON in and out at the server's edge: bodies parsed within limits, and text written with UTF-8 as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora::server {

// Throws ApiError (BadRequest) for text that is not JSON (invalid UTF-8 included) or that nests deeper than
// `maxDepth`; the depth is checked before parsing.
nlohmann::json ParseJson(std::string_view text, std::size_t maxDepth);

// Compact, with text as UTF-8 rather than \u escapes.
std::string JsonText(const nlohmann::json& value);
// The same, with bytes that are not UTF-8 replaced, for text that may quote what a client sent.
std::string QuotingJsonText(const nlohmann::json& value);

// Indented by two, with a blank on both sides of every colon and members in the order they were added: the layout
// of the payment service's answers, whose clients must not depend on any one layout.
std::string SpacedJsonText(const nlohmann::ordered_json& value);

}  // namespace velmora::server
