/*
 * Wires the in-story menu to the event hub and to its three buttons. A state change with true runs
 * one tween sequence that fades the menu in, holds it and fades it out, and whose end raises
 * OnChangeStatusZoneMenu and hides the menu object. The exit button and the exit event both end in
 * the same teardown. The window parts are held as weak references, so each handler tests its part
 * before it uses it.
 */
#include "story/view/game_menu.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "save/save_data.h"

namespace velmora {

GameMenu::GameMenu(engine::Object& menu, engine::Object* windowOptions, engine::Object* windowWardrobe,
                   ui::Button& buttonExit, ui::Button& buttonWardrobe, ui::Button& buttonOptions)
    : _menu(menu.Weak()),
      _windowOptions(windowOptions ? windowOptions->Weak() : engine::Ref<engine::Object>()),
      _hasWardrobe(windowWardrobe != nullptr),
      _buttonExit(buttonExit.WeakAs<ui::Button>()),
      _buttonWardrobe(buttonWardrobe.WeakAs<ui::Button>()),
      _buttonOptions(buttonOptions.WeakAs<ui::Button>()) {}

void GameMenu::OnCreate() {
    Subscribe(Events_Manager::GameMenuStateChange, &GameMenu::MenuStateChange);
    Subscribe(Events_Manager::ExitGameToMainMenu, &GameMenu::ExitGameToMainMenu);
    Subscribe(Events_Manager::ButtonWatdrobeChangeStatus, &GameMenu::ButtonWardrobeChangeStatus);
    if (auto* group = Get<ui::CanvasGroup>()) _group = group->WeakAs<ui::CanvasGroup>();
    if (_buttonExit)
        Subscribe(_buttonExit->Clicked, [this] {
            // The end-of-episode save is moving the story on; leaving now would open the menus on a story half moved.
            if (SaveData::Instance && SaveData::Instance->IsEndSeriaSaving()) return;
            ExitGameToMainMenu();
        });
    if (_buttonWardrobe) Subscribe(_buttonWardrobe->Clicked, [this] { WardrobeButtonClick(); });
    if (_buttonOptions) {
        Subscribe(_buttonOptions->Clicked, [this] { OptionsButtonClick(); });
        _buttonOptions->Owner().SetActive(static_cast<bool>(_windowOptions));
    }
    // The first call sets the wardrobe button's state at once; later changes arrive by the event.
    ButtonWardrobeChangeStatus();
}

void GameMenu::OnDestroyed() {
    if (_currentSequence) _currentSequence->Kill();
}

// With the default times the menu is gone after 5 seconds: 1 to fade in, 3 to hold, 1 to fade out.
// A new call with true kills the running sequence first, so that two sequences never drive the
// same alpha, and the getter lets the new fade start from the alpha reached so far.
void GameMenu::MenuStateChange(bool isActive) {
    if (_menu) _menu->SetActive(isActive);
    if (!isActive) return;
    if (_currentSequence) _currentSequence->Kill();
    engine::Sequence sequence;
    auto get = [this] { return _group ? _group->Alpha() : 0.0f; };
    auto set = [this](float alpha) {
        if (_group) _group->SetAlpha(alpha);
    };
    sequence.Append(engine::tween::Float(get, set, 1, fadeDuration));
    sequence.AppendInterval(holdDuration);
    sequence.Append(engine::tween::Float(get, set, 0, fadeDuration));
    sequence.AsTween().OnComplete([this] {
        _currentSequence.reset();
        Events_Manager::OnChangeStatusZoneMenu(true);
        if (_menu) _menu->SetActive(false);
    });
    _currentSequence = Own(sequence.AsTween());
}

void GameMenu::ButtonWardrobeChangeStatus() {
    // CurrentHistory is read only once a story is selected, and numbers below 1 mean none; in that
    // case the button keeps the state it had.
    if (_buttonWardrobe && Data_Main::CurrentStorySelect >= 1)
        _buttonWardrobe->Owner().SetActive(_hasWardrobe && Data_Main::CurrentHistory().WardrobeActive);
}

void GameMenu::WardrobeButtonClick() {
    if (_buttonWardrobe) _buttonWardrobe->Owner().SetActive(false);
    Events_Manager::OnRunLocalWardrobe();
}

void GameMenu::OptionsButtonClick() {
    if (_windowOptions) _windowOptions->SetActive(true);
}

void GameMenu::ExitGameToMainMenu() {
    // These objects are looked up by name, and a name that is not on the stage is skipped. They go
    // before the scene change is requested.
    for (const char* name : {"Data_Seria", "Resources", "AudioManager"})
        if (engine::Object* object = engine::Stage::Get().Find(name)) object->Destroy();
    Events_Manager::OnScene_Change(0);
}

}  // namespace velmora
