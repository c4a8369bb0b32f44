// A texture shown as it is, without slicing: a composed portrait or a video in a render texture, a cover.
#pragma once

#include <memory>

#include "platform/engine/graphic.h"
#include "platform/engine/texture.h"

namespace velmora::ui {

class RawImage : public engine::Graphic {
public:
    RawImage();

    const std::shared_ptr<const engine::Texture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<const engine::Texture> texture);

    // The part of the texture shown, as shares of its size from the bottom left.
    engine::Rect UvRect() const { return _uvRect; }
    void SetUvRect(engine::Rect uv);

    engine::Color Tint() const { return _tint; }
    void SetTint(engine::Color tint);
    float Alpha() const { return _tint.a; }
    void SetAlpha(float alpha);

    void Draw(const engine::DrawState& state) override;
    float Opacity() const override { return _tint.a; }

private:
    std::shared_ptr<const engine::Texture> _texture;
    engine::Rect _uvRect{0, 0, 1, 1};
    engine::Color _tint = engine::kWhite;
};

}  // namespace velmora::ui
