// A scene without a window: objects on the canvas, frames run by hand, taps through the real hit test.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

namespace velmora::ui {

class UiTest : public testing::Test {
protected:
    void SetUp() override { engine::Stage::Get().Clear(); }
    void TearDown() override {
        engine::input::Focus(nullptr);
        engine::tween::KillAll();
        engine::Stage::Get().Clear();
    }

    static void RunFrames(int frames = 1, float seconds = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            engine::time::AdvanceFrame(seconds, seconds);
            engine::Stage::Get().Update();
            engine::tween::UpdateAll(seconds);
            engine::Stage::Get().Settle();
        }
    }

    // A rectangle of the given size whose centre stands at `center` of the canvas.
    static engine::Object& Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                               engine::Object* parent = nullptr) {
        engine::Object& object = parent ? parent->AddChild(name) : engine::Stage::Get().Create(name);
        if (parent) {
            const engine::Vec2 origin = parent->Transform().WorldRect().Center();
            object.Transform().Place({0.5f, 0.5f}, center - origin, size);
        } else {
            object.Transform().Place({0, 0}, center, size);
        }
        return object;
    }

    static void Tap(engine::Vec2 at) {
        engine::input::PointerDown(at);
        engine::input::PointerUp(at);
    }

    // Presses at `from`, moves there in steps with a frame after each, and releases.
    static void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10, float seconds = 1.0f / 60) {
        engine::input::PointerDown(from);
        for (int i = 1; i <= steps; ++i) {
            engine::input::PointerMove(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            RunFrames(1, seconds);
        }
        engine::input::PointerUp(to);
    }
};

}  // namespace velmora::ui
