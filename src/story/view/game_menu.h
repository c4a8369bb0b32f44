// The in-story menu: exit to the main menu, the wardrobe and the options, shown for a few seconds after a tap on the
// menu zone. It also performs the story's teardown for everyone who leaves the episode.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora::ui {
class Button;
class CanvasGroup;
}  // namespace velmora::ui

namespace velmora {

class GameMenu : public engine::Component {
public:
    // Without an options window the options button stays hidden, and without a wardrobe window the wardrobe button.
    GameMenu(engine::Object& menu, engine::Object* windowOptions, engine::Object* windowWardrobe,
             ui::Button& buttonExit, ui::Button& buttonWardrobe, ui::Button& buttonOptions);

    static constexpr float kFadeDuration = 1;
    static constexpr float kHoldDuration = 3;

    void MenuStateChange(bool isActive);
    void ButtonWardrobeChangeStatus();
    void WardrobeButtonClick();
    void OptionsButtonClick();
    // Drops the episode's keep-one objects and returns to the start scene, which leads to the main menu.
    void ExitGameToMainMenu();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Object> _menu;
    engine::Ref<engine::Object> _windowOptions;
    bool _hasWardrobe = false;
    engine::Ref<ui::Button> _buttonExit;
    engine::Ref<ui::Button> _buttonWardrobe;
    engine::Ref<ui::Button> _buttonOptions;
    engine::Ref<ui::CanvasGroup> _group;
    float fadeDuration = kFadeDuration;
    float holdDuration = kHoldDuration;
    std::optional<engine::Tween> _currentSequence;
};

}  // namespace velmora
