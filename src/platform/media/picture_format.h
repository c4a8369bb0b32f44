// Which of the known picture formats some bytes hold. Only the decoders use it.
#pragma once

#include <optional>
#include <string_view>

namespace velmora::media {

enum class PictureFormat { kPng, kJpeg, kQoi };

std::optional<PictureFormat> DetectPictureFormat(std::string_view bytes);

}  // namespace velmora::media
