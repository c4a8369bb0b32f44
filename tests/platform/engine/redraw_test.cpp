/*
 * Checks that the window skips drawing while the screen stays the same and draws again after a
 * change. It needs a renderer, so it opens a small offscreen window and closes it at the end.
 */
#include <gmock/gmock.h>

#include "platform/engine/graphic.h"
#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"

namespace velmora::engine {
namespace {

class Square : public Graphic {
public:
    void Draw(const DrawState& state) override { renderer::Fill(CanvasRect(), kWhite.WithAlpha(state.alpha)); }
};

TEST(Redraw, AScreenOnWhichNothingChangesIsNotDrawnAgain) {
    ASSERT_TRUE(window::Open({.offscreen = true, .width = 270, .height = 480}));
    Stage::Get().Clear();
    Object& square = Stage::Get().Create("square");
    square.Add<Square>();
    window::Frame(1.0f / 60, false, true);
    // Counted after the first frame, which may draw the new square; moving it later must add
    // exactly one.
    const long drawn = window::DrawnFrames();
    for (int i = 0; i < 10; ++i) window::Frame(1.0f / 60, false, true);
    EXPECT_EQ(window::DrawnFrames(), drawn);
    square.Transform().SetAnchoredPosition({10, 0});
    window::Frame(1.0f / 60, false, true);
    EXPECT_EQ(window::DrawnFrames(), drawn + 1);
    Stage::Get().Clear();
    window::Close();
}

}  // namespace
}  // namespace velmora::engine
