// A label that shows the player's feathers and follows them, as the swipe window's balance panel does.
#pragma once

#include "platform/engine/component.h"

namespace velmora::ui {
class Label;
}

namespace velmora {

class CurrencyWindow : public engine::Component {
public:
    explicit CurrencyWindow(ui::Label& currencyText) : _currencyText(&currencyText) {}

    void CurrencyUpdate();

protected:
    void OnCreate() override;

private:
    ui::Label* _currencyText;
};

}  // namespace velmora
