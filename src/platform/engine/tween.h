// Tweens: a value moved over game time along an ease, with loops, delays and a completion callback, and sequences
// of them. A tween is a handle; copies refer to the same tween.
//
//     Own(tween::Float([this] { return _alpha; }, [this](float a) { SetAlpha(a); }, 0, 1))
//         .SetEase(Ease::InSine)
//         .OnComplete([this] { Events_Manager::OnOperationComplete(); });
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/geometry.h"
#include "platform/engine/life.h"

namespace velmora::engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
    Tween();

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // A count of -1 loops for ever (and never completes).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> call);
    Tween& OnUpdate(std::function<void()> call);
    // Tweens of one id can be killed together.
    Tween& SetId(const void* id);
    // The tween is killed, without completing, when that life ends.
    Tween& LinkTo(const Life& life);

    // Ends the tween; with `complete` it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;
    float Elapsed() const;

    struct State;

private:
    friend class Sequence;
    friend Tween MakeTween(float duration, std::function<void()> begin, std::function<void(float)> apply);
    std::shared_ptr<State> _state;
};

// Tweens placed on one timeline. Its ease is linear unless set.
class Sequence {
public:
    Sequence();
    Sequence& Append(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    // Runs with the tween appended last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Tween& AsTween() { return _tween; }
    operator Tween&() { return _tween; }

private:
    struct Timeline;
    std::shared_ptr<Timeline> _timeline;
    Tween _tween;
};

// The basic tween: `begin` runs when it starts (after its delay), `apply` with the eased share of the way.
Tween MakeTween(float duration, std::function<void()> begin, std::function<void(float)> apply);

namespace tween {

Tween Float(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween Vector(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Swings the value away by `punch` and back, `vibrato` times a second, settling where it began.
Tween Punch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, float duration, int vibrato = 10,
            float elasticity = 1);
// Moves the value to random points within `strength` of where it began, `vibrato` times a second, then back.
Tween Shake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration, Vec2 strength, int vibrato = 10,
            float randomness = 90, bool fadeOut = true);
Tween Interval(float seconds);

// Moves every running tween on by the frame's game time; called by the frame loop.
void UpdateAll(float seconds);
// Kills every tween without completing it.
void KillAll();
void KillById(const void* id, bool complete = false);
int RunningCount();

}  // namespace tween
}  // namespace velmora::engine
