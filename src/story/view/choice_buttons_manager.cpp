/*
 * Builds the buttons of a choice, fades them in and out one after another, and presses one when
 * the countdown runs out. Buttons are created one per event into a box that is inactive between
 * choices; showing them opens the shared pick object, and hiding closes it and empties the box.
 * Because the fades run as routines over several frames, they hold weak references and the buttons
 * may vanish meanwhile. A countdown click that arrives before the box is open is kept and carried
 * out on opening.
 */
#include "story/view/choice_buttons_manager.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/vertical_layout.h"
#include "story/engine/data_seria.h"
#include "story/engine/search_functions.h"
#include "story/view/choice_button.h"
#include "story/view/choice_cost.h"
#include "story/view/choice_order.h"
#include "story/view/choice_pick.h"
#include "story/view/nearest_sprite.h"

namespace velmora {
namespace {

// The buttons stand inside the box's rectangle by this much.
constexpr float kBoxInset = 50;
// A button without a picture of its size is stretched to its text with this margin.
constexpr float kButtonMargin = 60;

template <class Faded>
engine::Tween Fade(Faded* target, float alpha) {
    return ui::AlphaTween(target, alpha, ChoiceButtons_Manager::TIME_ANIMATION).SetEase(engine::Ease::Linear);
}

}  // namespace

ChoiceButtons_Manager::ChoiceButtons_Manager(Parts parts)
    : _buttonsBox(parts.buttonsBox),
      _buttonChoiceTemplate(std::move(parts.buttonChoiceTemplate)),
      _bufferText(parts.bufferText) {}

void ChoiceButtons_Manager::OnCreate() {
    Subscribe(Events_Manager::CreateChoiceButton, &ChoiceButtons_Manager::CreateChoiceButton);
    Subscribe(Events_Manager::ChoiceButtonsVisible, &ChoiceButtons_Manager::VisibleButtons);
    Subscribe(Events_Manager::ChoiceButtonsHide, &ChoiceButtons_Manager::HideButtons);
    Subscribe(Events_Manager::ShuffleChoiceButtons, &ChoiceButtons_Manager::ShuffleButtons);
    Subscribe(Events_Manager::EndMessageHide, &ChoiceButtons_Manager::EndMessageHide);
    Subscribe(Events_Manager::AutoClickChoiceButton, &ChoiceButtons_Manager::AutoClickChoiceButton);

    // Position and spacing come from the story's record and are read once here; the other layout
    // options keep their values.
    const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    _buttonsBox->Transform().SetAnchoredPosition({0, static_cast<float>(story.ChoiceButtonsPositionY)});
    auto& layout = _buttonsBox->GetOrAdd<ui::VerticalLayout>();
    ui::VerticalLayoutOptions options = layout.Options();
    options.spacing = static_cast<float>(story.ChoiceButtonsSpace);
    layout.SetOptions(options);
    // One pick object serves the box for its whole life and is handed to each button, which is how
    // the buttons exclude one another.
    _pick = std::make_shared<ChoicePick>(_buttonsBox->GetOrAdd<ui::CanvasGroup>());
    _pick->Close();
    _buttonsBox->SetActive(false);
}

// Lists the live buttons in their order in the box, so after a shuffle positions follow the
// shuffled order. Children marked for destruction can still be listed and are left out, or the
// buttons of a finished choice would be counted with the next.
std::vector<ChoiceButton*> ChoiceButtons_Manager::Buttons() const {
    std::vector<ChoiceButton*> buttons;
    for (const auto& child : _buttonsBox->Children())
        if (ChoiceButton* button = child->Get<ChoiceButton>(); button && !child->IsDestroying())
            buttons.push_back(button);
    return buttons;
}

std::vector<engine::Ref<ChoiceButton>> ChoiceButtons_Manager::ButtonRefs() const {
    std::vector<engine::Ref<ChoiceButton>> refs;
    for (ChoiceButton* button : Buttons()) refs.push_back(button->WeakAs<ChoiceButton>());
    return refs;
}

bool ChoiceButtons_Manager::IsOpen() const {
    return _pick->Current() == ChoicePick::State::kOpen;
}

// Measures the text first, because the number of lines picks the background picture and the
// picture's proportions give the height. The button component is added last, when the object has
// its final size, which Init reads for its own layout.
void ChoiceButtons_Manager::CreateChoiceButton(std::string_view number, std::string_view text, std::string_view cost,
                                               int scriptLine, bool /*isInteractable*/) {
    _buttonWidth = Transform().Size().x - kBoxInset;
    // An inactive box means that this is the first button of a new choice, so the pick goes back
    // to waiting and a countdown click left from the previous choice is dropped.
    if (!_buttonsBox->IsActiveSelf()) {
        _buttonsBox->SetActive(true);
        _pick->Wait();
        _heldAutoClick.reset();
    }
    engine::Object& copy = _buttonChoiceTemplate(*_buttonsBox);

    // This is the same test that Init applies, so the text is measured at the width that the label
    // will really get.
    const bool isPriced = ParseChoiceCost(cost, IsDoneButtonId(number)).kind != ChoiceCost::Kind::kFree;
    _bufferText->Transform().SetWidth(OptionTextWidth(_buttonWidth, isPriced));
    // Measured as shown, with the characters' names in place of their tokens.
    Data_Seria* data = Data_Seria::Instance;
    _bufferText->SetText(data ? SearchFunctions::ChangeNamesCharactersInMessage(text, *data) : std::string(text));
    const int k = ChoiceSpriteNumber(_bufferText->LineCount());
    const NumberedSprite sprite =
        NearestMainBundleSprite(k, [isPriced](int n) { return ChoiceSpriteName(isPriced, n); });
    if (auto* image = copy.Get<ui::Image>(); image && sprite.sprite) image->SetSprite(*sprite.sprite);

    copy.SetAsLastSibling();
    copy.Transform().SetScale({1, 1});
    copy.Transform().SetAnchoredPosition({0, 0});
    // The height keeps the picture's proportions: a picture of 980 by 196 on a button 1000 wide
    // gives 1000 * 196 / 980 = 200. Without a picture it starts at 0.
    _buttonHeight =
        sprite.sprite && sprite.sprite->width > 0
            ? _buttonWidth * static_cast<float>(sprite.sprite->height) / static_cast<float>(sprite.sprite->width)
            : 0;
    // A picture drawn for another number of lines may be too low for the text. With a height of
    // 200 and a text 250 high, the button becomes 250 + 60 = 310 high.
    if (sprite.number != k) _buttonHeight = std::max(_buttonHeight, _bufferText->PreferredHeight() + kButtonMargin);
    copy.Transform().SetSizeDelta({_buttonWidth, _buttonHeight});

    copy.Add<ChoiceButton>(_pick).Init(number, text, scriptLine, cost);
    log::Info("Create End");
}

// The buttons are gathered before any is moved, since moving one changes the list of children
// being read. Sending each to the end in turn leaves them in the drawn order: 2, 0, 1 puts the
// third button first.
void ChoiceButtons_Manager::ShuffleButtons() {
    std::vector<engine::Object*> listed;
    for (ChoiceButton* button : Buttons()) listed.push_back(&button->Owner());
    for (int index : ShuffledOrder(static_cast<int>(listed.size())))
        listed[static_cast<std::size_t>(index)]->SetAsLastSibling();
}

void ChoiceButtons_Manager::VisibleButtons() {
    _visibleRoutine = Start(IVisibleButtons());
}

// The background has an alpha of its own so that a button that cannot be pressed shows a full
// picture with dimmed contents. The background's fade is also kept in a member, as the signal by
// which the routines know that the button is done.
void ChoiceButtons_Manager::FadeButton(ChoiceButton& button, float imageAlpha, float alpha) {
    // The fades end with the button, which a script may remove while they run.
    std::vector<engine::Tween> fades;
    if (ui::Label* label = button.ButtonText()) fades.push_back(Fade(label, alpha));
    if (ui::Label* cost = button.CostText()) fades.push_back(Fade(cost, alpha));
    if (ui::Image* icon = button.CostImage()) fades.push_back(Fade(icon, alpha));
    // The previous fade is ended even when this button has no picture, so the routine then finds
    // no active fade and goes straight on.
    _imageFade.Kill();
    if (ui::Image* image = button.ButtonImage()) {
        _imageFade = Fade(image, imageAlpha);
        fades.push_back(_imageFade);
    }
    for (engine::Tween& fade : fades) Own(fade.LinkTo(button.LifeOf()));
}

engine::Routine ChoiceButtons_Manager::IVisibleButtons() {
    // The list is fixed before the first wait. A button removed during the fades turns into an
    // empty reference and is skipped.
    const std::vector<engine::Ref<ChoiceButton>> buttons = ButtonRefs();
    for (const engine::Ref<ChoiceButton>& button : buttons) {
        if (!button) continue;
        FadeButton(*button, 1, button->IsPressable() ? 1 : kDisabledAlpha);
        co_await engine::Until([this] { return !_imageFade.IsActive(); });
    }
    // The answer is given even with no buttons, but then the pick is not opened.
    Events_Manager::OnOperationComplete();
    if (buttons.empty()) co_return;
    _pick->Open();
    // The held position is cleared as it is taken, so it is carried out once, and only now that
    // the pick is open.
    if (const std::optional<int> held = std::exchange(_heldAutoClick, std::nullopt)) AutoClickChoiceButton(*held);
}

void ChoiceButtons_Manager::HideButtons() {
    // A fade-in still running is stopped first; otherwise it could open the pick again after the
    // hiding has closed it.
    StopRoutine(_visibleRoutine);
    Start(IHideButtons());
}

// Fades the buttons out from last to first, empties the box, and answers only when the message has
// gone too, whichever of the two takes longer.
engine::Routine ChoiceButtons_Manager::IHideButtons() {
    // Reset before the first wait, so a message hidden during the fades counts and one hidden for
    // an earlier choice does not.
    _messageIsHide = false;
    _pick->Close();
    _heldAutoClick.reset();
    const std::vector<engine::Ref<ChoiceButton>> buttons = ButtonRefs();
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
        if (!*button) continue;
        FadeButton(**button, 0, 0);
        co_await engine::Until([this] { return !_imageFade.IsActive(); });
    }
    if (!buttons.empty()) {
        // Every child is destroyed, not just the buttons, and switching the box off is what lets
        // the next button start a new choice.
        for (const auto& child : _buttonsBox->Children()) child->Destroy();
        _buttonsBox->SetActive(false);
    }
    co_await engine::Until([this] { return _messageIsHide; });
    Events_Manager::OnOperationComplete();
}

