// QOI, the lossless format in which bundles keep their sprites, since it decodes several times faster than PNG.
#pragma once

#include <string>
#include <string_view>

#include "platform/media/picture.h"

namespace velmora::media {

// The stored part of a picture with straight alpha, as a QOI file.
Result<std::string> EncodeQoi(const Picture& picture);

Result<Picture> DecodeQoi(std::string_view bytes, Alpha alpha);

}  // namespace velmora::media
