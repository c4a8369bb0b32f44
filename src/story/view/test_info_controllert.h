// The number of the script line being run, shown in test mode.
#pragma once

#include "platform/engine/component.h"

namespace velmora::ui {
class Label;
}

namespace velmora {

class TestInfoControllert : public engine::Component {
public:
    void InfoUpdate(int line);

protected:
    void OnCreate() override;

private:
    engine::Ref<ui::Label> _lineText;
};

}  // namespace velmora
