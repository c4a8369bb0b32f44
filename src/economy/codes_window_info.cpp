/*
 * Wires the close button to Close, and writes the message it is handed to the label.
 */
#include "economy/codes_window_info.h"

#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {

// The parts are kept as plain pointers and used without a null test, so each must be set and must
// outlive this component.
CodesWindow_Info::CodesWindow_Info(Parts parts)
    : _mainWindow(parts.mainWindow),
      _buttonClose(parts.buttonClose),
      _buttonSend(parts.buttonSend),
      _text(parts.text) {}

void CodesWindow_Info::OnFirstFrame() {
    Subscribe(_buttonClose->Clicked, &CodesWindow_Info::Close);
}

void CodesWindow_Info::Close() {
    _mainWindow->SetActive(true);
    _buttonSend->SetInteractable(true);
    Owner().SetActive(false);
}

void CodesWindow_Info::GetText(std::string_view text) {
    _text->SetText(text);
}

}  // namespace velmora
