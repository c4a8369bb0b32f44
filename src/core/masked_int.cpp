/*
 * XORs each new value with a fresh random mask, which `Get` XORs away again.
 */
#include "core/masked_int.h"

#include "platform/text/encodings.h"

namespace velmora {

void MaskedInt::Set(int value) {
    _mask = text::SecureRandomBelow(UINT32_MAX);
    _masked = static_cast<std::uint32_t>(value) ^ _mask;
}

}  // namespace velmora
