// The shop's tests run their frames as the rest of the economy's do.
#pragma once

#include "economy_frames.h"

namespace velmora::shop_test {

using economy_test::FramesUntil;
using economy_test::kFrameSeconds;
using economy_test::RunFrames;

}  // namespace velmora::shop_test
