// The one typesetter that every label lays its text out with, so that they share the open fonts and the kept layouts.
// Made at the first use. Main thread only.
#pragma once

#include "platform/typesetting/typesetter.h"

namespace velmora::ui {

typesetting::Typesetter& SharedTypesetter();

}  // namespace velmora::ui
