// The portrait that the bench composes: six whole-canvas layers of painted, noisy detail, as an artist delivers them,
// and the same six packed as the packer packs them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::bench {

inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

// Six PNG files' bytes; the same every run.
std::vector<std::string> MakePortraitLayers();

// Decodes every layer whole and composes them on the processor, as a game without a packer would; milliseconds.
double ComposeNaively(const std::vector<std::string>& layers);

// A bundle of the layers, trimmed and stored as QOI, each as "Layers/N.png".
bool PackPortrait(const std::vector<std::string>& layers, const std::filesystem::path& bundle);

}  // namespace velmora::bench
