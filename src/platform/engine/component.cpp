/*
 * Runs a component's routines, pairs its show and hide calls, and ends what it owns when it goes.
 * Start adds a routine to a list and StepRoutines resumes the listed ones. Stopping a routine only
 * ends its life mark; the entry itself is erased at the end of a step, so a routine may stop
 * itself or others while the list is being walked.
 */
#include "platform/engine/component.h"

#include <algorithm>

#include "platform/engine/stage.h"
#include "platform/engine/tween.h"
#include "platform/system/log.h"

namespace velmora::engine {

Component::~Component() {
    // Ended first, so that weak handles already read null while the subscriptions and routines are
    // torn down.
    _life.End();
    _subscriptions.clear();
    _routines.clear();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Before creation, or while the object is inactive, only the flag is recorded. `_shown` keeps
    // OnShow and OnHide alternating.
    if (!_created || !_owner->IsActive()) return;
    if (enabled && !_shown) {
        _shown = true;
        log::Guarded([&] { OnShow(); });
    } else if (!enabled && _shown) {
        _shown = false;
        log::Guarded([&] { OnHide(); });
    }
    Stage::Get().MarkChanged();
}

bool Component::IsLive() const {
    return _enabled && !_ended && _owner->IsActive();
}

Ref<Routine> Component::Start(Routine routine) {
    auto& running =
        _routines.emplace_back(RunningRoutine{std::make_unique<Routine>(std::move(routine)), std::make_unique<Life>()});
    // Pointer and handle are taken before Begin: the routine may start another one, and a growing
    // list would invalidate `running`.
    Routine* target = running.routine.get();
    Ref<Routine> result(target, *running.life);
    target->Begin();
    if (target->IsFinished()) StopRoutine(result);
    return result;
}

void Component::StopRoutine(const Ref<Routine>& routine) {
    // A handle whose routine is over yields null, which matches no entry.
    for (auto& running : _routines)
        if (running.routine.get() == routine.Get()) running.life->End();
}

void Component::StopAllRoutines() {
    for (auto& running : _routines) running.life->End();
}

bool Component::IsRunning(const Ref<Routine>& routine) const {
    // The handle's life is ended as soon as the routine finishes or is stopped, so the list need
    // not be searched.
    return routine.Get() != nullptr;
}

Tween& Component::Own(Tween& tween) {
    return tween.LinkTo(_life);
}

void Component::StepRoutines() {
    // Routines started during this step wait for the next frame.
    const std::size_t count = _routines.size();
    // Goes by index because a step may append to the list and move its entries; the Routine itself
    // stays at its heap address.
    for (std::size_t i = 0; i < count; ++i) {
        if (_routines[i].life->IsOver()) continue;
        Routine* routine = _routines[i].routine.get();
        routine->Step();
        if (routine->IsFinished()) _routines[i].life->End();
    }
    std::erase_if(_routines, [](const RunningRoutine& running) { return running.life->IsOver(); });
}

}  // namespace velmora::engine
