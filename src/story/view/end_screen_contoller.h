// The end-of-episode window: the story's stats with their totals and this episode's gains, the feathers that the
// player will hold after the episode's reward, a button that offers one rewarded video for more, and the main-menu
// button, which starts the end-of-episode save and shows its progress on the save bar. A full bar leaves the story.
//
// The window is made inactive by the scene and sets itself up when the interpreter shows it.
#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace velmora {

class StatEndObject;
namespace ui {
class Button;
}

// Whether a rewarded video is loaded and ready to show.
bool RewardedVideoIsLoaded();

class EndScreenContoller : public engine::Component {
public:
    // Builds one row under `parent` and gives it its `StatEndObject`.
    using RowTemplate = std::function<StatEndObject&(engine::Object& parent)>;
    struct Parts {
        ui::Button* buttonMainMenu;
        engine::Object* parentForStats;  // a vertical list
        RowTemplate statObjectTemplate;
        engine::Object* sliderSave;  // a loading bar, hidden until the main-menu button is pressed
        ui::Button* buttonADS;       // hidden until a video is offered
        std::function<bool()> isVideoLoaded = RewardedVideoIsLoaded;
    };
    explicit EndScreenContoller(Parts parts);

    void AdsLoadStatus();
    void ExitToMainMenu();
    void SaveSeriaIsEnd();

protected:
    void OnCreate() override;

private:
    void AddStatObjects();
    void AddFeatherObject();
    void AdsClick();

    ui::Button* _buttonMainMenu;
    engine::Object* _parentForStats;
    RowTemplate _statObjectTemplate;
    engine::Object* _sliderSave;
    ui::Button* _buttonADS;
    std::function<bool()> _isVideoLoaded;
    StatEndObject* _moneyObject = nullptr;
    bool _isSaving = false;
    bool _isLeaving = false;
};

}  // namespace velmora
