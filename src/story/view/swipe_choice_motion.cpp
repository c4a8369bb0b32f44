// How the swipe window looks and moves: its pictures and sizes, the slide in and out, the collapse and the reopening.
#include "core/data_main.h"
#include "platform/system/log.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "story/view/story_sprites.h"
#include "story/view/swipe_choice_main.h"
#include "story/view/ui_extensions.h"

namespace velmora {
namespace {

// The panel's proportions when its picture is missing.
constexpr float kFallbackAspect = 0.6f;
// Fraction of the panel's height given to the tab strip; a panel 500 high gets a strip of 130.
constexpr float kTabPanelShare = 0.26f;

// The image takes the picture; the picture or nothing.
std::shared_ptr<const ui::Sprite> Dress(ui::Image* image, std::string_view fileName) {
    // A null result means either no image or no picture. In the second case the image keeps what
    // it was already showing, and callers that need proportions fall back on their own value.
    if (!image) return nullptr;
    std::shared_ptr<const ui::Sprite> sprite = MainBundleSprite(fileName);
    if (sprite) image->SetSprite(*sprite);
    return sprite;
}

void Dress(ui::Button* button, std::string_view fileName) {
    if (button) Dress(button->Owner().Get<ui::Image>(), fileName);
}

// Replaces the tween in `slot`, ending the one it held, and ties the new one to `owner`.
engine::Tween& Restart(engine::Component& owner, engine::Tween& slot, engine::Tween tween) {
    slot.Kill();
    slot = std::move(tween);
    return owner.Own(slot);
}

// Height over width, so a picture 300 wide and 150 high gives 0.5. A missing picture or one of
// zero width counts as square, which also keeps the division here and the one by this result in
// the arrow sizing away from zero width.
float Aspect(const std::shared_ptr<const ui::Sprite>& sprite) {
    return sprite && sprite->width > 0 ? static_cast<float>(sprite->height) / static_cast<float>(sprite->width) : 1;
}

}  // namespace

// The order matters: the panel's height comes from its width and its picture, and the parked
// position and the tab strip are both worked out from that height. With a width of 1080 and no
// picture the height is 1080 * 0.6 = 648.
void SwipeChoice_Main::LoadSwipeInterface() {
    _mainWindowImage = Get<ui::Image>();
    const auto window = Dress(_mainWindowImage, "SwipeWindow.png");
    _mainWindowWidth = Transform().Size().x;
    _mainWindowHeight = _mainWindowWidth * (window ? Aspect(window) : kFallbackAspect);
    Transform().SetHeight(_mainWindowHeight);
    Transform().SetAnchoredPosition({0, ParkedY()});
    if (_parts.panelTypesSelect) _parts.panelTypesSelect->Transform().SetHeight(_mainWindowHeight * kTabPanelShare);

    if (_parts.buttonLeftObjectSwipe) {
        const auto arrow = Dress(_parts.buttonLeftObjectSwipe->Owner().Get<ui::Image>(), "ButtonLeft.png");
        engine::RectTransform& left = _parts.buttonLeftObjectSwipe->Transform();
        const engine::Object* parent = _parts.buttonLeftObjectSwipe->Owner().Parent();
        const float height = parent ? parent->Transform().Size().y : left.Size().y;
        // The arrow fills its parent's height and takes its width from the picture: height 200
        // with a picture twice as high as wide gives a width of 100. The right arrow copies this
        // size, so the pair stays equal even if their pictures differ.
        left.SetSizeDelta({height / Aspect(arrow), height});
        if (_parts.buttonRightObjectSwipe) _parts.buttonRightObjectSwipe->Transform().SetSizeDelta(left.SizeDelta());
    }
    Dress(_parts.buttonRightObjectSwipe, "ButtonRight.png");
    Dress(_parts.buttonDown, "ButtonDown.png");
    Dress(_parts.buttonUp, "ButtonUp.png");

    if (_parts.currencyWindow) {
        const auto panel = Dress(_parts.currencyWindow, "CurrencyWindowW.png");
        engine::RectTransform& rect = _parts.currencyWindow->Transform();
        rect.SetHeight(rect.Size().x * Aspect(panel));
        UIExtensions::SetNativePivot(*_parts.currencyWindow);
    }
    // Without a selected story the labels keep the colours and the balance text keeps the place
    // that the scene gave them.
    if (Data_Main::CurrentStorySelect >= 1) {
        const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        for (ui::Label* label : {_parts.textObjectSwipe, _parts.textButtonChoice, _parts.textButtonChoiceBuy,
                                 _parts.textCurrencyWindow, _parts.textPrice})
            if (label) label->SetTextColor(story.FontColor);
        if (_parts.textCurrencyWindow)
            _parts.textCurrencyWindow->Transform().SetAnchoredPosition(
                {story.CurrencyTextPosition.x, story.CurrencyTextPosition.y});
    }
    Dress(_parts.buttonChoice, "ButtonChoice1.png");
    Dress(_parts.buttonChoiceBuy, "ButtonBuyChoice1.png");
    if (_parts.panelTypesSelect)
        for (const auto& tab : _parts.panelTypesSelect->Children()) Dress(tab->Get<ui::Image>(), "SwipeTab.png");
}

void SwipeChoice_Main::VisibleWindow(bool isFirstOpen) {
    // A refused setup never moves the panel. The flag is used up here, so the next call goes
    // through the normal checks again.
    if (_isRefused) {
        _isRefused = false;
        Start(ISkipRefused());
        return;
    }
    // A first opening starts only from the parked state and a reopening only from the collapsed
    // one. A second tap on the reopen button during the slide finds kShowing and is dropped, so
    // two slides cannot compete.
    if (_plan.mode == swipe::Mode::kNone || _state != (isFirstOpen ? State::kParked : State::kCollapsed)) {
        log::Warning("Swipe window: nothing to show, or it is on its way already");
        return;
    }
    const bool isImage = _plan.mode == swipe::Mode::kImage;
    _state = State::kShowing;
    if (!isFirstOpen) {
        if (_parts.buttonUp) {
            _parts.buttonUp->SetInteractable(false);
            if (ui::Image* up = _parts.buttonUp->Owner().Get<ui::Image>())
                Restart(*this, _controlFade, ui::AlphaTween(up, 0, TIME_ANIMATION));
        }
    } else if (_plan.mode == swipe::Mode::kWardrobeGame) {
        // The first offered layer's tab; a wardrobe with nothing to offer shows only its closing button.
        if (!_tabOfList.empty() && _parts.panelTypesSelect &&
            _tabOfList.front() < _parts.panelTypesSelect->Children().size())
            ChangeTypeSwipe(_tabOfList.front());
        else
            ChangeSwipeObjectPosition(0);
    } else {
        ChangeSwipeObjectPosition(0);
    }
    FadePanel(1);
    // A collapse leaves the gallery picture visible, so only the first opening has to fade it in.
    if (isImage && isFirstOpen) FadePicture(1);
    // The framed picture of a gallery stands above the panel, so there is nothing to collapse for at first.
    const bool collapsible = !(isFirstOpen && isImage && !_plan.fullScreen);
    // The window counts as open only from here, when the slide has ended. The reopen button is
    // switched off at this point rather than at the tap, so that its fade out can be seen.
    Slide(ShownY(), [this, collapsible] {
        _state = State::kShown;
        if (_group) _group->SetInteractable(!_isPicked);
        if (collapsible && _parts.buttonDown) ShowControl(*_parts.buttonDown);
        if (_parts.buttonUp) _parts.buttonUp->Owner().SetActive(false);
    });
}

// With isButtonControl the window collapses: the plan and picture stay and the reopen button
// appears. Without it the window closes: a gallery picture fades too, and Finish runs once the
// panel is parked. The state changes before the slide, so IsOpen turns false at once.
void SwipeChoice_Main::HideWindow(bool isButtonControl) {
    _state = isButtonControl ? State::kCollapsing : State::kClosing;
    if (_group) _group->SetInteractable(false);
    if (_parts.buttonDown) {
        _parts.buttonDown->SetInteractable(false);
        if (ui::Image* down = _parts.buttonDown->Owner().Get<ui::Image>())
            Restart(*this, _controlFade, ui::AlphaTween(down, 0, TIME_ANIMATION));
    }
    FadePanel(0);
    if (_plan.mode == swipe::Mode::kImage && !isButtonControl) FadePicture(0);
    Slide(ParkedY(), [this, isButtonControl] {
        // Both buttons share the _controlFade slot. Showing the reopen button replaces the fade of
        // this one, so this one is switched off first and cannot be left half faded on the screen.
        if (_parts.buttonDown) _parts.buttonDown->Owner().SetActive(false);
        if (!isButtonControl) {
            // Parked is set before Finish, so an opening requested from within it would pass the
            // state check in VisibleWindow.
            _state = State::kParked;
            Finish();
            return;
        }
        _state = State::kCollapsed;
        if (_parts.buttonUp) ShowControl(*_parts.buttonUp);
    });
}

// Moves the panel's lower edge to y and leaves x alone. The start is read from the current
// position, so the panel needs no reset before a slide. The steps that depend on arrival belong in
// done, not after the call.
void SwipeChoice_Main::Slide(float y, std::function<void()> done) {
    engine::RectTransform* rect = &Transform();
    Restart(*this, _slide,
            engine::tween::Float([rect] { return rect->AnchoredPosition().y; },
                                 [rect](float value) {
                                     rect->SetAnchoredPosition({rect->AnchoredPosition().x, value});
                                 },
                                 y, TIME_ANIMATION))
        .OnComplete(std::move(done));
}

void SwipeChoice_Main::FadePanel(float alpha) {
    if (!_group) return;
    Restart(*this, _fade, ui::AlphaTween(_group, alpha, TIME_ANIMATION));
}

void SwipeChoice_Main::FadePicture(float alpha) {
    ui::Image* picture = Picture();
    if (!picture) return;
    Restart(*this, _pictureFade, ui::AlphaTween(picture, alpha, TIME_ANIMATION));
}

// Fades a control in from nothing and lets it take taps only when it is fully visible. A control
// without an image has nothing to fade and takes taps immediately.
void SwipeChoice_Main::ShowControl(ui::Button& button) {
    ui::Button* control = &button;
    control->Owner().SetActive(true);
    control->SetInteractable(false);
    ui::Image* image = control->Owner().Get<ui::Image>();
    if (!image) {
        control->SetInteractable(true);
        return;
    }
    image->SetAlpha(0);
    Restart(*this, _controlFade, ui::AlphaTween(image, 1, kControlFadeSeconds)).OnComplete([control] {
        control->SetInteractable(true);
    });
}

float SwipeChoice_Main::ShownY() const {
    // Measured from the screen's middle, the panel's lower edge rests on the screen's lower edge:
    // a screen 1920 high gives -960. Without a screen object the result is 0.
    return -(_parts.screen ? _parts.screen->Transform().Size().y : 0) * 0.5f;
}

float SwipeChoice_Main::ParkedY() const {
    // One panel height lower, so the panel's upper edge just meets the screen's lower edge: -960 -
    // 648 = -1608. It depends on _mainWindowHeight and is right only after LoadSwipeInterface has
    // set it.
    return ShownY() - _mainWindowHeight;
}

ui::Image* SwipeChoice_Main::Picture() const {
    // The choice follows the current plan, so the fade in and the fade out reach the same image
    // only while that plan stays in place.
    return _plan.fullScreen ? _parts.fullScreenImage : _parts.standartImage;
}

}  // namespace velmora
