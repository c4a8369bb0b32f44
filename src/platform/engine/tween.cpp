/*
 * Moves values over time and tells callers when they arrive. MakeTween puts a shared State in the
 * running list, and UpdateAll adds the frame's seconds to each and calls Goto, which turns time
 * into a loop number and an eased share for apply. A Sequence is itself one such tween: its apply
 * drives a Timeline, which moves the tweens placed on it, so UpdateAll skips those. Kills only set
 * a flag, and the list is cleaned at the end of UpdateAll.
 */
#include "platform/engine/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/stage.h"
#include "platform/system/chance.h"
#include "platform/system/log.h"

namespace velmora::engine {

// Shared by all copies of a handle and the running list. Once killed is set, nothing here clears
// it.
struct Tween::State {
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    const void* id = nullptr;
    std::weak_ptr<char> link;
    bool linked = false;
    float elapsed = 0;
    bool started = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;

    bool IsEndless() const { return loops < 0; }
    // Leaves out the delay. A loop count of 0 plays once, like 1.
    float Total() const { return IsEndless() ? INFINITY : duration * static_cast<float>(std::max(loops, 1)); }

    // Puts the value where it is `time` seconds after the start, delay not counted.
    void Goto(float time) {
        // The start value is read on the first move, after any delay, and not when the tween is
        // made.
        if (!started) {
            started = true;
            if (begin) begin();
        }
        int loop = 0;
        float share = 1;
        if (duration > 0) {
            const float total = Total();
            // With duration 2 and 3 loops, time 5 gives loop 2 and share 0.5. Time 6 must be
            // caught here: the division below would give loop 3 and share 0, back at a beginning.
            if (time >= total) {
                loop = std::max(loops, 1) - 1;
            } else {
                loop = static_cast<int>(std::floor(time / duration));
                share = (time - static_cast<float>(loop) * duration) / duration;
            }
        } else {
            // A zero duration goes straight to the end of the last loop and avoids dividing by
            // zero.
            loop = std::max(loops, 1) - 1;
        }
        float eased;
        // Odd loops run backwards, so a Yoyo of 2 loops ends with the ease at 0, where it began.
        if (loopType == LoopType::Yoyo && loop % 2 == 1)
            eased = Evaluate(ease, 1 - share);
        else
            eased = Evaluate(ease, share);
        // Each finished loop adds a whole step: halfway through loop 2 a linear ease passes 2.5 to
        // apply.
        if (loopType == LoopType::Incremental) eased += static_cast<float>(loop);
        if (apply) apply(eased);
        Stage::Get().MarkChanged();
    }

