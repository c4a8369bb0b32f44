// A whole number kept in memory under a mask that changes with every write, so that a memory scanner does not find
// the player's currency by its value.
#pragma once

#include <cstdint>

namespace velmora {

class MaskedInt {
public:
    MaskedInt() { Set(0); }
    int Get() const { return static_cast<int>(_masked ^ _mask); }
    void Set(int value);

private:
    std::uint32_t _mask = 0;
    std::uint32_t _masked = 0;
};

}  // namespace velmora
