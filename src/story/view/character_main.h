// The portrait of the speaking character in the play scene. At most one portrait is on screen, in one of two
// images: the left one serves the sides "l" and "c", the right one "r". It slides in when a character starts to
// speak, swaps its picture in place for another emotion or wardrobe item, and slides out when someone else speaks.
// The pictures are composed elsewhere and handed over on the bus; the view owns the one each image shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora {

namespace engine {
class RenderTexture;
}
namespace episode {
struct Character;
}
namespace ui {
class RawImage;
}

class Character_Main : public engine::Component {
public:
    Character_Main(ui::RawImage& leftImage, ui::RawImage& rightImage)
        : _leftImage(&leftImage), _rightImage(&rightImage) {}

    // The side of the current portrait, "l", "c" or "r"; it stays after a hide until the next portrait.
    std::string currentPosition = "l";

    void SetCharacter(std::string_view character, std::string_view emotion);
    void SetTextureToCharacter(std::shared_ptr<engine::RenderTexture> texture);
    // Hides the portrait unless it belongs to `next`, the next speaker.
    void DestroyCharacter(int next);
    // The wardrobe window paged to item `number` of layer `layerName` ("Types": the body type).
    void SwipePositionUpdate(std::string_view layerName, std::string_view number);

    bool IsCharacterVisible() const { return _characterVisible; }
    int CurrentCharacter() const { return _currentCharacter; }

    static constexpr float kAnimationSeconds = 0.15f;

protected:
    void OnCreate() override;

private:
    ui::RawImage& ImageAt(std::string_view position) const;
    episode::Character* Find(int number, std::string_view context) const;
    void Slide(ui::RawImage& image, float x, float alpha, bool visibleAfter);
    // Ends a slide under way, with its answer, so that two never pull at one image.
    void FinishSlide();

    ui::RawImage* _leftImage;
    ui::RawImage* _rightImage;
    int _currentCharacter = 0;
    bool _characterVisible = false;
    bool _isSwipeMode = false;
    float _alphaVisible = 1;
    engine::Tween _slide;
    engine::Tween _fade;
};

}  // namespace velmora
