/*
 * Times how long the packed portrait takes to reach the window, by two ways of loading its layers.
 * The role opens a window and the bundle, draws one untimed frame, then runs the same measurement
 * three times with a loader passed in as a function. Loading, composing and the final draw all
 * fall inside the measured span, so the figures differ only by how the layers were obtained.
 */
#include <SDL.h>

#include <chrono>
#include <vector>

#include "launch_setup.h"
#include "measured_child.h"
#include "platform/engine/device.h"
#include "platform/engine/texture.h"
#include "platform/engine/window.h"
#include "platform/media/bundle.h"
#include "platform/system/log.h"
#include "platform/ui/bundle_sprites.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_drawing.h"
#include "portrait_layers.h"
#include "roles.h"

namespace velmora::bench {
namespace {

using Layers = std::vector<std::shared_ptr<const ui::Sprite>>;

// Each layer decoded and uploaded in turn, with nothing kept: the way without the shelf of bundle sprites.
Layers LoadOneByOne(const media::Bundle& bundle) {
    Layers layers;
    for (const media::Asset& asset : bundle.Assets()) {
        // A layer that fails to decode is left out, so the result can be shorter than the bundle's
        // list.
        auto picture = bundle.DecodePicture(asset);
        if (picture) layers.push_back(std::make_shared<const ui::Sprite>(ui::Sprite::FromPicture(*picture)));
    }
    return layers;
}

Layers LoadFromShelf(const media::Bundle& bundle) {
    std::vector<const media::Asset*> assets;
    for (const media::Asset& asset : bundle.Assets()) assets.push_back(&asset);
    return ui::BundleSprites::Shared().Load(bundle, assets);
}

// Composes the portrait into a canvas-sized texture, draws it on the window and waits until the renderer is done.
double Show(const media::Bundle& bundle, Layers (*load)(const media::Bundle&)) {
    const auto start = std::chrono::steady_clock::now();
    const Layers layers = load(bundle);
    const auto texture = engine::RenderTexture::Create(kCanvasWidth, kCanvasHeight);
    // A negative time, which no real run can give, stands for a texture that could not be made.
    if (!texture) return -1;
    const engine::Rect whole{0, 0, kCanvasWidth, kCanvasHeight};
    {
        // The target ends with this block, before the window itself is cleared and drawn.
        engine::RenderTexture::Target target(*texture, engine::kClear);
        for (const auto& layer : layers)
            if (layer) ui::DrawSprite(*layer, whole, engine::kWhite);
    }
    SDL_Renderer* renderer = engine::device::Get().renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ui::DrawSprite(ui::Sprite::FromTexture(texture), whole, engine::kWhite);
    SDL_RenderPresent(renderer);
    // Presenting may return while drawing is still queued; reading a pixel back forces the wait.
    // The value is unused, and 4 is the byte length of a one-pixel row.
    Uint32 pixel = 0;
    SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int PortraitRole(const RoleOptions& options) {
    engine::window::Options window;
    window.width = drive::kWindowWidth;
    window.height = drive::kWindowHeight;
    if (!engine::window::Open(window)) return 1;
    auto bundle = media::Bundle::OpenFile(options.home / "portrait.bundle");
    if (!bundle) {
        log::Error("{}", bundle.ErrorMessage());
        return 1;
    }
    // A frame first, so that the window and renderer have settled before anything is timed.
    engine::window::Frame(0, true, true, true);
    ReportFigure("portrait_one_by_one_ms", Show(**bundle, LoadOneByOne));
    // The order matters: this call fills the shared shelf that the next one finds filled, and the
    // one before went round it.
    ReportFigure("portrait_first_ms", Show(**bundle, LoadFromShelf));
    ReportFigure("portrait_again_ms", Show(**bundle, LoadFromShelf));
    engine::window::Close();
    return 0;
}

}  // namespace velmora::bench