    void Finish() {
        // Set before the callback, which therefore sees an inactive tween and cannot complete it
        // again through Kill.
        killed = true;
        if (onComplete) log::Guarded(onComplete);
    }
};

namespace {

std::vector<std::shared_ptr<Tween::State>>& Running() {
    static std::vector<std::shared_ptr<Tween::State>> running;
    return running;
}

}  // namespace

Tween::Tween() : _state(std::make_shared<State>()) {}

Tween MakeTween(float duration, std::function<void()> begin, std::function<void(float)> apply) {
    Tween tween;
    tween._state->duration = std::max(0.0f, duration);
    tween._state->begin = std::move(begin);
    tween._state->apply = std::move(apply);
    // The tween runs from here on without a start call. Setters chained to the result still come
    // before its first step.
    Running().push_back(tween._state);
    return tween;
}

Tween& Tween::SetEase(Ease ease) {
    _state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _state->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    _state->loops = count;
    _state->loopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    _state->onComplete = std::move(call);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    _state->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::SetId(const void* id) {
    _state->id = id;
    return *this;
}

Tween& Tween::LinkTo(const Life& life) {
    _state->link = life.Watch();
    // An empty weak pointer also reports itself expired, so this flag tells an unlinked tween from
    // one whose life has ended.
    _state->linked = true;
    return *this;
}

void Tween::Kill(bool complete) {
    if (_state->killed) return;
    if (complete) {
        // An endless tween has no end to jump to, but its completion is still called. A tween that
        // has not started runs begin first, inside Goto.
        if (!_state->IsEndless()) _state->Goto(_state->Total());
        _state->Finish();
    }
    _state->killed = true;
}

void Tween::Pause() {
    _state->paused = true;
}
void Tween::Play() {
    _state->paused = false;
}
bool Tween::IsActive() const {
    return !_state->killed;
}
bool Tween::IsPlaying() const {
    return !_state->killed && !_state->paused;
}
float Tween::Duration() const {
    return _state->duration;
}
float Tween::Elapsed() const {
    return _state->elapsed;
}

struct Sequence::Timeline {
    struct Entry {
        float at = 0;
        std::shared_ptr<Tween::State> tween;
        std::function<void()> call;
        bool done = false;
    };
    std::vector<Entry> entries;
    float end = 0;
    float lastAt = 0;
    float lastTime = 0;

    void Goto(float time) {
        // Going back in time means that the sequence has begun another loop, so callbacks and
        // finished tweens become due again.
        if (time < lastTime)
            for (auto& entry : entries) entry.done = false;
        lastTime = time;
        for (auto& entry : entries) {
            if (entry.done || time < entry.at) continue;
            if (entry.call) {
                entry.done = true;
                log::Guarded(entry.call);
                continue;
            }
            Tween::State& tween = *entry.tween;
            if (tween.killed) continue;
            // A tween inserted at 1 with a delay of 0.5 is 0.5 seconds in when the sequence stands
            // at 2.
            const float local = time - entry.at - tween.delay;
            if (local < 0) continue;
            // The limit makes a long frame land exactly on the tween's end.
            tween.Goto(std::min(local, tween.Total()));
            if (tween.onUpdate) log::Guarded(tween.onUpdate);
            if (!tween.IsEndless() && local >= tween.Total()) {
                // Marks the entry and does not use Finish, because a killed tween could not play
                // again in the sequence's next loop.
                entry.done = true;
                if (tween.onComplete) log::Guarded(tween.onComplete);
            }
        }
    }
};

Sequence::Sequence() : _timeline(std::make_shared<Timeline>()), _tween(MakeTween(0, nullptr, nullptr)) {
    // The state owns this function, so a strong pointer back to it would be a cycle that is never
    // freed. Duration is read at each call and so includes later insertions: a share of 0.25 of 4
    // seconds is time 1.
    _tween._state->apply = [timeline = _timeline, state = std::weak_ptr(_tween._state)](float share) {
        const auto self = state.lock();
        timeline->Goto(self ? share * self->duration : timeline->end);
    };
    _tween.SetEase(Ease::Linear);
}

Sequence& Sequence::Insert(float at, Tween tween) {
    // Takes the tween away from UpdateAll, which would otherwise advance it a second time.
    tween._state->nested = true;
    _timeline->entries.push_back({at, tween._state});
    // Insertion at 1 with a delay of 0.5 and a length of 2 ends at 3.5; an earlier end does not
    // shorten the sequence.
    _timeline->end = std::max(_timeline->end, at + tween._state->delay + tween._state->Total());
    _tween._state->duration = _timeline->end;
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    // Noted before Insert moves the end, so that Join can start at the same moment. After
    // appending 2 seconds and then 1, a joined tween starts at 2.
    _timeline->lastAt = _timeline->end;
    return Insert(_timeline->end, std::move(tween));
}

Sequence& Sequence::Join(Tween tween) {
    return Insert(_timeline->lastAt, std::move(tween));
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastAt stays as it was, so a Join after an interval still starts with the last appended
    // tween.
    _timeline->end += seconds;
    _tween._state->duration = _timeline->end;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    // Takes no time of its own. A tween appended next starts at the same moment but comes later in
    // the list, so the callback runs first.
    _timeline->entries.push_back({_timeline->end, nullptr, std::move(call)});
    return *this;
}

namespace tween {

Tween Float(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // Both functions share this value: begin fills it when the tween starts, and apply reads it at
    // every step.
    auto start = std::make_shared<float>();
    return MakeTween(
        duration, [get, start] { *start = get(); },
        [set = std::move(set), start, end](float share) { set(Lerp(*start, end, share)); });
}

Tween Vector(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    auto start = std::make_shared<Vec2>();
    return MakeTween(
        duration, [get, start] { *start = get(); },
        [set = std::move(set), start, end](float share) { set(Lerp(*start, end, share)); });
}

Tween Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    auto start = std::make_shared<Color>();
    return MakeTween(
        duration, [get, start] { *start = get(); },
        [set = std::move(set), start, end](float share) { set(Lerp(*start, end, share)); });
}

Tween Punch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, float duration, int vibrato,
            float elasticity) {
    auto start = std::make_shared<Vec2>();
    // Counts half waves. A vibrato of 10 over 0.5 seconds gives 5, and a whole number makes the
    // sine end at zero.
    const float swings = std::max(1.0f, std::round(static_cast<float>(vibrato) * duration));
    return MakeTween(
               duration, [get, start] { *start = get(); },
               [set = std::move(set), start, punch, swings, elasticity](float share) {
                   float swing = std::sin(std::numbers::pi_v<float> * swings * share);
                   // Only the swing to the far side is scaled: elasticity 0 removes it, 1 keeps it
                   // in full.
                   if (swing < 0) swing *= std::clamp(elasticity, 0.0f, 1.0f);
                   set(*start + punch * (swing * (1 - share)));
               })
        .SetEase(Ease::Linear);
}

Tween Shake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration, Vec2 strength, int vibrato,
            float randomness, bool fadeOut) {
    struct Path {
        Vec2 start;
        std::vector<Vec2> points;
    };
    auto path = std::make_shared<Path>();
    // A vibrato of 10 over 0.5 seconds gives 5 stretches between 6 points, the first and last of
    // them at rest. The minimum of 2 ensures at least one random point.
    const int count = std::max(2, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
    auto begin = [get, path, count, strength, randomness, fadeOut] {
        path->start = get();
        path->points.assign(1, Vec2{});
        float angle = static_cast<float>(chance::Between(0, 359));
        for (int i = 1; i < count; ++i) {
            const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
            // Turns about halfway round each time, give or take up to `randomness` degrees, so
            // that successive points lie on roughly opposite sides.
            angle += 180 + (chance::Fraction() * 2 - 1) * randomness;
            const float radians = angle * std::numbers::pi_v<float> / 180;
            path->points.push_back({std::cos(radians) * strength.x * fade, std::sin(radians) * strength.y * fade});
        }
        path->points.push_back({});
    };
    return MakeTween(duration, std::move(begin),
                     [set = std::move(set), path](float share) {
                         const auto& points = path->points;
                         const float at = share * static_cast<float>(points.size() - 1);
                         // At share 1 with 6 points, `at` is 5; the cap gives index 4 and `within`
                         // 1, so points[index + 1] stays in range.
                         const auto index = std::min(static_cast<std::size_t>(at), points.size() - 2);
                         const float within = at - static_cast<float>(index);
                         set(path->start + Lerp(points[index], points[index + 1], within));
                     })
        .SetEase(Ease::Linear);
}

Tween Interval(float seconds) {
    return MakeTween(seconds, nullptr, nullptr).SetEase(Ease::Linear);
}

void UpdateAll(float seconds) {
    auto& running = Running();
    // Tweens made by callbacks during this pass lie beyond the count and first move in the next
    // update.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a callback that makes a tween can reallocate the list.
        const std::shared_ptr<Tween::State> tween = running[i];
        if (tween->killed || tween->nested || tween->paused) continue;
        if (tween->linked && tween->link.expired()) {
            tween->killed = true;
            continue;
        }
        tween->elapsed += seconds;
        if (tween->elapsed < tween->delay) continue;
        const float time = tween->elapsed - tween->delay;
        log::Guarded([&] { tween->Goto(tween->IsEndless() ? time : std::min(time, tween->Total())); });
        if (tween->onUpdate) log::Guarded(tween->onUpdate);
        // The killed test matters because apply or onUpdate may have killed the tween, and it must
        // then not complete.
        if (!tween->IsEndless() && time >= tween->Total() && !tween->killed) tween->Finish();
    }
    std::erase_if(running, [](const auto& tween) {
        // A nested tween stays listed, within reach of KillById, until the list is its only owner.
        return tween->killed || (tween->nested && tween.use_count() == 1) || (tween->linked && tween->link.expired());
    });
}

void KillAll() {
    for (const auto& tween : Running()) tween->killed = true;
}

void KillById(const void* id, bool complete) {
    // A null id matches every tween that was given none, and nested tweens are matched too.
    for (const auto& state : Running()) {
        if (state->killed || state->id != id) continue;
        if (complete) {
            if (!state->IsEndless()) state->Goto(state->Total());
            state->Finish();
        }
        state->killed = true;
    }
}

int RunningCount() {
    return static_cast<int>(std::count_if(Running().begin(), Running().end(),
                                          [](const auto& tween) { return !tween->killed && !tween->nested; }));
}

}  // namespace tween
}  // namespace velmora::engine
