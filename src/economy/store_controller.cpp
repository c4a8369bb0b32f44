/*
 * Applies the offers' stored states on the first frame and later changes as their event arrives,
 * both through one method.
 */
#include "economy/store_controller.h"

#include "core/data_main.h"
#include "core/events_manager.h"

namespace velmora {

void Store_Controller::OnCreate() {
    Subscribe(Events_Manager::StoreProductStatusSet, &Store_Controller::StoreProductStatusSet);
}

void Store_Controller::OnFirstFrame() {
    StoreProductStatusSet("start_box", Data_Main::StoreProducts["start_box"]);
    StoreProductStatusSet("month_box", Data_Main::StoreProducts["month_box"]);
}

void Store_Controller::StoreProductStatusSet(std::string_view product, bool isActive) {
    if (product == "start_box") {
        _buttonStartBox->SetActive(isActive);
    } else if (product == "month_box") {
        _buttonMonthBox->SetActive(isActive);
    }
    // The buttons' own flags are read after the update, so hiding start_box leaves the row up
    // while month_box is still shown.
    if (engine::Object* row = _buttonStartBox->Parent()) {
        row->SetActive(_buttonStartBox->IsActiveSelf() || _buttonMonthBox->IsActiveSelf());
    }
}

}  // namespace velmora
