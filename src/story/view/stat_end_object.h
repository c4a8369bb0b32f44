// One row of the end-of-episode window: a stat's icon, name, total and gain in this episode, or the feathers that the
// player will hold once the episode's reward is paid. The row's own picture is the story's "stat.png".
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Image;
class Label;
}  // namespace ui

class StatEndObject : public engine::Component {
public:
    StatEndObject(ui::Image& sprite, ui::Label& name, ui::Label& valueText)
        : _sprite(&sprite), _name(&name), _valueText(&valueText) {}

    // `statPosition` is the stat's 0-based place in the story's list; the feathers row ignores it.
    void Init(bool isFeatherPanel, int statPosition);
    void FeatherUpdate();
    // The save that follows pays the reward and clears the video flag; the row keeps what it promised.
    void Freeze() { _isFrozen = true; }

private:
    ui::Image* _sprite;
    ui::Label* _name;
    ui::Label* _valueText;
    int _currentCountMoneyAdd = 0;
    int _valueAll = 0;
    int _valueSeria = 0;
    bool _isFeatherPanel = false;
    bool _isFrozen = false;
};

}  // namespace velmora
