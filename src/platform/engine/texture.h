// Pictures in graphics memory. Pixels are premultiplied by alpha, so composing layers leaves no dark fringes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "platform/engine/geometry.h"

namespace velmora::engine {

class Texture {
public:
    // Premultiplied RGBA bytes, `stride` bytes a row. Nothing when there is no renderer.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> pixels, int stride);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::size_t Bytes() const { return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4; }
    // Replaces the pixels of a texture of the same size.
    void Update(std::span<const std::uint8_t> pixels, int stride);

    void* Handle() const { return _handle; }

protected:
    Texture(void* handle, int width, int height) : _handle(handle), _width(width), _height(height) {}
    void* TakeHandle() { return std::exchange(_handle, nullptr); }

private:
    void* _handle;
    int _width;
    int _height;
};

// A texture that can be drawn into. While it is the target, drawing uses its pixels, with the origin at the
// bottom left.
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    // Makes it the target of drawing, cleared to `clear`, until the returned scope ends.
    class Target {
    public:
        explicit Target(RenderTexture& texture, Color clear = kClear);
        ~Target();
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;

    private:
        void* _previous;
    };

private:
    using Texture::Texture;
    // A released texture is kept for the next of its size while none is: a portrait is composed into a new one at
    // every change of speaker, and clearing one costs less than making one.
    static void Recycle(RenderTexture* texture);
};

}  // namespace velmora::engine
