/*
 * Makes a layered portrait and measures the plain way of showing it. MakePortraitLayers paints
 * ellipses and encodes them as PNG files in memory; the same files then go to ComposeNaively,
 * which decodes and blends them on the processor, and to PackPortrait, which trims them and writes
 * them to a bundle. Pixels are four bytes throughout, with alpha last.
 */
#include "portrait_layers.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/media/bundle_writer.h"
#include "platform/media/picture.h"
#include "platform/media/qoi_codec.h"

namespace velmora::bench {
namespace {

constexpr int kLayers = 6;
// How far the paint strays from its smooth gradient; this is what makes the files as large as painted ones.
constexpr int kNoise = 1;

// In pixels of the canvas, with centerY counted upwards from the bottom edge, as Paint turns y
// around.
struct Blob {
    float centerX, centerY, radiusX, radiusY;
    std::uint8_t red, green, blue;
};

// Body, clothes, face, hair and two details, each an ellipse of paint that thins out at its edge.
constexpr Blob kBlobs[kLayers] = {
    {540, 1100, 360, 760, 200, 160, 140}, {540, 700, 420, 420, 60, 90, 150}, {540, 1450, 190, 240, 230, 190, 170},
    {540, 1600, 230, 200, 90, 60, 40},    {420, 900, 120, 300, 150, 40, 60}, {660, 1300, 90, 90, 240, 220, 90},
};

// The surface uses the vector's memory without copying it, so the pixels must outlive it. The PNG
// is written to the scratch file, read back and the file removed; without a surface the result is
// empty.
std::string PngBytes(std::vector<std::uint8_t>& pixels, const std::filesystem::path& scratch) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kCanvasWidth, kCanvasHeight, 32,
                                                              kCanvasWidth * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return {};
    IMG_SavePNG(surface, scratch.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(scratch, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(scratch);
    return bytes.str();
}

// Noise is drawn just for pixels inside the ellipse, row by row and in the order red, green, blue.
// The generator is shared by the layers, so a change to one blob's shape or to this order changes
// the noise of those after it.
std::vector<std::uint8_t> Paint(const Blob& blob, std::mt19937& random) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight * 4, 0);
    std::uniform_int_distribution<int> noise(-kNoise, kNoise);
    for (int y = 0; y < kCanvasHeight; ++y) {
        for (int x = 0; x < kCanvasWidth; ++x) {
            const float dx = (static_cast<float>(x) - blob.centerX) / blob.radiusX;
            const float dy = (static_cast<float>(kCanvasHeight - y) - blob.centerY) / blob.radiusY;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // The distance is 1 on the ellipse's edge; pixels from there outwards stay transparent
            // black.
            if (distance >= 1) continue;
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * kCanvasWidth + x) * 4];
            // The paint darkens from full colour at the centre to three quarters at the edge: a
            // base of 200 at distance 0.5 gives 175, plus or minus the noise.
            const float shade = 0.75f + 0.25f * (1 - distance);
            const auto channel = [&](std::uint8_t base) {
                return static_cast<std::uint8_t>(std::clamp(static_cast<int>(base * shade) + noise(random), 0, 255));
            };
            pixel[0] = channel(blob.red);
            pixel[1] = channel(blob.green);
            pixel[2] = channel(blob.blue);
            // Opaque up to a distance of 0.875, then thinning out in a straight line: at 0.9375
            // the alpha is 127.
            pixel[3] = static_cast<std::uint8_t>(std::min(1.0f, (1 - distance) * 8) * 255);
        }
    }
    return pixels;
}

// Cuts the picture down to the smallest rectangle that holds its visible pixels. The info keeps
// the full width and height beside the stored rectangle, so that the layer can still be placed on
// the canvas.
media::Picture Trimmed(const media::Picture& picture) {
    const int width = picture.info.width, height = picture.info.height;
    // The bounds start inside out, so the first visible pixel sets all four, and right stays -1 if
    // there is none. Such a picture is stored as the single pixel at the top left.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (picture.Pixel(x, y)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) left = right = top = bottom = 0;
    media::Picture trimmed;
    trimmed.alpha = picture.alpha;
    // Both bounds are inclusive, hence the 1: columns 300 to 539 give a width of 240.
    trimmed.info = {width, height, {left, top, right - left + 1, bottom - top + 1}};
    const auto rowBytes = static_cast<std::size_t>(trimmed.info.stored.width) * 4;
    trimmed.pixels.resize(rowBytes * static_cast<std::size_t>(trimmed.info.stored.height));
    for (int y = 0; y < trimmed.info.stored.height; ++y)
        std::memcpy(trimmed.pixels.data() + y * rowBytes, picture.Pixel(left, top + y), rowBytes);
    return trimmed;
}

}  // namespace

std::vector<std::string> MakePortraitLayers() {
    // A fixed seed makes the layers the same from run to run. The process id in the scratch name
    // keeps benches that run at once from sharing a file.
    std::mt19937 random(20260115);
    std::vector<std::string> layers;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("velmora-bench-layer-" + std::to_string(getpid()) + ".png");
    for (const Blob& blob : kBlobs) {
        auto pixels = Paint(blob, random);
        layers.push_back(PngBytes(pixels, scratch));
    }
    return layers;
}

// Returns milliseconds for decoding and blending together, or -1 if a layer cannot be decoded or
// does not fill the canvas. The size check also keeps the shared index below within both buffers.
double ComposeNaively(const std::vector<std::string>& layers) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight * 4, 0);
    for (const std::string& bytes : layers) {
        const auto picture = media::DecodePicture(bytes);
        if (!picture || picture->pixels.size() != canvas.size()) return -1;
        const std::uint8_t* source = picture->pixels.data();
        for (std::size_t i = 0; i < canvas.size(); i += 4) {
            // Layers go from back to front, with source colours already multiplied by their alpha.
            // Over a canvas value of 100, a source of 50 with alpha 128 keeps 127 parts of 255: 50
            // + (12700 + 127) / 255 is 100. Adding 127 rounds to the nearest value.
            const unsigned keep = 255 - source[i + 3];
            for (std::size_t c = 0; c < 4; ++c)
                canvas[i + c] = static_cast<std::uint8_t>(source[i + c] + (canvas[i + c] * keep + 127) / 255);
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool PackPortrait(const std::vector<std::string>& layers, const std::filesystem::path& bundle) {
    media::BundleWriter writer(bundle);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Decoded with straight alpha here, unlike in ComposeNaively, which takes the decoder's
        // default.
        const auto picture = media::DecodePicture(layers[i], media::Alpha::kStraight);
        if (!picture) return false;
        const media::Picture trimmed = Trimmed(*picture);
        auto qoi = media::EncodeQoi(trimmed);
        if (!qoi) return false;
        // Layers are numbered from 1: the first is known as "Layers/1.png" and stored as
        // "Layers/1.png.qoi".
        const std::string path = "Layers/" + std::to_string(i + 1) + ".png";
        writer.Add({path, path + ".qoi", media::AssetKind::kPicture, trimmed.info, {}}, std::move(*qoi), true);
    }
    // Finish returns something that tests true on failure, so it is negated to give true for a
    // written bundle.
    return !writer.Finish("bench_portrait", 1);
}

}  // namespace velmora::bench
