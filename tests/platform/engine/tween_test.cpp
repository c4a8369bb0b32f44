/*
 * Checks the easing curves, single tweens and sequences by moving time by hand, with no stage or
 * window. Tweens read and write local variables through their getter and setter, and run as soon
 * as they are made; Advance moves them through the global tween::UpdateAll.
 */
#include <gmock/gmock.h>

#include "platform/engine/ease.h"
#include "platform/engine/tween.h"

namespace velmora::engine {
namespace {

// Splits the time into equal steps, as frames would, so a tween passes through values between its
// ends.
void Advance(float seconds, int frames) {
    for (int i = 0; i < frames; ++i) tween::UpdateAll(seconds / static_cast<float>(frames));
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on Linear and InOutBounce being the first and last curves; one added outside that
    // range would go untested.
    for (int ease = static_cast<int>(Ease::Linear); ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(ease), 0), 0) << ease;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(ease), 1), 1, 1e-5) << ease;
    }
    // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

TEST(Tween, MovesFromTheValueAtItsStartAndCompletesOnce) {
    float value = 2;
    int completions = 0;
    tween::Float([&] { return value; }, [&](float v) { value = v; }, 4, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnComplete([&] { ++completions; });
    Advance(0.5f, 5);
    EXPECT_FLOAT_EQ(value, 2);
    Advance(0.5f, 5);
    // The delay is over after the first half second, so this is halfway from 2 to 4. The next two
    // seconds go far past the end, yet the value stops at 4 and completion is told once.
    EXPECT_NEAR(value, 3, 1e-4);
    Advance(2, 10);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, YoyoLoopsComeBackAndKillAllStopsWithoutCompleting) {
    float value = 0;
    bool completed = false;
    tween::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });
    Advance(1.5f, 15);
    // The first loop rises to 1 in one second, and half a second of the way back leaves 0.5.
    // Without KillAll the next second would bring it to 0 and complete it.
    EXPECT_NEAR(value, 0.5f, 1e-4);
    tween::KillAll();
    Advance(1, 10);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    EXPECT_FALSE(completed);
}

TEST(Tween, PunchAndShakeSettleWhereTheyBegan) {
    Vec2 punched{1, 1}, shaken{5, 5};
    tween::Punch([&] { return punched; }, [&](Vec2 v) { punched = v; }, {0.3f, 0.3f}, 0.5f);
    tween::Shake([&] { return shaken; }, [&](Vec2 v) { shaken = v; }, 0.5f, {2, 1});
    Advance(0.15f, 3);
    EXPECT_NE(punched, (Vec2{1, 1}));
    EXPECT_NE(shaken, (Vec2{5, 5}));
    // 0.15 and 0.55 make 0.7 seconds, past the length of both effects.
    Advance(0.55f, 11);
    EXPECT_NEAR(punched.x, 1, 1e-4);
    EXPECT_NEAR(shaken.y, 5, 1e-4);
}

TEST(Sequence, RunsAppendedTweensInTurnAndJoinedOnesTogether) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    Sequence sequence;
    sequence.Append(tween::Float([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear))
        .Join(tween::Float([&] { return b; }, [&](float v) { b = v; }, 1, 1).SetEase(Ease::Linear))
        .AppendInterval(1)
        .AppendCallback([&] { calls.push_back("callback"); })
        .Append(tween::Float([&] { return c; }, [&](float v) { c = v; }, 1, 1).SetEase(Ease::Linear));
    sequence.AsTween().OnComplete([&] { calls.push_back("done"); });
    Advance(0.5f, 5);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    EXPECT_EQ(c, 0);
    // The timeline: a and b from 0 to 1, the pause from 1 to 2, the callback at 2, c from 2 to 3.
    // At 2.5 the callback has run, but the sequence is not done.
    Advance(2, 20);
    EXPECT_THAT(calls, testing::ElementsAre("callback"));
    Advance(1, 10);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_THAT(calls, testing::ElementsAre("callback", "done"));
}

TEST(Sequence, TellsTheTweensInItOfEveryStep) {
    float value = 0;
    int updates = 0;
    Sequence sequence;
    sequence.AppendInterval(0.5f).Append(
        tween::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1).OnUpdate([&] { ++updates; }));
    // At 0.4 the pause of 0.5 still holds, so there is no update. The next twelve steps of 0.1
    // cover the tween's whole second, hence at least ten.
    Advance(0.4f, 4);
    EXPECT_EQ(updates, 0);
    Advance(1.2f, 12);
    EXPECT_GE(updates, 10);
    EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
}  // namespace velmora::engine
