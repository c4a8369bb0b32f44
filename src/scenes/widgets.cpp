#include "scenes/widgets.h"

#include "platform/engine/object.h"
#include "platform/ui/label.h"

namespace velmora::scenes {

ui::Label& AddLabel(engine::Object& object, std::string_view text, const typesetting::Style& style) {
    auto& label = object.Add<ui::Label>();
    label.SetTextStyle(style);
    label.SetText(text);
    return label;
}

}  // namespace velmora::scenes
