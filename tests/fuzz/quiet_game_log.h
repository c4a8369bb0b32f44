// Included once by each target of game code: the game's log lines are dropped, since a fuzzing run writes millions.
#pragma once

#include <string_view>

#include "platform/system/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora::log::Redirect([](velmora::log::Level, std::string_view) {});
    return 0;
}
