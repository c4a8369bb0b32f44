// The sliding panel at the bottom of the play scene through which the player picks a picture of the gallery or a
// look by paging with two arrows; its third mode is the wardrobe screen, one tab per wardrobe layer of the player.
// A paid item is bought when it is picked. The window answers its configuration at once and never its showing: the
// pick moves the story on when the panel has slid away. It can be collapsed to show the picture or the character
// whole, and reopened.
//
// The component sits on the panel, whose pivot is its lower edge and whose anchors are the screen's middle; a canvas
// group on the panel fades it and its controls together.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"
#include "story/view/swipe_setup.h"

namespace velmora {

namespace episode {
struct Character;
struct Content;
}  // namespace episode
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace ui

class SwipeChoice_Main : public engine::Component {
public:
    // The window's parts, made by the scene.
    struct Parts {
        ui::Button* buttonDown;  // collapse, at the panel's upper edge
        ui::Button* buttonUp;    // reopen, at the screen's lower edge; outside the panel
        ui::Button* buttonLeftObjectSwipe;
        ui::Button* buttonRightObjectSwipe;
        ui::Button* buttonChoice;
        ui::Label* textButtonChoice;
        ui::Button* buttonChoiceBuy;
        ui::Label* textButtonChoiceBuy;
        ui::Label* textPrice;
        ui::Image* currencyWindow;
        ui::Label* textCurrencyWindow;
        ui::Label* textObjectSwipe;
        ui::Image* fullScreenImage;
        ui::Image* standartImage;
        engine::Object* screen;  // the whole canvas
        // Holds the tab buttons of the wardrobe screen, each named so that it contains its layer's name.
        engine::Object* panelTypesSelect;
    };
    explicit SwipeChoice_Main(const Parts& parts) : _parts(parts) {}

    static constexpr float TIME_ANIMATION = 0.4f;
    static constexpr float kControlFadeSeconds = 0.1f;

    void SetSwipeParameters(std::span<const std::string> parameters);
    void VisibleWindow(bool isFirstOpen);
    void HideWindow(bool isButtonControl);
    void ChangeSwipeObjectPosition(int step);
    void SetTextObjectSwipe(std::string_view text);
    void LoadImageChoiceButton(bool isPaid);
    void SaveObject(bool isBuy);
    void ButtonDownClick();
    void ButtonUpClick();
    void ChangeTypeSwipe(std::size_t tab);
    // Takes the story's pictures and sizes the panel after them, parked below the screen.
    void LoadSwipeInterface();

    swipe::Mode Mode() const { return _plan.mode; }
    const std::vector<swipe::List>& Lists() const { return _plan.lists; }
    std::size_t CurrentList() const { return _currentSwipeObject; }
    int CurrentCost() const { return _currentCost; }
    float MainWindowHeight() const { return _mainWindowHeight; }
    // Shown and taking taps: the slide in has ended and nothing has been picked.
    bool IsOpen() const { return _state == State::kShown; }
    bool IsParked() const { return _state == State::kParked; }

protected:
    void OnCreate() override;

private:
    enum class State { kParked, kShowing, kShown, kCollapsing, kCollapsed, kClosing };

    swipe::List* Current();
    episode::Character* Concerned() const;
    const std::string& ShownNumber();
    void ImageUpdate();
    void ShowPick(bool isPaid, int price);
    void UpdateBalance();
    void UpdateTabs();
    void MarkBought(episode::Content* item);
    void Finish();
    engine::Routine ISkipRefused();

    // Motion.
    void Slide(float y, std::function<void()> done);
    void FadePanel(float alpha);
    void FadePicture(float alpha);
    void ShowControl(ui::Button& button);
    float ShownY() const;
    float ParkedY() const;
    ui::Image* Picture() const;

    Parts _parts;
    ui::Image* _mainWindowImage = nullptr;
    ui::CanvasGroup* _group = nullptr;
    float _mainWindowWidth = 0;
    float _mainWindowHeight = 0;
    swipe::Plan _plan;
    std::size_t _currentSwipeObject = 0;
    int _currentCost = 0;
    bool _isPaidShown = false;
    bool _isFirstOpening = true;
    bool _isRefused = false;
    bool _isPicked = false;
    // The tab of each offered list, by index into the tab panel's children.
    std::vector<std::size_t> _tabOfList;
    State _state = State::kParked;
    engine::Tween _slide;
    engine::Tween _fade;
    engine::Tween _pictureFade;
    engine::Tween _controlFade;
};

}  // namespace velmora
