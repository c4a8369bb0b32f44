/*
 * Shows the user id and connects the panel's two buttons to copying it and to opening the deletion
 * window.
 */
#include "account/accaunt_menu_control.h"

#include "core/data_main.h"
#include "platform/engine/object.h"
#include "platform/system/desktop.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {

AccauntMenuControl::AccauntMenuControl(ui::Label& textUID, ui::Button& buttonCopyUID, ui::Button& buttonAccountDelete,
                                       engine::Object& windowDeleteAcount)
    : _textUID(&textUID),
      _buttonCopyUID(&buttonCopyUID),
      _buttonAccountDelete(&buttonAccountDelete),
      _windowDeleteAcount(windowDeleteAcount.Weak()) {}

void AccauntMenuControl::OnFirstFrame() {
    Subscribe(_buttonCopyUID->Clicked, &AccauntMenuControl::CopyUID);
    Subscribe(_buttonAccountDelete->Clicked, [this] {
        // The window is held weakly and may be gone by the time of the press; the label and
        // buttons are plain pointers and must outlive this component.
        if (_windowDeleteAcount) _windowDeleteAcount->SetActive(true);
    });
    // The label is filled once, while CopyUID reads the id anew at each press.
    _textUID->SetText("UID: " + Data_Main::UID);
}

void AccauntMenuControl::CopyUID() {
    desktop::CopyToClipboard(Data_Main::UID);
}

}  // namespace velmora
