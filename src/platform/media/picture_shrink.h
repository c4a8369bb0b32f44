// Shrinking a picture by a whole factor, for one that is shown smaller than it was drawn: fewer pixels to upload, keep
// and sample.
#pragma once

#include "platform/media/picture.h"

namespace velmora::media {

// Each pixel is the mean of a square of `factor` × `factor` pixels, which is as sharp as a picture shown at
// 1 / `factor` of its size can look; in premultiplied pixels, so that edges take no dark fringe. Sizes and the
// stored part round up, and a square at the edge is the mean of the pixels it holds. A factor below 2 copies.
Picture Shrink(const Picture& picture, int factor);

}  // namespace velmora::media
