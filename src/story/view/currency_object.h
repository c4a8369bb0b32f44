// One entry of the currency panel: a frame with an icon and a number, for the feathers ("feather") or for one stat
// of the story ("stat_" + its 1-based number).
//
// The entry's object carries the frame image; child 0 the icon, child 1 the number.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Image;
class Label;
}  // namespace ui

class CurrencyObject : public engine::Component {
public:
    void Init(std::string_view type);
    // With `isFirst` the icon is loaded too.
    void UpdateValue(bool isFirst);
    const std::string& Type() const { return _type; }
    ui::Image* Icon() const { return _image; }
    ui::Label* Value() const { return _value; }

    // Moves the image's pivot onto its sprite's pivot without moving the image on screen.
    static void AlignPivotWithSprite(ui::Image& image);

protected:
    void OnCreate() override;

private:
    ui::Image* _frame = nullptr;
    ui::Image* _image = nullptr;
    ui::Label* _value = nullptr;
    std::string _type;
};

}  // namespace velmora
