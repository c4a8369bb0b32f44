// Weak handles to things that die between frames: objects, components, and whatever outlives them refers to them
// through these.
#pragma once

#include <memory>

namespace velmora::engine {

// Owned by the thing whose life it marks; ended when that thing is destroyed.
class Life {
public:
    Life() : _token(std::make_shared<char>()) {}
    Life(const Life&) = delete;
    Life& operator=(const Life&) = delete;

    void End() { _token.reset(); }
    bool IsOver() const { return !_token; }
    std::weak_ptr<char> Watch() const { return _token; }

private:
    std::shared_ptr<char> _token;
};

// Points at a T for as long as the T's life lasts, and at nothing afterwards.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, const Life& life) : _target(target), _life(life.Watch()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return !_life.expired(); }

    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        result._target = dynamic_cast<U*>(Get());
        result._life = result._target ? _life : std::weak_ptr<char>();
        return result;
    }

private:
    template <class>
    friend class Ref;
    T* _target = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace velmora::engine
