// How the process takes memory from the system.
#pragma once

namespace velmora::memory {

// Blocks of megabytes (decoded pictures, mostly) go back to the system as soon as they are freed. By default the C
// library raises its threshold for that after the first such block is freed, and the later ones then come from the
// heap and stay resident after they are freed, which adds tens of megabytes to the game's peak. Call once, early.
void ReturnLargeBlocksAtOnce();

}  // namespace velmora::memory
