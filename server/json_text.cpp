/*
 * Turns text into nlohmann JSON values and back. ParseJson makes one linear pass over the brackets
 * and calls the parser only when their nesting is within the limit; both of its refusals leave as
 * ApiError. The writers differ in layout and in what they do with bytes that are not UTF-8: strict
 * makes the library throw, replace substitutes them.
 */
#include "server/json_text.h"

#include <nlohmann/json.hpp>

#include "server/api_error.h"

namespace velmora::server {
namespace {

// The deepest nesting of arrays and objects, counted without parsing so that a hostile body costs one pass.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool isInString = false;
    bool isEscaped = false;
    for (const char c : text) {
        if (isInString) {
            if (isEscaped) {
                isEscaped = false;
            } else if (c == '\\') {
                isEscaped = true;
            } else if (c == '"') {
                isInString = false;
            }
        } else if (c == '"') {
            isInString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // The depth is unsigned, so a stray closing bracket at zero would otherwise wrap it
            // round.
            --depth;
        }
    }
    return deepest;
}

void WriteSpaced(const nlohmann::ordered_json& value, std::size_t indent, std::string& out) {
    const bool isObject = value.is_object();
    // Scalars and empty containers stay on one line, so an empty object is {} at any indent.
    if ((!isObject && !value.is_array()) || value.empty()) {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += isObject ? "{\n" : "[\n";
    bool isFirst = true;
    for (auto member = value.begin(); member != value.end(); ++member) {
        if (!isFirst) out += ",\n";
        isFirst = false;
        out += inner;
        if (isObject) {
            // Wrapped as a JSON value so that dump quotes and escapes the key.
            out += nlohmann::ordered_json(member.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
            out += " : ";
        }
        WriteSpaced(*member, indent + 2, out);
    }
    out += "\n" + std::string(indent, ' ') + (isObject ? "}" : "]");
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::size_t maxDepth) {
    if (NestingDepth(text) > maxDepth) throw ApiError::BadRequest("the body is nested too deep");
    // With exceptions off, a syntax error comes back as a discarded value.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) throw ApiError::BadRequest("the body is not JSON");
    return value;
}

std::string JsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

std::string QuotingJsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SpacedJsonText(const nlohmann::ordered_json& value) {
    std::string out;
    WriteSpaced(value, 0, out);
    return out;
}

}  // namespace velmora::server
