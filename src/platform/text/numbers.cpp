/*
 * Reads numbers through one template that accepts a text only as a whole, and adds rounding and a
 * sum that cannot overflow.
 */
#include "platform/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/text/strings.h"

namespace velmora::text {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    const std::string trimmed = Trim(text);
    // from_chars takes no leading plus, so one is skipped; in "+-5" it stays and makes the parse
    // fail.
    const bool hasPlus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
    const char* end = trimmed.data() + trimmed.size();
    Number number{};
    const auto [stop, error] = std::from_chars(trimmed.data() + hasPlus, end, number);
    // The second test refuses text after the number, as in "12x".
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> ToInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ToInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<std::uint32_t> ToUInt32(std::string_view text) {
    return Parse<std::uint32_t>(text);
}

std::optional<std::uint64_t> ToUInt64(std::string_view text) {
    return Parse<std::uint64_t>(text);
}

std::optional<float> ToFloat(std::string_view text) {
    const auto number = Parse<float>(text);
    // from_chars also reads "inf" and "nan", which are refused here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

int RoundToEven(float value) {
    // lrint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::lrint(value));
}

int SaturatingAdd(int first, std::int64_t second) {
    // Bounding `second` first keeps the 64-bit sum from overflowing. The bounds still span the
    // whole int range: INT_MIN + (2 * INT_MAX + 1) is INT_MAX.
    const std::int64_t bounded = std::clamp<std::int64_t>(second, 2LL * INT_MIN, 2LL * INT_MAX + 1);
    return static_cast<int>(std::clamp<std::int64_t>(first + bounded, INT_MIN, INT_MAX));
}

}  // namespace velmora::text
