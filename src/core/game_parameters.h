// The three on/off settings of the device (music, sounds, reminders), loaded from its preferences when the holder
// first runs and stored when the options windows change them.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

class GameParameters : public engine::Component {
public:
    // Assigning it raises `SendNotificationsEnabled` with the new value.
    class PushProperty {
    public:
        operator bool() const { return _push; }
        PushProperty& operator=(bool value);
    };

    static inline GameParameters* Instance = nullptr;
    static inline bool Music = false;
    static inline bool Sound = false;
    static inline PushProperty Push;

    void SaveGameParameter(std::string_view name, int value);
    void LoadGameParameters();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    static inline bool _push = false;
};

}  // namespace velmora
