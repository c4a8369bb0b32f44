// The rule of the objects that live for the whole process: the first one stays across scene loads, and a later copy
// (made when its scene loads again) destroys its whole object at once.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

// Call from OnCreate; false when this was a later copy, which is now being destroyed.
template <class T>
bool KeepOne(T& self, T*& instance) {
    if (instance && instance != &self) {
        self.Owner().Destroy();
        return false;
    }
    instance = &self;
    self.Owner().KeepAcrossScenes();
    return true;
}

// Call from OnDestroyed, so that `Instance` never points at a destroyed object.
template <class T>
void ReleaseOne(T& self, T*& instance) {
    if (instance == &self) instance = nullptr;
}

}  // namespace velmora
