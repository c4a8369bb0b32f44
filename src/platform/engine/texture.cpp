/*
 * Creates SDL textures, fills them with pixels and redirects drawing into them. Render textures
 * carry Recycle as their deleter: when the last owner lets go, the SDL handle may move to a spare
 * list, where Create looks for the same size before making a new one. Target switches the renderer
 * to a texture for the length of a scope and then puts the earlier target back.
 */
#include "platform/engine/texture.h"

#include <algorithm>
#include <vector>

#include "platform/engine/device.h"
#include "platform/system/log.h"

namespace velmora::engine {
namespace {

// Owns its handle only by being in the list; there is no destructor, so an entry must be handed on
// or destroyed by hand.
struct Spare {
    SDL_Texture* handle = nullptr;
    int width = 0;
    int height = 0;
};

std::vector<Spare>& Spares() {
    static std::vector<Spare> spares;
    return spares;
}

// A reused texture starts as transparent as a new one.
void ClearTexture(SDL_Texture* handle) {
    SDL_Renderer* renderer = device::Get().renderer;
    // Create may be called while another texture is the target, so that target is put back
    // afterwards. The draw colour and blend mode stay changed.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, handle);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
}

}  // namespace

// Belongs before the renderer is destroyed: SDL frees a renderer's textures with it, which would
// leave the handles here dangling.
void device::ReleaseSpareTextures() {
    for (const Spare& spare : Spares()) SDL_DestroyTexture(spare.handle);
    Spares().clear();
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> pixels, int stride) {
    device::Device& device = device::Get();
    if (!device.renderer || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* handle =
        SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle) {
        log::Error("Cannot make a texture of {} × {}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, device.premultiplied);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    // Without pixels the texture is created but its content stays unset until Update.
    if (!pixels.empty()) SDL_UpdateTexture(handle, nullptr, pixels.data(), stride);
    return std::shared_ptr<Texture>(new Texture(handle, width, height));
}

Texture::~Texture() {
    // The handle is null once TakeHandle has passed it on. With no renderer left there is nothing
    // to destroy, since SDL frees the textures together with the renderer.
    if (_handle && device::Get().renderer) SDL_DestroyTexture(static_cast<SDL_Texture*>(_handle));
}

void Texture::Update(std::span<const std::uint8_t> pixels, int stride) {
    if (_handle) SDL_UpdateTexture(static_cast<SDL_Texture*>(_handle), nullptr, pixels.data(), stride);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    device::Device& device = device::Get();
    if (!device.renderer || width <= 0 || height <= 0) return nullptr;
    auto& spares = Spares();
    const auto spare = std::find_if(spares.begin(), spares.end(),
                                    [&](const Spare& kept) { return kept.width == width && kept.height == height; });
    if (spare != spares.end()) {
        SDL_Texture* const handle = spare->handle;
        // Leaves the list before use, so one handle never serves two render textures.
        spares.erase(spare);
        ClearTexture(handle);
        return std::shared_ptr<RenderTexture>(new RenderTexture(handle, width, height), Recycle);
    }
    SDL_Texture* handle =
        SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!handle) {
        log::Error("Cannot make a render texture of {} × {}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, device.premultiplied);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    return std::shared_ptr<RenderTexture>(new RenderTexture(handle, width, height), Recycle);
}

// Keeps at most one spare per size. If two 512 × 512 textures are released, the first handle is
// kept and the second is destroyed by the delete below. TakeHandle nulls the handle, so that
// delete does not destroy a kept one.
void RenderTexture::Recycle(RenderTexture* texture) {
    auto& spares = Spares();
    const bool kept = std::any_of(spares.begin(), spares.end(), [&](const Spare& spare) {
        return spare.width == texture->Width() && spare.height == texture->Height();
    });
    if (device::Get().renderer && !kept)
        spares.push_back({static_cast<SDL_Texture*>(texture->TakeHandle()), texture->Width(), texture->Height()});
    delete texture;
}

RenderTexture::Target::Target(RenderTexture& texture, Color clear) {
    device::Device& device = device::Get();
    _previous = SDL_GetRenderTarget(device.renderer);
    SDL_SetRenderTarget(device.renderer, static_cast<SDL_Texture*>(texture.Handle()));
    device.targetHeight = texture.Height();
    SDL_SetRenderDrawBlendMode(device.renderer, SDL_BLENDMODE_NONE);
    // Colour is multiplied by alpha and the cast cuts off the fraction: white at alpha 0.5 gives
    // 127 in all four channels. Channels are expected within 0 to 1.
    const auto channel = [](float value) { return static_cast<Uint8>(value * 255); };
    SDL_SetRenderDrawColor(device.renderer, channel(clear.r * clear.a), channel(clear.g * clear.a),
                           channel(clear.b * clear.a), channel(clear.a));
    SDL_RenderClear(device.renderer);
}

// Nested scopes must end in reverse order, as each restores the target it found. A null target is
// the window, for which the height is set to 0.
RenderTexture::Target::~Target() {
    device::Device& device = device::Get();
    SDL_SetRenderTarget(device.renderer, static_cast<SDL_Texture*>(_previous));
    int height = 0;
    if (_previous) SDL_QueryTexture(static_cast<SDL_Texture*>(_previous), nullptr, nullptr, nullptr, &height);
    device.targetHeight = height;
}

}  // namespace velmora::engine
