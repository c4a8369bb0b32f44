// One bubble of a phone chat: the player's own messages on the right, everyone else's on the left, as wide as the
// text wants up to a share of the chat's width, and in a group chat with the sender's name above the text.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/tween.h"
#include "platform/ui/sprite.h"

namespace velmora::ui {
class Image;
class Label;
}  // namespace velmora::ui

namespace velmora {

class PhoneMessage : public engine::Component {
public:
    // The bubble's parts, made by the scene's template; the component sits on the bubble's root, which the chat's
    // list lays out. The bubble and the root may carry layout elements, which take the bubble's size.
    struct Parts {
        ui::Label* senderName;
        engine::Object* bubble;
        ui::Image* bubbleImage;
        ui::Label* text;
        ui::Sprite leftBubble;
        ui::Sprite rightBubble;
    };
    explicit PhoneMessage(Parts parts);

    engine::Color leftText = engine::kBlack;
    engine::Color rightText = engine::kWhite;
    float maxWidthPercent = 0.66f;

    void Initialize(std::string_view message, bool isMine, const engine::Object& viewport, std::string_view senderName);
    // Pops the bubble up from half its size while it fades in.
    engine::Tween Appear(float seconds);

    bool IsMine() const { return _isMine; }
    float BubbleWidth() const;
    float BubbleHeight() const;

private:
    ui::Label* _senderName;
    engine::Object* _bubble;
    ui::Image* _bubbleImage;
    ui::Label* _text;
    ui::Sprite _leftBubble;
    ui::Sprite _rightBubble;
    bool _isMine = false;
};

}  // namespace velmora
