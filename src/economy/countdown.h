// The text of a countdown to the next clock or video: hours, minutes and seconds, two digits each.
#pragma once

#include <string>

namespace velmora::economy {

// "01:29:59" for 5399.5 seconds; whole seconds are cut, not rounded.
std::string CountdownText(float seconds);

}  // namespace velmora::economy
