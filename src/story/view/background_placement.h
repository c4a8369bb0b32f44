// Where a background picture stands: its cover fit to the view, the x of a position such as "l", "r", "c" or a pixel
// column, and the points of a move or a pan. World units throughout, with the view centred on x = 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A picture scaled to cover the view: `scale` applies to the picture at 100 pixels a unit.
struct BackgroundFit {
    float scale = 1;
    float widthUnits = 0;
    float widthPixels = 0;
};

// Fills the view's height, or its width when the picture is relatively narrower than the screen (`screenFactor` is
// the screen's height ÷ width). A picture without pixels keeps scale 1 and no width.
BackgroundFit FitBackground(int widthPixels, int heightPixels, float screenFactor);

// The whole factor that a picture of this fit can be shrunk by and still have a pixel for every window pixel that it
// covers, in a view `viewHalfHeightUnits` high on each side of its centre, on a window of `pixelScale` window pixels a
// canvas unit: 1 on a window as large as the canvas, at most 4. (The zoom at a scene's start brings the picture 11 %
// nearer for a moment, which this leaves aside.)
int BackgroundShrink(const BackgroundFit& fit, float viewHalfHeightUnits, float pixelScale);

// The x of one position part, trimmed and compared lower-cased, for a view `viewUnits` wide. A pixel column is put
// at the view's centre and then held so that the picture still covers the view; nothing for unreadable text.
std::optional<float> BackgroundX(std::string_view part, const BackgroundFit& fit, float viewUnits);

// The points of a move along the "_"-separated position: for the picture already on screen the move starts at
// `currentX`; a new picture starts at the first point. Unreadable parts stand at the centre and are listed in `bad`.
struct BackgroundMove {
    std::vector<float> points;
    std::vector<std::string> bad;
};
BackgroundMove MovePoints(std::string_view position, bool isNewPicture, float currentX, const BackgroundFit& fit,
                          float viewUnits);

// Seconds of the pan from one point to the next at the pan speed.
float PanSeconds(float from, float to);

}  // namespace velmora
