// The one source of chance in play. It can be seeded, so secrets must not come from it.
#pragma once

#include <cstdint>

namespace velmora::chance {

void Seed(std::uint32_t seed);

// From `first` to `last`, both included.
int Between(int first, int last);

// From 0 up to, but not including, 1.
float Fraction();

}  // namespace velmora::chance
