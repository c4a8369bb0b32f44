// Laying text out: a pure function of the text, its style and its box, in canvas units.
#pragma once

#include <string_view>

#include "platform/typesetting/layout.h"
#include "platform/typesetting/measurer.h"
#include "platform/typesetting/style.h"

namespace velmora::typesetting {

Layout Typeset(Measurer& measurer, std::string_view text, const Style& style, Box box);

}  // namespace velmora::typesetting
