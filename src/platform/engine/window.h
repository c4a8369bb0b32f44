// The game's window and frame loop.
#pragma once

#include <optional>
#include <string>

#include "platform/system/event.h"

namespace velmora::media {
struct Picture;
}

namespace velmora::engine::window {

struct Options {
    std::string title = "Velmora";
    // The window's icon, with straight alpha; none when null.
    const media::Picture* icon = nullptr;
    // No window on a display: the driver's way to play without one.
    bool offscreen = false;
    // The window's size in pixels; zero fits a 9:16 window to the display.
    int width = 0;
    int height = 0;
};

// Opens the window and its renderer. False, with the reason logged, when there is no display.
bool Open(const Options& options);
void Close();

// Runs frames at the display's pace until Quit, on the real clock; given a limit, for that many seconds at most.
void Run(double limitSeconds = 0);
// One frame of `seconds`: the window's events, behaviour, tweens, what ends between frames, and drawing if anything
// changed (or `forceDraw`).
void Frame(float seconds, bool handleWindowEvents, bool draw, bool forceDraw = false);
void Quit();
bool IsQuitting();

// Frames whose caller skips drawing draw what changed all the same, so that a driven game costs what a player's
// screen costs; for velmora-bench.
void DrawEveryChange(bool on);
// Raised at the end of every frame with the real seconds that it took, drawing included.
Event<void(double)>& FrameTimed();

// Raised once when the app is about to end, before anything is destroyed.
Event<void()>& Quitting();
// Raised after every frame's behaviour, before drawing: what the frame issued can leave together.
Event<void()>& FrameEnded();

// Where the window stands on the display, in the display's pixels, and how many of them one pixel of the window's
// drawing covers (more than one where the system scales windows down); none without a window.
struct DisplayPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float displayPixelsPerWindowPixel = 1;
};
std::optional<DisplayPlace> PlaceOnDisplay();

// Frames drawn so far, for tests that check that a still screen is not redrawn.
long DrawnFrames();

}  // namespace velmora::engine::window
