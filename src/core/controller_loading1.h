// The start scene's percentage label: it follows the start-up's progress reports.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Label;
}

class Controller_Loading1 : public engine::Component {
public:
    explicit Controller_Loading1(ui::Label& textPercent) : _textPercent(&textPercent) {}

    // Shows `value` as a whole number followed by "%".
    void Change(float value, bool isAnimation);

protected:
    void OnCreate() override;

private:
    ui::Label* _textPercent;
};

}  // namespace velmora