void ChoiceButtons_Manager::EndMessageHide() {
    _messageIsHide = true;
}

// Handles the end of the countdown by the state of the pick: while the buttons are still appearing
// the position is kept, after a pick it is ignored, and in an open box an option is pressed.
void ChoiceButtons_Manager::AutoClickChoiceButton(int position) {
    if (!_buttonsBox->IsActiveSelf()) return;
    switch (_pick->Current()) {
        case ChoicePick::State::kWaiting:
            // A later click replaces one already held.
            _heldAutoClick = position;
            return;
        case ChoicePick::State::kTaken:
            return;
        case ChoicePick::State::kOpen:
            break;
    }
    const std::vector<ChoiceButton*> buttons = Buttons();
    // This list runs parallel to the buttons, so the target index fits both. It asks whether an
    // option can be paid, not whether it is pressable, so a failed stat gate does not rule it out.
    std::vector<bool> canPay;
    for (const ChoiceButton* button : buttons) canPay.push_back(button->CanPay());
    const std::optional<int> target = CountdownTarget(canPay, position);
    if (!target) {
        log::Warning("The countdown ran out, and the player can pay for no option from number {} on", position);
        return;
    }
    // This takes the same route as a press by hand, with its price check, single pick and punch.
    buttons[static_cast<std::size_t>(*target)]->ButtonClick();
}

}  // namespace velmora
