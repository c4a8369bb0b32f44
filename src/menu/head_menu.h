// The main menu's header: the two currency counts, kept current.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
class Label;
}  // namespace ui

class HeadMenu : public engine::Component {
public:
    HeadMenu(ui::Label& currencyText, ui::Label& featherText)
        : _currencyText(&currencyText), _featherText(&featherText) {}

    void CurrencyUpdate();
    void FeatherUpdate();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    ui::Label* _currencyText;
    ui::Label* _featherText;
};

// A notice with a close button, for the menu buttons that lead to no page.
class ReconstructPage : public engine::Component {
public:
    explicit ReconstructPage(ui::Button& buttonClose) : _buttonClose(&buttonClose) {}
    void ButtonCloseClick();

protected:
    void OnFirstFrame() override;

private:
    ui::Button* _buttonClose;
};

}  // namespace velmora
