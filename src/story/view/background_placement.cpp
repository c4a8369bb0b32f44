/*
 * Works out scale, position and pan time from plain numbers, with no state kept between calls.
 * FitBackground comes first, as the shrink, the edges and the pixel columns are derived from its
 * result.
 */
#include "story/view/background_placement.h"

#include <algorithm>
#include <cmath>

#include "content/load_cover_history.h"
#include "platform/engine/camera.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

constexpr float kPanSpeed = 2;  // world units a second

}  // namespace

BackgroundFit FitBackground(int widthPixels, int heightPixels, float screenFactor) {
    BackgroundFit fit;
    if (widthPixels <= 0 || heightPixels <= 0) return fit;
    const float width = static_cast<float>(widthPixels), height = static_cast<float>(heightPixels);
    fit.scale = CoverScale(screenFactor, height / width, height / engine::kPixelsPerUnit / 2);
    fit.widthPixels = width;
    fit.widthUnits = width / engine::kPixelsPerUnit * fit.scale;
    return fit;
}

// At scale 0.5 in a view of half-height 5, a picture pixel covers 0.5 / 100 * 192 = 0.96 canvas
// units; with a pixelScale of 0.5 that is 0.48 window pixels, and 1.001 / 0.48 is cut to 2.
int BackgroundShrink(const BackgroundFit& fit, float viewHalfHeightUnits, float pixelScale) {
    constexpr float kCanvasHeight = 1920;
    const float windowPixelsPerPicturePixel =
        fit.scale / engine::kPixelsPerUnit * (kCanvasHeight / (2 * viewHalfHeightUnits)) * pixelScale;
    // The negated test also catches NaN.
    if (!(windowPixelsPerPicturePixel > 0)) return 1;
    // A little slack, so that exactly half a window pixel a picture pixel shrinks by 2.
    return std::clamp(static_cast<int>(1.001f / windowPixelsPerPicturePixel), 1, 4);
}

// A picture 9 units wide in a view of 5.625 has 1.6875 to spare on each side: "l" shifts it right
// by that much, which shows its left edge.
std::optional<float> BackgroundX(std::string_view part, const BackgroundFit& fit, float viewUnits) {
    // A fitted picture is never narrower than the view; a missing one stays at the centre.
    const float spare = std::max(0.0f, fit.widthUnits - viewUnits) * 0.5f;
    const std::string key = text::Keyword(part);
    if (key == "l") return spare;
    if (key == "r") return -spare;
    if (key == "c") return 0.0f;
    const std::optional<int> column = text::ToInt(key);
    if (!column) return std::nullopt;
    if (fit.widthPixels <= 0) return 0.0f;
    // With 1800 pixels across 9 units, column 450 gives 4.5 - 2.25 = 2.25, which is held at a
    // spare of 1.6875.
    const float x = fit.widthUnits * 0.5f - static_cast<float>(*column) / fit.widthPixels * fit.widthUnits;
    return std::clamp(x, -spare, spare);
}

BackgroundMove MovePoints(std::string_view position, bool isNewPicture, float currentX, const BackgroundFit& fit,
                          float viewUnits) {
    BackgroundMove move;
    if (!isNewPicture) move.points.push_back(currentX);
    for (const std::string& part : text::Split(position, '_')) {
        const std::optional<float> x = BackgroundX(part, fit, viewUnits);
        if (!x) move.bad.push_back(part);
        move.points.push_back(x.value_or(0));
    }
    return move;
}

float PanSeconds(float from, float to) {
    return std::abs(to - from) / kPanSpeed;
}

}  // namespace velmora
