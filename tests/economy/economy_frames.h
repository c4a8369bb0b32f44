// Frames of the game run by hand for the economy's components, as the frame loop runs them: behaviour, tweens, what
// ends between frames, the frame's database writes and what other threads handed over.
#pragma once

#include <chrono>
#include <thread>

#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/services/database.h"
#include "platform/system/main_thread.h"

namespace velmora::economy_test {

constexpr float kFrameSeconds = 1.0f / 60;

inline void RunFrames(int frames = 1, float seconds = kFrameSeconds) {
    for (int i = 0; i < frames; ++i) {
        engine::time::AdvanceFrame(seconds, seconds);
        engine::Stage::Get().Update();
        engine::tween::UpdateAll(seconds);
        engine::Stage::Get().Settle();
        services::Database::Default().EndFrame();
        main_thread::RunPosted();
    }
}

inline void RunSeconds(float seconds) {
    RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5f));
}

// Frames of `seconds` each until `done`; false when it does not hold within a few seconds of real time.
template <class Done>
bool FramesUntil(Done done, float seconds = kFrameSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        RunFrames(1, seconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace velmora::economy_test
