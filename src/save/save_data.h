// The save writer: turns the game's save events into writes of the player's cloud record.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

class SaveData : public engine::Component {
public:
    static inline SaveData* Instance = nullptr;
};

}  // namespace velmora
