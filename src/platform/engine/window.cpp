/*
 * Opens an SDL window, turns its events into input calls and drives the game one frame after
 * another. Run measures real time and paces the frames, while Frame does the work of one: events,
 * posted work, time, behaviour, tweens, then drawing if the scene changed. The window and renderer
 * live in the shared device object, which Open fills and Close empties, so drawing happens between
 * the two. Quit sets a flag and raises an event; Run sees the flag before its next frame.
 */
#include "platform/engine/window.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/engine/device.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/media/audio_output.h"
#include "platform/media/picture.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"

namespace velmora::engine::window {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A frame longer than this (a stall, a debugger) counts as this long, so that nothing jumps.
constexpr float kLongestFrame = 0.1f;

bool quitting = false;
bool drawEveryChange = false;
long drawnFrames = 0;

Event<void()>& QuittingEvent() {
    static Event<void()> event;
    return event;
}

// The surface borrows the picture's pixels instead of copying them, with rows packed at four bytes
// a pixel: a width of 64 makes a pitch of 256. SDL copies the surface into the icon, so it can be
// freed at once. Without an icon, or with a trimmed one, the window keeps its default.
void SetIcon(SDL_Window* window, const media::Picture* icon) {
    if (!icon || icon->info.IsTrimmed()) return;
    const int width = icon->info.width, height = icon->info.height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon->pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// An empty name means that the key is not passed on; typed characters come in as SDL_TEXTINPUT
// events instead. A plain V therefore gives nothing here, while Ctrl+V, Cmd+V and Shift+Insert all
// give Paste.
std::string KeyName(const SDL_Keysym& key) {
    const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.sym) {
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_HOME:
            return "Home";
        case SDLK_END:
            return "End";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_v:
            return command ? "Paste" : "";
        case SDLK_INSERT:
            return (key.mod & KMOD_SHIFT) ? "Paste" : "";
        default:
            return "";
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input::PointerDown(
                    renderer::WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            input::PointerMove(
                renderer::WindowToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input::PointerUp(
                    renderer::WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The place scrolled at is the pointer's present one, asked from SDL in the same
            // window coordinates as the button events use.
            SDL_GetMouseState(&x, &y);
            input::Scroll(renderer::WindowToCanvas(static_cast<float>(x), static_cast<float>(y)), event.wheel.preciseY);
            break;
        }
        case SDL_TEXTINPUT:
            input::Text(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (const std::string name = KeyName(event.key.keysym); !name.empty()) input::Key(name);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Stage::Get().Pause(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Stage::Get().Pause(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    // A new size needs a new viewport, and an uncovered window must be painted
                    // again although nothing in the scene has changed.
                    device::UpdateViewport();
                    Stage::Get().MarkChanged();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Draw() {
    SDL_Renderer* renderer = device::Get().renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Nothing is drawn outside the game's own rectangle: in a window of another shape the bars stay black, also
    // behind a background that is wider than the screen.
    renderer::PushClip({0, 0, 1080, 1920});
    DrawScene();
    renderer::PopClip();
    SDL_RenderPresent(renderer);
    ++drawnFrames;
}

}  // namespace

bool Open(const Options& options) {
    // Hints come before SDL_InitSubSystem, because the video driver is chosen there.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error("No display to open the game on: {}", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back on drivers that show nothing; a player would see no window at all.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        log::Error("No display to open the game on: set DISPLAY or WAYLAND_DISPLAY to a running desktop");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    int width = options.width, height = options.height;
    // One missing side discards both. Offscreen, the 540x960 rectangle gives a height of 960 * 9 /
    // 10 = 864 and a width of 864 * 9 / 16 = 486. A very low display still gets 480 by 270.
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 540, 960};
        if (!options.offscreen) SDL_GetDisplayUsableBounds(0, &usable);
        height = std::max(480, usable.h * 9 / 10);
        width = height * 9 / 16;
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.offscreen ? SDL_WINDOW_HIDDEN : 0);
    device::Device& device = device::Get();
    device.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!device.window) {
        log::Error("No display to open the game on: {}", SDL_GetError());
        return false;
    }
    SetIcon(device.window, options.icon);
    device.renderer = SDL_CreateRenderer(device.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!device.renderer) device.renderer = SDL_CreateRenderer(device.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!device.renderer) {
        log::Error("Cannot draw in the window: {}", SDL_GetError());
        return false;
    }
    // Source colours already carry their alpha, so they are added whole: half-transparent white,
    // stored as 0.5, over a grey of 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Whether the renderer accepts a custom blend mode shows only when it is set on a texture, so
    // a single pixel is tried. On refusal device.premultiplied keeps its earlier value and the
    // window still opens.
    SDL_Texture* probe = SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe && SDL_SetTextureBlendMode(probe, premultiplied) == 0) {
        device.premultiplied = premultiplied;
    } else {
        log::Warning("This renderer cannot blend premultiplied pictures; edges may look dark");
    }
    if (probe) SDL_DestroyTexture(probe);
    device::UpdateViewport();
    SDL_StartTextInput();
    // Clears what an earlier Quit left, or Run would return at once.
    quitting = false;
    return true;
}

// Textures go before the renderer that made them, and the renderer before its window. The null
// handles then make Frame skip drawing and PlaceOnDisplay return nothing.
void Close() {
    device::Device& device = device::Get();
    device::ReleaseSpareTextures();
    if (device.renderer) SDL_DestroyRenderer(device.renderer);
    if (device.window) SDL_DestroyWindow(device.window);
    device.renderer = nullptr;
    device.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Frame(float seconds, bool handleWindowEvents, bool draw, bool forceDraw) {
    // The machine's own clock, not the injected one: this is what the frame cost, whatever time it stands for.
    const auto started = std::chrono::steady_clock::now();
    if (handleWindowEvents) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    } else {
        // The system's events are still collected but then thrown away, so that real input does
        // not reach a frame whose caller asked for none.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Posted work runs even while paused, and before behaviour, which can use its results in the
    // same frame.
    main_thread::RunPosted();
    const bool paused = Stage::Get().IsPaused();
    time::AdvanceFrame(paused ? 0 : seconds, seconds);
    if (!paused) {
        media::audio_output::Advance(seconds);
        Stage::Get().Update();
        tween::UpdateAll(seconds);
    }
    Stage::Get().Settle();
    FrameEnded()();
    // Asked after Settle and the FrameEnded handlers, so that what they change is drawn in this
    // frame.
    const bool changed = Stage::Get().TakeChanged();
    if ((draw || drawEveryChange) && device::Get().renderer && (changed || forceDraw)) Draw();
    FrameTimed()(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

void Run(double limitSeconds) {
    double last = device_clock::Uptime();
    const double until = limitSeconds > 0 ? last + limitSeconds : 0;
    while (!quitting && (until == 0 || last < until)) {
        const double now = device_clock::Uptime();
        // After a stall of two seconds the frame counts as 0.1 s, and the start time still moves
        // to now, so the rest of the stall is dropped and not caught up later.
        const float seconds = std::min(kLongestFrame, static_cast<float>(now - last));
        last = now;
        Frame(seconds, true, true);
        const double spent = device_clock::Uptime() - now;
        // A frame that took 6 ms is followed by a sleep of about 10.7 ms; after one of 20 ms the
        // next starts at once.
        if (spent < kFrameSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
    }
}

void Quit() {
    if (quitting) return;
    // Set before the event is raised, so that a handler that calls Quit itself returns at once and
    // the event is not raised again.
    quitting = true;
    QuittingEvent()();
}

bool IsQuitting() {
    return quitting;
}
void DrawEveryChange(bool on) {
    drawEveryChange = on;
}
Event<void(double)>& FrameTimed() {
    static Event<void(double)> event;
    return event;
}
Event<void()>& Quitting() {
    return QuittingEvent();
}
long DrawnFrames() {
    return drawnFrames;
}

Event<void()>& FrameEnded() {
    static Event<void()> event;
    return event;
}

std::optional<DisplayPlace> PlaceOnDisplay() {
    SDL_Window* window = device::Get().window;
    if (!window) return std::nullopt;
    DisplayPlace place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    const renderer::Viewport& viewport = renderer::CurrentViewport();
    // Until the viewport has a width the scale stays 1. A window 1200 wide on the display and
    // drawn 1000 pixels wide gives 1.2.
    if (viewport.windowWidth > 0) {
        place.displayPixelsPerWindowPixel = static_cast<float>(place.width) / static_cast<float>(viewport.windowWidth);
    }
    return place;
}

}  // namespace velmora::engine::window
