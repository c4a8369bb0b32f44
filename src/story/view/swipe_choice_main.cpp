/*
 * Runs the window in which the player steps through lists of items and picks one.
 * SetSwipeParameters reads a line into _plan and resets the pick flags; arrows and tabs then go
 * through ChangeSwipeObjectPosition, which shows a gallery picture itself and raises an event for
 * a wardrobe item. ShowPick records the price and kind of button on show, and SaveObject checks a
 * press against them, charges, records the pick and hides the window. Current, Concerned and
 * ShownNumber read the plan on each call, so they follow every change to it.
 */
#include "story/view/swipe_choice_main.h"

#include <algorithm>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "story/engine/data_seria.h"

namespace velmora {
namespace {

constexpr std::string_view kPickCaption = "Выбрать";
constexpr std::string_view kDoneCaption = "Готово";
constexpr std::string_view kLeaveCaption = "Выйти";
constexpr engine::Color kTabNormal{1, 1, 1, 1};
constexpr engine::Color kTabSelected{0, 1, 0, 1};

void SetShown(ui::Button* button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

// Points at the episode's live characters, so a change made through it is seen by everything that
// reads them; null while there is no Data_Seria.
std::vector<episode::Character>* Cast() {
    return Data_Seria::Instance ? &Data_Seria::Instance->Characters : nullptr;
}

}  // namespace

void SwipeChoice_Main::OnCreate() {
    Subscribe(Events_Manager::SetSwipeChoiceParameters, &SwipeChoice_Main::SetSwipeParameters);
    Subscribe(Events_Manager::SwipeChoiceVisible, &SwipeChoice_Main::VisibleWindow);
    Subscribe(Events_Manager::SetTextObjectSwipe, &SwipeChoice_Main::SetTextObjectSwipe);
    Subscribe(Events_Manager::ChangeImageButtonChoice, &SwipeChoice_Main::LoadImageChoiceButton);
    Subscribe(Events_Manager::FeatherUpdate, [this] { UpdateBalance(); });
    // Parts of the window are optional: a null button simply gets no listener.
    auto listen = [this](ui::Button* button, std::function<void()> call) {
        if (button) Subscribe(button->Clicked, std::move(call));
    };
    listen(_parts.buttonDown, [this] { ButtonDownClick(); });
    listen(_parts.buttonUp, [this] { ButtonUpClick(); });
    listen(_parts.buttonLeftObjectSwipe, [this] { ChangeSwipeObjectPosition(-1); });
    listen(_parts.buttonRightObjectSwipe, [this] { ChangeSwipeObjectPosition(1); });
    listen(_parts.buttonChoice, [this] { SaveObject(false); });
    listen(_parts.buttonChoiceBuy, [this] { SaveObject(true); });
    if (_parts.panelTypesSelect) {
        const auto& tabs = _parts.panelTypesSelect->Children();
        // The index caught here is the tab's place among the panel's children, hidden ones
        // included, which is how ChangeTypeSwipe looks it up.
        for (std::size_t tab = 0; tab < tabs.size(); ++tab)
            listen(tabs[tab]->Get<ui::Button>(), [this, tab] { ChangeTypeSwipe(tab); });
    }

    _group = Get<ui::CanvasGroup>();
    // The window starts transparent and deaf to presses.
    if (_group) {
        _group->SetAlpha(0);
        _group->SetInteractable(false);
    }
    for (ui::Image* picture : {_parts.fullScreenImage, _parts.standartImage})
        if (picture) picture->SetAlpha(0);
    if (_parts.fullScreenImage && _parts.screen) {
        // Whole units, as the pictures are drawn for the 1080 x 1920 screen.
        const int width = static_cast<int>(_parts.screen->Transform().Size().x);
        // Multiplying before dividing keeps the integer ratio right: 1080 gives 1920, and 1081
        // gives 1921 with the fraction dropped.
        _parts.fullScreenImage->Transform().SetSizeDelta(
            {static_cast<float>(width), static_cast<float>(width * 1920 / 1080)});
    }
    SetShown(_parts.buttonDown, false);
    SetShown(_parts.buttonUp, false);
    if (_parts.panelTypesSelect) _parts.panelTypesSelect->SetActive(false);
    if (_parts.currencyWindow) _parts.currencyWindow->Owner().SetActive(false);
    LoadSwipeInterface();
}

void SwipeChoice_Main::SetSwipeParameters(std::span<const std::string> parameters) {
    static const std::vector<episode::Character> none;
    const std::vector<episode::Character>* cast = Cast();
    // Without a cast the line is read against an empty list, so ReadSwipeLine gets a valid
    // reference either way.
    _plan = swipe::ReadSwipeLine(parameters, cast ? *cast : none, Data_Main::IsWardrobeRun);
    // The window is reused from line to line, so the last choice's position and flags have to go
    // first; a leftover _isPicked would block the arrows, the tabs and both pick buttons.
    _currentSwipeObject = 0;
    _isPicked = false;
    _isRefused = !_plan.refusal.empty();
    if (_parts.textButtonChoice) _parts.textButtonChoice->SetText(kPickCaption);
    // Hidden for each line, as the one before may have been the wardrobe screen; only that mode
    // brings the tabs back, through UpdateTabs.
    if (_parts.panelTypesSelect) _parts.panelTypesSelect->SetActive(false);
    if (_parts.currencyWindow) _parts.currencyWindow->Owner().SetActive(_plan.showCurrency);
    if (_isRefused) {
        log::Error("Swipe choice \"{}\": {}; the choice is skipped", parameters.empty() ? "" : parameters.front(),
                   _plan.refusal);
    } else if (_plan.mode == swipe::Mode::kWardrobeGame) {
        if (_parts.textButtonChoice)
            _parts.textButtonChoice->SetText(Data_Main::IsWardrobeRun ? kLeaveCaption : kDoneCaption);
        UpdateTabs();
    }
    UpdateBalance();
    // Raised for a refused line too, so the request is reported complete either way.
    Events_Manager::OnOperationComplete();
}

void SwipeChoice_Main::ChangeSwipeObjectPosition(int step) {
    if (_isPicked) return;
    swipe::List* list = Current();
    // With nothing to step through, both arrows go, the caption is emptied and the free button is
    // shown at price 0.
    if (!list || list->numbers.empty()) {
        SetShown(_parts.buttonLeftObjectSwipe, false);
        SetShown(_parts.buttonRightObjectSwipe, false);
        SetTextObjectSwipe("");
        ShowPick(false, 0);
        return;
    }
    log::Info("Swipe list {}, {} L", _currentSwipeObject, _plan.lists.size());
    const int last = static_cast<int>(list->numbers.size()) - 1;
    // A step past either end stays there: with 4 items, position 3 plus 1 is still 3. A step of 0
    // shows the current item again without moving, which ChangeTypeSwipe relies on.
    list->position = std::clamp(list->position + step, 0, last);
    const swipe::Arrows arrows = swipe::ArrowsAt(*list);
    SetShown(_parts.buttonLeftObjectSwipe, arrows.left);
    SetShown(_parts.buttonRightObjectSwipe, arrows.right);
    // Only the gallery sets its pick button here; for a wardrobe item LoadImageChoiceButton does
    // so when ChangeImageButtonChoice is raised.
    if (_plan.mode == swipe::Mode::kImage)
        ImageUpdate();
    else
        Events_Manager::OnSwipePositionWardrobeUpdate(list->layer, ShownNumber());
}

void SwipeChoice_Main::ImageUpdate() {
    const std::string number = ShownNumber();
    episode::Character* player = Concerned();
    const episode::Content* item = player ? swipe::ItemAt(player->images, number) : nullptr;
    if (!item) log::Error("Gallery: the player has no picture {}; it is shown free and without a name", number);
    // A picture that costs nothing, or is not in the player's list, gets the free button.
    ShowPick(item && item->cost > 0, item ? swipe::PriceOf(*item) : 0);
    SetTextObjectSwipe(item ? std::string_view(item->name) : std::string_view());

    ui::Image* picture = Picture();
    if (!picture) return;
    const std::string stem = "/Images/" + number;
    std::shared_ptr<const ui::Sprite> sprite = Events_Manager::OnSearchSpriteInBundle(stem + ".png");
    // Remembered before the .jpg is tried, since the format found decides how a full-screen
    // picture is sized below.
    const bool isPng = sprite != nullptr;
    if (!sprite && _plan.fullScreen) sprite = Events_Manager::OnSearchSpriteInBundle(stem + ".jpg");
    if (!sprite) {
        log::Error("Gallery: no picture {}.png{}", stem, _plan.fullScreen ? " or .jpg" : "");
        // A picture that is missing leaves a gap: an image without a sprite would draw a plain rectangle.
        picture->ClearSprite();
        picture->SetEnabled(false);
        return;
    }
    // Undoes the disabling that an earlier missing picture left behind.
    picture->SetEnabled(true);
    picture->SetSprite(*sprite);
    if (!_plan.fullScreen || !_parts.screen) return;
    // On a 1080 x 2400 screen a .png becomes 1080 x 1920, while a .jpg of 1600 x 1200 becomes 3200
    // x 2400.
    const engine::Vec2 screen = _parts.screen->Transform().Size();
    // A drawn picture fills the width; a photograph fills the height and may run past the sides.
    if (isPng)
        picture->Transform().SetSizeDelta({screen.x, static_cast<float>(static_cast<int>(screen.x) * 1920 / 1080)});
    else
        picture->Transform().SetSizeDelta({screen.y * sprite->Size().x / sprite->Size().y, screen.y});
}

void SwipeChoice_Main::SetTextObjectSwipe(std::string_view text) {
    if (_parts.textObjectSwipe) _parts.textObjectSwipe->SetText(text);
}

void SwipeChoice_Main::LoadImageChoiceButton(bool isPaid) {
    // The gallery sets its own button in ImageUpdate, so the event is ignored outside the two
    // wardrobe modes.
    if (_plan.mode != swipe::Mode::kWardrobe && _plan.mode != swipe::Mode::kWardrobeGame) return;
    // Everything the wardrobe screen offers is the player's already.
    if (_plan.mode == swipe::Mode::kWardrobeGame) isPaid = false;
    const episode::Content* item = nullptr;
    // The price is looked up only for a paid item. If the character, layer or item is not found,
    // item stays null and the free button is shown.
    if (isPaid) {
        episode::Character* character = Concerned();
        episode::Layer* layer = character && Current() ? character->FindLayer(Current()->layer) : nullptr;
        item = layer ? swipe::ItemAt(layer->content, ShownNumber()) : nullptr;
    }
    ShowPick(item != nullptr, item ? swipe::PriceOf(*item) : 0);
}

void SwipeChoice_Main::ShowPick(bool isPaid, int price) {
    // Kept for SaveObject, which takes a press only from the kind of button shown here and charges
    // this price.
    _isPaidShown = isPaid;
    _currentCost = price;
    SetShown(_parts.buttonChoice, !isPaid);
    SetShown(_parts.buttonChoiceBuy, isPaid);
    if (_parts.textPrice) _parts.textPrice->SetText(std::to_string(price));
    // An exact balance is enough: 30 feathers can buy at 30, 29 cannot. UpdateBalance repeats this
    // test when the count changes.
    if (_parts.buttonChoiceBuy) _parts.buttonChoiceBuy->SetInteractable(Data_Main::Feather_Count >= _currentCost);
}

void SwipeChoice_Main::SaveObject(bool isBuy) {
    // Drops a second press, a press while the window is not fully up, and one from the button that
    // is not on show.
    if (_isPicked || _state != State::kShown || isBuy != _isPaidShown) return;
    // Tested again at the press itself, so the charge does not rest on the button's state alone.
    if (isBuy && Data_Main::Feather_Count < _currentCost) {
        log::Warning("Swipe choice: the item costs {} feathers and the player has {}", _currentCost,
                     static_cast<int>(Data_Main::Feather_Count));
        return;
    }
    // One pick per choice: whatever is pressed from now on while the window goes is not taken.
    _isPicked = true;
    if (_group) _group->SetInteractable(false);
    SetShown(_parts.buttonDown, false);

    // The charge and the record of what it bought are raised together, so that the save writer sends them as one.
    if (isBuy && _currentCost > 0) Data_Main::Feather_Count = Data_Main::Feather_Count - _currentCost;
    // _isPicked already blocks arrows and tabs, so this is still the item that was on show at the
    // press.
    const std::string number = ShownNumber();
    episode::Character* character = Concerned();
    switch (_plan.mode) {
        case swipe::Mode::kImage:
            if (episode::Content* picture = character ? swipe::ItemAt(character->images, number) : nullptr) {
                MarkBought(picture);
                // Picture numbers count from 1 and the saved index from 0: "3" is saved as 2.
                const auto index = text::ToInt(number).value_or(0) - 1;
                Events_Manager::OnSaveImage(index, 1);
            }
            break;
        case swipe::Mode::kWardrobe: {
            const std::string layerName = Current()->layer;
            // The body type is a field of the character, not an item of a layer, so it is set
            // directly and nothing is marked as bought. A number that does not read keeps the
            // present type.
            if (character && layerName == swipe::kTypesLayer) {
                character->currentType = text::ToInt(number).value_or(character->currentType);
            } else if (character) {
                // Item "0" wears nothing and marks nothing.
                if (episode::Layer* layer = character->FindLayer(layerName))
                    MarkBought(swipe::ItemAt(layer->content, number));
            }
            Events_Manager::OnSaveCharacterLayers(0, _plan.character, layerName);
            break;
        }
        case swipe::Mode::kWardrobeGame:
            // A wardrobe-only visit keeps its changes in memory alone; they go with the scene.
            if (!Data_Main::IsWardrobeRun) Events_Manager::OnSaveCharacterLayers(0, 0, "");
            break;
        case swipe::Mode::kNone:
            break;
    }
    HideWindow(false);
}

void SwipeChoice_Main::MarkBought(episode::Content* item) {
    // Accepts null, so callers can pass on what ItemAt returns without a test.
    if (!item) return;
    item->available = true;
    item->isBuying = true;
}

// The balance's label is the feather display's own, which follows the count.
void SwipeChoice_Main::UpdateBalance() {
    // Feathers that arrive while an item is on show can enable its buy button without another
    // step.
    if (_parts.buttonChoiceBuy) _parts.buttonChoiceBuy->SetInteractable(Data_Main::Feather_Count >= _currentCost);
}

void SwipeChoice_Main::UpdateTabs() {
    // Runs parallel to _plan.lists: entry k is the tab of list k, and tabs.size() stands for no
    // tab. Each pass must add exactly one entry, or the later ones shift.
    _tabOfList.clear();
    if (!_parts.panelTypesSelect) return;
    _parts.panelTypesSelect->SetActive(true);
    const auto& tabs = _parts.panelTypesSelect->Children();
    // All tabs go first, so those of an earlier plan do not linger.
    for (const auto& tab : tabs) tab->SetActive(false);
    std::vector<engine::Object*> shown;
    for (const swipe::List& list : _plan.lists) {
        // A tab belongs to a layer when its name contains the layer's name; ChangeTypeSwipe uses
        // the same test in the other direction.
        auto tab = std::find_if(tabs.begin(), tabs.end(),
                                [&](const auto& candidate) { return text::Contains(candidate->Name(), list.layer); });
        if (tab == tabs.end()) {
            log::Error("Wardrobe: no tab for the layer \"{}\"", list.layer);
            _tabOfList.push_back(tabs.size());
            continue;
        }
        _tabOfList.push_back(static_cast<std::size_t>(tab - tabs.begin()));
        (*tab)->SetActive(true);
        shown.push_back(tab->get());
    }
    // The shown tabs stand side by side in the middle, one slot of the panel each.
    const float slot =
        _parts.panelTypesSelect->Transform().Size().x / static_cast<float>(std::max<std::size_t>(tabs.size(), 1));
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // Centres the row around 0. A panel 1000 wide with 5 tabs has slots of 200, so three shown
        // tabs stand at -200, 0 and 200, and two at -100 and 100. With none shown the loop does
        // not run, so size() - 1 cannot wrap around.
        const float x = (static_cast<float>(k) - static_cast<float>(shown.size() - 1) / 2) * slot;
        shown[k]->Transform().SetAnchoredPosition({x, shown[k]->Transform().AnchoredPosition().y});
    }
}

void SwipeChoice_Main::ChangeTypeSwipe(std::size_t tab) {
    if (_isPicked || !_parts.panelTypesSelect) return;
    const auto& tabs = _parts.panelTypesSelect->Children();
    if (tab >= tabs.size()) return;
    for (std::size_t k = 0; k < tabs.size(); ++k)
        if (auto* image = tabs[k]->Get<ui::Image>()) image->SetTint(k == tab ? kTabSelected : kTabNormal);
    const std::string& name = tabs[tab]->Name();
    for (std::size_t list = 0; list < _plan.lists.size(); ++list) {
        // The first list whose layer is in the tab's name is taken.
        if (!text::Contains(name, _plan.lists[list].layer)) continue;
        _currentSwipeObject = list;
        // Each list keeps its own position, so coming back to a tab shows the item that was left
        // there.
        ChangeSwipeObjectPosition(0);
        return;
    }
}

void SwipeChoice_Main::ButtonDownClick() {
    // A pick in progress wins: the window is already going, and this press must not start another
    // kind of hiding.
    if (_state != State::kShown || _isPicked) return;
    HideWindow(true);
}

void SwipeChoice_Main::ButtonUpClick() {
    // Only a collapsed window can be brought back up; a press in any other state is dropped.
    if (_state != State::kCollapsed) return;
    VisibleWindow(false);
}

void SwipeChoice_Main::Finish() {
    // A wardrobe-only visit has no story to go on with, so it leaves for the main menu. Otherwise
    // the next action is asked for, with false after the wardrobe screen and true after the other
    // modes.
    if (Data_Main::IsWardrobeRun)
        Events_Manager::OnExitGameToMainMenu();
    else
        Events_Manager::OnNewAction(_plan.mode != swipe::Mode::kWardrobeGame);
}

engine::Routine SwipeChoice_Main::ISkipRefused() {
    // The interpreter is still inside its request; the story goes on once that has returned.
    co_await engine::NextFrame{};
    Events_Manager::OnNewAction(true);
}

swipe::List* SwipeChoice_Main::Current() {
    // Points into _plan, so the result must not be kept across SetSwipeParameters, which replaces
    // the plan.
    return _currentSwipeObject < _plan.lists.size() ? &_plan.lists[_currentSwipeObject] : nullptr;
}

episode::Character* SwipeChoice_Main::Concerned() const {
    std::vector<episode::Character>* cast = Cast();
    // The plan's character is a 0-based index; a negative one or one past the cast gives null,
    // which callers have to expect.
    if (!cast || _plan.character < 0 || static_cast<std::size_t>(_plan.character) >= cast->size()) return nullptr;
    return &(*cast)[static_cast<std::size_t>(_plan.character)];
}

const std::string& SwipeChoice_Main::ShownNumber() {
    static const std::string none;
    const swipe::List* list = Current();
    if (!list || list->numbers.empty()) return none;
    // The clamp in ChangeSwipeObjectPosition keeps the position inside the list. The reference is
    // to the plan's own string, or to a static empty one when there is no item.
    return list->numbers[static_cast<std::size_t>(list->position)];
}

}  // namespace velmora
