// The transition screen of the play scene: a full-screen colour that fades in over the old background, lets the new
// picture load behind it, and fades out again. A background effect may change its colour and duration for one
// transition; after every transition it is black and takes 2 s again. It covers the scene when the scene opens.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora {

namespace ui {
class Image;
}

class BlackScreenController : public engine::Component {
public:
    // The colour is RRGGBB; one that does not read is black. The screen stays transparent until the next fade.
    void SetParameters(std::string_view colorHex, float speed);
    // Fades in; once covered, loads the pending background, or (`isEnd`) shows the end window and clears again.
    void SetBlackScreen(bool isEnd);
    // Fades out in two stages; then, unless `isEnd`, the background is placed.
    void ClearBlackScreen(bool isEnd);

    float AnimationSpeed() const { return _animationSpeed; }

    static constexpr float kDefaultSeconds = 2;

protected:
    void OnCreate() override;

private:
    float Alpha() const;
    void SetAlpha(float alpha);

    ui::Image* _image = nullptr;
    float _animationSpeed = kDefaultSeconds;
    engine::Tween _fade;
};

}  // namespace velmora
