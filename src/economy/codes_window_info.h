// The result window of a promo code: the message over the promo window. Closing it brings the input panel back and
// frees the send button, which stays locked from a send until then so that one code is looked up at a time.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
class Label;
}  // namespace ui

class CodesWindow_Info : public engine::Component {
public:
    struct Parts {
        engine::Object* mainWindow;
        ui::Button* buttonClose;
        ui::Button* buttonSend;
        ui::Label* text;
    };
    explicit CodesWindow_Info(Parts parts);

    void Close();
    void GetText(std::string_view text);

protected:
    void OnFirstFrame() override;

private:
    engine::Object* _mainWindow;
    ui::Button* _buttonClose;
    ui::Button* _buttonSend;
    ui::Label* _text;
};

}  // namespace velmora
