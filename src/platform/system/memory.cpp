#include "platform/system/memory.h"

#include <malloc.h>

namespace velmora::memory {

// Above the size of the game's glyph atlases and tables, below that of a decoded picture.
constexpr int kLargeBlockBytes = 2 << 20;

void ReturnLargeBlocksAtOnce() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace velmora::memory
