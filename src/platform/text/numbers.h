// Numbers from text, and the arithmetic whose details are visible to the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::text {

// Decimal, with an optional sign and white space around it. Nothing for any other text or a number out of range.
std::optional<int> ToInt(std::string_view text);
std::optional<std::int64_t> ToInt64(std::string_view text);
std::optional<std::uint32_t> ToUInt32(std::string_view text);
std::optional<std::uint64_t> ToUInt64(std::string_view text);
// Finite numbers only, with "." as the decimal point.
std::optional<float> ToFloat(std::string_view text);

// The nearest integer; a half goes to the even neighbour.
int RoundToEven(float value);

// The sum, held at the limits of an int instead of overflowing.
int SaturatingAdd(int first, std::int64_t second);

}  // namespace velmora::text
