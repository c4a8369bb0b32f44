// Restores a character's look from a save point: the value recorded in this visit, or else the one in the cloud
// record. It sits beside the episode data holder and goes with it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

class Data_Seria;

class LoadData : public engine::Component {
public:
    void LoadCharacterLayers(int pointNumber, int character, std::string_view layerName);

protected:
    void OnCreate() override;

private:
    // The save point's value for one layer; nothing when neither this visit nor the record has one.
    std::optional<int> SavedValue(int pointNumber, int character, std::string_view layerName) const;
    int GetLayerNumber(int character, std::string_view layerName) const;

    engine::Ref<Data_Seria> _data;
};

}  // namespace velmora
