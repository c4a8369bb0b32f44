// The shop's row of offers: each offer's button is shown while the offer may be bought, and the row while either is.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

class Store_Controller : public engine::Component {
public:
    // Both buttons are children of one object, the offers row.
    Store_Controller(engine::Object& buttonStartBox, engine::Object& buttonMonthBox)
        : _buttonStartBox(&buttonStartBox), _buttonMonthBox(&buttonMonthBox) {}

    void StoreProductStatusSet(std::string_view product, bool isActive);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Object* _buttonStartBox;
    engine::Object* _buttonMonthBox;
};

}  // namespace velmora
