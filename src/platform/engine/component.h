// The behaviour on a scene object. A component owns its subscriptions, routines and tweens: they end with it.
//
// Lifecycle: OnCreate the first time its object is active, OnShow each time it becomes active and OnHide when it
// stops being so, OnFirstFrame before its first OnFrame, OnFrame once a frame while active, OnPause when the app loses
// or regains focus, OnDestroyed when it ends (only if it was created).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/life.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/system/event.h"

namespace velmora::engine {

class Tween;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& Owner() const { return *_owner; }
    RectTransform& Transform() const { return _owner->Transform(); }
    template <class T>
    T* Get() const {
        return _owner->Get<T>();
    }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Active and enabled: the component takes part in frames.
    bool IsLive() const;

    // Subscribes one of this component's methods, for as long as the component lives.
    template <class C, class Result, class... EventArgs, class... MethodArgs>
    void Subscribe(Event<Result(EventArgs...)>& event, Result (C::*method)(MethodArgs...)) {
        C* self = static_cast<C*>(this);
        _subscriptions.push_back(
            event.Subscribe([self, method](EventArgs... args) { return (self->*method)(args...); }));
    }
    template <class Result, class... EventArgs, class Handler>
    void Subscribe(Event<Result(EventArgs...)>& event, Handler handler) {
        _subscriptions.push_back(event.Subscribe(std::move(handler)));
    }
    // Ends every subscription that this component made.
    void UnsubscribeAll() { _subscriptions.clear(); }

    // Runs the routine at once up to its first wait, then once a frame. It ends with the component, or when the
    // component's object is deactivated.
    Ref<Routine> Start(Routine routine);
    void StopRoutine(const Ref<Routine>& routine);
    void StopAllRoutines();
    bool IsRunning(const Ref<Routine>& routine) const;

    // Ends the tween with this component.
    Tween& Own(Tween& tween);

    Ref<Component> Weak() { return Ref<Component>(this, _life); }
    template <class T>
    Ref<T> WeakAs() {
        return Ref<T>(static_cast<T*>(this), _life);
    }
    const Life& LifeOf() const { return _life; }
    bool IsCreated() const { return _created; }

protected:
    virtual void OnCreate() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnDestroyed() {}

private:
    friend class Object;
    friend class Stage;

    // Kept apart from the list, which may grow while a routine runs.
    struct RunningRoutine {
        std::unique_ptr<Routine> routine;
        std::unique_ptr<Life> life;
    };

    void StepRoutines();

    Object* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _shown = false;
    bool _started = false;
    bool _ended = false;
    std::vector<Subscription> _subscriptions;
    std::vector<RunningRoutine> _routines;
    Life _life;
};

}  // namespace velmora::engine
