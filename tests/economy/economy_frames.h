// Frames of the game run by hand for the economy's components, with the tweens moved on as the frame loop does.
#pragma once

#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

namespace velmora::economy_test {

constexpr float kFrameSeconds = 1.0f / 60;

inline void RunFrames(int frames = 1, float seconds = kFrameSeconds) {
    for (int i = 0; i < frames; ++i) {
        engine::time::AdvanceFrame(seconds, seconds);
        engine::Stage::Get().Update();
        engine::tween::UpdateAll(seconds);
        engine::Stage::Get().Settle();
    }
}

inline void RunSeconds(float seconds) {
    RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5f));
}

}  // namespace velmora::economy_test
