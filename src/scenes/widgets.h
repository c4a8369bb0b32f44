// The small pieces that every scene builds its windows from.
#pragma once

#include <string_view>

#include "platform/typesetting/style.h"

namespace velmora::engine {
class Object;
}
namespace velmora::ui {
class Label;
}

namespace velmora::scenes {

ui::Label& AddLabel(engine::Object& object, std::string_view text, const typesetting::Style& style);

}  // namespace velmora::scenes
